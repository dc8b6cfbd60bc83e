/*
 * Tests the protect-password rules of ModProtect, with the dialogs replaced by ScriptedDialogs. It
 * checks when a changed password needs the radio's protect answer, when a new question and answer
 * pair is asked, what a Cancel leaves, and how the password and pair are packed into the image.
 * The fixture registers the scripted host with ModComm so the protect calls reach it. The Radio
 * and Typed helpers set the state a read leaves and the password the user typed, and settings are
 * read back through ModSYSType to see which pair was stored.
 */
#include "dealer/DealerTexts.h"
#include "dealer/ModComm.h"
#include "dealer/ModData.h"
#include "dealer/ModSYSType.h"
#include "platform/SysLocale.h"
#include "tests/support/TestSupport.h"

#include <QList>
#include <gtest/gtest.h>

using namespace Halbrek;
namespace MP = Halbrek::ModProtect;

namespace {

// Answers the protect dialog from a script: each entry is the typed answer,
// or an empty optional for Cancel.
class ScriptedDialogs : public SessionHost {
public:
    QList<std::optional<QString>> script;
    QString typedQuestion = QStringLiteral("Pet name");
    int shown = 0;

    // Each call uses one script entry. gProtectOK is cleared first, so an exhausted script and a
    // Cancel both count as Cancel, and an answer is stored as the new pair together with
    // typedQuestion.
    void Show() {
        ++shown;
        MP::gProtectOK = false;
        if (script.isEmpty()) return;
        const auto answer = script.takeFirst();
        if (!answer) return;
        MP::gProtectOK = true;
        StoreFixed(gProtectInfo.NewQuestion, typedQuestion);
        StoreFixed(gProtectInfo.NewAnswer, *answer);
    }
    void GetDataByShow() override {}
    void ShowByData() override {}
    // Both protect entry points run the real ModProtect logic, with Show standing in as the
    // dialog.
    bool NewProtectPassword() override {
        return MP::NewProtectPassword([this] { Show(); });
    }
    bool SetProtectPassword() override {
        return MP::SetProtectPassword([this] { Show(); });
    }
    bool ShowStartMulWrite() override { return false; }
    void ShowRadioNo(int) override {}
    void ShowStatus(const QString&) override {}
};

class ProtectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetSystemLcidForTesting(Platform::kLcidEnglishUs);
        gLanguage = 1;
        ModData::InitDefaults();
        FillProtectTexts();
        gProtectInfo = {};
        Halbrek::ModComm::ResetSession();
        Halbrek::ModComm::SetHost(&dialogs);
    }
    void TearDown() override {
        // The host pointer is cleared here because dialogs, a fixture member, is destroyed after
        // TearDown runs.
        Halbrek::ModComm::SetHost(nullptr);
        Platform::SetSystemLcidForTesting(-1);
    }

    // The radio's state as the write's read-back leaves it.
    void Radio(const QString& password, const QString& answer) {
        Halbrek::ModComm::gRadioPassword = password.toLatin1();
        // An empty password means the radio has none, and the same rule sets gRadioHasAnswer from
        // the answer.
        Halbrek::ModComm::gRadioHasPassword = !password.isEmpty();
        StoreFixed(gProtectInfo.Question, "Radio question");
        StoreFixed(gProtectInfo.Answer, answer);
        Halbrek::ModComm::gRadioHasAnswer = !answer.isEmpty();
    }
    void Typed(const QString& password) {
        StoreFixed(gDealerInfo.Password, password);
        // UpdatePasswordChanged recomputes gPasswordChanged from the stored password, so every
        // test of that flag calls it after StoreFixed.
        MP::UpdatePasswordChanged();
    }
    QString Setting(const char* key) { return ModSYSType::ReadSetting(QLatin1String(key)); }

    TestSupport::TempProgram program;
    TestSupport::RecordingMessages messages;
    ScriptedDialogs dialogs;
};

TEST_F(ProtectTest, StoredAnswerLetsThePasswordChangeWithoutADialog) {
    Radio("1111", "Rex");
    StoreFixed(gProtectInfo.NewQuestion, "Pet name");
    StoreFixed(gProtectInfo.NewAnswer, "Rex");
    // The stored new pair already matches the radio's answer, so the change passes without a
    // dialog and the pair is saved to settings.
    Typed("2222");
    EXPECT_TRUE(MP::gPasswordChanged);
    EXPECT_FALSE(MP::CheckPasswordChange());
    EXPECT_EQ(dialogs.shown, 0);
    EXPECT_EQ(FixedValue(gDealerInfo.Password), "2222");
    EXPECT_EQ(Setting("Answer"), "Rex");
    EXPECT_EQ(Setting("Question"), "Pet name");
}

