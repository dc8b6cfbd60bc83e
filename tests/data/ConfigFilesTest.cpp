/*
 * Tests how configuration files are read and written. Opening checks the size, the version stamp
 * and every record field before anything changes. Saving writes the record back byte for byte with
 * its .NVD side file and, in test mode, a .ted file. Importing keeps the program's own model, and
 * a new configuration comes from a default file. Each test starts from a reset program with a
 * Version.ini that lists one version, and the window ops record window names instead of opening
 * windows. The main window is a spy that records the calls the file operations make on it, and
 * messages records each message box and takes its answers from messages.answers.
 */
#include "data/ConfigFiles.h"
#include "data/DatLayout.h"
#include "data/ModFreFile.h"
#include "data/ModInitV.h"
#include "data/ModShowFreFun.h"
#include "data/ModTestData.h"
#include "data/ModVerionMana.h"
#include "platform/App.h"
#include "platform/Forms.h"
#include "platform/SysLocale.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace ModShowFreFun;

namespace {

// The main window as the file operations see it.
using MainSpy = TestSupport::MainCalls;

// A program starter that records each path it is asked to start and reports success or failure as
// succeed says.
class FakeStarter final : public ModVerionMana::ProgramStarter {
public:
    bool Start(const QString& path) override {
        started << path;
        return succeed;
    }
    QStringList started;
    bool succeed = true;
};

class ConfigFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetProgram();
        // Version.ini lives one folder above the program folder, since a later test removes it as
        // Root()/Version.ini; LoadVersionIni reads it before each test.
        program.WriteFile("../Version.ini",
                          "[Version]\nFirmVersionCount=1\n[Firm]\nFirm0=V200V200\n");
        ModVerionMana::LoadVersionIni();
        // The first op records the window name and returns null, so no window is built and
        // shownWindows tells which pages a file operation opened.
        Platform::Forms::SetWindowOps({[this](const QString& name) -> QObject* {
                                           shownWindows << name;
                                           return nullptr;
                                       },
                                       [] {},
                                       {}});
    }
    void TearDown() override {
        // Otherwise the hooks and the starter set by one test would outlast it into the next.
        Platform::Forms::SetWindowOps({});
        ModVerionMana::SetProgramStarter(nullptr);
        ModVerionMana::SetSwitchHooks({});
    }

    QString Path(const QString& name) const { return program.ProgramDir() + u'/' + name; }
    QString Write(const QString& name, const QByteArray& bytes) const {
        program.WriteFile(name, bytes);
        return Path(name);
    }
    QByteArray Read(const QString& name) const { return program.ReadFile(name); }

    // A record as this program saves it: model KL740G in band 136 - 174 MHz
    // with three channels.
    TRadioData SampleRecord() {
        TRadioData d = gEditData;
        d.Version.Assign("V200");
        d.ModelInfo.ModelName.Assign("KL740G");
        d.ModelInfo.BandCode = 8;
        d.ChannelCount = 3;
        for (int i = 0; i < 3; ++i) {
            TChannel& c = d.Channels[static_cast<std::size_t>(i)];
            c = TChannel{};
            c.Number = static_cast<qint16>(i == 0 ? 1 : 10 + i);
            c.RxFreq.Assign(QString::number(14500000 + 10000 * i));
            c.Offset.Assign("0060000");
            c.OffsetDir = 2;
            c.TxPower = 1;
        }
        d.Settings.Alert[3] = 4;
        d.RadioFreList[0].Empty = 0;
        d.RadioFreList[0].Fre.Assign("08750000");
        return d;
    }
    bool Open(const QString& path) {
        // OpenDataFile reads the file that gDataFileName names, so the helper sets it first.
        gDataFileName = path;
        return OpenDataFile(&main);
    }

    TestSupport::TempProgram program;
    TestSupport::RecordingMessages messages;
    MainSpy main;
    QStringList shownWindows;
};

