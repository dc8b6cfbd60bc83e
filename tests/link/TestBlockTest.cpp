/*
 * Checks the extra test block that a read and a write exchange when gTestDataOn is set, using the
 * same simulated radio and session helpers as the link tests. SetUp puts sixteen known bytes at
 * the test block's address and hands the dialog an empty block, and TearDown switches the mode off
 * again. The tests cover where the block comes in the session's order, the marker byte added to it
 * on a write, resends, and a failed read that must leave no block for a later read.
 */
#include "LinkFixture.h"
#include "data/ModTestData.h"

namespace Mb = Platform::Mb;

namespace {

class TestBlockTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        gTestDataOn = true;
        radio.SetMemory(ModComm::kTestBlockAddr, QByteArray("0123456789ABCDEF"));
        ModTestData::TakeDialogBlock(TTestBlock{}); // the configuration's own
    }
    void TearDown() override {
        gTestDataOn = false;
        LinkTest::TearDown();
    }
    // Counts how many times the test block's address appears in a list of asked or written
    // addresses.
    int TimesAsked(const std::vector<int>& addresses) {
        return static_cast<int>(
            std::count(addresses.begin(), addresses.end(), ModComm::kTestBlockAddr));
    }
};

TEST_F(TestBlockTest, ReadFetchesTheTestBlockBeforeTheImage) {
    Read();
    EXPECT_EQ(Shown(9009), 1);
    EXPECT_EQ(ModTestData::TestFileBytes(gEditTestBlock.bytes), QByteArray("0123456789ABCDEF"));
    const auto& asked = radio.CurrentCounters().readAddresses;
    ASSERT_GE(asked.size(), 3u);
    // The settings block is asked for first, then the test block, then image block 0x000.
    EXPECT_EQ(asked[1], ModComm::kTestBlockAddr);
    EXPECT_EQ(asked[2], 0x000);
    EXPECT_TRUE(ModTestData::IsTestBlockKnown());
    gTestDataOn = false; // a read without the block: not the one read before
    Read();
    // A read with the mode off resets the edited test block to empty instead of keeping the one
    // read before.
    EXPECT_EQ(gEditTestBlock, TTestData{});
}

TEST_F(TestBlockTest, WriteSendsTheMarkedTestBlock) {
    ModTestData::TakeDialogBlock(TTestBlock{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
    Write();
    EXPECT_EQ(Shown(9010), 1);
    QByteArray expected(16, 7);
    // Byte 15 goes out as the marker 0xA5 in place of the 7 that the dialog gave.
    expected[15] = static_cast<char>(0xA5);
    EXPECT_EQ(radio.Memory(ModComm::kTestBlockAddr, 16), expected);
    EXPECT_EQ(gEditTestBlock.bytes[15], 7); // the marker is sent, not kept as an edit
    EXPECT_EQ(radio.CurrentCounters().writeAddresses.front(), ModComm::kTestBlockAddr);
    ModTestData::ForgetTestBlock(); // none held, Lock on: it says only what can be done
    gLock = 1;
    Write();
    EXPECT_TRUE(messages.shown.last().text.endsWith(ModFunLang::GetLangText(9102)));
}

TEST_F(TestBlockTest, UnansweredTestBlockIsAskedAgain) {
    Update([](SimRadio::Setup& s) {
        s.dropAddress = ModComm::kTestBlockAddr;
        s.dropCount = 2;
    });
    Read();
    EXPECT_EQ(Shown(9009), 1);
    EXPECT_EQ(Shown(9008), 0);
    // Two dropped replies use up two asks, and the third ask succeeds, with no error message.
    EXPECT_EQ(TimesAsked(radio.CurrentCounters().readAddresses), 3);
}

TEST_F(TestBlockTest, SendAgainForTheTestBlockRepeatsIt) {
    Update([](SimRadio::Setup& s) {
        s.resendAddress = ModComm::kTestBlockAddr;
        s.resendCount = 1;
    });
    Write();
    EXPECT_EQ(Shown(9010), 1);
    EXPECT_EQ(TimesAsked(radio.CurrentCounters().writeAddresses), 2);
    // The first block of the image follows, once.
    const auto& sent = radio.CurrentCounters().writeAddresses;
    // The repeated send is only of the test block, and image block 0x000 still goes out exactly
    // once.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 0x000), 1);
}

// A failed read leaves no test block for a later read to take: one that the
// radio stops answering, and one whose image does not decode.
TEST_F(TestBlockTest, AFailedReadLeavesNoBlockBehind) {
    // The decode step is saved so each pass can restore it before its second read.
    const auto decode = commands.DecodeStep;
    for (bool decodeFails : {false, true}) {
        gTestDataOn = true;
        messages.shown.clear();
        if (decodeFails) {
            commands.DecodeStep = [] { throw std::out_of_range("put in"); };
        } else {
            Update([](SimRadio::Setup& s) {
                s.corruptAddress = 0x100;
                // 1000 corrupt replies for 0x100 keep the block failing for the rest of the
                // session, so the read can only end by the cancel.
                s.corruptCount = 1000;
            });
            messages.answers = {Mb::IdOK, Mb::IdCancel}; // read it, then give up
        }
        Read();
        if (decodeFails)
            ASSERT_TRUE(messages.shown.last().text.startsWith(ModFunLang::GetLangText(9111)));
        else
            ASSERT_EQ(Shown(9008), 1);
        gTestDataOn = false;
        commands.DecodeStep = decode;
        // A negative corrupt address turns corruption off for the read that follows.
        Update([](SimRadio::Setup& s) { s.corruptAddress = -1; });
        Read();
        // In the decode-failing pass, the failed read also counts toward 9009 because messages
        // were cleared before it, so two are expected.
        EXPECT_EQ(Shown(9009), decodeFails ? 2 : 1);
        EXPECT_EQ(gEditTestBlock, TTestData{}) << decodeFails;
    }
}

TEST_F(TestBlockTest, HandshakeFailureAsksInTestDataMode) {
    Update([](SimRadio::Setup& s) { s.silent = true; });
    messages.answers = {Mb::IdOK, Mb::IdCancel};
    Read();
    EXPECT_EQ(Shown(9008), 1);
    EXPECT_EQ(gCommType, 0);
}

} // namespace