TEST_F(ProtectTest, WrongAnswersAreAskedAgainUntilRight) {
    Radio("1111", "Rex");
    Typed("2222");
    // Answers are compared case-sensitively. rex and Max are refused and asked again with no
    // message, and Rex on the third showing is taken.
    dialogs.script = {QString("rex"), QString("Max"), QString("Rex")};
    EXPECT_FALSE(MP::CheckPasswordChange());
    EXPECT_EQ(dialogs.shown, 3);
    EXPECT_EQ(FixedValue(gDealerInfo.Password), "2222");
    EXPECT_EQ(Setting("Answer"), "Rex");
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(ProtectTest, WrongAnswerThenCancelKeepsTheRadiosPassword) {
    Radio("1111", "Rex");
    Typed("2222");
    // A Cancel after a wrong answer restores the radio's password 1111, shows the answer error
    // once and stores no answer.
    dialogs.script = {QString("Max"), std::nullopt};
    EXPECT_FALSE(MP::CheckPasswordChange());
    EXPECT_EQ(dialogs.shown, 2);
    EXPECT_EQ(FixedValue(gDealerInfo.Password), "1111");
    EXPECT_EQ(messages.CountOf("Protect PassWord Answer Error!"), 1);
    EXPECT_EQ(Setting("Answer"), "");
}

TEST_F(ProtectTest, WhenANewPairIsAsked) {
    Radio("1111", "Rex");
    Typed("1111"); // retyped the radio's own password
    // Retyping the radio's own password is no change, so nothing is asked.
    EXPECT_FALSE(MP::gPasswordChanged);
    EXPECT_FALSE(MP::CheckPasswordChange());

    Radio("1111", "");
    Typed(""); // password but no answer, password cleared
    // A radio that has a password but no answer, with the password cleared on screen, needs no
    // pair, and EncodeProtect then writes 4 zero bytes.
    EXPECT_FALSE(MP::CheckPasswordChange());
    MP::EncodeProtect();
    EXPECT_EQ(ModData::ImageBytes(0xB3C, 4), QByteArray(4, '\0'));
    Typed("3333");
    // A real new password on a radio with no answer returns true whether or not the radio has a
    // password, and CheckPasswordChange itself shows no dialog.
    EXPECT_TRUE(MP::CheckPasswordChange());

    Radio("", "");
    Typed("4444");
    EXPECT_TRUE(MP::CheckPasswordChange());
    EXPECT_EQ(dialogs.shown, 0);
}

TEST_F(ProtectTest, NewPairWithEmptyAnswerIsAcceptedButNotStored) {
    // An empty answer is accepted and returns true, but gProtectMode becomes -1 and nothing is
    // stored.
    dialogs.script = {QString("")};
    EXPECT_TRUE(dialogs.NewProtectPassword());
    EXPECT_EQ(MP::gProtectMode, -1);
    EXPECT_EQ(Setting("Question"), "");
    dialogs.script = {QString("6688")};
    EXPECT_TRUE(dialogs.NewProtectPassword());
    EXPECT_EQ(Setting("Question"), "Pet name");
    EXPECT_EQ(Setting("Answer"), "6688");
    dialogs.script = {std::nullopt};
    // Only a Cancel makes NewProtectPassword return false.
    EXPECT_FALSE(dialogs.NewProtectPassword());
}

TEST_F(ProtectTest, EncodeProtectFillsPasswordQuestionAndAnswer) {
    gRadioImage.fill(0xFF);
    // The 2-character password is zero-padded to 4 bytes. The 16-character question fills 0xC00
    // with no stop byte, and the answer is padded to 8 bytes, leaving 0xC18 at its 0xFF fill.
    StoreFixed(gDealerInfo.Password, "12");
    StoreFixed(gProtectInfo.Question, "0123456789ABCDEF");
    StoreFixed(gProtectInfo.Answer, "ok");
    MP::EncodeProtect();
    EXPECT_EQ(ModData::ImageBytes(0xB3C, 4), QByteArray("12\0\0", 4));
    EXPECT_EQ(ModData::ImageBytes(0xC00, 16), "0123456789ABCDEF");
    EXPECT_EQ(ModData::ImageBytes(0xC10, 8), QByteArray("ok") + QByteArray(6, '\0'));
    EXPECT_EQ(ModData::ImageByte(0xC18), 0xFF);
}

} // namespace
