/*
 * Tests the test-data dialog's sixteen byte boxes, its OK and Cancel hand-back to gEditTestBlock,
 * and its Load and Save of .ted files. The fixture installs FakeDialogs as the file-dialog
 * service, so Load and Save get set paths without a window. It seeds the dialog block so that byte
 * i holds 100 + i, and each expected value below follows from that. The boxes and the Load/Save
 * buttons share object names and are told apart by their "Index" property.
 */
#include "data/ModFunLang.h"
#include "data/ModTestData.h"
#include "data/ProgramSettings.h"
#include "data/RadioData.h"
#include "data/SharedState.h"
#include "pages/FrmTestData.h"
#include "pages/Pages.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/FormLoader.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers the file dialogs with set paths and remembers what was proposed.
class FakeDialogs final : public Platform::FileDialogs::Service {
public:
    // Keeps the filter so a test can check which one was offered; an empty openPath is how a test
    // cancels the dialog.
    QString GetOpenFileName(QWidget*, const QString& filter, const QString&) override {
        lastFilter = filter;
        return openPath;
    }
    // Keeps initialPath in proposed, so a test can check the name derived from gDataFileName, e.g.
    // radio.dat gives radio.ted.
    QString GetSaveFileName(QWidget*, const QString& filter, const QString& initialPath,
                            const QString&) override {
        lastFilter = filter;
        proposed = initialPath;
        return savePath;
    }
    QString openPath, savePath, proposed, lastFilter;
};

class TestDataDialogTest : public ::testing::Test {
protected:
    // gLock 0 keeps the boxes enabled, and the forms are registered so Create("FrmTestData") finds
    // a factory. The fake service is installed before any dialog opens. Byte i starts as 100 + i,
    // so box 10 shows 110 and byte 15 is 115.
    void SetUp() override {
        TestSupport::ResetProgram();
        gLock = 0;
        gCurrentLanguage = 1;
        Pages::RegisterForms();
        Platform::FileDialogs::SetService(&dialogs);
        TTestBlock own{};
        for (int i = 0; i < kTestBlockSize; ++i)
            own[static_cast<std::size_t>(i)] = static_cast<quint8>(100 + i);
        ModTestData::TakeDialogBlock(own);
    }
    // Removes the service pointer so that nothing refers to dialogs once the fixture is gone, and
    // resets the globals that the tests change.
    void TearDown() override {
        Platform::FileDialogs::SetService(nullptr);
        gLock = 0;
        gCurrentLanguage = 1;
    }
    // Creates the dialog through the form registry; qobject_cast gives null if the form is not an
    // FrmTestData. The unique_ptr deletes the dialog when it is reassigned or goes out of scope.
    std::unique_ptr<FrmTestData> Open() {
        return std::unique_ptr<FrmTestData>(
            qobject_cast<FrmTestData*>(Platform::Forms::Create("FrmTestData")));
    }
    // All sixteen boxes are named "Text1", so the byte's box is found by its Index property; this
    // returns nullptr if none matches.
    static QLineEdit* Box(QWidget* w, int byte) {
        for (auto* b : w->findChildren<QLineEdit*>("Text1"))
            if (b->property("Index").toInt() == byte) return b;
        return nullptr;
    }
    static QString Note(QWidget* w) { return w->findChild<QLabel*>("LabelNote")->text(); }
    // Clicks the first button of that name whose Index matches, or the first found when index is
    // -1. For "Command1", index 0 is Load and 1 is Save.
    static void Press(QWidget* w, const char* name, int index = -1) {
        for (auto* b : w->findChildren<QPushButton*>(name))
            if (index < 0 || b->property("Index").toInt() == index) return b->click();
    }

    TestSupport::TempProgram program;
    FakeDialogs dialogs;
};

