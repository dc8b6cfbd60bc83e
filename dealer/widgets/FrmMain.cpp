/*
 * Main window of the dealer tool: it builds its controls, loads the settings and the port list,
 * shows gDealerInfo in its boxes (ShowByData) and takes the boxes back into it (GetDataByShow).
 * Read, Write and multi-write buttons start sessions in ModComm, with this window registered as
 * ModComm's host, and the Show… methods set the buttons, counters and status line for the session
 * state. Captions come from MainCaptions in either language, and the labels are placed after their
 * texts are set, since their widths depend on them. While the port list comes from the catalogue,
 * a one-second timer refreshes it whenever no session runs.
 */
#include "dealer/widgets/FrmMain.h"

#include "data/ModFreFile.h"
#include "data/ModFun.h"
#include "data/widgets/FormHelpers.h"
#include "dealer/DealerTexts.h"
#include "dealer/ModData.h"
#include "dealer/ModSYSType.h"
#include "dealer/widgets/FieldWidth.h"
#include "dealer/widgets/FrmProtectPassWord.h"
#include "platform/Forms.h"
#include "platform/Twips.h"
#include "platform/widgets/QtTranslations.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

namespace Halbrek {

namespace {

// Positions of the window are laid out in pixels; the gaps between a label
// and its box are given in twips.
using Platform::Px;
// Px turns these twips into pixels, so the gaps keep their size at any screen density.
constexpr int kLabelGap = 50;
constexpr int kCounterGap = 20;

// A label sized to its text whose right edge lies the gap left of the box's
// left edge, centred on the row of its own box.
void PlaceLabel(QLabel* label, const QWidget* column, const QWidget* row, int gapTwips) {
    // Sized first so the width fits the current language's text. If the width comes out as 80 and
    // Px gives 3 for a box at x 150, the label goes to x 150 - 3 - 80 = 67.
    label->adjustSize();
    const int x = column->x() - Px(gapTwips) - label->width();
    // The height is capped at 26 so a tall row, the 58-pixel description box, centres its label on
    // its first line. With a label 16 high and a row at y 250, y is 250 + (26 - 16) / 2 = 255.
    const int y = row->y() + (std::min(row->height(), 26) - label->height()) / 2;
    label->move(x, y);
}

// Used to fill an empty maintained-date box when it takes the focus.
QString Today() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

} // namespace

// The controls must exist before Form_Load fills them and before SetLanguageText finds them by
// object name.
FrmMain::FrmMain(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Halbrek"));
    CreateControls();
    Platform::Forms::Register(this);
    Form_Load();
}

// Safe to reach after closeEvent, because Form_Unload runs only once through its unloaded_ guard.
FrmMain::~FrmMain() {
    Form_Unload();
}

void FrmMain::CreateControls() {
    // With its title bar the window fits an 800 x 600 screen.
    setFixedSize(660, 560);
    const int rowH = 26;
    const int pitch = 32; // from row to row
    // Row tops: rowY(0) is 26, rowY(1) is 58 and rowY(7) is 250.
    auto rowY = [pitch](int row) { return 26 + pitch * row; };

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(10, 6, 640, 92);
    for (int i = 0; i < 2; ++i) {
        Combo1[i] = new QComboBox(Frame1);
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        Combo1[i]->setGeometry(150, rowY(i), 150, rowH);
        // Both combos only show values; GetDataByShow never reads them.
        Combo1[i]->setEnabled(false);
    }
    Combo1[0]->addItems({QStringLiteral("KL740"), QStringLiteral("KL740G")});
    QCheckBox** checks[] = {&Check1, &Check2, &Check3, &Check4, &Check5};
    const QPoint checkAt[] = {
        {340, rowY(0)}, {440, rowY(0)}, {540, rowY(0)}, {340, rowY(1)}, {440, rowY(1)}};
    for (int i = 0; i < 5; ++i) {
        auto* box = new QCheckBox(Frame1);
        box->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        box->setGeometry(checkAt[i].x(), checkAt[i].y(), 95, rowH);
        // Of the five flags only Check3 and Check4 can be changed by the user.
        box->setEnabled(i == 2 || i == 3); // stun and kill
        *checks[i] = box;
    }

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(10, 102, 640, 316);
    // Left column: area code, serial, dates, version, batch, user code; right
    // column: dealer code, stock and sell dates, seller, password.
    const int leftRows[] = {0, 1, 2, 3, -1, 4, 5, 6};
    // The bytes each box's field holds; the version, only shown, keeps to 16.
    const int widths[] = {4, 16, 16, 16, 96, 16, 8, 4, 16, 16, 16, 16, 4};
    // Index 4, the description, is a plain-text box placed at row 7. Indices 0 to 7 fill the left
    // column in leftRows order, and 8 to 12 fill rows 0 to 4 of the right column.
    for (int i = 0; i < 13; ++i) {
        QWidget* box = nullptr;
        if (i == 4) {
            auto* text = new QPlainTextEdit(Frame2);
            text->setGeometry(150, rowY(7), 475, 58);
            box = text;
        } else {
            auto* line = new QLineEdit(Frame2);
            // Each line box is limited to widths[i] bytes of the code page. The description box
            // has no such validator.
            LimitToField(line, {widths[i]});
            if (i <= 7)
                line->setGeometry(150, rowY(leftRows[i]), 150, rowH);
            else
                line->setGeometry(475, rowY(i - 8), 150, rowH);
            // Only line boxes are filtered, so eventFilter sees focus and key events of every
            // index except 4.
            line->installEventFilter(this);
            box = line;
        }
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // Only the right column, indices 8 to 12, is editable.
        box->setEnabled(i >= 8);
        Text1[i] = box;
    }
    Label2 = new QLabel(Frame2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setEnabled(false);
    for (int i = 0; i < 14; ++i) {
        // Label1 0 and 1 name the combos and sit in Frame1; the rest sit in Frame2. Both frames
        // start at x 10, so Text1[0]'s x lines up in either frame.
        Label1[i] = new QLabel(i < 2 ? static_cast<QWidget*>(Frame1) : Frame2);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setEnabled(i > 8);
    }
    Command7 = new QPushButton(Frame2);
    Command7->setObjectName(QStringLiteral("Command7"));
    Command7->setGeometry(475, rowY(5), 150, 28);
    // Hidden until ShowByData finds the protect answer missing.
    Command7->setVisible(false);

    // What a box did not take is said on a line of its own between the
    // dealer information and the commands, where it covers no control.
    AddRefusedNote(this)->setGeometry(10, 422, 640, 36);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setGeometry(100, 464, 110, rowH);
    QPushButton** commands[] = {&Command1, &Command2, &Command3};
    const char* names[] = {"Command1", "Command2", "Command3"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(names[i]));
        button->setGeometry(320 + 110 * i, 462, 100, 30);
        *commands[i] = button;
    }

    Frame4 = new QGroupBox(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setGeometry(10, 498, 640, 54);
    Command4 = new QPushButton(Frame4);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setGeometry(10, 13, 150, 30);
    Label4 = new QLabel(Frame4);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5 = new QLabel(Frame4);
    Label5->setObjectName(QStringLiteral("Label5"));
    for (int i = 0; i < 2; ++i) {
        Text2[i] = new QLineEdit(Frame4);
        Text2[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
        Text2[i]->setGeometry(265 + 150 * i, 15, 45, rowH);
        // Radio Count's note speaks of digits, as fits a number box.
        LimitToField(Text2[i], {.width = 3, .tooLongText = i == 0 ? &kRadioCountTooLong : nullptr});
    }
    // Text2[0] holds the number of radios for a multi-write. Text2[1] only displays the current
    // radio number.
    Text2[0]->setText(QStringLiteral("10"));
    Text2[1]->setText(QStringLiteral("0"));
    Text2[1]->setEnabled(false);
    Label6 = new QLabel(Frame4);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setGeometry(470, 15, 165, rowH);
    Label6->setStyleSheet(QStringLiteral("color: red;"));

    // Started only by Form_Load, and only when the port list comes from the catalogue.
    ReShowComPortTimer.setInterval(1000);
    connect(&ReShowComPortTimer, &QTimer::timeout, this, [this] { ReShowComPortTimer_Timer(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    // activated fires only on the user's choice, so setting the index in code never stores a port.
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
}

// ModComm and the data are reset first. The settings then set gComPort before the port list is
// built, so the stored port can be checked against the ports present.
void FrmMain::Form_Load() {
    ModComm::ResetSession();
    ModComm::SetHost(this);
    ModData::InitDefaults();
    SetLanguageText();
    ModSYSType::CheckSystemType();
    Label6->clear();
    ModSYSType::LoadSettings();
    int& port = ModComm::gComPort;
    if (ModSYSType::gFixedPortList == 1) {
        FillPortList(ModSYSType::FixedPortItems());
    } else {
        int first = 0;
        FillPortList(ModSYSType::ListComPorts(first));
        // With no ports the port is 0. A stored port missing from the list gives way to the first
        // one: stored 5 with COM3 and COM7 present gives 3, which is then written back.
        if (first < 1)
            port = 0;
        else if (port < 1 || !InComPorts(port))
            port = first;
    }
    if (port != 0) {
        // If the list lacks the item, findText gives -1 and nothing is selected.
        Combo2->setCurrentIndex(Combo2->findText(QStringLiteral("COM%1").arg(port)));
        ModSYSType::WriteSetting(QStringLiteral("comPort"), QString::number(port));
    } else {
        Combo2->setCurrentIndex(-1);
    }
    Combo1[1]->clear();
    Combo1[1]->addItems(ModFreFile::BandTexts());
    // ShowByData reselects the band afterwards from the stored band code.
    Combo1[1]->setCurrentIndex(0);
    ShowByData();
    // A fixed list never changes, so it is never refreshed.
    if (ModSYSType::gFixedPortList != 1) ReShowComPortTimer.start();
}

void FrmMain::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    ReShowComPortTimer.stop();
    ModComm::ResetSession();
    // The host is cleared only if it is still this window, so a newer host is left as it is.
    if (ModComm::Host() == this) ModComm::SetHost(nullptr);
}

void FrmMain::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void FrmMain::SetLanguageText() {
    ChooseLanguage();
    // gLanguage 2 means Chinese; any other value gives English.
    const bool chinese = gLanguage == 2;
    Platform::UseQtLanguage(chinese); // standard buttons and Qt's dialogs too
    for (const Caption& c : MainCaptions()) {
        const QString text = QString::fromUtf16(chinese ? c.chinese : c.english);
        QObject* control = findChild<QObject*>(QLatin1String(c.control));
        // A caption whose control is missing or of another type is skipped.
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(text);
        else if (auto* frame = qobject_cast<QGroupBox*>(control))
            frame->setTitle(text);
    }
    // Every label ends the same distance left of its box in either language.
    PlaceLabel(Label4, Text2[0], Text2[0], kCounterGap);
    PlaceLabel(Label5, Text2[1], Text2[1], kCounterGap);
    // The version box takes the window's background so it reads as display-only.
    QPalette version = Text1[5]->palette();
    version.setColor(QPalette::Base, palette().color(QPalette::Window));
    Text1[5]->setPalette(version);
    // Label2 names the area code. Label1[i] for i 2 to 8 names Text1[i-1], i 9 to 12 name Text1[8]
    // to Text1[11], and 13 names the password.
    PlaceLabel(Label2, Text1[0], Text1[0], kLabelGap);
    PlaceLabel(Label1[0], Text1[0], Combo1[0], kLabelGap);
    PlaceLabel(Label1[1], Text1[0], Combo1[1], kLabelGap);
    for (int i = 2; i <= 8; ++i)
        PlaceLabel(Label1[i], Text1[0], Text1[i - 1], kLabelGap);
    for (int i = 9; i <= 12; ++i)
        PlaceLabel(Label1[i], Text1[8], Text1[i - 1], kLabelGap);
    PlaceLabel(Label1[13], Text1[12], Text1[12], kLabelGap);
    Label3->adjustSize();
    Label3->move(Combo2->x() - Px(kLabelGap) - Label3->width(),
                 Combo2->y() + (Combo2->height() - Label3->height()) / 2);
    FillProtectTexts();
}

// Null for index 4, the plain-text description box, because the cast fails.
QLineEdit* FrmMain::LineBox(int index) const {
    return qobject_cast<QLineEdit*>(Text1[static_cast<std::size_t>(index)]);
}

QString FrmMain::BoxText(int index) const {
    // Index 4 is the only plain-text box, so the static cast holds there.
    if (index == 4) return static_cast<QPlainTextEdit*>(Text1[4])->toPlainText();
    return LineBox(index)->text();
}

void FrmMain::SetBoxText(int index, const QString& text) {
    if (index == 4)
        static_cast<QPlainTextEdit*>(Text1[4])->setPlainText(text.left(96));
    else
        ShowField(LineBox(index), text);
}

void FrmMain::ShowByData() {
    const TRadioInfo& d = gDealerInfo;
    Check1->setChecked(d.DTMF != 0);
    Check2->setChecked(d.Scramble != 0);
    Check3->setChecked(d.Stun != 0);
    Check4->setChecked(d.Kill != 0);
    Check5->setChecked(d.Factory != 0);
    // A radio type that the list does not offer is shown as it is.
    if (Combo1[0]->findText(d.RadioType) < 0 && !d.RadioType.isEmpty())
        Combo1[0]->addItem(d.RadioType);
    Combo1[0]->setCurrentIndex(Combo1[0]->findText(d.RadioType));
    // A band code without text leaves the band list without selection.
    Combo1[1]->setCurrentIndex(Combo1[1]->findText(ModFreFile::BandCodeToText(d.BandCode)));
    SetBoxText(0, d.AreaCode);
    SetBoxText(1, FixedValue(d.SerialNumber));
    SetBoxText(2, FixedValue(d.ProductedDate));
    SetBoxText(3, FixedValue(d.MaintainedDate));
    SetBoxText(4, FixedValue(d.Description));
    SetBoxText(5, d.Version);
    SetBoxText(6, FixedValue(d.BatchNumber));
    SetBoxText(7, FixedValue(d.UserCode));
    SetBoxText(8, FixedValue(d.DealerCode));
    SetBoxText(9, FixedValue(d.StockDate));
    SetBoxText(10, FixedValue(d.SellDate));
    SetBoxText(11, FixedValue(d.Seller));
    SetBoxText(12, FixedValue(d.Password));
    // A missing answer masks the password box and offers Command7 to give the answer.
    const bool masked = ModProtect::AnswerMissing();
    LineBox(12)->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    Command7->setVisible(masked);
}

void FrmMain::GetDataByShow() {
    TRadioInfo& d = gDealerInfo;
    d.DTMF = Check1->isChecked() ? 1 : 0;
    d.Scramble = Check2->isChecked() ? 1 : 0;
    d.Stun = Check3->isChecked() ? 1 : 0;
    d.Kill = Check4->isChecked() ? 1 : 0;
    d.Factory = Check5->isChecked() ? 1 : 0;
    // Radio type and band are never taken from the screen.
    Combo1[0]->setCurrentIndex(Combo1[0]->findText(ModFun::FindComboItem(Combo1[0], d.RadioType)));
    const QString band = ModFreFile::BandCodeToText(d.BandCode);
    // The band is reselected only when the shown band's code differs from the stored code; a code
    // without text clears the selection.
    if (ModFreFile::BandTextToCode(Combo1[1]->currentText()) != d.BandCode)
        Combo1[1]->setCurrentIndex(
            band.isEmpty() ? -1 : Combo1[1]->findText(ModFun::FindComboItem(Combo1[1], band)));
    // Trailing blanks are cut as FixedValue cuts them, so an untouched box still equals its shown
    // value.
    auto trimmed = [this](int i) {
        QString t = BoxText(i);
        while (t.endsWith(u' '))
            t.chop(1);
        return t;
    };
    // A box still showing its field's value leaves the field its bytes.
    auto take = [](auto& field, const QString& text) { TakeText(field, text, field); };
    // The area code is a plain QString and is taken as typed.
    d.AreaCode = trimmed(0);
    take(d.Description, trimmed(4));
    take(d.SerialNumber, trimmed(1));
    take(d.ProductedDate, trimmed(2));
    take(d.MaintainedDate, trimmed(3));
    take(d.BatchNumber, trimmed(6));
    take(d.UserCode, trimmed(7));
    take(d.DealerCode, trimmed(8));
    take(d.StockDate, trimmed(9));
    take(d.SellDate, trimmed(10));
    take(d.Seller, trimmed(11));
    // The password keeps trailing blanks and is cut with TrimNull instead.
    take(d.Password, ModFun::TrimNull(BoxText(12)));
    ModProtect::UpdatePasswordChanged();
}

bool FrmMain::InComPorts(int port) const {
    return Combo2->findText(QStringLiteral("COM%1").arg(port), Qt::MatchExactly) >= 0;
}

// Toggles the multi-write controls. It returns true when a multi-write was running and the idle
// controls are restored, and false when the controls are switched for a new run.
bool FrmMain::ShowStartMulWrite() {
    if (ModComm::gCommState == ModComm::MultiWriting) {
        Command1->setEnabled(true);
        Command2->setEnabled(true);
        Text2[1]->clear();
        Label6->clear();
        Command4->setText(Text(kMulWriteIdle));
        return true;
    }
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command4->setText(Text(kMulWriteRunning));
    return false;
}

void FrmMain::ShowRadioNo(int number) {
    Text2[1]->setText(QString::number(number));
}

void FrmMain::ShowStatus(const QString& text) {
    Label6->setText(text);
}

void FrmMain::ShowCommState() {
    // One session at a time; a running multi-write keeps its Stop button. A
    // session keeps its port: the port list waits until it has ended.
    const int state = ModComm::gCommState;
    Command1->setEnabled(state == ModComm::Idle);
    Command2->setEnabled(state == ModComm::Idle);
    Command4->setEnabled(state == ModComm::Idle || state == ModComm::MultiWriting);
    Combo2->setEnabled(state == ModComm::Idle);
    // An ended session closes its protect dialog: an answer given later
    // would belong to no session.
    if (state == ModComm::Idle && sessionDialog_) sessionDialog_->reject();
}

void FrmMain::ShowProtectDialog(bool forSession) {
    FrmProtectPassWord dialog(this);
    // Points at the dialog only while exec runs, so ShowCommState can close it.
    if (forSession) sessionDialog_ = &dialog;
    dialog.exec();
}

bool FrmMain::NewProtectPassword() {
    return ModProtect::NewProtectPassword([this] { ShowProtectDialog(true); });
}

bool FrmMain::SetProtectPassword() {
    return ModProtect::SetProtectPassword([this] { ShowProtectDialog(true); });
}

void FrmMain::Command1_Click() {
    ModComm::StartRead();
}

void FrmMain::Command2_Click() {
    ModComm::StartWrite();
}

void FrmMain::Command3_Click() {
    close();
}

// Ignored during a single read or write. Otherwise it stops a running multi-write or starts one
// with the count typed in Text2[0].
void FrmMain::Command4_Click() {
    const int state = ModComm::gCommState;
    if (state == ModComm::Reading || state == ModComm::Writing) return;
    if (ShowStartMulWrite()) {
        ModComm::EndMulWrite(false);
        return;
    }
    ModComm::StartMulWrite(Text2[0]->text());
}

void FrmMain::Command7_Click() {
    // Mode 0 is set before the dialog opens.
    ModProtect::gProtectMode = 0;
    ShowProtectDialog();
    // While the answer is still missing, the password stays masked and nothing is saved.
    if (ModProtect::AnswerMissing()) return;
    LineBox(12)->setEchoMode(QLineEdit::Normal);
    Command7->setVisible(false);
    ModSYSType::SaveProtectPair();
}

void FrmMain::Combo2_Click() {
    const QString item = Combo2->currentText();
    // An item of three characters or fewer carries no number. A running session keeps its port.
    if (item.size() <= 3 || ModComm::gCommState != ModComm::Idle) return;
    ModComm::gComPort = ModSYSType::PortNumberOf(item);
    ModSYSType::WriteSetting(QStringLiteral("comPort"), QString::number(ModComm::gComPort));
}

void FrmMain::FillPortList(const QStringList& items) {
    QStringList current;
    for (int i = 0; i < Combo2->count(); ++i)
        current << Combo2->itemText(i);
    // Leaving an equal list alone keeps the selection and any open popup from being reset every
    // second.
    if (current == items) return; // an unchanged list is left alone
    // Rebuilding the list emits no signals.
    const QSignalBlocker block(Combo2);
    Combo2->clear();
    Combo2->addItems(items);
}

void FrmMain::ReShowComPortTimer_Timer() {
    int first = 0;
    const QStringList items = ModSYSType::ListComPorts(first);
    // During a session only the session port's presence is checked.
    if (ModComm::gCommState != ModComm::Idle) {
        // The list and the choice stay as they are; a session whose port has
        // gone ends.
        if (!items.contains(QStringLiteral("COM%1").arg(ModComm::gSessionPort)))
            ModComm::SessionPortGone();
        return;
    }
    FillPortList(items);
    if (first < 1) {
        // With no ports left, both the port and the selection are cleared.
        ModComm::gComPort = 0;
        Combo2->setCurrentIndex(-1);
        return;
    }
    const QString item =
        ModFun::FindComboItem(Combo2, QStringLiteral("COM%1").arg(ModComm::gComPort));
    Combo2->setCurrentIndex(Combo2->findText(item));
    // The port follows whatever is now selected. With no match, currentText is empty and
    // PortNumberOf gives 0.
    ModComm::gComPort = ModSYSType::PortNumberOf(Combo2->currentText());
}

void FrmMain::Text1_GotFocus(int index) {
    QLineEdit* box = LineBox(index);
    if (!box) return;
    // Only the maintained-date box is filled, and only when it is empty.
    if (index == 3 && box->text().isEmpty()) box->setText(Today());
    // Deferred so the selection applies after the box finishes its own focus handling.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
}

// Applies only to the serial box. Returning true swallows the key.
bool FrmMain::Text1_KeyPress(int index, QKeyEvent* key) {
    if (index != 1) return false;
    if (key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste) ||
        key->matches(QKeySequence::Copy))
        return true;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        focusNextChild();
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty()) return false;
    const char16_t c = text.front().unicode();
    // Non-ASCII characters and printable non-digits are swallowed: 'A' (65) is dropped and '7'
    // passes. Control characters such as Backspace (8) also pass.
    if (c > 127) return true;
    if (c >= 32 && c <= 126 && (c < u'0' || c > u'9')) return true;
    return false;
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 13; ++i) {
        if (watched != Text1[static_cast<std::size_t>(i)]) continue;
        // Focus-in is not consumed and still reaches the base handling below.
        if (event->type() == QEvent::FocusIn) Text1_GotFocus(i);
        if (event->type() == QEvent::KeyPress)
            return Text1_KeyPress(i, static_cast<QKeyEvent*>(event));
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Halbrek
