/*
 * Drives the main window FrmMain end to end against a SimRadio on a linked serial port, feeding it
 * key presses, clicks, clipboard pastes and input-method commits the way a user would. The helpers
 * send events, find the widget under a screen point, and check that the note for refused input
 * stays clear of other controls. DialogScript answers the modal protect dialogs from timers,
 * because each dialog holds the test inside its own event loop. The fixture gives every test a
 * port list holding only the test port, and destroys the window before the simulated radio stops.
 * The tests cover captions and layout, the port list, transfer between screen and records, the
 * protect dialog, read, write and multi-write sessions and their failures, and when messages may
 * appear.
 */
#include "dealer/widgets/FrmMain.h"
#include "SimRadio.h"
#include "dealer/DealerTexts.h"
#include "dealer/ModComm.h"
#include "dealer/ModData.h"
#include "dealer/ModSYSType.h"
#include "dealer/widgets/FrmProtectPassWord.h"
#include "platform/Ansi.h"
#include "platform/FileReplace.h"
#include "platform/MsgBox.h"
#include "platform/SysLocale.h"
#include "platform/serial/SerialControl.h"
#include "platform/serial/SerialPorts.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Halbrek;
namespace MC = Halbrek::ModComm;

namespace {

// The simulated radios use this port and kTestPort + 1.
const int kTestPort = TestSupport::TestPort();

// Sends a press and its release straight to w, bypassing focus, so the widget sees both halves as
// it would from a keyboard.
void Key(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers mods = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// Letters go as their uppercase key code, which is how Qt reports letter keys, and a space goes as
// Key_Space. The event text carries the character itself, and no modifier is ever sent.
void Type(QWidget* w, const QString& text) {
    for (QChar c : text)
        Key(w, c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode()), QString(c));
}

// A click on the screen where the box is: it reaches whatever lies there.
void ClickOnScreen(QWidget* box) {
    // Using the screen point rather than box means that a widget lying over the box, such as the
    // note, takes the click instead.
    const QPoint at = box->mapToGlobal(box->rect().center());
    QWidget* there = QApplication::widgetAt(at);
    ASSERT_NE(there, nullptr);
    QTest::mouseClick(there, Qt::LeftButton, {}, there->mapFromGlobal(at));
    // processEvents lets focus and the click's slots settle before the caller types.
    QApplication::processEvents();
}

// The note lies inside its window, which fits an 800 x 600 screen with its
// title bar, and covers no other enabled control.
void ExpectNoteCoversNothing(QWidget* window) {
    auto* note = window->findChild<QLabel*>("refusedNote");
    ASSERT_TRUE(note && note->isVisible());
    const QRect at = note->geometry(); // a child of the window itself
    // The title bar is counted as 30 of the 600 pixels.
    EXPECT_LE(window->width(), 800);
    EXPECT_LE(window->height() + 30, 600);
    EXPECT_TRUE(window->rect().contains(at));
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Hidden, disabled and top-level widgets are skipped; only controls a user could reach
        // must stay clear.
        if (w == note || !w->isVisible() || !w->isEnabled() || w->isWindow()) continue;
        EXPECT_FALSE(QRect(w->mapTo(window, QPoint()), w->size()).intersects(at))
            << w->objectName().toStdString();
    }
}

// Answers the next protect dialogs one after the other: each entry is the
// answer to type and OK, or an empty optional for Cancel.
class DialogScript : public QObject {
public:
    QList<std::optional<QString>> answers;
    QString question;
    int shown = 0;
    QStringList questionsSeen;
    std::function<void(QWidget* dialog)> onShow; // runs before the answer

    void Arm() {
        // A zero-delay timer fires once the event loop runs again, which for a dialog opened by a
        // click is the dialog's own modal loop.
        QTimer::singleShot(0, this, [this] { Answer(); });
    }

private:
    void Answer() {
        // The dialog may not be up yet when the timer fires, so Answer polls every 5 ms until the
        // active modal widget is a protect dialog.
        auto* dialog = qobject_cast<FrmProtectPassWord*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(5, this, [this] { Answer(); });
            return;
        }
        ++shown;
        // The question is recorded before any override, so tests see what the window put there.
        questionsSeen << dialog->Text1[0]->text();
        // Once the script runs out, every further dialog is cancelled.
        const auto answer = answers.isEmpty() ? std::nullopt : answers.takeFirst();
        if (!question.isEmpty()) dialog->Text1[0]->setText(question);
        if (answer) dialog->Text1[1]->setText(*answer);
        if (onShow) onShow(dialog);
        // The script is re-armed before the click, because the click may open the next dialog
        // before it returns.
        if (!answers.isEmpty()) Arm();
        (answer ? dialog->Command1[0] : dialog->Command1[1])->click();
    }
};

class FrmMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetSystemLcidForTesting(Platform::kLcidEnglishUs);
        gRadioImage.fill(0);
        gProtectInfo = {};
        ASSERT_TRUE(linkDir.isValid());
        // Only the test port is listed, so the window picks it at Load.
        Platform::SerialPorts::SetGivenPorts(QList<int>{kTestPort});
    }
    void TearDown() override {
        // The window goes first, so any session it runs ends before the radio and the hooks it
        // uses are taken away.
        window.reset();
        Platform::FileReplace::SetStepHook({});
        radio.Stop();
        Platform::SerialPorts::SetGivenPorts(std::nullopt);
        Platform::SetSystemLcidForTesting(-1);
    }

    void Load() { window = std::make_unique<FrmMain>(); }
    void StartRadio() {
        ASSERT_TRUE(radio.Start(linkDir.path(), kTestPort));
        // This gives radio type KL740, band byte 8, 0x01 at 0xB0C, and a serial whose tail a write
        // raises from 07 to 08.
        radio.SetMemory(0xB00, QByteArray("KL740\0\0\x08", 8));
        radio.SetMemory(0xB0C, QByteArray(1, 0x01));
        radio.SetMemory(0xB40, "2024031500000007");
    }
    static bool WaitFor(const std::function<bool()>& condition, int ms = 15000) {
        return TestSupport::WaitFor(condition, ms);
    }
    bool WaitIdle(int ms = 15000) {
        // Idle is the state every session returns to, on success or on error.
        return WaitFor([] { return MC::gCommState == MC::Idle; }, ms);
    }
    void Update(const std::function<void(SimRadio::Setup&)>& change) {
        // Read, change, configure: fields the change does not touch keep their values.
        SimRadio::Setup setup = radio.CurrentSetup();
        change(setup);
        radio.Configure(setup);
    }
    // The radio on the cable is taken off; once the tool has missed it twice,
    // the next one is put on.
    void SwapTo(int next) {
        // gRadioNo counts from 1, so next + 1 means the tool is waiting for radio index next.
        ASSERT_TRUE(WaitFor([next] { return MC::gRadioNo == next + 1; }));
        Update([](SimRadio::Setup& s) { s.silent = true; });
        ASSERT_TRUE(WaitFor([] { return MC::gTimeoutCount >= 2; }));
        // PutOn makes radio next the one on the cable, and it stays silent until the setup below.
        radio.PutOn(next);
        Update([](SimRadio::Setup& s) { s.silent = false; });
    }
    // Writes radios 1 .. count-1 after radio 0 in one multi-write.
    void MulWrite(int count) {
        // Text2[0] holds how many radios the run writes.
        window->Text2[0]->setText(QString::number(count));
        window->Command4->click();
        for (int next = 1; next < count; ++next)
            SwapTo(next);
        // The run ends on its own after count radios.
        ASSERT_TRUE(WaitIdle());
    }
    QStringList Texts() const {
        QStringList texts;
        for (const auto& m : messages.shown)
            texts << m.text;
        return texts;
    }
    // What the note under a box that refused characters says, while it is shown.
    static QString Note(QWidget* window) {
        auto* note = window->findChild<QLabel*>("refusedNote");
        return note && note->isVisible() ? note->text() : QString();
    }
    // The whole dealer area of radio radioIndex, starting at 0xB00.
    QByteArray Area(int radioIndex) { return radio.MemoryOf(radioIndex, 0xB00, kAreaSize); }
    void Setting(const char* key, const QString& value) {
        ModSYSType::WriteSetting(QLatin1String(key), value);
    }
    QString Setting(const char* key) { return ModSYSType::ReadSetting(QLatin1String(key)); }
    // The number of pixels between a label's right edge and its box's left edge.
    int RightGap(QLabel* label, QWidget* box) { return box->x() - (label->x() + label->width()); }

    TestSupport::TempProgram program;
    TestSupport::RecordingMessages messages;
    TestSupport::LinkFolder linkDir;
    SimRadio radio;
    std::unique_ptr<FrmMain> window;
};

TEST_F(FrmMainTest, CaptionsFollowTheLocaleAndLabelsEndAtTheirBoxes) {
    for (int lcid : {0x409, 0x804}) {
        Platform::SetSystemLcidForTesting(lcid);
        // The window is rebuilt for each locale, so captions are chosen at load.
        Load();
        const bool chinese = lcid == 0x804;
        EXPECT_EQ(window->Command1->text(), chinese ? QStringLiteral("读出(&R)") : "&Read");
        EXPECT_EQ(window->Label1[13]->text(),
                  chinese ? QStringLiteral("写频密码") : "Program PassWord");
        EXPECT_EQ(window->Frame2->title(),
                  chinese ? QStringLiteral("经销商信息") : "Dealer Information");
        // Labels 0 to 8 are right-aligned 3 pixels before Text1[0], and labels 9 to 12 before
        // Text1[8], whichever language's captions are used.
        for (int i = 0; i <= 8; ++i)
            EXPECT_EQ(RightGap(window->Label1[i], window->Text1[0]), 3) << i;
        for (int i = 9; i <= 12; ++i)
            EXPECT_EQ(RightGap(window->Label1[i], window->Text1[8]), 3) << i;
        EXPECT_EQ(RightGap(window->Label4, window->Text2[0]), 1);
        EXPECT_EQ(RightGap(window->Label2, window->Text1[0]), 3);
        // The defaults, with the fields never written shown disabled.
        EXPECT_EQ(window->BoxText(5), "V2.00");
        EXPECT_EQ(window->BoxText(7), "001A");
        // Text1[1] and Check1 start disabled, while Check4 and Text1[12] start enabled.
        EXPECT_FALSE(window->Text1[1]->isEnabled());
        EXPECT_FALSE(window->Check1->isEnabled());
        EXPECT_TRUE(window->Check4->isEnabled());
        EXPECT_TRUE(window->Text1[12]->isEnabled());
        // There are 17 band choices.
        EXPECT_EQ(window->Combo1[1]->count(), 17);
        EXPECT_EQ(window->Text2[0]->text(), "10");
        window->show();
        // The count box holds 10 with the cursor at the end. The first 0 makes 100; the second
        // would be a fourth digit, so it is refused and the note appears, which the expectation
        // appends to the text.
        Type(window->Text2[0], "00");
        EXPECT_EQ(window->Text2[0]->text() + Note(window.get()),
                  chinese ? QStringLiteral("100未能输入：写入台数最多3位数字。")
                          : "100Not entered: the radio count has at most 3 digits.");
    }
}

TEST_F(FrmMainTest, PortListAtLoadAndOnRefresh) {
    Platform::SerialPorts::SetGivenPorts(QList<int>{3, 5});
    Setting("comPort", "5");
    // The stored port 5 is listed, so Load selects it.
    Load();
    EXPECT_EQ(window->Combo2->currentText(), "COM5");
    EXPECT_TRUE(window->InComPorts(3));
    EXPECT_FALSE(window->InComPorts(30));
    Platform::SerialPorts::SetGivenPorts(QList<int>{3, 1});
    // After this refresh port 5 is gone, so the first listed port, COM3, is selected and used,
    // while the setting keeps 5.
    window->ReShowComPortTimer_Timer();
    EXPECT_EQ(window->Combo2->currentText(), "COM3");
    EXPECT_EQ(MC::gComPort, 3);
    EXPECT_EQ(Setting("comPort"), "5"); // the refresh writes nothing
    window->Combo2->setCurrentIndex(1);
    // A choice made by the user is written to settings.
    window->Combo2_Click();
    EXPECT_EQ(Setting("comPort"), "1");
    Platform::SerialPorts::SetGivenPorts(QList<int>{});
    // With no ports nothing is selected and gComPort is 0, while the refresh timer keeps running.
    window->ReShowComPortTimer_Timer();
    EXPECT_EQ(window->Combo2->currentIndex(), -1);
    EXPECT_EQ(MC::gComPort, 0);
    EXPECT_TRUE(window->ReShowComPortTimer.isActive());

    // A stored port that is gone is replaced by the first one listed.
    window.reset();
    Platform::SerialPorts::SetGivenPorts(QList<int>{12, 4});
    // At load a missing stored port is replaced, and unlike on refresh the replacement is written.
    Load();
    EXPECT_EQ(window->Combo2->currentText(), "COM12");
    EXPECT_EQ(Setting("comPort"), "12");
}

