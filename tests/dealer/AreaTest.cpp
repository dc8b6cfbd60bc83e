/*
 * Checks the dealer area of the radio image through ModData: decoding fields from gRadioImage into
 * gDealerInfo, packing strings into fixed-width byte fields, writing the dealer fields and the
 * stun and kill bits back, and the defaults set before any read. It also covers raising serial
 * numbers, choosing the language from the system locale, and the port list and settings file read
 * by ModSYSType. SetUp forces an English locale and rebuilds the image and records before each
 * test. A test that switches locale or fills the image with 0xFF therefore affects only itself.
 */
#include "dealer/DealerTexts.h"
#include "dealer/ModComm.h"
#include "dealer/ModData.h"
#include "dealer/ModSYSType.h"
#include "platform/Ansi.h"
#include "platform/SysLocale.h"
#include "platform/serial/SerialPorts.h"
#include "tests/support/TestSupport.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace Halbrek;

namespace {

class AreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetSystemLcidForTesting(Platform::kLcidEnglishUs);
        // Every test starts from an all-zero image, and tests that need erased memory refill it
        // with 0xFF themselves.
        gRadioImage.fill(0);
        ModData::InitDefaults();
        gProtectInfo = {};
    }
    // Passing -1 lifts the locale forced in SetUp and in tests that switch to Chinese, so no later
    // test inherits it.
    void TearDown() override { Platform::SetSystemLcidForTesting(-1); }
};

TEST_F(AreaTest, ErasedOrEmptyFieldsDecodeEmptyAndFullFieldsWhole) {
    // Here 0xFF stands for erased memory. A field whose first byte is 0 decodes empty, and so does
    // the dealer code left at 0xFF. A field filled to its width with no stop byte decodes whole,
    // and the 0xFF after KL740G ends the radio type.
    gRadioImage.fill(0xFF);
    // The production date starts with a zero byte, so the 2024 after it is never read.
    ModData::SetImageBytes(0xB50, QByteArray(1, '\0') + "2024");
    ModData::SetImageBytes(0xB40, "1234567890ABCDEF"); // all 16 bytes, no stop byte
    ModData::SetImageBytes(0xB00, QByteArray("KL740G\xFF", 7));
    ModData::SetImageBytes(0xB10, "0595");
    ModData::DecodeRadioInfo();
    EXPECT_EQ(FixedValue(gDealerInfo.ProductedDate), "");
    EXPECT_EQ(FixedValue(gDealerInfo.DealerCode), "");
    EXPECT_EQ(FixedValue(gDealerInfo.SerialNumber), "1234567890ABCDEF");
    EXPECT_EQ(gDealerInfo.RadioType, "KL740G");
    EXPECT_EQ(gDealerInfo.AreaCode, "0595");
    // The band byte lies just past the 7 bytes written at 0xB00, so it keeps the 0xFF fill.
    EXPECT_EQ(gDealerInfo.BandCode, 0xFF);
    // The version still reads V2.00 although its bytes are erased.
    EXPECT_EQ(gDealerInfo.Version, "V2.00");
}

TEST_F(AreaTest, PasswordTakesItsFourBytesAloneAndDecodingNeverWritesTheImage) {
    ModData::SetImageBytes(0xB30, "USER"); // user code right before it
    // ab12 fills all four bytes with no stop byte, and SERIAL follows at 0xB40, so the password
    // must end at its width.
    ModData::SetImageBytes(0xB3C, "ab12");
    ModData::SetImageBytes(0xB40, "SERIAL");
    // 0x15 is binary 10101, which sets bits 0, 2 and 4. The flags read 1, 0, 1, 0, 1 in DTMF,
    // Scramble, Stun, Kill, Factory order, which fits Stun at bit 2 and Kill at bit 3 as the
    // encode test shows.
    ModData::SetImageByte(0xB0C, 0x15);
    // This copy of the whole image is compared after decoding, to show that DecodeRadioInfo only
    // reads.
    const auto before = gRadioImage;
    ModData::DecodeRadioInfo();
    EXPECT_EQ(FixedValue(gDealerInfo.Password), "ab12");
    EXPECT_EQ(FixedValue(gDealerInfo.UserCode), "USER");
    EXPECT_EQ(gDealerInfo.DTMF, 1);
    EXPECT_EQ(gDealerInfo.Scramble, 0);
    EXPECT_EQ(gDealerInfo.Stun, 1);
    EXPECT_EQ(gDealerInfo.Kill, 0);
    EXPECT_EQ(gDealerInfo.Factory, 1);
    EXPECT_EQ(gRadioImage, before);
}