TEST_F(ConfigFilesTest, OpenTakesTheWholeFileAndTheFilesModel) {
    const QByteArray bytes = DatLayout::Pack(SampleRecord());
    ASSERT_TRUE(Open(Write("radio.dat", bytes)));
    // A good file shows no message and takes its model and band from the record. After opening,
    // the main window closes its pages, retitles itself and reloads the language texts in that
    // order, and the channel page is shown.
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(gModelName, "KL740G");
    EXPECT_EQ(gBandText, "136 - 174 MHz");
    EXPECT_EQ(gEditData.ChannelCount, 3);
    EXPECT_EQ(gEditData.Channels[2].Number, 12);
    EXPECT_FALSE(gIsUntitled);
    EXPECT_FALSE(IsDataModified());
    EXPECT_EQ(main.calls, (QStringList{"CloseCurAllWindows", "ShowMainTxt", "Change_Language"}));
    EXPECT_EQ(shownWindows, QStringList{"frmCommChInfo"});
}

TEST_F(ConfigFilesTest, OpenThenSaveGivesTheIdenticalBytes) {
    const QByteArray bytes = DatLayout::Pack(SampleRecord());
    ASSERT_TRUE(Open(Write("radio.dat", bytes)));
    ASSERT_TRUE(SaveDataFile(&main));
    EXPECT_EQ(Read("radio.dat"), bytes);
    // The side file holds five bytes: the version stamp and one more.
    EXPECT_EQ(Read("radio.NVD"), QByteArray("V200\x01", 5));
    EXPECT_FALSE(QFileInfo::exists(Path("radio.ted"))) << "no test block outside test mode";
}

TEST_F(ConfigFilesTest, ShortRecordsOpenAndOtherLengthsAreRefused) {
    const QByteArray bytes = DatLayout::Pack(SampleRecord());
    // Pack gives 8597 bytes, the size a save writes. The first 8595 still open, with ProhibitInit
    // read as 0, while 8596, 8598 and 100 bytes are refused.
    EXPECT_TRUE(Open(Write("short.dat", bytes.left(8595))));
    EXPECT_EQ(gEditData.ProhibitInit, 0);

    TestSupport::ResetProgram();
    const TRadioData before = gEditData;
    for (int size : {8596, 8598, 100}) {
        QByteArray b = bytes;
        b.resize(size);
        EXPECT_FALSE(Open(Write("bad.dat", b))) << size;
        EXPECT_EQ(messages.shown.last().text, "This is not a valid configuration file.");
    }
    // Refused files leave the edit data exactly as it was.
    EXPECT_EQ(gEditData, before);
}