TEST_F(FrmMainTest, ScreenAndRecordBothWays) {
    Load();
    StoreFixed(gProtectInfo.Answer, "Rex");
    StoreFixed(gProtectInfo.NewAnswer, "Max");
    gDealerInfo.BandCode = 8;
    StoreFixed(gDealerInfo.Password, "4321");
    // A radio answer on record masks the password box and shows the protect button Command7, even
    // with a new answer Max pending.
    window->ShowByData();
    EXPECT_EQ(window->LineBox(12)->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(window->Command7->isHidden());
    EXPECT_EQ(window->Combo1[1]->currentText(), "136 - 174 MHz");
    StoreFixed(gProtectInfo.Answer, "");
    window->ShowByData();
    EXPECT_EQ(window->LineBox(12)->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(window->Command7->isHidden());

    // The band and type are set back; the password is compared trimmed.
    window->Combo1[1]->setCurrentIndex(0);
    MC::gRadioPassword = "4321";
    window->LineBox(8)->setText("Dealer 7   ");
    window->Check3->setChecked(true);
    // GetDataByShow puts band 8 back on screen and in the record, takes Stun from Check3, and
    // trims the dealer code's trailing blanks. The typed 4321 equals gRadioPassword, so no change
    // is flagged.
    window->GetDataByShow();
    EXPECT_EQ(window->Combo1[1]->currentText(), "136 - 174 MHz");
    EXPECT_EQ(gDealerInfo.BandCode, 8);
    EXPECT_EQ(gDealerInfo.Stun, 1);
    EXPECT_EQ(gDealerInfo.Password.Bytes(), QByteArray("4321\0", 5) + QByteArray(11, ' '));
    EXPECT_FALSE(ModProtect::gPasswordChanged);
    EXPECT_EQ(FixedValue(gDealerInfo.DealerCode), "Dealer 7");
    // 4322 differs from the radio's password, so the change is flagged.
    window->LineBox(12)->setText("4322");
    window->GetDataByShow();
    EXPECT_TRUE(ModProtect::gPasswordChanged);
    // The box already holds 11 characters, so only 5 more fit: D-012.
    Type(window->LineBox(8), "D-0123456789"); // 16 bytes at most
    EXPECT_EQ(window->LineBox(8)->text(), "Dealer 7   D-012");
}

TEST_F(FrmMainTest, SerialNumberBoxTakesDigitsOnly) {
    Load();
    window->show();
    QLineEdit* serial = window->LineBox(1);
    serial->setEnabled(true);
    serial->setFocus();
    serial->clear();
    // The letter and the dash are dropped, leaving 12, and Return changes nothing.
    Type(serial, "1A-2");
    EXPECT_EQ(serial->text(), "12");
    Key(serial, Qt::Key_Return, "\r");
    EXPECT_EQ(serial->text(), "12");
    QLineEdit* date = window->LineBox(3);
    date->setEnabled(true);
    date->clear();
    date->setFocus();
    // Focus alone fills the empty date box once the event loop runs.
    QApplication::processEvents();
    EXPECT_FALSE(date->text().isEmpty()); // today's date
}

TEST_F(FrmMainTest, ProtectButtonAndDialogRules) {
    Load();
    StoreFixed(gProtectInfo.Question, "Pet name");
    StoreFixed(gProtectInfo.Answer, "Rex");
    window->ShowByData();
    // Every dialog in this test is answered by the script.
    DialogScript script;
    script.answers = {QString("rex")};
    script.Arm();
    // rex differs from Rex only in case and is refused: one dialog appears, the button stays, and
    // no message box is shown.
    window->Command7->click();
    EXPECT_EQ(script.shown, 1);
    EXPECT_EQ(script.questionsSeen.first(), "Pet name");
    EXPECT_FALSE(window->Command7->isHidden());
    EXPECT_EQ(messages.Count(), 0);
    // The pair replaces the old one in one step: the file never holds half of each.
    Setting("Question", "Old question");
    Setting("Answer", "old1");
    int replaced = 0;
    // The hook counts file replacements and lets each one go ahead, so a pair written as a single
    // replacement counts once.
    Platform::FileReplace::SetStepHook([&](const QString& file) {
        replaced += !file.isEmpty();
        return true;
    });
    script.answers = {QString("Rex")};
    script.Arm();
    // The right answer stores the radio's pair, hides the button and unmasks the password box.
    window->Command7->click();
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(window->Command7->isHidden());
    EXPECT_EQ(window->LineBox(12)->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(Setting("Answer"), "Rex");
    EXPECT_EQ(Setting("Question"), "Pet name"); // the question the dialog showed
    // A radio's question with a byte the code page cannot show is stored with
    // its answer, or neither.
    StoreBytes(gProtectInfo.Question, QByteArray("Pet\x81"));
    StoreFixed(gProtectInfo.Answer, "Max");
    window->ShowByData();
    script.answers = {QString("Max")};
    script.Arm();
    window->Command7->click();
    EXPECT_TRUE(window->Command7->isHidden());
    EXPECT_EQ(Setting("Question") + "|" + Setting("Answer"), "Pet name|Rex");
    // A radio's question holding "?" takes the keys typed; a paste leaves out
    // what its box does not take, enters the rest and names what it left out.
    StoreFixed(gProtectInfo.Question, "Pet?");
    StoreFixed(gProtectInfo.Answer, "mydog");
    // Each row types or pastes entry into dialog box 0 (question) or box 1 (answer), checks the
    // box and its note inside the dialog, and then checks the pair saved after OK.
    for (const auto& [box, paste, entry, shown, note] :
         std::vector<std::tuple<int, bool, QString, QString, QString>>{
             {0, false, "s", "Pet?s", ""},
             {1, true, "my dog", "mydog", "Not entered: the answer cannot hold a blank."},
             {0, true, "Your pet's name?", "Your pet's name",
              "Not entered: the question cannot hold \"?\"."}}) {
        // For answer-box rows the scripted answer is empty, so the paste alone fills the box.
        script.answers = {QString(box == 0 ? "mydog" : "")};
        script.onShow = [&](QWidget* dialog) {
            QLineEdit* line = static_cast<FrmProtectPassWord*>(dialog)->Text1[box];
            QApplication::clipboard()->setText(entry);
            // Selecting all first makes the paste replace the box's text instead of inserting into
            // it.
            if (paste) line->selectAll();
            paste ? Key(line, Qt::Key_V, {}, Qt::ControlModifier) : Type(line, entry);
            EXPECT_EQ((line->text() + "|" + Note(dialog)).toStdString(),
                      (shown + "|" + note).toStdString());
        };
        script.Arm();
        window->Command7->click();
        // Question-box rows save what the box shows, while answer-box rows keep the radio's Pet?
        // question.
        EXPECT_EQ((Setting("Question") + "|" + Setting("Answer")).toStdString(),
                  ((box == 0 ? shown : "Pet?") + "|mydog").toStdString());
    }

    FrmProtectPassWord dialog;
    dialog.show();
    dialog.Text1[0]->clear();
    dialog.Text1[1]->clear();
    // In the question box the ? and the letters outside the code page are refused, leaving Who ód,
    // and the note names only the code-page characters.
    Type(dialog.Text1[0], "Who? ódŁź");
    EXPECT_EQ(Note(&dialog),
              "Not entered: \"Ł\", \"ź\" cannot be stored in the radio on this system.");
    ExpectNoteCoversNothing(&dialog);
    // The answer box refuses both the blank and the ?, and a single note names both rules.
    Type(dialog.Text1[1], "ab ?");
    EXPECT_EQ(Note(&dialog), "Not entered: the answer cannot hold a blank or \"?\".");
    EXPECT_EQ(dialog.Text1[0]->text(), "Who ód");
    EXPECT_EQ(dialog.Text1[1]->text(), "ab");
    // Refused input shows only the note, never a message box.
    EXPECT_EQ(messages.Count(), 0);
    dialog.Text1[0]->clear();
    // 17 characters are typed and 16 kept, since the question box holds 16.
    Type(dialog.Text1[0], "0123456789ABCDEFG");
    EXPECT_EQ(dialog.Text1[0]->text(), "0123456789ABCDEF");
}

TEST_F(FrmMainTest, ReadAndProtectedWriteThroughTheWindow) {
    StartRadio();
    // The radio has password 1111 and the pair Pet name / Rex.
    radio.SetMemory(0xB3C, "1111");
    radio.SetMemory(0xC00, QByteArray("Pet name\0", 9));
    radio.SetMemory(0xC10, QByteArray("Rex\0", 4));
    Load();
    window->Command1->click();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(messages.CountOf("Read Complete!"), 1);
    EXPECT_EQ(window->BoxText(1), "2024031500000007");
    EXPECT_EQ(window->Combo1[1]->currentText(), "136 - 174 MHz");
    // Check1 reflects the 0x01 at 0xB0C set by StartRadio.
    EXPECT_TRUE(window->Check1->isChecked());
    EXPECT_EQ(window->LineBox(12)->echoMode(), QLineEdit::Password); // no answer typed yet

    // A new password: wrong answer twice, then the right one.
    window->LineBox(12)->setText("2222");
    window->LineBox(8)->setText("D-77");
    DialogScript script;
    // The two wrong answers are asked again and the third is right, so 2222 and D-77 are written
    // and the pair is saved.
    script.answers = {QString("rex"), QString("Max"), QString("Rex")};
    script.Arm();
    window->Command2->click();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(script.shown, 3);
    EXPECT_EQ(messages.CountOf("Write Complete!"), 1);
    EXPECT_EQ(radio.Memory(0xB3C, 4), "2222");
    EXPECT_EQ(radio.Memory(0xCC0, 5), QByteArray("D-77\0", 5));
    EXPECT_EQ(Setting("Question"), "Pet name");
    EXPECT_EQ(Setting("Answer"), "Rex");
    // A completed write raises the serial's tail from 07 to 08.
    EXPECT_EQ(window->BoxText(1), "2024031500000008");
    EXPECT_TRUE(window->Command7->isHidden());

    // The port goes while the radio's question is open: the session's end
    // closes it, and nothing more is asked or said.
    radio.SetMemory(0xC10, QByteArray("Max\0", 4));
    window->LineBox(12)->setText("3333");
    messages.shown.clear();
    script.answers = {std::nullopt};
    script.onShow = [this](QWidget* dialog) {
        // Taking the port away and refreshing while the dialog is open must close it.
        Platform::SerialPorts::SetGivenPorts(QList<int>{});
        window->ReShowComPortTimer_Timer();
        EXPECT_FALSE(dialog->isVisible());
    };
    script.Arm();
    window->Command2->click();
    ASSERT_TRUE(WaitIdle());
    // There are 4 dialogs in all: 3 from the first write and this one, with nothing further asked.
    EXPECT_EQ(script.shown, 4);
    // Only the communication error is shown, with no answer error for the closed dialog.
    EXPECT_EQ(Texts(), QStringList{"Communication Error!"});
    // The radio keeps 2222 from the first write.
    EXPECT_EQ(radio.Memory(0xB3C, 4), "2222");
}

// A box takes from the keys, the clipboard and an input method only what its
// field holds in the system's code page, with one message for a refused entry;
// the radio is sent what the box shows, and a field nobody edited its own bytes.
TEST_F(FrmMainTest, ABoxTakesWhatItsFieldHoldsAndTheRadioIsSentWhatItShows) {
    // Keys, Paste and InputMethod enter row.entry, while NoEdit only reads the radio's bytes.
    enum How { Keys, Paste, InputMethod, NoEdit };
    struct Row {
        const char* name;
        int lcid;
        int box; // 8 to 11: dealer code to seller
        How how;
        QString entry;
        QString shown;
        QString message;
        QByteArray radio = {};
        bool kept = false;  // the field keeps the radio's bytes
        QString then = {};  // typed after a click on the next box
        QString again = {}; // typed over all the box holds after the entry
    };
    const QString han = "A" + QString(8, QChar(0x7EA2)); // 17 bytes in GBK
    const QString tooLong =
        QStringLiteral("未能输入：此项最多16个字节（16个英文字符或8个中文字符）。");
    const QString holdsUnshown =
        QStringLiteral("未能修改：此框含有本系统无法显示的机器字符。请全选框内文字后重新输入。");
    // In the first row, A plus 7 characters make 15 bytes and the 8th would make 17, so it is
    // refused, leaving han.left(8). The NoEdit rows show each undefined, control or half-character
    // byte as U+FFFD, yet the radio gets those bytes back unchanged. Rows with kept set show that
    // a refused edit leaves such bytes alone, and the last row shows a select-all retype being
    // taken and clearing the note.
    const std::vector<Row> rows{
        {"cut at a character", 0x804, 8, Keys, han, han.left(8), tooLong},
        {"a Chinese paste too long", 0x804, 10, Paste, "经销商代码测试一二", "", tooLong},
        {"an English paste too long", 0x409, 10, Paste, "Sold 2025-03-12 by Lin", "",
         "Not entered: the field holds at most 16 bytes (16 English or 8 Chinese characters)."},
        {"a character of two halves", 0x409, 8, Paste, "😀", "abcdefghijklmno",
         "Not entered: \"😀\" cannot be stored in the radio on this system.", "abcdefghijklmno"},
        {"a click after a refused key", 0x409, 8, Keys, "Ω", "D-0042",
         "Not entered: \"Ω\" cannot be stored in the radio on this system.", "D-0042", false, "X1"},
        {"a line end", 0x409, 11, Paste, "Lin\r\nHo", "",
         "Not entered: a line end cannot be stored in the radio on this system."},
        {"typed", 0x409, 11, Keys, "ódŁź", "ód",
         "Not entered: \"Ł\", \"ź\" cannot be stored in the radio on this system."},
        {"pasted", 0x409, 11, Paste, "经手人", "",
         "Not entered: \"经\", \"手\", \"人\" cannot be stored in the radio on this system."},
        {"input method", 0x804, 10, InputMethod, "한글😀ab", "",
         "未能输入：本系统无法把“한”、“글”、“😀”存入机器。"},
        {"undefined and control bytes", 0x409, 11, NoEdit, {}, "Ab\uFFFD\uFFFD", {}, "Ab\x81\x1A"},
        {"half a character", 0x804, 8, NoEdit, {}, "x\uFFFD", {}, "x\xBA"},
        {"Chinese from the radio", 0x804, 11, NoEdit, {}, "经手人", {}, "\xBE\xAD\xCA\xD6\xC8\xCB"},
        {"only the typed character named", 0x409, 11, Keys, "Ω", "Ab\uFFFD\uFFFD",
         "Not entered: \"Ω\" cannot be stored in the radio on this system.", "Ab\x81\x1A", true},
        {"an edit where the box holds what it cannot show", 0x804, 8, Keys, "Z", "x\uFFFD",
         holdsUnshown, "x\xBA", true},
        {"a taken edit ends the note", 0x804, 8, Keys, "Z", "x\uFFFD", holdsUnshown, "x\xBA", false,
         "", "Zed"},
    };
    StartRadio();
    // The area is zeroed so that only the row's field holds anything.
    radio.SetMemory(0xB00, QByteArray(kAreaSize, '\0'));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Boxes 8 to 11 map to 16-byte fields from 0xCC0: box 8 is at 0xCC0 and box 11 at 0xCF0.
        const int address = 0xCC0 + 16 * (row.box - 8);
        radio.SetMemory(address, row.radio.leftJustified(16, '\0'));
        Platform::SetSystemLcidForTesting(row.lcid);
        Load();
        window->show();
        window->activateWindow();
        // The window must be active so that clicks and focus land as they would for a user.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Each row starts from a read, so the boxes show the radio's bytes.
        window->Command1->click();
        ASSERT_TRUE(WaitIdle());
        // The read's own completion message is cleared, leaving the write's as the only one.
        messages.shown.clear();
        QLineEdit* box = window->LineBox(row.box);
        // A screen click is used instead of setFocus, so a note left over the box would take it.
        ClickOnScreen(box);
        // End puts the cursor after the radio's text, so entries append.
        Key(box, Qt::Key_End);
        if (row.how == Keys) Type(box, row.entry);
        if (row.how == Paste) {
            QApplication::clipboard()->setText(row.entry);
            Key(box, Qt::Key_V, {}, Qt::ControlModifier);
        }
        if (row.how == InputMethod) {
            QInputMethodEvent commit;
            commit.setCommitString(row.entry);
            QApplication::sendEvent(box, &commit);
        }
        EXPECT_EQ(box->text(), row.shown);
        EXPECT_EQ(Note(window.get()), row.message);
        if (!row.message.isEmpty()) ExpectNoteCoversNothing(window.get());
        EXPECT_EQ(messages.Count(), 0); // no box takes the keys typed on
        if (!row.again.isEmpty()) {
            Key(box, Qt::Key_A, {}, Qt::ControlModifier);
            Type(box, row.again);
            EXPECT_EQ(box->text() + Note(window.get()), row.again);
        }
        // The expected area is the radio's as read, with the edited field replaced by what the box
        // shows in the code page, zero-padded to 16 bytes.
        QByteArray expected = Area(0);
        // Fields that are untouched or kept must go back byte for byte, including bytes the box
        // shows as U+FFFD.
        if (row.how != NoEdit && !row.kept)
            expected.replace(address - 0xB00, 16,
                             Platform::StringToAnsi(box->text()).leftJustified(16, '\0'));
        if (!row.then.isEmpty()) {
            // The click and the keys go where the user puts them.
            ClickOnScreen(window->LineBox(row.box + 1));
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            Type(QApplication::focusWidget(), row.then);
            // toLatin1 gives the same bytes as the code page for the ASCII text typed here.
            expected.replace(address + 16 - 0xB00, 16, row.then.toLatin1().leftJustified(16, '\0'));
        }
        window->Command2->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Texts(), QStringList{QString(Text(gMsgWriteDone))});
        // Comparing in hex prints the differing bytes readably on failure.
        EXPECT_EQ(Area(0).toHex(' '), expected.toHex(' '));
    }
}

TEST_F(FrmMainTest, MulWriteButtonRunsAndStops) {
    StartRadio();
    Load();
    // A run of 3 radios.
    window->Text2[0]->setText("3");
    window->Command4->click();
    // While the run goes on, Command4 becomes the stop button and read is disabled.
    EXPECT_EQ(window->Command4->text(), "Stop &MulWrite");
    EXPECT_FALSE(window->Command1->isEnabled());
    // Text2[1] shows the radio being written, which is 1.
    EXPECT_EQ(window->Text2[1]->text(), "1");
    // gRadioNo 2 means the first radio is done and the tool is waiting for the second.
    ASSERT_TRUE(TestSupport::WaitFor([] { return MC::gRadioNo >= 2; }));
    EXPECT_EQ(window->Label6->text(), "Waitting next...");
    // Stopping takes effect at once: the state goes idle, the port closes, and the buttons and
    // label are restored.
    window->Command4->click();
    EXPECT_EQ(MC::gCommState, MC::Idle);
    EXPECT_FALSE(MC::MSComm1().PortOpen());
    EXPECT_EQ(window->Command4->text(), "&MulWrite");
    EXPECT_TRUE(window->Command2->isEnabled());
    EXPECT_EQ(window->Label6->text(), "");
    // Only the first radio's 8 blocks were written.
    EXPECT_EQ(radio.CurrentCounters().writeAddresses.size(), 8u);
    EXPECT_EQ(messages.Count(), 0);
}

// Neither the port list nor its refresh moves a session; a port that goes ends it.
TEST_F(FrmMainTest, ASessionKeepsItsPort) {
    StartRadio();
    radio.PutOn(1); // the second radio of the run, not yet written
    // Radio 0 is put on last, so the run starts with it.
    radio.PutOn(0);
    SimRadio other;
    // A second simulated radio listens on the other port, to catch a session that moves there.
    ASSERT_TRUE(other.Start(linkDir.path(), kTestPort + 1));
    Platform::SerialPorts::SetGivenPorts(QList<int>{kTestPort, kTestPort + 1});
    Load();
    window->SetBoxText(8, "D-77");
    window->Text2[0]->setText("2");
    // The first pass reorders the list with the session's port still in it; the second drops that
    // port.
    for (const QList<int>& ports : {QList<int>{kTestPort + 1, kTestPort}, {kTestPort + 1}}) {
        window->Command4->click();
        ASSERT_TRUE(WaitFor([] { return MC::gRadioNo == 2; }));
        // The port box is locked during a session.
        EXPECT_FALSE(window->Combo2->isEnabled());
        // A Down key would select the next port if the box took it.
        Key(window->Combo2, Qt::Key_Down); // the next port
        Platform::SerialPorts::SetGivenPorts(ports);
        window->ReShowComPortTimer_Timer();
        // With its port still listed, the run goes on to the second radio and completes; without
        // it, the session ends.
        if (ports.size() == 2) SwapTo(1);
        ASSERT_TRUE(WaitIdle());
    }
    // One completed run and one communication error.
    EXPECT_EQ(Texts(), QStringList({"MulWrite Complete!", "Communication Error!"}));
    EXPECT_EQ(radio.MemoryOf(1, 0xCC0, 4), "D-77");
    // The radio on the other port was never contacted.
    EXPECT_EQ(other.CurrentCounters().handshakes, 0);
}

// Radio k of a batch: its own band, user code, bytes nobody interprets,
// password and protect pair.
void OwnData(SimRadio& radio, int k, const QByteArray& password) {
    // Puts radio k on the cable and gives it bytes unique to k. These are band 8+k after KL740,
    // then V200 and 0x11 at 0xB0C. Next come user code U00k with eight copies of one letter and
    // the password at 0xB3C padded with 0xFF. Last are question k at 0xC00 and answer Ans-k
    // followed by eight bytes of digit k.
    radio.PutOn(k);
    radio.SetMemory(0xB00, QByteArray("KL740\0\0", 7) + char(8 + k) + "V200" + char(0x11));
    radio.SetMemory(0xB30, "U00" + QByteArray::number(k) + QByteArray(8, char('a' + k)) +
                               password.leftJustified(4, '\xFF'));
    radio.SetMemory(0xC00, ("Question " + QByteArray::number(k)).leftJustified(16, '\0'));
    radio.SetMemory(0xC10, ("Ans-" + QByteArray::number(k)).leftJustified(8, '\0') +
                               QByteArray(8, char(0x30 + k)));
}

QByteArray Field(const QByteArray& text, int width) {
    // leftJustified pads with zeros but keeps longer text whole.
    return text.leftJustified(width, '\0');
}

TEST_F(FrmMainTest, MulWriteLeavesEachRadioItsOwnData) {
    StartRadio();
    Load();
    // The run is done once without and once after a read, to show that neither copies radio 0's
    // data onto the others.
    for (bool readFirst : {false, true}) {
        SCOPED_TRACE(readFirst ? "after a read" : "without a read");
        messages.shown.clear();
        radio.ResetCounters();
        std::array<QByteArray, 3> before;
        // The radios are filled from 2 down, so radio 0 is the one left on the cable.
        for (int k = 2; k >= 0; --k) {
            OwnData(radio, k, "1234");
            before[k] = Area(k);
        }
        if (readFirst) {
            window->Command1->click();
            ASSERT_TRUE(WaitIdle());
            // The read took radio 0's user code.
            EXPECT_EQ(window->BoxText(7), "U000");
        }
        window->SetBoxText(8, "D-77");
        window->SetBoxText(11, "Lin");
        // The screen password 1234 equals each radio's, so no protect dialog is expected.
        window->SetBoxText(12, "1234");
        // Check4 gives the 0x08 bit at 0xB0C checked below.
        window->Check4->setChecked(true);
        DialogScript unexpected; // a dialog nobody expects is cancelled and counted
        unexpected.answers = {std::nullopt};
        unexpected.Arm();
        MulWrite(3);
        EXPECT_EQ(unexpected.shown, 0);
        EXPECT_EQ(messages.CountOf("MulWrite Complete!"), 1);
        // 24 block writes: 8 for each of the 3 radios.
        EXPECT_EQ(radio.CurrentCounters().writeAddresses.size(), 24u);
        for (int k = 0; k < 3; ++k) {
            // Only the kill bit and the dealer fields of the screen change.
            QByteArray expected = before[k];
            // 0x11 | 0x08 = 0x19.
            expected[0x0C] = char(expected[0x0C] | 0x08);
            // Offsets 0x1C0 to 0x1FF are 0xCC0 to 0xCFF: the dealer code, two empty fields and the
            // seller.
            expected.replace(0x1C0, 64, Field("D-77", 16) + Field("", 32) + Field("Lin", 16));
            EXPECT_EQ(Area(k).toHex(), expected.toHex()) << "radio " << k;
        }
    }
}

TEST_F(FrmMainTest, MulWriteAsksEachRadioItsOwnProtectAnswer) {
    StartRadio();
    Load();
    OwnData(radio, 2, "");     // no password yet: a new pair is asked
    OwnData(radio, 1, "2222"); // answered right
    OwnData(radio, 0, "1111"); // a wrong answer, then Cancel
    const QByteArray keep0 = Area(0);
    window->SetBoxText(12, "9999");
    DialogScript script;
    // Radio 0 gets ans-0, refused for its case, then Cancel. Radio 1 gets Ans-1, and radio 2 gets
    // the new answer New-2.
    script.answers = {QString("ans-0"), std::nullopt, QString("Ans-1"), QString("New-2")};
    script.Arm();
    MulWrite(3);
    EXPECT_EQ(script.shown, 4);
    // Radio 0's question is shown twice, once for each try, before radio 1's.
    EXPECT_EQ(script.questionsSeen.mid(0, 3),
              QStringList({"Question 0", "Question 0", "Question 1"}));
    // The error after the Cancel does not stop the run.
    EXPECT_EQ(messages.CountOf("Protect PassWord Answer Error!"), 1);
    EXPECT_EQ(messages.CountOf("MulWrite Complete!"), 1);
    // Radio 0 keeps its password and pair; the others take the screen's
    // password, radio 2 with the pair given for it.
    EXPECT_EQ(Area(0).mid(0x30, 16), keep0.mid(0x30, 16));
    EXPECT_EQ(Area(0).mid(0x100, 32), keep0.mid(0x100, 32));
    EXPECT_EQ(radio.MemoryOf(1, 0xB3C, 4), "9999");
    EXPECT_EQ(radio.MemoryOf(1, 0xC10, 8), Field("Ans-1", 8));
    EXPECT_EQ(radio.MemoryOf(2, 0xB3C, 4), "9999");
    // Radio 2 is given Question 1 together with the new answer New-2.
    EXPECT_EQ(radio.MemoryOf(2, 0xC00, 24), Field("Question 1", 16) + Field("New-2", 8));
    // The screen still shows 9999 after radio 0 kept 1111.
    EXPECT_EQ(window->BoxText(12), "9999");
}

// A protect question ending in "WK" whose checksum is 'L': its reply ends
// with the bytes of the handshake answer.
const QByteArray kLikeHandshake = "Last word: h..WK";

// Faults of the radio or the line: a session either stores the data as it
// came, or ends in the communication error with nothing written.
TEST_F(FrmMainTest, SessionsTakeOnlyTheReplyAskedFor) {
    // Each case makes the simulated radio misbehave in one way, and writes lists, in order, the
    // block addresses the radio saw written.
    struct Case {
        const char* name;
        bool write;
        int misaddress; // reads of this block bring the next one
        int resend;     // writes of this block get "send again" every time
        const char* message;
        std::vector<int> writes;
        int resendRead = -1;        // reads of this block get "send again" as often as allowed
        bool dataForWrites = false; // write blocks are answered with data, in 1-byte pieces
    };
    const char* const error = "Communication Error!";
    // The 8 blocks a write sends, in order.
    const std::vector<int> all{0xB00, 0xB30, 0xC00, 0xC10, 0xCC0, 0xCD0, 0xCE0, 0xCF0};
    // For endless send again, 0xB30 is sent four times before the session gives up. Send again to
    // a read is answered as often as allowed and the read still completes. A data reply to a write
    // block ends the write after 0xB00.
    const std::vector<Case> cases{
        {"data like a handshake answer, read", false, -1, -1, "Read Complete!", {}},
        {"data like a handshake answer, write", true, -1, -1, "Write Complete!", all},
        {"misaddressed reply, read", false, 0xB40, -1, error, {}},
        {"misaddressed reply, write", true, 0xB30, -1, error, {}},
        {"endless send again", true, -1, 0xB30, error, {0xB00, 0xB30, 0xB30, 0xB30, 0xB30}},
        {"send again to a read request", false, -1, -1, "Read Complete!", {}, 0xB40},
        {"data answered to a write block", true, -1, -1, error, {0xB00}, -1, true},
    };
    StartRadio();
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        radio.ResetCounters();
        Update([&c](SimRadio::Setup& s) {
            // Each case starts from a default setup, so nothing set for the previous case remains.
            s = {};
            s.misaddressAddress = c.misaddress;
            // -1 applies the behaviour every time.
            s.misaddressCount = -1;
            s.resendAddress = c.resend;
            s.resendCount = c.resend < 0 ? 0 : -1;
            s.resendReadAddress = c.resendRead;
            // Read resends are given exactly as often as allowed, so the read still completes.
            s.resendReadCount = c.resendRead < 0 ? 0 : MC::kMaxResends;
            s.dataForWrites = c.dataForWrites;
            s.splitPieces = c.dataForWrites ? 22 : 1;
        });
        // An area that a write with the empty screen leaves as it is.
        radio.SetMemory(0xB00, QByteArray(kAreaSize, '\0'));
        // The question block holds data shaped like a handshake answer, and the session must still
        // take it as data.
        radio.SetMemory(0xC00, kLikeHandshake);
        const QByteArray before = radio.Memory(0xB00, kAreaSize);
        // The image is zeroed and shown, so the empty screen matches the zeroed radio area.
        gRadioImage.fill(0);
        window->ShowByData();
        // The dealer boxes and the password box are blanked, so a write sends back what the radio
        // already holds.
        for (int i : {8, 9, 10, 11, 12})
            window->SetBoxText(i, "");
        (c.write ? window->Command2 : window->Command1)->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Texts(), QStringList{c.message});
        EXPECT_EQ(radio.CurrentCounters().writeAddresses, c.writes);
        // Every case, whether it succeeds or fails, leaves the radio's area as it was.
        EXPECT_EQ(radio.Memory(0xB00, kAreaSize).toHex(), before.toHex());
        // After a completed read the image equals the radio's bytes, the handshake-like question
        // included.
        if (!c.write && QLatin1String(c.message) == "Read Complete!") {
            EXPECT_EQ(ModData::ImageBytes(0xB00, kAreaSize).toHex(), before.toHex());
        }
        EXPECT_TRUE(window->Command1->isEnabled());
        // Each session, failed or not, closes the port and enables read again.
        EXPECT_FALSE(MC::MSComm1().PortOpen());
    }
}