TEST_F(AreaTest, PutStringCutsBytesAndFillsZeros) {
    Platform::SetSystemLcidForTesting(Platform::kLcidChineseSimplified);
    // In the Chinese code page each of these characters takes two bytes, so the 9 characters need
    // 18 bytes against a 16-byte field.
    const QString han = QStringLiteral("经销商代码测试一二"); // 9 double-byte characters
    ModData::PutString(0xCC0, Platform::StringToAnsi(han), 16);
    // Cut at 16 bytes, the text ends on a character boundary: 8 whole characters.
    EXPECT_EQ(Platform::AnsiToString(ModData::FieldBytes(0xCC0, 16)), han.left(8));
    // 8 characters plus x make 17 bytes, so the cut drops the x and keeps the 8 characters.
    ModData::PutString(0xCC0, Platform::StringToAnsi(han.left(8) + "x"), 16);
    EXPECT_EQ(Platform::AnsiToString(ModData::FieldBytes(0xCC0, 16)), han.left(8));
    // With x first, the 17 bytes are x, 7 whole characters and a split 8th. PutString cuts at 16
    // bytes without regard to characters, so byte 15 holds the first half of the 8th.
    ModData::PutString(0xCC0, Platform::StringToAnsi("x" + han.left(8)), 16);
    const QByteArray bytes = ModData::ImageBytes(0xCC0, 16);
    EXPECT_EQ(bytes.left(15), Platform::StringToAnsi("x" + han.left(7)));
    EXPECT_EQ(bytes[15], Platform::StringToAnsi(han.mid(7, 1))[0]); // half a character
    // Over erased bytes the unused tail must still come out as zeros: 2 bytes of text and 14 of
    // fill.
    gRadioImage.fill(0xFF);
    ModData::PutString(0xCF0, "ab", 16);
    EXPECT_EQ(ModData::ImageBytes(0xCF0, 16), QByteArray("ab") + QByteArray(14, '\0'));
    // Nothing is written outside the area.
    ModData::PutString(0xCF8, "0123456789ABCDEF", 16);
    EXPECT_EQ(ModData::ImageBytes(0xCF8, 8), "01234567");
}

TEST_F(AreaTest, EncodingWritesOnlyStunKillAndTheDealerFields) {
    // Every byte starts at 0xFF, so any byte the encoder touches shows up.
    gRadioImage.fill(0xFF);
    // An empty dealer code still overwrites all 16 bytes with zeros.
    StoreFixed(gDealerInfo.DealerCode, "");
    StoreFixed(gDealerInfo.Seller, "Mr Lin");
    StoreFixed(gDealerInfo.Password, "1234");
    StoreFixed(gDealerInfo.SerialNumber, "77777777");
    gDealerInfo.Stun = 1;
    gDealerInfo.Kill = 0;
    gDealerInfo.DTMF = gDealerInfo.Scramble = gDealerInfo.Factory = 0;
    ModData::EncodeDealerInfo();
    // Starting from 0xFF, Stun 1 keeps bit 2 set and Kill 0 clears bit 3, giving 0xF7. The zero
    // DTMF, Scramble and Factory leave their bits set, because only stun and kill are written.
    EXPECT_EQ(ModData::ImageByte(0xB0C), 0xF7);
    EXPECT_EQ(ModData::ImageBytes(0xCC0, 16), QByteArray(16, '\0'));
    EXPECT_EQ(ModData::ImageBytes(0xCF0, 16), QByteArray("Mr Lin") + QByteArray(10, '\0'));
    EXPECT_EQ(ModData::ImageBytes(0xB3C, 4), "1234");
    EXPECT_EQ(ModData::ImageBytes(0xB40, 16), QByteArray(16, '\xFF')); // serial never written

    gDealerInfo.Stun = 0;
    ModData::EncodeDealerInfo();
    // Stun 0 now clears bit 2 as well, so 0xF7 becomes 0xF3.
    EXPECT_EQ(ModData::ImageByte(0xB0C), 0xF3);
    ModData::SetImageByte(0xB0C, 0x00);
    gDealerInfo.Stun = gDealerInfo.Kill = 1;
    ModData::EncodeDealerInfo();
    // Starting from 0x00, both flags set bits 2 and 3, giving 0x0C and nothing else.
    EXPECT_EQ(ModData::ImageByte(0xB0C), 0x0C);
}

TEST_F(AreaTest, DefaultsBeforeAnyRead) {
    const QDate today = QDate::currentDate();
    // The default serial is today's date as eight digits followed by 00000001, 16 characters in
    // all.
    EXPECT_EQ(FixedValue(gDealerInfo.SerialNumber),
              today.toString("yyyyMMdd") + QStringLiteral("00000001"));
    EXPECT_EQ(FixedValue(gDealerInfo.BatchNumber), today.toString("MM") + "-1-E-1");
    EXPECT_EQ(FixedValue(gDealerInfo.UserCode), "001A");
    // All three flags default to 1, the only way three 0-or-1 values can sum to 3.
    EXPECT_EQ(gDealerInfo.DTMF + gDealerInfo.Scramble + gDealerInfo.Factory, 3);
    EXPECT_EQ(gDealerInfo.RadioType, "KL740");
    // The message tables are indexed by language, 1 for English and 2 for Chinese, the values
    // ChooseLanguage sets.
    EXPECT_EQ(gMsgReadDone[1], "Read Complete!");
    EXPECT_EQ(gMsgMulWriteDone[2], QStringLiteral("批写入完成！"));
}

