/*
 * Shows the eleven factory test-data bytes of the test block in digit-only boxes that hold values
 * 0 to 255. The constructor copies gEditTestBlock.bytes into work_, but fills the boxes only when
 * ModTestData::IsTestBlockKnown. Every box change is corrected by CorrectByte and then redraws the
 * note through ShowNote. Load reads a file into work_ and refills the boxes. Save and OK first
 * require every box to be filled, then copy the boxes into work_ with ReadTestData before writing
 * the file or handing it to ModTestData::TakeDialogBlock. typed_ and loadedFrom_ together choose
 * which note ShowNote shows.
 */
#include "pages/FrmTestData.h"

#include "data/ConfigFiles.h"
#include "data/DatLayout.h"
#include "data/ModFunLang.h"
#include "data/ModTestData.h"
#include "data/ProgramSettings.h"
#include "data/SharedState.h"
#include "data/widgets/FormHelpers.h"
#include "pages/FeaturePage.h"
#include "pages/PageInputs.h"
#include "platform/FileReplace.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Numbers.h"
#include "platform/widgets/FileDialogs.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

using Pages::FeaturePage;

namespace {

// Each of the four values goes through FeaturePage::Px, so every layout number below is in the
// units Px takes.
QRect Twips(int left, int top, int width, int height) {
    return {FeaturePage::Px(left), FeaturePage::Px(top), FeaturePage::Px(width),
            FeaturePage::Px(height)};
}

// The byte each screen row shows, top to bottom, and the byte names.
constexpr int kRowByte[11] = {0, 1, 2, 3, 4, 5, 10, 6, 7, 8, 9};
// Indexed by byte, not by row: the constructor looks up kRowByte[row] first, so row 6 shows byte
// 10's name and bytes 6 to 9 drop to rows 7 to 10.
const char* const kByteNames[11] = {"Freq",         "PowerH",      "PowerM",      "PowerL",
                                    "发射音频频偏", "DTMF 频偏",   "D017N频偏",   "67.0Hz频偏",
                                    "136.5Hz频偏",  "254.1Hz频偏", "单音1.5K频偏"};
// Row r's box top is 200 + 400 * r, so row 10 starts at 4200.
constexpr int kRowTop = 200;
constexpr int kRowStep = 400;

} // namespace