TEST_F(FrmMainTest, OneSessionAtATime) {
    StartRadio();
    Load();
    window->SetBoxText(8, "D-77");
    // Each start button in turn runs a one-radio session.
    for (QPushButton* start : {window->Command1, window->Command2, window->Command4}) {
        radio.ResetCounters();
        messages.shown.clear();
        const QByteArray before = radio.Memory(0xB00, kAreaSize);
        window->Text2[0]->setText("1");
        start->click();
        // Every further press while the session runs does nothing.
        EXPECT_FALSE(window->Command1->isEnabled());
        EXPECT_FALSE(window->Command2->isEnabled());
        // Only the multi-write button stays enabled, as the stop for its own run.
        EXPECT_EQ(window->Command4->isEnabled(), start == window->Command4);
        window->Command1->click();
        window->Command2->click();
        // The slots are also called directly, bypassing the disabled buttons, and must still start
        // nothing.
        window->Command1_Click();
        window->Command2_Click();
        // Command4_Click would stop a multi-write, so it is pressed only for the other two.
        if (start != window->Command4) window->Command4_Click();
        ASSERT_TRUE(WaitIdle());
        const SimRadio::Counters c = radio.CurrentCounters();
        // One handshake shows that no second session started.
        EXPECT_EQ(c.handshakes, 1);
        // A read takes 32 reads; a write takes 4 reads and 8 writes.
        EXPECT_EQ(c.reads, start == window->Command1 ? 32 : 4);
        EXPECT_EQ(c.writes, start == window->Command1 ? 0 : 8);
        EXPECT_EQ(messages.Count(), 1);
        if (start == window->Command1) {
            EXPECT_EQ(radio.Memory(0xB00, kAreaSize), before);
        }
        for (QPushButton* b : {window->Command1, window->Command2, window->Command4})
            EXPECT_TRUE(b->isEnabled());
    }
    // Enabled again after a failure too.
    Update([](SimRadio::Setup& s) { s.silent = true; });
    window->Command2->click();
    EXPECT_FALSE(window->Command4->isEnabled());
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(messages.CountOf("Communication Error!"), 1);
    for (QPushButton* b : {window->Command1, window->Command2, window->Command4})
        EXPECT_TRUE(b->isEnabled());
}