TEST_F(ConfigFilesTest, AFileThatIsNotAWellFormedRecordChangesNothing) {
    using Damage = std::function<void(TRadioData&)>;
    // Each case damages one field of the sample and takes a snapshot of the edit data, the file
    // data and the message count. It then checks that the open is refused with exactly one
    // message, no global changed and no call on the main window; with opens true it expects the
    // file to open instead. main.calls stays empty because no earlier case in this test opens a
    // file.
    const auto refused = [&](const char* why, const Damage& damage, bool opens = false) {
        TRadioData d = SampleRecord();
        damage(d);
        const TRadioData edit = gEditData;
        const TRadioData file = gFileData;
        const int shown = messages.Count();
        EXPECT_EQ(Open(Write("bad.dat", DatLayout::Pack(d))), opens) << why;
        if (opens) return;
        EXPECT_EQ(messages.Count(), shown + 1) << why;
        EXPECT_EQ(messages.shown.last().text, "This is not a valid configuration file.") << why;
        EXPECT_EQ(gEditData, edit) << why;
        EXPECT_EQ(gFileData, file) << why;
        EXPECT_TRUE(main.calls.isEmpty()) << why;
    };
    // Counts above 128 or below 0 are refused.
    refused("channel count", [](TRadioData& d) { d.ChannelCount = 129; });
    refused("negative count", [](TRadioData& d) { d.ChannelCount = -1; });
    // Channel slot 2 takes number 1, which slot 0 already has.
    refused("duplicate number", [](TRadioData& d) { d.Channels[2].Number = 1; });
    // Numbers must lie from 1 to 128.
    refused("number 0", [](TRadioData& d) { d.Channels[1].Number = 0; });
    refused("number 129", [](TRadioData& d) { d.Channels[1].Number = 129; });
    refused("band code", [](TRadioData& d) { d.ModelInfo.BandCode = 15; });
    refused("receive frequency", [](TRadioData& d) { d.Channels[2].RxFreq.Assign("1450Z000"); });
    refused("short receive frequency", [](TRadioData& d) { d.Channels[0].RxFreq.Assign("44"); });
    refused("short offset", [](TRadioData& d) { d.Channels[1].Offset.Assign("5"); });
    // In direction 1 the offset 60000 is taken from 50000, which would put the transmit frequency
    // below 0.
    refused("transmit below 0", [](TRadioData& d) {
        d.Channels[0].RxFreq.Assign("00050000"), d.Channels[0].OffsetDir = 1;
    });
    // 99940000 plus the offset 60000 in direction 2 gives 100000000, that is 1000 MHz in the 10 Hz
    // steps of these fields. The nines case below gives 99939999 plus 60000 = 99999999, and that
    // file opens.
    refused("transmit of 1000 MHz", [](TRadioData& d) { d.Channels[1].RxFreq.Assign("99940000"); });
    refused("test pair with letters",
            [](TRadioData& d) { d.TestFreList[3].Second.Assign("12AB5678"); });
    // a radio takes it as no frequency
    refused("test pair of zeros", [](TRadioData& d) { d.TestFreList[0].First.Assign("00000000"); });
    // Under a Chinese system locale, full-width digits still do not pass as digits; the English
    // locale is restored before the last case.
    Platform::SetSystemLcidForTesting(Platform::kLcidChineseSimplified);
    refused("full-width digits",
            [](TRadioData& d) { d.Channels[0].RxFreq.Assign(QStringLiteral("４４００")); });
    Platform::SetSystemLcidForTesting(Platform::kLcidEnglishUs);
    refused(
        "nines", [](TRadioData& d) { d.Channels[2].RxFreq.Assign("99939999"); }, true);
}

TEST_F(ConfigFilesTest, VersionStampsAreChecked) {
    QByteArray bytes = DatLayout::Pack(SampleRecord());
    // The stamp is the first four bytes; one that is no version at all is refused outright.
    bytes.replace(0, 4, "V2X0");
    EXPECT_FALSE(Open(Write("x.dat", bytes)));
    EXPECT_EQ(messages.shown.last().text, "This file is not a configuration file of this program.");

    bytes.replace(0, 4, "V300");
    // A well-formed stamp of another version asks Yes or No and names this program's data version.
    // No refuses the file, and the model stays that of the reset program.
    messages.answers << Platform::Mb::IdNo;
    EXPECT_FALSE(Open(Write("x.dat", bytes)));
    EXPECT_EQ(Platform::Mb::Buttons(messages.shown.last().style), Platform::Mb::YesNo);
    EXPECT_TRUE(messages.shown.last().text.endsWith("Data version of this program: V2.00"));
    EXPECT_EQ(gModelName, "KL740");

    // without Version.ini the program's own files open all the same
    ASSERT_TRUE(QFile::remove(program.Root() + "/Version.ini"));
    ModVerionMana::LoadVersionIni();
    bytes.replace(0, 4, "V200");
    EXPECT_TRUE(Open(Write("x.dat", bytes)));
}