TEST_F(AreaTest, SerialNumberIsRaisedInItsTail) {
    using Halbrek::ModComm::RaiseSerialNumber;
    // The last 8 characters are read as a number and raised by one.
    EXPECT_EQ(RaiseSerialNumber("2024010100000009"), "2024010100000010");
    // 99999999 + 1 needs 9 digits, so the result grows to 17 characters.
    EXPECT_EQ(RaiseSerialNumber("2024010199999999"), "20240101100000000"); // cut to 16 when stored
    StoreFixed(gDealerInfo.SerialNumber, RaiseSerialNumber("2024010199999999"));
    // StoreFixed keeps the first 16 characters, dropping the final 0.
    EXPECT_EQ(FixedValue(gDealerInfo.SerialNumber), "2024010110000000");
    // A short all-digit serial is raised and zero-padded to 8 digits.
    EXPECT_EQ(RaiseSerialNumber("41"), "00000042");
    // Serials whose tail holds non-digits come back unchanged.
    EXPECT_EQ(RaiseSerialNumber("ABCDEFG"), "ABCDEFG");
    EXPECT_EQ(RaiseSerialNumber("KL7-2024-A"), "KL7-2024-A");
}

TEST_F(AreaTest, LanguageFollowsTheSystemLocaleOnly) {
    // Only 0x804 selects language 2; every other id here, 0x404 and 0xC04 included, gives 1.
    for (int lcid : {0x409, 0x404, 0xC04}) {
        Platform::SetSystemLcidForTesting(lcid);
        ChooseLanguage();
        EXPECT_EQ(gLanguage, 1) << lcid;
    }
    Platform::SetSystemLcidForTesting(0x804);
    ChooseLanguage();
    EXPECT_EQ(gLanguage, 2);
    FillProtectTexts();
    // The texts are filled for the chosen language, and the Chinese protect note has 6 non-empty
    // lines.
    EXPECT_EQ(Text(gProtectNote).split("\r\n", Qt::SkipEmptyParts).size(), 6);
    EXPECT_EQ(Text(gMsgProtectError), QStringLiteral("您没有正确回答密码保护问题！"));
    // Switching gLanguage without refilling still changes what Text returns, so Text picks the
    // language when called. The English note has 4 lines and ends with a line break.
    gLanguage = 1;
    EXPECT_EQ(Text(gProtectNote).split("\r\n", Qt::SkipEmptyParts).size(), 4);
    EXPECT_TRUE(Text(gProtectNote).endsWith("\r\n"));
}

TEST_F(AreaTest, PortListKeepsTheCatalogueOrderAndSettingsSurviveBadValues) {
    // LoadSettings below finds no settings file until WriteSetting creates one.
    TestSupport::TempProgram program;
    Platform::SerialPorts::SetGivenPorts(QList<int>{3, 1, 1234});
    int first = -1;
    // Names come in the catalogue's order, not sorted, and first receives the first listed port.
    EXPECT_EQ(ModSYSType::ListComPorts(first), QStringList({"COM3", "COM1", "COM123"}));
    EXPECT_EQ(first, 3);
    Platform::SerialPorts::SetGivenPorts(QList<int>{});
    EXPECT_TRUE(ModSYSType::ListComPorts(first).isEmpty());
    // With no ports the list is empty and first is 0.
    EXPECT_EQ(first, 0);
    Platform::SerialPorts::SetGivenPorts(std::nullopt);
    // PortNumberOf needs no port list: it reads the digits after COM, and gives 0 when there are
    // none.
    EXPECT_EQ(ModSYSType::PortNumberOf("COM12"), 12);
    EXPECT_EQ(ModSYSType::PortNumberOf("COM"), 0);

    Halbrek::ModComm::gComPort = 9;
    ModSYSType::LoadSettings(); // no file yet
    // Without a settings file the port falls back to 0, replacing the 9 set above.
    EXPECT_EQ(Halbrek::ModComm::gComPort, 0);
    ModSYSType::WriteSetting("comPort", "x7");
    ModSYSType::WriteSetting("Question", "My pet");
    ModSYSType::WriteSetting("Answer", "Rex");
    ModSYSType::LoadSettings();
    // A non-numeric comPort also gives 0.
    EXPECT_EQ(Halbrek::ModComm::gComPort, 0);
    EXPECT_EQ(FixedValue(gProtectInfo.Question), "My pet");
    EXPECT_EQ(FixedValue(gProtectInfo.NewAnswer), "Rex");
    // The stored answer fills both Answer and NewAnswer, and the stored question fills Question.
    EXPECT_EQ(FixedValue(gProtectInfo.Answer), "Rex");
    ModSYSType::WriteSetting("comPort", "12");
    ModSYSType::WriteSetting("Answer", "Łódź"); // not taken: the code page cannot hold it
    gProtectInfo = {};
    ModSYSType::LoadSettings();
    // The numeric port is taken even though the answer stored beside it is refused.
    EXPECT_EQ(Halbrek::ModComm::gComPort, 12);
    EXPECT_EQ(FixedValue(gProtectInfo.NewAnswer), "");
    EXPECT_EQ(FixedValue(gProtectInfo.NewQuestion), ""); // nor its question
}

} // namespace