TEST_F(FrmMainTest, MulWriteStopsBeforeASerialNumberIsIssuedTwice) {
    StartRadio();
    Load();
    for (int k = 2; k >= 0; --k)
        OwnData(radio, k, "");
    const QByteArray third = Area(2);
    // ...98 is written to radio 0 and ...99 to radio 1. Raising 99999999 needs a ninth digit, so
    // the run stops before a third radio.
    window->SetBoxText(1, "2024031599999998");
    window->SetBoxText(8, "D-77");
    window->Text2[0]->setText("3");
    window->Command4->click();
    SwapTo(1);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Texts(),
              QStringList{"Serial Number Overflow! MulWrite stopped before the next radio."});
    // The box keeps the last serial issued rather than an overflowed one.
    EXPECT_EQ(window->BoxText(1), "2024031599999999");
    EXPECT_EQ(window->Command4->text(), "&MulWrite");
    // 16 block writes: 2 radios of 8.
    EXPECT_EQ(radio.CurrentCounters().writeAddresses.size(), 16u);
    EXPECT_EQ(radio.MemoryOf(1, 0xCC0, 4), "D-77");
    EXPECT_EQ(Area(2), third);
    EXPECT_FALSE(MC::MSComm1().PortOpen()); // the run does not wait for a third radio
}