// Clamps to 0..255, rounds fractions (7.6 gives 8), drops leading zeros, and gives an empty text
// for empty or non-numeric input.
TEST(TestDataRulesTest, BoxesHoldWholeNumbersFrom0To255) {
    EXPECT_EQ(FrmTestData::CorrectByte("300"), "255");
    EXPECT_EQ(FrmTestData::CorrectByte(""), "");
    EXPECT_EQ(FrmTestData::CorrectByte("042"), "42");
    EXPECT_EQ(FrmTestData::CorrectByte("-3"), "0");
    EXPECT_EQ(FrmTestData::CorrectByte("7.6"), "8");
    EXPECT_EQ(FrmTestData::CorrectByte("x"), "");
}

TEST_F(TestDataDialogTest, OkHandsBackAllSixteenBytes) {
    TestSupport::RecordingMessages messages;
    auto dialog = Open();
    EXPECT_EQ(Box(dialog.get(), 10)->text(), "110");
    EXPECT_EQ(Note(dialog.get()), ModFunLang::GetLangText(9096));
    Box(dialog.get(), 0)->selectAll();
    // With the text selected, a backspace empties the box.
    QTest::keyClicks(Box(dialog.get(), 0), "\b"); // a cleared box is empty
    EXPECT_EQ(Box(dialog.get(), 0)->text() + Note(dialog.get()), ModFunLang::GetLangText(9097));
    Press(dialog.get(), "CommandOK"); // one value missing: nothing taken
    EXPECT_EQ(messages.CountOf(ModFunLang::GetLangText(9087)), 1);
    EXPECT_EQ(gEditTestBlock.bytes[0], 100);
    // The letter does not stay and the digits make 300, which is clamped to 255 as
    // CorrectByte("300") is.
    QTest::keyClicks(Box(dialog.get(), 0), "3a00");
    EXPECT_EQ(Box(dialog.get(), 0)->text(), "255");
    Press(dialog.get(), "CommandOK");
    EXPECT_EQ(gEditTestBlock.bytes[0], 255);
    EXPECT_EQ(gEditTestBlock.bytes[1], 101);
    EXPECT_EQ(gEditTestBlock.bytes[15], 115);

    // With no working block, a box typed into and then cleared is still empty. OK then stores
    // nothing and adds no message to the one already counted.
    ModTestData::ForgetTestBlock(); // typed into and cleared: no values, OK gives none
    dialog = Open();
    QTest::keyClicks(Box(dialog.get(), 3), "5\b");
    EXPECT_EQ(Box(dialog.get(), 3)->text() + Note(dialog.get()), ModFunLang::GetLangText(9085));
    Press(dialog.get(), "CommandOK");
    EXPECT_FALSE(gEditTestBlock.Known() || messages.Count() > 1);
}

