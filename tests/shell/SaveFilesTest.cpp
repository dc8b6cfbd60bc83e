#include "data/ConfigFiles.h"
#include "data/ModFunLang.h"
#include "data/ModTestData.h"
#include "data/ModVerionMana.h"
#include "data/ProgramSettings.h"
#include "data/RadioData.h"
#include "data/SharedState.h"
#include "platform/App.h"
#include "platform/FileReplace.h"
#include "shell/frmMain.h"
#include "tests/shell/ShellFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Platform::Mb::IdNo;
using Platform::Mb::IdOK;
using Platform::Mb::IdYes;

class StartRecorder final : public ModVerionMana::ProgramStarter {
public:
    bool Start(const QString& path) override {
        started << path;
        return false; // the program goes on, so that what it wrote can be checked
    }
    QStringList started;
};

// Saving through the File menu of the main window, and the save question of
// a switch to the program version that a file needs.
class SaveFilesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        program.WriteFile("../Version.ini", "[Version]\nFirmVersionCount=2\n[Firm]\n"
                                            "Firm0=V200V200\nFirm1=V210V210\n");
        ModVerionMana::LoadVersionIni();
        ModVerionMana::SetProgramStarter(&starter);
        LoadMain();
    }
    void TearDown() override {
        Platform::FileReplace::SetStepHook({});
        gTestDataOn = false;
        ShellTest::TearDown();
        ModVerionMana::SetProgramStarter(nullptr);
    }
    QString File(const QString& name) const { return files.path() + u'/' + name; }
    QByteArray Bytes(const QString& name) const {
        QFile f(File(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Put(const QString& name, const QByteArray& bytes) const {
        QFile f(File(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void Menu(const char* name) { main->findChild<QAction*>(QLatin1String(name))->trigger(); }
    // The files of the folder, sorted; a save leaves none but its own.
    QStringList Left() const {
        QStringList left =
            QDir(files.path())
                .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System | QDir::Hidden);
        left.sort();
        return left;
    }
    // The configuration saved as radio.dat, then changed.
    void SavedThenChanged(const QString& stem = "radio") {
        dialogs.saveAnswers << File(stem + ".dat");
        Menu("mnuFileSaveAs");
        ASSERT_FALSE(ModShowFreFun::IsDataModified());
        ModifyData();
        messages.shown.clear();
    }
    int Shown(int id) const { return messages.CountOf(ModFunLang::GetLangText(id)); }
    QString Named(int id, const QString& name) const {
        return ModFunLang::GetLangText(id) + u'\n' + File(name);
    }
    mode_t Mode(const QString& name) const {
        struct stat s {};
        return ::stat(QFile::encodeName(File(name)).constData(), &s) == 0 ? s.st_mode & 0777 : 0;
    }

    StartRecorder starter;
};

TEST_F(SaveFilesTest, ASideFileThatCannotBeWrittenLeavesEveryOldFile) {
    SavedThenChanged();
    const QByteArray dat = Bytes("radio.dat");
    ASSERT_EQ(dat.size(), 8597);
    // a folder stands where the side file goes
    ASSERT_TRUE(QFile::remove(File("radio.NVD")));
    ASSERT_TRUE(QDir(files.path()).mkdir("radio.NVD"));
    messages.answers << IdOK; // overwrite radio.dat?
    Menu("mnuFileSave");
    EXPECT_EQ(messages.CountOf(Named(9002, "radio.NVD")), 1);
    EXPECT_EQ(Bytes("radio.dat"), dat);
    EXPECT_TRUE(ModShowFreFun::IsDataModified());
    // nothing of the failed save is left beside the files
    EXPECT_EQ(Left(), QStringList({"radio.NVD", "radio.dat"}));

    // with the side file writable again the same command saves all of it,
    // and removes what a save that was killed left, and only that
    ASSERT_TRUE(QDir(files.path()).rmdir("radio.NVD"));
    const QStringList users = {"radio.dat.old", "radio.dat.old01", "radio.dat.old1",
                               "radio.dat.~old01"};
    for (const QString& name :
         users + QStringList{"radio.dat.~new0", "radio.dat.~old0", "radio.NVD.~old13"})
        Put(name, "earlier");
    messages.answers << IdOK;
    Menu("mnuFileSave");
    EXPECT_NE(Bytes("radio.dat"), dat);
    EXPECT_EQ(Bytes("radio.NVD").size(), 5);
    EXPECT_FALSE(ModShowFreFun::IsDataModified());
    EXPECT_EQ(Left(), QStringList({"radio.NVD", "radio.dat"}) + users);

    // a file of a failed save that cannot be removed is named
    ModifyData();
    Platform::FileReplace::SetStepHook([&](const QString&) {
        QFile::remove(File("radio.dat.~new0"));
        return !QDir(files.path()).mkpath("radio.dat.~new0/in-the-way");
    });
    messages.answers << IdOK;
    Menu("mnuFileSave");
    EXPECT_EQ(messages.shown.last().text,
              Named(9002, "radio.dat") + u'\n' + Named(9035, "radio.dat.~new0"));
    EXPECT_EQ(Left(), QStringList({"radio.NVD", "radio.dat", "radio.dat.old", "radio.dat.old01",
                                   "radio.dat.old1", "radio.dat.~new0", "radio.dat.~old01"}));
}

// A name stem, the name its old .ted takes while a save runs, and the language.
using Stem = std::tuple<QString, QString, const char*>;
class SaveStemTest : public SaveFilesTest, public ::testing::WithParamInterface<Stem> {};

// Each file is replaced in one step: wherever a save stops, every file is
// whole, and the configuration's .ted is its own or none. A replace that
// fails puts back the files replaced before it and names the file it failed at
// (the configuration, when its .ted could not be set aside).
TEST_P(SaveStemTest, ASaveStoppedAtAnyReplaceLeavesWholeFiles) {
    const auto& [stem, aside, language] = GetParam();
    ModFunLang::gLangFileName = language;
    gTestDataOn = true;
    ModTestData::TakeDialogBlock({}); // a test block of its own
    SavedThenChanged(stem);
    gEditExtraData.AlertMode ^= 1; // every file changes
    ModTestData::TakeDialogBlock({1});
    QStringList names = {stem + ".NVD", stem + ".dat", stem + ".ted", aside};
    const auto now = [&] {
        QList<QByteArray> bytes;
        for (const QString& name : names)
            bytes << Bytes(name);
        return bytes;
    };
    const QList<QByteArray> before = now();
    QList<QList<QByteArray>> seen; // at each step
    int failAt = -1;
    bool readOnly = false; // root writes to any folder: the hook stops the save instead
    const auto record = [&](const QString&) {
        seen << now();
        return seen.size() - 1 != failAt || readOnly;
    };
    Platform::FileReplace::SetStepHook(record);
    for (failAt = 0; failAt <= 4; ++failAt) { // the last save runs through
        seen.clear();
        // every other save as on a file system without hard links
        Platform::FileReplace::SetNoHardLinks(failAt % 2 != 0);
        // a user's first save stops at the set-aside in a folder he cannot write to
        readOnly = ::geteuid() != 0 && !failAt;
        ::chmod(QFile::encodeName(files.path()).constData(), readOnly ? 0500 : 0700);
        messages.answers << IdOK;
        Menu("mnuFileSave");
        if (failAt < 4) {
            EXPECT_EQ(now(), before) << failAt;
            EXPECT_EQ(messages.shown.last().text,
                      Named(9002, names[failAt ? (failAt + 2) % 3 : 1]));
        }
    }
    QList<QByteArray> after = now();
    const QByteArray none;
    EXPECT_EQ(seen, (QList<QList<QByteArray>>{before,
                                              {before[0], before[1], none, before[2]},
                                              {after[0], before[1], none, before[2]},
                                              {after[0], after[1], none, before[2]},
                                              {after[0], after[1], after[2], before[2]}}));
    EXPECT_EQ(Left(), names.mid(0, 3));
    if (stem != "radio") return; // the rest is the same for any name
    // its own .ted a link stays one, its file holding the block saved before until the last step
    const QString bench = program.ProgramDir() + "/bench.ted";
    ASSERT_TRUE(QFile::rename(File("radio.ted"), bench) && QFile::link(bench, File("radio.ted")));
    ModTestData::TakeDialogBlock({2});
    seen.clear();
    messages.answers << IdOK;
    Menu("mnuFileSave");
    EXPECT_EQ(seen, QList({after, now()}));
    EXPECT_TRUE(QFileInfo(File("radio.ted")).isSymLink());
    after = now();
    // a failed Save As to a new name leaves none of its files
    Platform::FileReplace::SetStepHook([](const QString& t) { return !t.endsWith("b.dat"); });
    dialogs.saveAnswers << File("b.dat");
    Menu("mnuFileSaveAs");
    EXPECT_EQ(Left(), QStringList({"radio.NVD", "radio.dat", "radio.ted"}));

    // The old side file cannot go back: the message names where it is kept.
    ModifyData();
    gEditExtraData.AlertMode ^= 1;
    Platform::FileReplace::SetStepHook([&](const QString& target) {
        if (!target.endsWith("radio.dat")) return true;
        QFile::remove(File("radio.NVD"));
        QDir(files.path()).mkpath("radio.NVD/in-the-way");
        return false;
    });
    messages.answers << IdOK;
    Menu("mnuFileSave");
    EXPECT_EQ(messages.shown.last().text,
              ModFunLang::GetLangText(9034) + u'\n' + File("radio.NVD.~old0"));
    EXPECT_EQ(Bytes("radio.NVD.~old0"), after[0]);

    // The configuration gives way to a folder while the save waits: its old
    // contents are kept, and the message says where.
    ASSERT_TRUE(QDir(File("radio.NVD")).removeRecursively());
    Platform::FileReplace::SetStepHook([&](const QString& target) {
        if (target.endsWith("radio.NVD"))
            return QFile::remove(File("radio.dat")) && QDir(files.path()).mkdir("radio.dat");
        return true;
    });
    messages.answers << IdOK;
    Menu("mnuFileSave");
    EXPECT_EQ(messages.shown.last().text,
              ModFunLang::GetLangText(9034) + u'\n' + File("radio.dat.~old0"));
    EXPECT_EQ(Bytes("radio.dat.~old0"), after[1]);
    EXPECT_FALSE(QFileInfo::exists(File("radio.NVD")));

    // Save As over b.dat, whose b.ted holds another block: stopped at any
    // step (the first sets b.ted aside) it leaves b.dat with its own b.ted.
    Put("b.dat", QByteArray(8597, 'b'));
    Put("b.ted", QByteArray(16, 'B'));
    names = {"b.dat", "b.ted", "b (replaced).ted"};
    const QList<QByteArray> old = now();
    QList<QList<QByteArray>> states;
    Platform::FileReplace::SetStepHook(record);
    for (failAt = 0; failAt <= 4; ++failAt, states += seen) {
        seen.clear();
        dialogs.saveAnswers << File("b.dat");
        Menu("mnuFileSaveAs");
        EXPECT_TRUE(failAt == 4 || now() == old) << failAt;
    }
    EXPECT_EQ(now(), QList({now()[0], after[2], old[1]}));
    for (const QList<QByteArray>& s : states)
        EXPECT_TRUE(s[1].isEmpty() || s.mid(0, 2) == old.mid(0, 2) ||
                    s.mid(0, 2) == now().mid(0, 2));
    EXPECT_EQ(messages.shown.last().text, ModTestData::SetAsideText(File("b (replaced).ted")));
    ModifyData(); // set aside, it cannot get its name back: the failed save says so
    ModTestData::TakeDialogBlock({3});
    Platform::FileReplace::SetStepHook(
        [&](const QString& t) { return !t.endsWith("b.dat") || (Put("b.ted", ""), false); });
    dialogs.saveAnswers << File("b.dat");
    Menu("mnuFileSaveAs");
    EXPECT_EQ(messages.shown.last().text, Named(9101, "b (replaced 2).ted"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveStemTest,
    ::testing::Values(Stem{"radio", "radio (replaced).ted", "english.ini"},
                      Stem{QString(251, 'r'), QString(240, 'r') + " (replaced).ted", "english.ini"},
                      Stem{QString(83, u'配'), QString(79, u'配') + " (已替换).ted",
                           "chinese.ini"}));

// A save through links writes their targets; the links stay links.
TEST_F(SaveFilesTest, ASaveThroughLinksWritesTheirTargets) {
    SavedThenChanged();
    ASSERT_TRUE(QFile::link("radio.dat", File("mid.dat")));
    ASSERT_TRUE(QFile::link("mid.dat", File("link.dat")));
    ASSERT_TRUE(QFile::link(File("radio.NVD"), File("link.NVD")));
    messages.answers << IdNo; // save the changes before opening?
    dialogs.openAnswers << File("link.dat");
    Menu("mnuFileOpen");
    const QByteArray before = Bytes("radio.dat");
    ModifyData();
    gEditExtraData.AlertMode ^= 1;
    messages.answers << IdOK;
    Menu("mnuFileSave");
    EXPECT_NE(Bytes("radio.dat"), before);
    EXPECT_EQ(Bytes("radio.NVD")[4], char(gEditExtraData.AlertMode));
    for (const char* name : {"link.dat", "mid.dat", "link.NVD"})
        EXPECT_TRUE(QFileInfo(File(name)).isSymLink()) << name;
    EXPECT_EQ(Left(), QStringList({"link.NVD", "link.dat", "mid.dat", "radio.NVD", "radio.dat"}));
}

TEST_F(SaveFilesTest, TheTestBlockFileIsExactlyTheSixteenBytes) {
    gTestDataOn = true;
    ModTestData::TakeDialogBlock({}); // a test block of its own
    SavedThenChanged();
    messages.defaultAnswer = IdNo;       // save the changes?
    const auto open = [&](int refused) { // a test block not taken, and the user is told why
        messages.shown.clear();
        dialogs.openAnswers << File("radio.dat");
        Menu("mnuFileOpen");
        EXPECT_EQ(messages.CountOf(ModTestData::RefusalText(refused, File("radio.ted"))), 1);
        EXPECT_FALSE(gEditTestBlock.Known());
    };
    ASSERT_TRUE(QFile::remove(File("radio.ted")) && QFile::link("gone.ted", File("radio.ted")));
    open(9082);
    ASSERT_TRUE(QFile::remove(File("radio.ted")) && QDir(files.path()).mkdir("radio.ted"));
    open(9082);
    gTestDataOn = false; // opened with Factory off, it is said when Factory goes on
    dialogs.openAnswers << File("radio.dat");
    Menu("mnuFileOpen");
    ModTestData::SetTestDataMode(true);
    ModTestData::SetTestDataMode(false); // and so after a save with Factory off
    ModifyData();
    const QByteArray dat = Bytes("radio.dat");
    messages.answers << IdOK;
    Menu("mnuFileSave");
    EXPECT_FALSE(ModShowFreFun::IsDataModified() || Bytes("radio.dat") == dat ||
                 !QFileInfo(File("radio.ted")).isDir());
    ModTestData::SetTestDataMode(true);
    EXPECT_EQ(messages.CountOf(ModTestData::RefusalText(9082, File("radio.ted"))), 3);
    ModTestData::TakeDialogBlock({}); // a block cannot be saved where a folder is
    messages.answers << IdOK;
    Menu("mnuFileSave");
    EXPECT_EQ(messages.shown.last().text, Named(9100, "radio.ted"));
    ASSERT_TRUE(QDir(files.path()).rmdir("radio.ted"));
    Put("radio.ted", QByteArray(17, 'T'));
    open(9081);
    messages.defaultAnswer = IdOK;
    ModifyData(); // saved with another edit, the damaged file stays as it is
    messages.answers << IdOK;
    Menu("mnuFileSave");
    EXPECT_EQ(Bytes("radio.ted"), QByteArray(17, 'T'));
    messages.answers << IdOK; // File New holds no block either
    Menu("mnuFileNew");
    main->NewDocTimer_Timer();
    dialogs.saveAnswers << File("radio.dat"); // its ".ted" goes aside with it
    Menu("mnuFileSaveAs");
    EXPECT_EQ(Bytes("radio (replaced).ted") + Bytes("radio.ted"), QByteArray(17, 'T'));
    ModTestData::TakeDialogBlock({}); // one confirmed, zeros too, is saved
    messages.answers << IdOK;
    Menu("mnuFileSave");
    EXPECT_EQ(Bytes("radio.ted"), QByteArray(16, 0));
    ModTestData::TakeDialogBlock({0x21});
    ASSERT_TRUE(QFile::setPermissions(File("radio.ted"), QFile::ReadOwner | QFile::WriteOwner));
    messages.answers << IdOK;
    Menu("mnuFileSave");
    EXPECT_EQ(Bytes("radio.ted"), QByteArray(1, 0x21) + QByteArray(15, 0));
    EXPECT_EQ(Mode("radio.ted"), 0600u); // a file keeps its mode

    // File New holds no test block, never the one before
    messages.answers << IdOK; // start a new configuration?
    Menu("mnuFileNew");
    main->NewDocTimer_Timer();
    dialogs.saveAnswers << File("new.dat");
    const mode_t umask = ::umask(027);
    Menu("mnuFileSaveAs");
    ::umask(umask);
    for (const char* name : {"new.dat", "new.NVD"}) // new files follow the umask
        EXPECT_EQ(Mode(name), 0640u) << name;
    EXPECT_EQ(Left(), QStringList({"new.NVD", "new.dat", "radio (replaced).ted", "radio.NVD",
                                   "radio.dat", "radio.ted"}));

    // Factory off: a .ted that did not come with the configuration goes
    // aside, a dangling link too; after a round trip the file's own is not.
    gTestDataOn = false;
    ModFunLang::gLangFileName = QStringLiteral("chinese.ini"); // named in the user's language
    ASSERT_TRUE(QFile::link("gone.ted", File("new.ted")));
    dialogs.openAnswers << File("new.dat"); // there at Open, it is said as what it is
    Menu("mnuFileOpen");
    messages.answers << IdOK;
    Menu("mnuFileSave");
    EXPECT_TRUE(QFileInfo(File("new (已替换).ted")).isSymLink());
    EXPECT_EQ(messages.shown.last().text, Named(9103, "new (已替换).ted"));
    dialogs.openAnswers << File("radio.dat");
    Menu("mnuFileOpen");
    dialogs.saveAnswers << File("c.dat") << File("radio.dat");
    Menu("mnuFileSaveAs");
    ModTestData::SetTestDataMode(true); // c.dat has no .ted: radio.ted's block is not its own
    EXPECT_FALSE(gEditTestBlock.Known());
    Menu("mnuFileSaveAs");
    EXPECT_EQ(Bytes("radio (已替换).ted"), QByteArray(1, 0x21) + QByteArray(15, 0));
    EXPECT_EQ(messages.shown.last().text, ModTestData::SetAsideText(File("radio (已替换).ted")));
}

// Yes to the save question of a version switch saves the data to its own
// file (or under a new name); the file being opened stays as it was.
TEST_F(SaveFilesTest, TheVersionSwitchNeverWritesTheFileBeingOpened) {
    dialogs.saveAnswers << File("other.dat");
    Menu("mnuFileSaveAs");
    QByteArray other = Bytes("other.dat");
    other.replace(0, 4, "V210"); // a file of the other program version
    Put("other.dat", other);
    for (const bool untitled : {false, true}) {
        SCOPED_TRACE(untitled);
        if (untitled) {
            main->NewDocTimer_Timer(); // a new configuration without a file
            ASSERT_TRUE(gIsUntitled);
            ModifyData();
            dialogs.saveAnswers << File("mine.dat");
            // no to the save question of Open, yes to the mismatch, yes to
            // saving before the switch: the data gets a name of its own
            messages.answers << IdNo << IdYes << IdYes;
        } else {
            SavedThenChanged();
            messages.answers << IdNo << IdYes << IdYes << IdOK; // ... and overwrite radio.dat
        }
        const QByteArray ownBefore = Bytes("radio.dat");
        dialogs.openAnswers << File("other.dat");
        Menu("mnuFileOpen");
        EXPECT_EQ(Bytes("other.dat"), other);
        ASSERT_EQ(starter.started.size(), untitled ? 2 : 1);
        EXPECT_FALSE(ModShowFreFun::IsDataModified());
        if (untitled) {
            EXPECT_EQ(dialogs.lastInitialPath, "new.dat");
            EXPECT_EQ(Bytes("mine.dat").size(), 8597);
            EXPECT_EQ(Bytes("radio.dat"), ownBefore);
            EXPECT_EQ(gDataFileName, File("mine.dat"));
        } else {
            EXPECT_NE(Bytes("radio.dat"), ownBefore);
            EXPECT_EQ(gDataFileName, File("radio.dat"));
        }
    }
}

} // namespace