// Counts the messages shown while the serial receive event runs.
class InReceiveWatch final : public Platform::MessageService {
public:
    // Installs itself as the message service and wraps the receive handler, so it knows when a
    // message appears inside it. next_ must outlive the watch.
    explicit InReceiveWatch(Platform::MessageService* next) : next_(next) {
        Reconnect([this] {
            ++depth_;
            MC::MSComm1_OnComm();
            --depth_;
        });
        Platform::SetMessageService(this);
    }
    // Restores the previous service and the plain receive handler.
    ~InReceiveWatch() override {
        Platform::SetMessageService(next_);
        Reconnect([] { MC::MSComm1_OnComm(); });
    }
    int Show(const QString& text, int style, const QString& title) override {
        // depth_ above 0 means the receive event is still running.
        if (depth_ > 0) ++inside;
        return next_->Show(text, style, title);
    }
    int inside = 0;

private:
    static void Reconnect(const std::function<void()>& handler) {
        // Every slot on OnComm is dropped first, so only handler runs, and it runs once per event.
        QObject::disconnect(&MC::MSComm1(), &Platform::SerialControl::OnComm, nullptr, nullptr);
        QObject::connect(&MC::MSComm1(), &Platform::SerialControl::OnComm, handler);
    }
    Platform::MessageService* next_;
    int depth_ = 0;
};