FrmTestData::FrmTestData(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmTestData"));
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    // Height 200 * 2 + 400 * 11 = 4800 leaves kRowTop of space above the first row and below the
    // last.
    frame->setGeometry(Twips(120, 60, 3600, kRowTop * 2 + kRowStep * 11));
    for (int row = 0; row < 11; ++row) {
        const int byte = kRowByte[row];
        auto* label = new QLabel(QString::fromUtf8(kByteNames[byte]), frame);
        label->setObjectName(QStringLiteral("Label1"));
        // Index holds the byte number, not the row, matching how Label1 and Text1 are indexed.
        label->setProperty("Index", byte);
        label->setGeometry(Twips(120, kRowTop + kRowStep * row + 30, 1900, 300));
        auto* box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("Text1"));
        box->setProperty("Index", byte);
        box->setGeometry(Twips(2100, kRowTop + kRowStep * row, 1200, 330));
        box->setMaxLength(3);
        // Digits pass as themselves and every other key maps to a null QChar; with at most three
        // digits a value like "999" can still be typed, and textChanged then holds it to 255.
        Pages::SetTextKeyRule(box, [](QChar c) { return c >= u'0' && c <= u'9' ? c : QChar(); });
        box->installEventFilter(this);
        // setText from the correction emits textChanged again, but the corrected text then equals
        // itself, so the handler runs at most twice per edit.
        connect(box, &QLineEdit::textChanged, this, [this, box](const QString& text) {
            const QString corrected = CorrectByte(text);
            if (corrected != text) box->setText(corrected);
            ShowNote();
        });
        // textEdited comes only from user edits, never from setText in ShowTestData, so typed_
        // marks values typed rather than loaded.
        connect(box, &QLineEdit::textEdited, this, [this] {
            typed_ = true;
            ShowNote();
        });
        // Indexed by byte, so Text1[i] pairs with work_[i] in ShowTestData and ReadTestData.
        Label1[static_cast<std::size_t>(byte)] = label;
        Text1[static_cast<std::size_t>(byte)] = box;
    }
    // 60 + 400 + 4400 + 200 = 5060, which is 200 below the frame's bottom edge at 4860.
    int buttonsTop = 60 + kRowTop * 2 + kRowStep * 11 + 200;
    // what the boxes hold, and what OK does with it
    LabelNote = new QLabel(this);
    LabelNote->setObjectName(QStringLiteral("LabelNote"));
    LabelNote->setWordWrap(true);
    LabelNote->setTextFormat(Qt::PlainText); // a file name is no markup
    LabelNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelNote->setGeometry(Twips(120, buttonsTop - 100, 3600, 1700));
    buttonsTop += 1700;
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("Command1"));
        button->setProperty("Index", i);
        // Load sits at x 120 and Save at x 2020.
        button->setGeometry(Twips(120 + 1900 * i, buttonsTop, 1700, 375));
        Command1[static_cast<std::size_t>(i)] = button;
    }
    CommandOK = new QPushButton(this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandOK->setGeometry(Twips(120, buttonsTop + 500, 1700, 375));
    CommandCancel = new QPushButton(this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    CommandCancel->setGeometry(Twips(2020, buttonsTop + 500, 1700, 375));
    // With buttonsTop at 6760 the height is 7840, leaving room below OK and Cancel, whose row ends
    // at 7635.
    setFixedSize(FeaturePage::Px(3840), FeaturePage::Px(buttonsTop + 1080));

    connect(Command1[0], &QPushButton::clicked, this, [this] { LoadFile(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { SaveFile(); });
    connect(CommandOK, &QPushButton::clicked, this, [this] {
        // every box empty: nothing is given, the configuration's block stays
        if (EmptyBoxes() == int(Text1.size())) return accept();
        // Partly filled boxes are refused with a message and the dialog stays open.
        if (!IsFilledIn(9087)) return;
        ReadTestData();
        ModTestData::TakeDialogBlock(work_);
        accept();
    });
    connect(CommandCancel, &QPushButton::clicked, this, [this] { reject(); });

    // load
    Platform::Forms::Register(this);
    SetLanguageCaptions();
    // values the configuration does not hold are not shown: the boxes stay empty
    work_ = gEditTestBlock.bytes;
    if (ModTestData::IsTestBlockKnown()) ShowTestData();
    ShowNote();
    if (gLock != 0) ModFun::SetControlsEnabled(this);
}

// The value from Platform::Val goes through Platform::RoundHalfAway and is then held to 0..255 by
// qBound, so anything above 255 comes back as "255".
QString FrmTestData::CorrectByte(const QString& text) {
    // a box cleared (or given no number) holds no value
    if (!Platform::IsNumeric(text)) return {};
    const long long v = Platform::RoundHalfAway(Platform::Val(text));
    return QString::number(qBound(0LL, v, 255LL));
}

// "report" becomes "report.ted", while "notes.txt" is left unchanged.
QString FrmTestData::TestFileTarget(const QString& chosen) {
    return QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".ted") : chosen;
}

bool FrmTestData::MaySaveTo(const QString& path) {
    const auto isTed = [](const QString& name) {
        return name.endsWith(QLatin1String(".ted"), Qt::CaseInsensitive);
    };
    // ResolveLinks gives an empty path after too many links, and that fails the ".ted" test.
    if (!isTed(path) || !isTed(Platform::FileReplace::ResolveLinks(path))) return false;
    // a configuration renamed to ".ted"
    const QFileInfo chosen(path);
    // A missing file, or one of any size other than the two configuration sizes, may be written.
    return !chosen.exists() ||
           (chosen.size() != DatLayout::kFileSize && chosen.size() != DatLayout::kShortFileSize);
}

void FrmTestData::SetLanguageCaptions() {
    // A language value of 2 gives Chinese captions; any other value gives English.
    const bool chinese = gCurrentLanguage == 2;
    setWindowTitle(chinese ? QStringLiteral("测试数据") : QStringLiteral("Test Data"));
    Command1[0]->setText(chinese ? QStringLiteral("加载(&L)") : QStringLiteral("&Load"));
    Command1[1]->setText(chinese ? QStringLiteral("保存(&S)") : QStringLiteral("&Save"));
    fileTitle_ = chinese ? QStringLiteral("测试数据文件") : QStringLiteral("Test Data File");
    ModFunLang::SetOKCancelCaptions(this);
}

QString FrmTestData::Filter() const {
    // This yields, for example, "Test Data File (*.ted)|*.ted", a description and a pattern
    // separated by '|'.
    return fileTitle_ + QStringLiteral(" (*.ted)|*.ted");
}

void FrmTestData::ShowTestData() {
    // Each setText runs the textChanged handler, so ShowNote runs per box; typed_ is reset only
    // afterwards, then the note is redrawn once more.
    for (std::size_t i = 0; i < Text1.size(); ++i)
        Text1[i]->setText(QString::number(work_[i]));
    typed_ = false;
    ShowNote();
}

void FrmTestData::ShowNote() {
    // LabelNote and Command1[1] are created after all eleven boxes, so this guard also keeps
    // EmptyBoxes from reading null Text1 entries.
    if (!LabelNote || !Command1[1]) return; // still being built
    // The checks run in order: empty boxes with a known block, empty boxes, typed values, file
    // values, and otherwise the block's own values.
    const bool empty = EmptyBoxes() == int(Text1.size());
    QString text;
    QString named; // the whole path of the file the values came from, on hover
    // cleared, OK keeps the block it holds; with the boxes locked only a file
    // can give values
    if (empty && ModTestData::IsTestBlockKnown()) {
        text = ModFunLang::GetLangText(9099);
    } else if (empty) {
        text = ModFunLang::GetLangText(gLock != 0 ? 9094 : 9085);
    } else if (typed_) {
        text = ModFunLang::GetLangText(9097);
    } else if (!loadedFrom_.isEmpty()) {
        text = ModFunLang::GetLangText(9095) + u'\n' + FileLine(QFileInfo(loadedFrom_).fileName());
        // a tool tip that looks like markup is shown as markup: escaped, with its
        // blanks kept, the path shows as it stands
        named = QStringLiteral("<p style='white-space:pre'>") +
                QDir::toNativeSeparators(loadedFrom_).toHtmlEscaped() + QStringLiteral("</p>");
    } else {
        text = ModFunLang::GetLangText(9096);
    }
    LabelNote->setText(text);
    // An empty named clears the tool tip in every case except values loaded from a file.
    LabelNote->setToolTip(named);
    Command1[1]->setEnabled(!empty); // no values, nothing to save
}

// The name is elided to the label's inner width, so a long "factory_radio_test.ted" can lose
// characters in the middle and still keep its ".ted" end.
QString FrmTestData::FileLine(const QString& name) const {
    // a name without blanks is not wrapped: one too long for the line loses
    // its middle, not its end
    return LabelNote->fontMetrics().elidedText(name, Qt::ElideMiddle,
                                               LabelNote->contentsRect().width());
}

int FrmTestData::EmptyBoxes() const {
    // 0 means all boxes are filled and 11 means all are empty; anything between is a partial
    // entry.
    return int(std::count_if(Text1.begin(), Text1.end(),
                             [](const QLineEdit* box) { return box->text().isEmpty(); }));
}

// OK passes 9087 and Save passes 9098, so each caller shows its own message.
bool FrmTestData::IsFilledIn(qint32 textId) const {
    if (EmptyBoxes() == 0) return true;
    Platform::MsgBox(ModFunLang::GetLangText(textId),
                     Platform::Mb::OKOnly | Platform::Mb::Exclamation);
    return false;
}

void FrmTestData::ReadTestData() {
    // Each box passes CorrectByte again, so the stored byte equals what the box shows; only
    // indexes 0 to 10 are written.
    for (std::size_t i = 0; i < Text1.size(); ++i)
        work_[i] = static_cast<quint8>(CorrectByte(Text1[i]->text()).toInt());
}

void FrmTestData::LoadFile() {
    const QString path = Platform::FileDialogs::GetOpenFileName(this, Filter(), gDataFileName);
    if (path.isEmpty()) return;
    // A nonzero result is a refusal code that RefusalText turns into the message; loadedFrom_ and
    // the boxes change only on success.
    if (const qint32 refused = ModTestData::ReadTestFile(path, work_)) {
        Platform::MsgBox(ModTestData::RefusalText(refused, path),
                         Platform::Mb::OKOnly | Platform::Mb::Exclamation);
        return;
    }
    loadedFrom_ = path;
    // ShowTestData clears typed_, so the note names the file until the user types.
    ShowTestData();
}

void FrmTestData::SaveFile() {
    // Save is disabled while every box is empty, so reaching here means at least one box has a
    // value.
    if (!IsFilledIn(9098)) return;
    ReadTestData();
    // proposed beside the configuration, under the name of its test-data file
    const QString proposed = ModFreFile::SideFileName(gDataFileName, QStringLiteral(".ted"));
    // any other file is refused before the question whether to replace it
    const auto check = [](const QString& chosen) {
        // The name is checked as it will be written, so a plain "x" is judged as "x.ted".
        if (MaySaveTo(TestFileTarget(chosen))) return true;
        Platform::MsgBox(ModFunLang::GetLangText(9080),
                         Platform::Mb::OKOnly | Platform::Mb::Exclamation);
        return false;
    };
    const QString path = Platform::FileDialogs::GetSaveFileName(this, Filter(), proposed,
                                                                QStringLiteral("ted"), check);
    if (path.isEmpty()) return;
    // TestFileTarget is applied again so the file written is the same one the check approved.
    ModTestData::WriteTestFile(TestFileTarget(path), work_);
}

bool FrmTestData::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        // typing replaces the whole value
        if (box && !box->text().isEmpty()) QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    // The event is never consumed here, so the box still receives its focus.
    return QDialog::eventFilter(watched, event);
}