// Save proposes gDataFileName with .ted in place of .dat and writes the raw 16 bytes. Cancel then
// leaves byte 3 at its seeded 103, even though 7 was saved.
TEST_F(TestDataDialogTest, SavedFileLoadsBackAndCancelKeepsTheWorkingBlock) {
    const QString path = program.ProgramDir() + "/bench.ted";
    dialogs.savePath = path;
    gDataFileName = program.ProgramDir() + "/radio.dat";
    auto dialog = Open();
    Box(dialog.get(), 3)->setText("7");
    Press(dialog.get(), "Command1", 1);
    EXPECT_EQ(dialogs.proposed, program.ProgramDir() + "/radio.ted");
    EXPECT_EQ(dialogs.lastFilter, "Test Data File (*.ted)|*.ted");
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    ASSERT_EQ(bytes.size(), 16);
    EXPECT_EQ(static_cast<quint8>(bytes[3]), 7);
    EXPECT_EQ(static_cast<quint8>(bytes[15]), 115);
    Press(dialog.get(), "CommandCancel");
    EXPECT_EQ(gEditTestBlock.bytes[3], 103);

    ModTestData::ForgetTestBlock();
    // Locked: the boxes are disabled, yet a Load still fills them and OK still stores the values.
    gLock = 1; // the boxes are disabled and empty, yet Load fills them and OK stores them
    dialogs.openPath = path;
    dialog = Open();
    EXPECT_FALSE(Box(dialog.get(), 3)->isEnabled());
    EXPECT_EQ(Note(dialog.get()), ModFunLang::GetLangText(9094)); // says only what can be done
    EXPECT_FALSE(dialog->findChildren<QPushButton*>("Command1").last()->isEnabled()); // Save
    Press(dialog.get(), "Command1", 0);
    EXPECT_EQ(Box(dialog.get(), 3)->text(), "7");
    EXPECT_EQ(Note(dialog.get()), ModFunLang::GetLangText(9095) + "\nbench.ted");
    // A name with markup characters: the note must elide it to fit, and the tool tip must give it
    // back in full as plain text.
    const QString longName = program.ProgramDir() + "/<b>calibration<br>&amp;line_B  2026-12.ted";
    ASSERT_TRUE(QFile::copy(path, dialogs.openPath = longName));
    Press(dialog.get(), "Command1", 0); // a long name loses its middle, and shows whole on hover
    const auto* note = dialog->findChild<QLabel*>("LabelNote");
    EXPECT_LE(note->fontMetrics().horizontalAdvance(Note(dialog.get()).section('\n', -1)),
              note->contentsRect().width());
    const QString tip = note->toolTip(); // shown as Qt shows a tool tip
    EXPECT_EQ(Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip,
              longName);
    // An 8597-byte file is refused as not a test block, and a folder is refused as unreadable.
    // Each message appears once, and the box keeps the 7 loaded earlier.
    TestSupport::RecordingMessages messages; // a configuration is no test block
    program.WriteFile("radio.ted", QByteArray(8597, 9));
    dialogs.openPath = program.ProgramDir() + "/radio.ted";
    Press(dialog.get(), "Command1", 0);
    dialogs.openPath = program.ProgramDir(); // a folder cannot be read
    Press(dialog.get(), "Command1", 0);
    EXPECT_EQ(messages.CountOf(ModTestData::RefusalText(9081, program.ProgramDir() + "/radio.ted")),
              1);
    EXPECT_EQ(messages.CountOf(ModTestData::RefusalText(9082, program.ProgramDir())), 1);
    EXPECT_EQ(Box(dialog.get(), 3)->text(), "7");
    Press(dialog.get(), "CommandOK");
    EXPECT_EQ(gEditTestBlock.bytes[3], 7);
    EXPECT_EQ(gEditTestBlock.bytes[15], 115);
}