TEST_F(FrmMainTest, MessagesWaitUntilTheReceiveEventHasReturned) {
    StartRadio();
    radio.SetMemory(0xB3C, "1111");
    radio.SetMemory(0xC10, QByteArray("Rex\0", 4));
    Load();
    // The watch is set up after Load and before any session, so every message of the three
    // sessions passes through it.
    InReceiveWatch watch(&messages);
    window->Command1->click();
    ASSERT_TRUE(WaitIdle());
    window->SetBoxText(12, "2222");
    DialogScript script;
    // On Cancel, the write goes on with the radio's own password.
    script.answers = {std::nullopt};
    script.Arm();
    window->Command2->click();
    ASSERT_TRUE(WaitIdle());
    window->Text2[0]->setText("1");
    window->Command4->click();
    ASSERT_TRUE(WaitIdle());
    // The answer error comes before Write Complete, and the radio keeps 1111.
    EXPECT_EQ(Texts(), QStringList({"Read Complete!", "Protect PassWord Answer Error!",
                                    "Write Complete!", "MulWrite Complete!"}));
    // No message was shown while MSComm1_OnComm was on the stack.
    EXPECT_EQ(watch.inside, 0);
    EXPECT_EQ(radio.Memory(0xB3C, 4), "1111");
}

} // namespace
