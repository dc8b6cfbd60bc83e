/*
 * Shows one channel of gEditData in a window, picked by a group list (Combo4, eight groups) and a
 * position list (Combo1, sixteen positions); the channel number is position + group × 16.
 * SetGridEditData fills every control from the channel with that number. When no channel has it,
 * the controls are blanked and disabled instead. During a fill, filling_ counts nested calls and
 * WandToSave stays false, so change signals raised by the fill write nothing. List and check-box
 * choices are written at once through ModShowFreFun::SetChannelCell. Typed frequencies are written
 * on Enter, when focus moves to another control of this window, when the subwindow loses
 * activation, and on unload; the event filter routes keys and focus changes to these handlers.
 */
#include "channels/FrmCHInfoEdit.h"

#include "channels/DetailRules.h"
#include "channels/GridRules.h"
#include "data/ModFunLang.h"
#include "data/ModShowFreFun.h"
#include "data/ProgramSettings.h"
#include "data/RadioData.h"
#include "data/SharedState.h"
#include "data/widgets/FormHelpers.h"
#include "data/widgets/ModRidTextMenu.h"
#include "platform/Forms.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QValidator>

using ModFunLang::GetLangText;

namespace {

using Platform::Px;
// Height in pixels, not twips: unlike every other size here it goes to setGeometry without Px.
constexpr int kRowHeight = 22;

// Keeps only the characters a frequency field takes, however the text
// arrives (keys, paste, drop, input method).
class FreqFilter final : public QValidator {
public:
    FreqFilter(int column, QObject* parent) : QValidator(parent), column_(column) {}
    // Splits the text at the cursor and filters each half on its own, so the cursor lands just
    // after the characters kept before it. For example, if the filter kept only digits, "a1b2"
    // with pos 2 would become "12" with pos 1.
    State validate(QString& input, int& pos) const override {
        const QString kept = GridRules::FilterText(column_, gHabits.TxAsOffset, input.left(pos));
        input = kept + GridRules::FilterText(column_, gHabits.TxAsOffset, input.mid(pos));
        pos = static_cast<int>(kept.size());
        // Always Acceptable, because the unwanted characters are already gone. The habit
        // gTxAsOffset is read on every call, so a change of habit applies from the next edit.
        return Acceptable;
    }

private:
    // The grid column whose character rules apply: GridRules::kRxCol or GridRules::kTxCol.
    int column_;
};

// Index -1 (the default) marks a control that is not part of an array, so it gets no "Index"
// property.
void Name(QWidget* w, const char* name, int index = -1) {
    w->setObjectName(QLatin1String(name));
    if (index >= 0) w->setProperty("Index", index);
}

// Both the main Return key and the keypad Enter key count.
bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

// ---- load ----

FrmCHInfoEdit::FrmCHInfoEdit(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmCHInfoEdit"));
    // Closing deletes the window, and the destructor then calls Form_Unload again; unloaded_ makes
    // that second call do nothing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("信道详细设置"));
    setProperty("HelpContextID", 3100);
    setFixedSize(Px(8085), Px(7170));
    BuildControls();

    // The transmit field's help depends on whether it shows an offset or a transmit frequency.
    Text2->setProperty("HelpContextID", gHabits.TxAsOffset ? 3103 : 3104);
    CommandHelp->setVisible(gHelpOn);
    WandToSave = true;
    ModRidTextMenu::HookTextMenu(Text1);
    ModRidTextMenu::HookTextMenu(Text2);
    // The lists must hold their items before SetGridEditData selects items by index.
    // ChangShowByLanguage then fills Combo3, which BusyLockMasterList reads.
    InitComboList();
    ChangShowByLanguage();
    Platform::Forms::Register(this);
    // Set before the first fill and cleared again in Form_Unload.
    gFormCHInfoEditShown = true;
    // True: the window opens on the grid's channel (gEditGroup, gEditRow).
    SetGridEditData(true);
    if (gLock != 0) LockTreatment();
}

// Covers deletion without a close event as well.
FrmCHInfoEdit::~FrmCHInfoEdit() {
    Form_Unload();
}

void FrmCHInfoEdit::BuildControls() {
    Label4 = new QLabel(this);
    Name(Label4, "Label4");
    Combo4 = new QComboBox(this);
    Name(Combo4, "Combo4");
    Combo4->setGeometry(Px(2640), Px(120), Px(1815), kRowHeight);
    Combo4->setProperty("HelpContextID", 3101);
    Label1 = new QLabel(this);
    Name(Label1, "Label1");
    Combo1 = new QComboBox(this);
    Name(Combo1, "Combo1");
    Combo1->setGeometry(Px(2640), Px(480), Px(1815), kRowHeight);
    Combo1->setProperty("HelpContextID", 3101);

    Frame1 = new QFrame(this);
    Name(Frame1, "Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(Px(240), Px(840), Px(7575), Px(5535));

    // the left column of the frame, top to bottom
    auto rowTop = [](int k) { return Px(360 + 360 * k); };
    Text1 = new QLineEdit(Frame1);
    Name(Text1, "Text1");
    Text1->setMaxLength(9);
    // The filter is parented to the field, so it is deleted with it.
    Text1->setValidator(new FreqFilter(GridRules::kRxCol, Text1));
    Text1->setProperty("HelpContextID", 3102);
    Text2 = new QLineEdit(Frame1);
    Name(Text2, "Text2");
    Text2->setMaxLength(9);
    Text2->setValidator(new FreqFilter(GridRules::kTxCol, Text2));
    // The two frequency labels; AlignLabel places them later, once their texts are set.
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(Frame1);
        Name(label, "Label2", i);
        Label2[static_cast<std::size_t>(i)] = label;
    }
    // rowTop(k) is Px(360 + 360·k): row 0 is at 360 twips and row 1 at 720 twips.
    Text1->setGeometry(Px(2640), rowTop(0), Px(1815), kRowHeight);
    Text2->setGeometry(Px(2640), rowTop(1), Px(1815), kRowHeight);
    // lists 0..7, then 9, 8 and 10
    const int rowOfList[DetailRules::kLists] = {2, 3, 4, 5, 6, 7, 8, 9, 11, 10, 12};
    // List i goes to row rowOfList[i], and lists 8 and 9 swap rows. List 8 is at row 11 (Px(4320))
    // and list 9 at row 10 (Px(3960)). Rows 0 and 1 hold the frequency fields.
    for (int i = 0; i < DetailRules::kLists; ++i) {
        auto* combo = new QComboBox(Frame1);
        Name(combo, "Combo2", i);
        combo->setGeometry(Px(2640), rowTop(rowOfList[i]), Px(1815), kRowHeight);
        combo->setProperty("HelpContextID", DetailRules::ListHelpContext(i));
        // The filter receives this list's Enter keys and its FocusOut, which calls
        // Combo2_Validate.
        combo->installEventFilter(this);
        Combo2[static_cast<std::size_t>(i)] = combo;
        auto* label = new QLabel(Frame1);
        Name(label, "Label3", i);
        Label3[static_cast<std::size_t>(i)] = label;
        // One lambda per list, with its index captured. It also fires on programmatic changes,
        // which is why Combo2_Click checks WandToSave.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, i] { Combo2_Click(i); });
    }
    for (int i = 0; i < DetailRules::kChecks; ++i) {
        auto* box = new QCheckBox(Frame1);
        Name(box, "Check1", i);
        // The check boxes form a second column at x = 4680 twips, box i on row i.
        box->setGeometry(Px(4680), rowTop(i), Px(2775), kRowHeight);
        box->setProperty("HelpContextID", DetailRules::CheckHelpContext(i));
        box->installEventFilter(this);
        Check1[static_cast<std::size_t>(i)] = box;
        // toggled also fires for setChecked calls made during a fill; WandToSave keeps those from
        // writing.
        connect(box, &QCheckBox::toggled, this, [this, i] { Check1_Click(i); });
    }
    Combo3 = new QComboBox(this);
    Name(Combo3, "Combo3");
    // Never shown: it holds the busy-lockout texts that BusyLockMasterList hands out.
    Combo3->setVisible(false);

    CommandClose = new QPushButton(this);
    Name(CommandClose, "CommandClose");
    CommandClose->setGeometry(Px(360), Px(6600), Px(1095), Px(375));
    CommandHelp = new QPushButton(this);
    Name(CommandHelp, "CommandHelp");
    CommandHelp->setGeometry(Px(1680), Px(6600), Px(1095), Px(375));
    CommandHelp->setProperty("HelpContextID", 3100);

    // The frequency fields need the filter for clipboard keys, Enter, selecting all on focus-in
    // and writing on focus-out.
    for (QLineEdit* t : {Text1, Text2})
        t->installEventFilter(this);
    // Combo4 gets no filter, and eventFilter also leaves Enter on Combo4 alone.
    Combo1->installEventFilter(this);

    connect(Combo4, &QComboBox::currentIndexChanged, this, &FrmCHInfoEdit::Combo4_Click);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &FrmCHInfoEdit::Combo1_Click);
    // textEdited fires only for user edits, not for setText, so these flags mark typing only.
    connect(Text1, &QLineEdit::textEdited, this, [this] { text1Edited_ = true; });
    connect(Text2, &QLineEdit::textEdited, this, [this] { text2Edited_ = true; });
    connect(CommandClose, &QPushButton::clicked, this, &FrmCHInfoEdit::CommandClose_Click);
    connect(CommandHelp, &QPushButton::clicked, this, [this] { ShowHelpFor(CommandHelp); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 acts only while the focus is inside this window.
    f1->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f1, &QShortcut::activated, this, [this] {
        if (gHelpOn) ShowHelpFor(QApplication::focusWidget());
    });

    // focus order
    QList<QWidget*> order = {Combo1, Text1, Text2};
    // The focus chain runs Combo1, the two fields, lists 0..9, the seven boxes, the buttons,
    // Combo4 and then the kCall2List list.
    for (int i = 0; i <= 9; ++i)
        order << Combo2[static_cast<std::size_t>(i)];
    for (QCheckBox* box : Check1)
        order << box;
    order << CommandClose << CommandHelp << Combo4 << Combo2[DetailRules::kCall2List];
    // Each setTabOrder(a, b) puts b right after a, so consecutive pairs chain the whole list.
    for (qsizetype k = 0; k + 1 < order.size(); ++k)
        setTabOrder(order[k], order[k + 1]);
}

void FrmCHInfoEdit::InitComboList() {
    // Blocked so that adding items does not call Combo1_Click or Combo4_Click.
    const QSignalBlocker b1(Combo1);
    const QSignalBlocker b4(Combo4);
    // Shown one-based. Group() returns the zero-based index, and Position() adds one to Combo1's
    // index.
    for (int i = 1; i <= 16; ++i)
        Combo1->addItem(QString::number(i));
    for (int i = 1; i <= 8; ++i)
        Combo4->addItem(QString::number(i));
    // Nothing is selected until SetGridEditData chooses.
    Combo1->setCurrentIndex(-1);
    Combo4->setCurrentIndex(-1);
    // The Combo2 lists are not blocked. A QComboBox selects the first item added to an empty list
    // and emits currentIndexChanged; WandToSave false keeps Combo2_Click from writing then.
    WandToSave = false;
    // Lists 0 and 1 start with the tone list, then every list gets its fixed items in the current
    // language.
    for (int i : {0, 1})
        Combo2[static_cast<std::size_t>(i)]->addItems(ModShowFreFun::ToneList());
    for (int i = 0; i < DetailRules::kLists; ++i)
        for (int id : DetailRules::FixedItemIds(i))
            Combo2[static_cast<std::size_t>(i)]->addItem(GetLangText(id));
    ModShowFreFun::FillDtmfCodeCombo(Combo2[DetailRules::kCall1List]);
    ModShowFreFun::FillDtmfCodeCombo(Combo2[DetailRules::kCall2List]);
    WandToSave = true;
}

void FrmCHInfoEdit::ChangShowByLanguage() {
    // Labels are re-aligned after their texts change, because adjustSize measures the new text.
    setWindowTitle(GetLangText(15000));
    Label4->setText(GetLangText(15029));
    Label1->setText(GetLangText(15001));
    Label2[0]->setText(GetLangText(15002));
    Label2[1]->setText(GetLangText(gHabits.TxAsOffset ? 15100 : 15003));
    for (int i = 0; i < DetailRules::kLists; ++i) {
        QString text = GetLangText(DetailRules::ListLabelId(i));
        // Both call lists share one label text and differ only by the " 1" or " 2" suffix.
        if (i == DetailRules::kCall1List) text += QStringLiteral(" 1");
        if (i == DetailRules::kCall2List) text += QStringLiteral(" 2");
        Label3[static_cast<std::size_t>(i)]->setText(text);
    }
    for (int i = 0; i < DetailRules::kChecks; ++i)
        Check1[static_cast<std::size_t>(i)]->setText(GetLangText(15014 + i));
    AlignLabel(Label4, Combo4);
    AlignLabel(Label1, Combo1);
    AlignLabel(Label2[0], Text1);
    AlignLabel(Label2[1], Text2);
    for (std::size_t i = 0; i < Label3.size(); ++i)
        AlignLabel(Label3[i], Combo2[i]);
    // Rebuilt on each language change, so BusyLockMasterList returns the texts of the current
    // language.
    Combo3->clear();
    for (int id : {15030, 15031, 15032, 15033})
        Combo3->addItem(GetLangText(id));
    ModFunLang::SetCloseHelpCaptions(this);
}

// A label sits on its control's row, its right edge 100 twips left of it.
void FrmCHInfoEdit::AlignLabel(QLabel* label, QWidget* control) {
    // For example, a control at left 176, top 24, height 22, with a label 60 wide and 16 high,
    // puts the label at x = 176 − 60 − Px(100) and y = 24 + (22 − 16)/2 = 27.
    label->adjustSize();
    const QRect c = control->geometry();
    label->move(c.left() - label->width() - Px(100), c.top() + (c.height() - label->height()) / 2);
}

// ---- public methods ----

void FrmCHInfoEdit::ReShowEditTxFre(bool rOffSet) {
    // The refill that follows re-shows Text2 in the new form, following this window's own
    // selectors (false).
    Label2[1]->setText(GetLangText(rOffSet ? 15100 : 15003));
    AlignLabel(Label2[1], Text2);
    SetGridEditData(false);
}

// The texts in Combo3's order, in the current language.
QStringList FrmCHInfoEdit::BusyLockMasterList() const {
    QStringList items;
    for (int i = 0; i < Combo3->count(); ++i)
        items << Combo3->itemText(i);
    return items;
}

int FrmCHInfoEdit::PositionIndex() const {
    // Unlike Position(), this is zero-based and -1 while nothing is selected.
    return Combo1->currentIndex();
}

// A code memory changed: each call list is refilled and keeps the memory it
// showed; when that memory is empty now it shows no call, and the shown
// channel's call is written again, unchanged or 0. A call the list could not
// show (its memory was empty already) stays as it is stored.
void FrmCHInfoEdit::RefreshCodeMemoryLists() {
    // The channel at the current selectors, or -1 when there is none.
    const int at = ModShowFreFun::FindChannelIndex(Position() + Group() * 16);
    for (int index : {DetailRules::kCall1List, DetailRules::kCall2List}) {
        QComboBox* list = Combo2[static_cast<std::size_t>(index)];
        // The selection is read before the refill, which clears it.
        const bool showed = list->currentIndex() >= 0;
        const QString shown = list->currentText();
        {
            // Blocked so that refilling and resetting the list do not call Combo2_Click. Leaving
            // the block through continue ends the blocking before the next list.
            const QSignalBlocker quiet(list);
            ModShowFreFun::FillDtmfCodeCombo(list);
            list->setCurrentIndex(-1);
            if (at < 0) { // no channel here: the list stays blank
                list->setItemText(0, QStringLiteral(" "));
                list->setCurrentIndex(0);
                continue;
            }
            // The list showed nothing, so the stored call is shown silently and nothing is
            // written.
            if (!showed) {
                ShowCall(list, DetailRules::StoredListValue(
                                   gEditData.Channels[static_cast<std::size_t>(at)], index));
                continue;
            }
        }
        // chosen as the user would: the list's click writes it
        list->setCurrentIndex(std::max(0, list->findText(shown)));
    }
}

// A value of 0 shows item 0, the no-call item. Any other value is looked up by its text, for
// example 5 finds "5". When that code memory is absent from the list, findText gives -1 and no
// item is shown.
void FrmCHInfoEdit::ShowCall(QComboBox* list, int value) {
    // a call of a memory that is empty now shows no item and stays stored
    list->setCurrentIndex(value != 0 ? list->findText(QString::number(value)) : 0);
}

void FrmCHInfoEdit::ShowBusyLockChoices(const QStringList& items, int shown) {
    // filling_ is 0 only outside SetGridEditData.
    if (filling_ == 0) {
        // asked for another part's channel: the shown channel's list stays,
        // and so does the writing of this window's choices
        WandToSave = true;
        return;
    }
    QComboBox* busy = Combo2[DetailRules::kBusyList];
    // Kept false so that clear and addItems, which change the current index, do not write. It
    // stays false; SetGridEditData turns it on again at its end.
    WandToSave = false;
    busy->clear();
    busy->addItems(items);
    // An index outside the list shows nothing. For example, shown = 4 with four items gives -1.
    const int index = shown >= 0 && shown < busy->count() ? shown : -1;
    busy->setCurrentIndex(index);
    // Combo3 gets the same index; WriteList later keeps it in step by text.
    Combo3->setCurrentIndex(index);
}

void FrmCHInfoEdit::SetGridEditData(bool rIsGridChange) {
    // A counter rather than a flag, so a nested call's decrement does not end the outer fill.
    ++filling_;
    WandToSave = false;
    if (rIsGridChange) {
        // Indices are clamped into range; gEditRow is one-based, so a row of 1..16 maps to index
        // 0..15. In range, the index equals gEditGroup and gEditRow − 1, so Combo4_Click and
        // Combo1_Click return at once and start no nested refill.
        Combo4->setCurrentIndex(std::clamp(gEditGroup, 0, 7));
        Combo1->setCurrentIndex(std::clamp(gEditRow - 1, 0, 15));
    } else {
        // This window's own selectors; a new group is passed to gEditGroup and to the shown grid,
        // if there is one.
        if (Combo4->currentIndex() < 0) Combo4->setCurrentIndex(std::clamp(gEditGroup, 0, 7));
        if (Combo4->currentIndex() != gEditGroup) {
            gEditGroup = Combo4->currentIndex();
            if (auto* grid = Views::ShownGrid()) grid->ChangeGroup();
            WandToSave = false;
        }
        if (Combo1->currentIndex() < 0) Combo1->setCurrentIndex(0);
        gEditRow = Combo1->currentIndex() + 1;
    }
    // For example, group index 2 and position 5 give channel number 5 + 2 × 16 = 37.
    const int number = Position() + Group() * 16;
    if (ModShowFreFun::FindChannelIndex(number) >= 0)
        ShowPresent(number);
    else
        ShowAbsent();
    // The texts just shown are recorded, so ValidateControls writes only a real change.
    text1Edited_ = false;
    text2Edited_ = false;
    shownText1_ = Text1->text();
    shownText2_ = Text2->text();
    // The counter drops before WandToSave is turned on again.
    --filling_;
    WandToSave = true;
    // under Lock the channels can be browsed, not changed
    if (gLock != 0) LockTreatment();
}

void FrmCHInfoEdit::ShowPresent(int number) {
    const TChannel ch =
        gEditData.Channels[static_cast<std::size_t>(ModShowFreFun::FindChannelIndex(number))];
    // The stored receive code; both fields are derived from it for display.
    const QString rx = ch.RxFreq.Text();
    Text1->setEnabled(true);
    Text1->setText(ModShowFreFun::FreqCodeToText(rx));
    Text2->setEnabled(true);
    Text2->setText(
        ModShowFreFun::TxFreqDisplay(rx, ch.Offset.Text(), ch.OffsetDir, gHabits.TxAsOffset));

    // A stored value outside the list shows no item rather than a wrong one. For example, value 7
    // in a three-item list gives -1.
    auto select = [](QComboBox* combo, int value) {
        combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
    };
    // In the order of lists 0..5.
    const qint16 values[] = {ch.RxTone,    ch.TxTone, ch.TxPower,
                             ch.OptSignal, ch.PttId,  ch.Bandwidth};
    for (int i = 0; i < 6; ++i) {
        QComboBox* combo = Combo2[static_cast<std::size_t>(i)];
        combo->setEnabled(true);
        // Kept false before each control, so selecting the value just read does not write it back.
        WandToSave = false;
        if (i < 2) {
            combo->setItemText(0, GetLangText(15030));
        } else {
            // Item texts are restored here, since ShowAbsent overwrites item 0 with a blank.
            const QList<int> ids = DetailRules::FixedItemIds(i);
            for (int k = 0; k < ids.size(); ++k)
                combo->setItemText(k, GetLangText(ids[k]));
        }
        select(combo, values[i]);
    }

    // Only enabled here; this method sets none of its items.
    Combo2[DetailRules::kBusyList]->setEnabled(true);
    ModShowFreFun::UpdateChannelOptionList(number);

    QComboBox* selector = Combo2[DetailRules::kSelectorList];
    selector->setEnabled(true);
    WandToSave = false;
    selector->setItemText(0, GetLangText(15034));
    selector->setItemText(1, GetLangText(15035));
    select(selector, ch.InvTalkSelect);

    for (int i : {DetailRules::kCall1List, DetailRules::kCall2List}) {
        QComboBox* combo = Combo2[static_cast<std::size_t>(i)];
        combo->setEnabled(true);
        WandToSave = false;
        // Item 0 is the no-call item that ShowCall selects for a call of 0.
        combo->setItemText(0, GetLangText(14013));
        ShowCall(combo, i == DetailRules::kCall1List ? ch.Call1 : ch.Call2);
    }

    QComboBox* relation = Combo2[DetailRules::kRelationList];
    relation->setEnabled(true);
    WandToSave = false;
    relation->setItemText(0, GetLangText(15050));
    relation->setItemText(1, GetLangText(15051));
    select(relation, ch.SignalRelation);

    // In the order of Check1 0..6.
    const qint16 checks[] = {ch.ScanSkip,  ch.Scramble, ch.TxInhibit, ch.Talkaround,
                             ch.Inversion, ch.Whisper,  ch.Compander};
    for (int i = 0; i < DetailRules::kChecks; ++i) {
        QCheckBox* box = Check1[static_cast<std::size_t>(i)];
        box->setEnabled(true);
        WandToSave = false;
        box->setChecked(checks[i] != 0);
    }
    // With selector item 0, Check1[4] (inversion) is enabled and Check1[3] (talkaround) is
    // disabled; with item 1 it is the other way round.
    const bool inversionSide = selector->currentIndex() == 0;
    Check1[4]->setEnabled(inversionSide);
    Check1[3]->setEnabled(!inversionSide);
}

void FrmCHInfoEdit::ShowAbsent() {
    // Only Text1 stays usable, so a receive frequency can be typed for the empty position.
    Text1->setEnabled(true);
    Text1->clear();
    Text2->clear();
    Text2->setEnabled(false);
    for (QComboBox* combo : Combo2) {
        WandToSave = false;
        // A list with no items gets one, so item 0 can hold the blank.
        if (combo->count() == 0) combo->addItem(QString());
        // Overwrites item 0's text; ShowPresent restores it.
        combo->setItemText(0, QStringLiteral(" "));
        combo->setCurrentIndex(0);
        combo->setEnabled(false);
    }
    for (QCheckBox* box : Check1) {
        WandToSave = false;
        box->setChecked(false);
        box->setEnabled(false);
    }
}

void FrmCHInfoEdit::LockTreatment() {
    ModFun::SetControlsEnabled(this);
    // The selectors are enabled again after the rest is set, so channels can still be chosen.
    Combo4->setEnabled(true);
    Combo1->setEnabled(true);
}

int FrmCHInfoEdit::Group() const {
    // Zero-based; 0 when nothing is selected.
    return std::max(0, Combo4->currentIndex());
}

int FrmCHInfoEdit::Position() const {
    // One-based, 1..16; 1 when nothing is selected.
    return std::max(0, Combo1->currentIndex()) + 1;
}

// ---- control events ----

void FrmCHInfoEdit::Combo4_Click() {
    // Ignores a cleared selection and the group already shown, which also makes SetGridEditData's
    // own setCurrentIndex a no-op here.
    if (Combo4->currentIndex() < 0 || Combo4->currentIndex() == gEditGroup) return;
    SetGridEditData(false);
    if (gLock != 0) LockTreatment();
}

void FrmCHInfoEdit::Combo1_Click() {
    // The same rule for positions, compared with the one-based gEditRow.
    if (Combo1->currentIndex() < 0 || Combo1->currentIndex() + 1 == gEditRow) return;
    SetGridEditData(false);
    if (gLock != 0) LockTreatment();
}

void FrmCHInfoEdit::Combo2_Click(int index) {
    // Writes only outside fills. A list whose current text DetailRules::ShowsItem rejects writes
    // nothing.
    if (!WandToSave) return;
    if (!DetailRules::ShowsItem(Combo2[static_cast<std::size_t>(index)]->currentText())) return;
    WriteList(index);
}

// Leaving a list writes only a choice that the channel does not hold yet.
void FrmCHInfoEdit::Combo2_Validate(int index) {
    if (!DetailRules::ShowsItem(Combo2[static_cast<std::size_t>(index)]->currentText())) return;
    if (ListDiffersFromStored(index)) WriteList(index);
}

// False when nothing is selected or no channel exists; otherwise the value of the shown item is
// compared with the stored one.
bool FrmCHInfoEdit::ListDiffersFromStored(int index) const {
    const QComboBox* combo = Combo2[static_cast<std::size_t>(index)];
    const int at = ModShowFreFun::FindChannelIndex(Position() + Group() * 16);
    if (combo->currentIndex() < 0 || at < 0) return false;
    const int value = DetailRules::ListValue(index, combo->currentIndex(), combo->currentText(),
                                             BusyLockMasterList());
    return value !=
           DetailRules::StoredListValue(gEditData.Channels[static_cast<std::size_t>(at)], index);
}

void FrmCHInfoEdit::WriteList(int index) {
    QComboBox* combo = Combo2[static_cast<std::size_t>(index)];
    if (combo->currentIndex() < 0) return;
    const QString shown = combo->currentText();
    // The busy list keeps the hidden Combo3 on the same text.
    if (index == DetailRules::kBusyList) Combo3->setCurrentIndex(Combo3->findText(shown));
    const int value =
        DetailRules::ListValue(index, combo->currentIndex(), shown, BusyLockMasterList());
    // The value is written as decimal text to the list's field.
    ModShowFreFun::SetChannelCell(Group(), Position(), DetailRules::ListFieldId(index),
                                  QString::number(value));
}

void FrmCHInfoEdit::Check1_Click(int index) {
    if (!WandToSave) return;
    const bool checked = Check1[static_cast<std::size_t>(index)]->isChecked();
    // A box is written as "1" or "0".
    ModShowFreFun::SetChannelCell(Group(), Position(), DetailRules::CheckFieldId(index),
                                  checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void FrmCHInfoEdit::Text1_Validate() {
    // Cleared before writing, so that the re-show caused by SetChannelCell, or a later focus
    // event, does not write again.
    if (!text1Edited_) return;
    text1Edited_ = false;
    ModShowFreFun::SetChannelCell(Group(), Position(), 1, GridRules::FormatFreqText(Text1->text()));
    // The refill shows the stored form of the frequency and records it as shown.
    SetGridEditData(false);
}

void FrmCHInfoEdit::Text2_Validate() {
    if (!text2Edited_) return;
    text2Edited_ = false;
    const QString text = Text2->text();
    // Non-numeric text is not written; the refill that follows replaces it with the stored value.
    if (Platform::IsNumeric(text)) ModShowFreFun::SetChannelCell(Group(), Position(), 2, text);
    SetGridEditData(false);
}

void FrmCHInfoEdit::Text_FocusIn(QLineEdit* text) {
    // An empty, enabled transmit field takes the receive text on focus. That counts as an edit, so
    // leaving the field writes it.
    if (text == Text2 && Text2->text().isEmpty() && Text2->isEnabled()) {
        Text2->setText(Text1->text());
        text2Edited_ = !Text2->text().isEmpty();
    }
    // Deferred by a zero timer so that it runs after the focus change has finished, which would
    // otherwise undo the selection.
    if (!text->text().isEmpty()) QTimer::singleShot(0, text, &QLineEdit::selectAll);
}

void FrmCHInfoEdit::ValidateControls() {
    // a typed frequency is written wherever the focus went since; an edit
    // that ends where it began writes nothing
    const bool offset = gHabits.TxAsOffset;
    // Returns after one write, because that write refills the whole window, including the other
    // field and the lists.
    if (text1Edited_ &&
        !GridRules::SameValue(GridRules::kRxCol, offset, Text1->text(), shownText1_)) {
        Text1_Validate();
        return;
    }
    if (text2Edited_ &&
        !GridRules::SameValue(GridRules::kTxCol, offset, Text2->text(), shownText2_)) {
        Text2_Validate();
        return;
    }
    // Otherwise only the focused list, if enabled, is checked.
    QWidget* focused = focusWidget();
    for (std::size_t i = 0; i < Combo2.size(); ++i)
        if (focused == Combo2[i] && Combo2[i]->isEnabled()) Combo2_Validate(static_cast<int>(i));
}

bool FrmCHInfoEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // the frequency fields take no copy, cut or paste by keys
        if ((watched == Text1 || watched == Text2) &&
            (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
             key->matches(QKeySequence::Paste)))
            return true;
        // Enter writes a frequency field, moves the focus on and is consumed.
        if (IsEnter(key) && watched != Combo4) {
            if (watched == Text1) Text1_Validate();
            if (watched == Text2) Text2_Validate();
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == Text1 || watched == Text2) Text_FocusIn(static_cast<QLineEdit*>(watched));
    } else if (event->type() == QEvent::FocusOut) {
        // validation when the focus moves to another control of this window;
        // not when it goes to another window, a menu or a popup
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The widget taking the focus; it must be another control inside this window.
        QWidget* next = QApplication::focusWidget();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            reason != Qt::MenuBarFocusReason && next && next != watched && isAncestorOf(next)) {
            if (watched == Text1) {
                Text1_Validate();
            } else if (watched == Text2) {
                Text2_Validate();
            } else {
                for (std::size_t i = 0; i < Combo2.size(); ++i)
                    if (watched == Combo2[i]) Combo2_Validate(static_cast<int>(i));
            }
        }
    }
    // All other events, and the ones handled above that are not consumed, go on to the base class.
    return QWidget::eventFilter(watched, event);
}