TEST_F(ConfigFilesTest, YesToTheMismatchStartsTheMatchingVersionAfterTheSaveQuestion) {
    // Two versions are known, so a V210 file names a version that can be started.
    program.WriteFile("../Version.ini", "[Version]\nFirmVersionCount=2\n[Firm]\nFirm0=V200V200\n"
                                        "Firm1=V210V210\n");
    ModVerionMana::LoadVersionIni();
    FakeStarter starter;
    ModVerionMana::SetProgramStarter(&starter);
    QStringList order;
    ModVerionMana::SetSwitchHooks({[&order] {
                                       order << "askSave";
                                       return true;
                                   },
                                   [&order] { order << "closePort"; },
                                   [&order] { order << "end"; }});
    QByteArray bytes = DatLayout::Pack(SampleRecord());
    bytes.replace(0, 4, "V210");
    messages.answers << Platform::Mb::IdYes;
    Platform::SetExeName("corvan");
    // Yes starts the program of that version from its folder under the root, after the save
    // question, the port close and the end hook have run in that order; the open itself still
    // reports false.
    EXPECT_FALSE(Open(Write("x.dat", bytes)));
    EXPECT_EQ(starter.started, QStringList{program.Root() + "/V210/corvan"});
    EXPECT_EQ(order, (QStringList{"askSave", "closePort", "end"}));

    // The start fails: the file command reports the error and the program goes on.
    order.clear();
    // A failed start shows the read-or-write error, and the window is not ended.
    starter.succeed = false;
    messages.answers << Platform::Mb::IdYes;
    EXPECT_FALSE(Open(Write("x.dat", bytes)));
    EXPECT_EQ(messages.shown.last().text, "The file could not be read or written.");
    EXPECT_FALSE(order.contains("end"));

    // Cancel at the save question: nothing starts.
    starter.started.clear();
    // A save question that answers false stops the switch before anything starts.
    ModVerionMana::SetSwitchHooks({[] { return false; }, {}, {}});
    messages.answers << Platform::Mb::IdYes;
    EXPECT_FALSE(Open(Write("x.dat", bytes)));
    EXPECT_TRUE(starter.started.isEmpty());
    Platform::SetExeName(QString());
}

TEST_F(ConfigFilesTest, ImportKeepsTheProgramsModelAndBand) {
    TRadioData d = SampleRecord();
    d.Settings.OptFeatures[7] = -1; // channel lock on, as older files say it
    d.Channels[1].TxPower = 3;
    gDataFileName = Write("radio.dat", DatLayout::Pack(d));
    Write("radio.NVD", QByteArray("V200\x07", 5));
    // Importing keeps the reset program's model KL740, padded to seven characters in the record,
    // instead of the file's KL740G. Values out of a radio's range are held to it: -1 becomes 1 and
    // power 3 becomes 0. The .NVD byte 7 reads as alert mode 1.
    ASSERT_TRUE(ReopenDataFile(&main));
    EXPECT_EQ(gModelName, "KL740");
    EXPECT_EQ(gEditData.ModelInfo.ModelName.Text(), "KL740  ");
    EXPECT_EQ(gEditData.ChannelCount, 3);
    EXPECT_EQ(gEditData.Settings.OptFeatures[7], 1) << "held to the range a radio's value is";
    EXPECT_EQ(gEditData.Channels[1].TxPower, 0);
    EXPECT_EQ(gEditExtraData.AlertMode, 1);
    // Imported data counts as unmodified.
    EXPECT_FALSE(IsDataModified());
}

TEST_F(ConfigFilesTest, SideFilesReplaceTheExtension) {
    // The extension after the last dot is replaced whatever its case. A leading dot in the new
    // extension is optional, and a name without an extension gets one.
    EXPECT_EQ(ModFreFile::SideFileName("/a/radio.dat", "NVD"), "/a/radio.NVD");
    EXPECT_EQ(ModFreFile::SideFileName("/a/radio.DAT", ".ted"), "/a/radio.ted");
    EXPECT_EQ(ModFreFile::SideFileName("/a/radio", "NVD"), "/a/radio.NVD");
    EXPECT_EQ(ModFreFile::SideFileName("/a/my.radio.dat", ".ted"), "/a/my.radio.ted");
}