// Save writes the 16 bytes alone, refuses any configuration file with a
// message, and reports a write that failed.
TEST_F(TestDataDialogTest, SaveWritesSixteenBytesAndNeverAConfiguration) {
    TestSupport::RecordingMessages messages;
    gDataFileName = program.ProgramDir() + "/radio.dat";
    const QByteArray config(8597, 'C');
    program.WriteFile("radio.dat", config);
    program.WriteFile("other.DAT", config);
    program.WriteFile("renamed.ted", config);
    program.WriteFile("bench.ted", QByteArray(40, 'x'));
    program.WriteFile("radio.NVD", "V200\x01");
    // link.ted is a symbolic link to new.dat, which does not exist; a save through the link must
    // not create new.dat.
    ASSERT_TRUE(QFile::link("new.dat", program.ProgramDir() + "/link.ted"));
    auto dialog = Open();
    for (const char* name :
         {"radio.dat", "other.DAT", "renamed.ted", "new.dat", "radio.NVD", "link.ted"}) {
        dialogs.savePath = program.ProgramDir() + u'/' + QLatin1String(name);
        Press(dialog.get(), "Command1", 1);
    }
    // All six targets are refused: the .dat names in either case, a .ted holding
    // configuration-sized content, the .NVD file and the link.
    EXPECT_EQ(messages.CountOf(ModFunLang::GetLangText(9080)), 6);
    EXPECT_EQ(program.ReadFile("radio.NVD"), "V200\x01");
    EXPECT_EQ(program.ReadFile("radio.dat"), config);
    EXPECT_EQ(program.ReadFile("other.DAT"), config);
    EXPECT_EQ(program.ReadFile("renamed.ted"), config);
    EXPECT_FALSE(QFile::exists(program.ProgramDir() + "/new.dat"));

    // The existing 40-byte bench.ted is replaced by exactly the 16 seeded bytes.
    dialogs.savePath = program.ProgramDir() + "/bench.ted";
    Press(dialog.get(), "Command1", 1);
    QByteArray expected;
    for (int i = 0; i < 16; ++i)
        expected.append(static_cast<char>(100 + i));
    EXPECT_EQ(program.ReadFile("bench.ted"), expected);
    dialogs.savePath = program.ProgramDir() + "/plain"; // ".ted" is added
    Press(dialog.get(), "Command1", 1);
    EXPECT_EQ(program.ReadFile("plain.ted"), expected);
    // Still 6: a successful save shows no message.
    EXPECT_EQ(messages.Count(), 6);
    Box(dialog.get(), 2)->clear(); // a value missing: nothing saved
    Press(dialog.get(), "Command1", 1);
    EXPECT_EQ(messages.CountOf(ModFunLang::GetLangText(9098)), 1);
    EXPECT_EQ(program.ReadFile("plain.ted"), expected);
    Box(dialog.get(), 2)->setText("102");

    // The folder does not exist, so the write fails and the message carries the full path.
    dialogs.savePath = program.ProgramDir() + "/no-such-folder/bench.ted";
    Press(dialog.get(), "Command1", 1);
    EXPECT_EQ(messages.CountOf(ModFunLang::GetLangText(9002) + u'\n' + dialogs.savePath), 1);

    // the program's own dialog refuses the file before it asks whether to
    // replace it, and stays open
    Platform::FileDialogs::SetService(nullptr);
    // With the service removed, the real QFileDialog opens. The single shot runs inside Press's
    // modal loop, waits for that dialog, picks radio.NVD and accepts. A visible dialog afterwards
    // means the file was refused. A 5 ms timer closes any replace question, which sets asked.
    bool asked = false;
    QTimer::singleShot(0, [&] {
        TestSupport::WaitFor([] { return qobject_cast<QFileDialog*>(qApp->activeModalWidget()); });
        auto* files = qobject_cast<QFileDialog*>(qApp->activeModalWidget());
        QTimer replace; // answers a replace question, should one come
        QObject::connect(&replace, &QTimer::timeout, [&asked] {
            if (auto* box = qobject_cast<QMessageBox*>(qApp->activeModalWidget()))
                asked = box->close();
        });
        replace.start(5);
        files->selectFile(program.ProgramDir() + "/radio.NVD");
        QMetaObject::invokeMethod(files, "accept");
        EXPECT_TRUE(files->isVisible());
        files->reject();
    });
    // The refusal in the real dialog brings the count to 7, and the .NVD file is still untouched.
    Press(dialog.get(), "Command1", 1);
    EXPECT_EQ(messages.CountOf(ModFunLang::GetLangText(9080)), 7);
    EXPECT_FALSE(asked);
    EXPECT_EQ(program.ReadFile("radio.NVD"), "V200\x01");
    Press(dialog.get(), "CommandCancel");
    EXPECT_EQ(gEditTestBlock.bytes[0], 100);
}

TEST_F(TestDataDialogTest, ChineseCaptionsAreItsOwnAndByteNamesStay) {
    gCurrentLanguage = 2;
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "测试数据");
    QStringList buttons;
    for (auto* b : dialog->findChildren<QPushButton*>("Command1"))
        buttons << b->text();
    EXPECT_TRUE(buttons.contains("加载(&L)"));
    EXPECT_TRUE(buttons.contains("保存(&S)"));
    // An empty openPath acts as a cancelled Load, so box 0 keeps its seeded 100.
    dialogs.openPath.clear(); // cancelled: nothing read
    Press(dialog.get(), "Command1", 0);
    EXPECT_EQ(dialogs.lastFilter, "测试数据文件 (*.ted)|*.ted");
    EXPECT_EQ(Box(dialog.get(), 0)->text(), "100");
}

} // namespace