void FrmCHInfoEdit::ShowHelpFor(const QWidget* control) const {
    // A context of 0 or less opens no help.
    int context = ModFun::HelpContextOf(control, this);
    if (context <= 0) return;
    ModFun::OpenHelp(context);
}

// ---- closing ----

void FrmCHInfoEdit::CommandClose_Click() {
    // Inside an MDI frame the frame is closed; either way closeEvent runs Form_Unload.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

// A fixed dialog border: no minimise or maximise button on the frame.
void FrmCHInfoEdit::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        const Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint |
                                      Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                      Qt::WindowSystemMenuHint;
        // setWindowFlags hides a shown widget, so it is called only when the flags differ.
        if (frame->windowFlags() != flags) frame->setWindowFlags(flags);
        // showEvent runs on every show, but the connection is made once.
        if (!frameConnected_) {
            frameConnected_ = true;
            // another window of the main window takes over (not a dialog or
            // another program): a typed frequency is written before that
            // window can change the channel table
            connect(frame, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates before, Qt::WindowStates now) {
                        // Acts only on the change from active to inactive, while the main window
                        // stays active and before unload.
                        if (before.testFlag(Qt::WindowActive) && !now.testFlag(Qt::WindowActive) &&
                            window()->isActiveWindow() && !unloaded_)
                            ValidateControls();
                    });
        }
    }
}

void FrmCHInfoEdit::closeEvent(QCloseEvent* event) {
    // Pending edits are written before the close is accepted; the deletion follows from
    // WA_DeleteOnClose.
    Form_Unload();
    event->accept();
}

void FrmCHInfoEdit::Form_Unload() {
    // Both closeEvent and the destructor call this; only the first call acts.
    if (unloaded_) return;
    unloaded_ = true;
    // Pending edits are written while the controls still exist, before the window leaves the form
    // registry.
    ValidateControls();
    ModRidTextMenu::UnhookTextMenu(Text1);
    ModRidTextMenu::UnhookTextMenu(Text2);
    gFormCHInfoEditShown = false;
    Platform::Forms::Unregister(this);
}