TEST_F(ConfigFilesTest, AWrongSizedSideFileReadsAsTheDefaults) {
    Write("radio.dat", DatLayout::Pack(SampleRecord()));
    // A six-byte side file is ignored and the defaults apply, alert mode 1; a five-byte one is
    // read, here giving 0.
    Write("radio.NVD", QByteArray("V200\0\0", 6));
    ASSERT_TRUE(Open(Path("radio.dat")));
    EXPECT_EQ(gEditExtraData.AlertMode, 1);
    Write("radio.NVD", QByteArray("V200\0", 5));
    ASSERT_TRUE(Open(Path("radio.dat")));
    EXPECT_EQ(gEditExtraData.AlertMode, 0);
}

TEST_F(ConfigFilesTest, TestModeKeepsATestBlockBesideTheFile) {
    gTestDataOn = true;
    // In test mode the save writes the dialog's block to the .ted file, padded with zeros to 16
    // bytes.
    ModTestData::TakeDialogBlock({0x5A, 0, 0x5A});
    gDataFileName = Path("radio.dat");
    ASSERT_TRUE(SaveDataFile(&main));
    EXPECT_EQ(Read("radio.ted"), QByteArray("Z\0Z", 3) + QByteArray(13, 0));

    // A configuration without its own test block opens with an empty one; one
    // confirmed over it is a change, zeros too.
    QFile::remove(Path("radio.ted"));
    ASSERT_TRUE(Open(Path("radio.dat")));
    EXPECT_FALSE(gEditTestBlock.Known());
    EXPECT_FALSE(IsDataModified());
    ModTestData::TakeDialogBlock(TTestBlock{});
    EXPECT_TRUE(IsDataModified());
}

TEST_F(ConfigFilesTest, AFailedSaveKeepsTheDataUnsavedAndTheOldFile) {
    // The changed cell makes the data modified before the save fails. The error names the .NVD
    // path in the missing folder, and the data stays modified and untitled.
    ModShowFreFun::SetChannelCell(0, 2, 1, "441");
    gDataFileName = Path("missing/folder/radio.dat");
    EXPECT_FALSE(SaveDataFile(&main));
    EXPECT_EQ(messages.shown.last().text,
              "The file could not be read or written.\n" + Path("missing/folder/radio.NVD"));
    EXPECT_TRUE(IsDataModified());
    EXPECT_TRUE(gIsUntitled);

    // Saving over a longer file replaces it completely.
    gDataFileName = Write("long.dat", QByteArray(10000, 'x'));
    ASSERT_TRUE(SaveDataFile(&main));
    // The old 10000 bytes are cut to the record's 8597, and the title is the only thing refreshed
    // on the main window.
    EXPECT_EQ(QFileInfo(gDataFileName).size(), 8597);
    EXPECT_FALSE(IsDataModified());
    EXPECT_EQ(main.calls, QStringList{"ShowMainTxt"});
}

TEST_F(ConfigFilesTest, WhatCountsAsUnsaved) {
    ASSERT_TRUE(Open(Write("radio.dat", DatLayout::Pack(SampleRecord()))));
    EXPECT_FALSE(IsDataModified());
    // Most changes below are undone before the next one, so each check tests one field.
    gEditData.RadioFreList[5].Empty = 0;
    EXPECT_TRUE(IsDataModified()) << "a broadcast preset is part of the configuration";
    gEditData.RadioFreList[5].Empty = 1;
    gEditData.Channels[1].TxPower = 2;
    EXPECT_TRUE(IsDataModified()) << "so is the transmit power";
    gEditData.Channels[1].TxPower = 1;
    EXPECT_FALSE(IsDataModified());
    gEditData.Settings.Scan[4] = 9;
    EXPECT_TRUE(IsDataModified());
    gEditData.Settings.Scan[4] = 0;
    gEditData.Settings.Alert[0] = 1;
    EXPECT_TRUE(IsDataModified());
    gEditData.Settings.Alert[0] = 0;
    gEditData.Settings.Dtmf.Id.Assign("000XYZ"); // beyond IdLen 3: not compared
    EXPECT_FALSE(IsDataModified());
    // After the swap each number still has the same channel, so nothing counts as changed until a
    // number differs: 13 matches none of the file's channels 1, 11 and 12.
    std::swap(gEditData.Channels[0], gEditData.Channels[2]);
    EXPECT_FALSE(IsDataModified()) << "channels are matched by number, not by slot";
    gEditData.Channels[0].Number = 13;
    EXPECT_TRUE(IsDataModified());
}

TEST_F(ConfigFilesTest, ANulPaddedModelNameIsNotAChange) {
    TRadioData d = SampleRecord();
    // A model name padded with NUL bytes compares equal to the one the program holds.
    d.ModelInfo.ModelName.AssignBytes(QByteArray("KL740\0\0", 7));
    ASSERT_TRUE(Open(Write("nul.dat", DatLayout::Pack(d))));
    EXPECT_FALSE(IsDataModified());
}

TEST_F(ConfigFilesTest, FileNewLoadsTheDefaultFileOfModelAndBand) {
    TRadioData d = SampleRecord();
    d.ModelInfo.ModelName.Assign("KL740");
    d.ModelInfo.BandCode = 16;
    d.Settings.Keys[0] = 24;
    // Default files are named Init/<model>_<band code>.dat; here band code 16 is 350 - 390 MHz.
    program.WriteFile("Init/KL740_16.dat", DatLayout::Pack(d));
    TestSupport::ResetProgram("KL740", "350 - 390 MHz");
    EXPECT_EQ(gEditData.Settings.Keys[0], 24);
    EXPECT_EQ(gEditData.ChannelCount, 1) << "only channel 1 of a default file";
    EXPECT_EQ(gEditData.Channels[0].RxFreq.Text(), "14500000");

    // With gInitAllChannels set, every channel of the default file is taken, here three. The flag
    // is cleared again so later steps take only channel 1.
    gInitAllChannels = true;
    ModInitV::NewData();
    EXPECT_EQ(gEditData.ChannelCount, 3);
    gInitAllChannels = false;

    d.Channels[0].Number = 5;
    program.WriteFile("Init/KL740_16.dat", DatLayout::Pack(d));
    ModInitV::NewData();
    EXPECT_EQ(gEditData.ChannelCount, 0) << "no channel 1 in the default file";
    // A default file without channel 1 is no error.
    EXPECT_EQ(messages.Count(), 0);

    program.WriteFile("Init/KL740_16.dat", QByteArray(100, 'x')); // a damaged one is named
    ModInitV::NewData();
    // The damaged default file gets one message, which ends with its path.
    EXPECT_TRUE(messages.Count() == 1 && messages.shown[0].text.endsWith("/Init/KL740_16.dat"));
}

TEST_F(ConfigFilesTest, FileNewFallsBackToTheSettingsOfTheModelsFirstBand) {
    TRadioData d = SampleRecord();
    // Only a band-0 file exists for the model, so its settings fill in while the channels stay the
    // program's defaults (37000000).
    d.ModelInfo.ModelName.Assign("KL740");
    d.ModelInfo.BandCode = 0;
    d.Settings.Keys[1] = 25;
    program.WriteFile("Init/KL740_0.dat", DatLayout::Pack(d));
    TestSupport::ResetProgram("KL740", "350 - 390 MHz");
    EXPECT_EQ(gEditData.Settings.Keys[1], 25);
    EXPECT_EQ(gEditData.ChannelCount, 1);
    EXPECT_EQ(gEditData.Channels[0].RxFreq.Text(), "37000000") << "channels stay the defaults";
    EXPECT_EQ(gModelName, "KL740");
    EXPECT_EQ(gBandText, "350 - 390 MHz");
    EXPECT_FALSE(IsDataModified()) << "a new configuration is no change";

    // With no Init folder at all, the built-in defaults apply without a message: key 1 is 10.
    QDir(program.ProgramDir() + "/Init").removeRecursively();
    TestSupport::ResetProgram("KL740", "350 - 390 MHz");
    EXPECT_EQ(gEditData.Settings.Keys[1], 10);
    EXPECT_FALSE(IsDataModified());
    EXPECT_EQ(messages.Count(), 0);
}

} // namespace
