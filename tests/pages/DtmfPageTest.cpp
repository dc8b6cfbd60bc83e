/*
 * Tests the DTMF feature page and the DtmfRules helpers behind it against gEditData. The helper
 * checks come first: which keys a code accepts, how codes are cleaned and capped, and which IDs
 * pass. Page tests open the registered page, change its boxes and lists by keys, focus changes and
 * picks, then read the stored DTMF settings. Memory edits must also update the channel detail
 * editor's call lists and the alert page's memory list. Lock mode disables the inputs but leaves
 * the tabs usable.
 */
#include "channels/Channels.h"
#include "data/ModFunLang.h"
#include "data/widgets/FormHelpers.h"
#include "pages/FrmDTMF.h"
#include "tests/pages/PageFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

using ModFunLang::GetLangText;

class DtmfPageTest : public PageFixture {
protected:
    // The reference points into gEditData, so it follows the record the fixture resets.
    TDtmf& dtmf = gEditData.Settings.Dtmf;

    Pages::FeaturePage* OpenShown() {
        Pages::FeaturePage* page = Open("FrmDTMF");
        page->show();
        page->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(page));
        return page;
    }
    static QLineEdit* Box(QWidget* page, const char* name, int index = -1) {
        return Control<QLineEdit>(page, name, index);
    }
    // Memories are numbered from 1, so memory m is stored in Codes[m - 1].
    static void SetMemory(int m, const QString& digits) {
        DtmfRules::StoreCode(gEditData.Settings.Dtmf.Codes[static_cast<std::size_t>(m - 1)],
                             digits);
    }
};

TEST_F(DtmfPageTest, CodeAndIdRules) {
    using namespace DtmfRules;
    EXPECT_EQ(CodeKey('b'), QChar('B'));
    EXPECT_EQ(CodeKey('#'), QChar('#'));
    for (char c : {'E', 'e', '+', ' '})
        EXPECT_TRUE(CodeKey(QChar(c)).isNull()) << c;
    // Characters outside the code set are dropped and letters are uppercased: "x1-a b*#9E" keeps
    // 1, A, B, *, # and 9.
    EXPECT_EQ(CleanCode("x1-a b*#9E"), "1AB*#9");
    // Twenty sevens are cut to the 16 a code holds.
    EXPECT_EQ(CleanCode(QString(20, '7')).size(), 16);
    // A two-digit ID is replaced by "000", and a ten-digit one is kept as typed.
    EXPECT_EQ(CheckedId("12"), "000");
    EXPECT_EQ(CheckedId("0123456789"), "0123456789");
    // numbers that are not plain digits never reach the radio's ID
    EXPECT_EQ(CheckedId("-123"), "000");
    EXPECT_EQ(CheckedId("12.5"), "000");
    EXPECT_EQ(CheckedId("1e3"), "000");
    TDtmfCode code;
    code.Len = 20;
    EXPECT_EQ(ShownCode(code), "");
    // Lengths of 20 and -1, outside a code's 16 digits, show as empty.
    code.Len = -1;
    EXPECT_EQ(ShownCode(code), "");
}

TEST_F(DtmfPageTest, ShowingStoresTheShownListValuesAndLeavesTheIdUntilLeft) {
    dtmf.Fields = {0, 3, 0, 10, 20, 2, 1, 6, 15};
    dtmf.Id.Assign("9876543210");
    dtmf.IdLen = 12;
    SetMemory(2, "12*#");
    Pages::FeaturePage* page = OpenShown();
    EXPECT_EQ(page->ControlText("Combo1", 0), "50");
    EXPECT_EQ(page->ControlText("Combo1", 1), "0");
    EXPECT_EQ(page->ControlText("Combo1", 2), "100");
    EXPECT_EQ(page->ControlText("Combo1", 3), "500");
    EXPECT_EQ(page->ControlText("Combo1", 4), GetLangText(18040));
    EXPECT_EQ(page->ControlText("Combo2", 4), "#");
    EXPECT_EQ(page->ControlText("Combo2", 5), "15s");
    EXPECT_EQ(page->ControlText("Text2", 1), "12*#");
    // With IdLen 12, the box shows "987", but the stored length stays 12 until the box is left.
    EXPECT_EQ(page->ControlText("Text3"), "987");
    EXPECT_EQ(page->ControlText("Label4", 15), "16");
    EXPECT_EQ(qobject_cast<QTabWidget*>(Control(page, "SSTab1"))->currentIndex(), 0);
    // side tone 2 shows clear and is kept as shown
    EXPECT_EQ(dtmf.Fields, (std::array<qint16, 9>{1, 0, 2, 10, 0, 0, 1, 6, 15}));
    EXPECT_EQ(dtmf.IdLen, 12);

    QLineEdit* id = Box(page, "Text3");
    qobject_cast<QTabWidget*>(Control(page, "SSTab1"))->setCurrentIndex(1);
    id->setFocus();
    EXPECT_EQ(id->selectedText(), "987");
    Platform::Forms::Validate(page); // a command's commit leaves the untouched ID
    EXPECT_EQ(dtmf.IdLen, 12);
    Box(page, "Text1", 2)->setFocus();
    // Leaving the ID box stores length 3 and pads the ID with spaces to ten characters.
    EXPECT_EQ(dtmf.IdLen, 3);
    EXPECT_EQ(dtmf.Id.Text(), "987       ");

    Pick(List(page, 0), "500");
    Pick(List(page, 1, "Combo2"), GetLangText(18045));
    // Picking "500" stores 10 in the first field, and picking text 18045 in the second list stores
    // 2.
    EXPECT_EQ(dtmf.Fields[0], 10);
    EXPECT_EQ(dtmf.Fields[6], 2);
}

TEST_F(DtmfPageTest, TypingIntoTheBoxes) {
    Pages::FeaturePage* page = OpenShown();
    QLineEdit* bot = Box(page, "Text1", 0);
    bot->setFocus();
    // Lowercase letters are uppercased, and E, e, + and space are refused, so the keys leave
    // "A1#B".
    QTest::keyClicks(bot, "a1#bEe+ ");
    QApplication::clipboard()->setText("123");
    ASSERT_EQ(QApplication::clipboard()->text(), "123");
    // Ctrl+V as the keyboard sends it, with its control character
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    QApplication::sendEvent(bot, &paste);
    QTest::keyClick(bot, Qt::Key_Return); // moves on, types nothing
    EXPECT_NE(QApplication::focusWidget(), bot);
    EXPECT_EQ(bot->text(), "A1#B");
    EXPECT_EQ(dtmf.Bot.Len, 4);
    // The stored digits are padded with spaces to 16, while the stored length counts only the four
    // typed.
    EXPECT_EQ(dtmf.Bot.Digits.Text(), "A1#B            ");
    // Inserted text is filtered too: the "x" is dropped and the "9" is kept.
    bot->insert("x9"); // pasted from the box's menu
    EXPECT_EQ(bot->text(), "A1#B9");
    EXPECT_EQ(dtmf.Bot.Len, 5);

    qobject_cast<QTabWidget*>(Control(page, "SSTab1"))->setCurrentIndex(1);
    QLineEdit* id = Box(page, "Text3");
    id->setFocus();
    QTest::keyClicks(id, "12");
    QTest::keyClick(id, Qt::Key_Return);
    // A two-digit ID is replaced by "000" when Return moves focus away.
    EXPECT_EQ(id->text(), "000");
    EXPECT_EQ(dtmf.IdLen, 3);
    EXPECT_EQ(dtmf.Id.Text(), "000       ");
    EXPECT_NE(QApplication::focusWidget(), id);

    id->setFocus();
    id->clear();
    QTest::keyClicks(id, "12345678901x");
    // The box takes at most ten digits, so the eleventh digit and the "x" are refused.
    EXPECT_EQ(id->text(), "1234567890");
    Platform::Forms::Validate(page); // the write command's commit
    EXPECT_EQ(dtmf.IdLen, 10);
    EXPECT_EQ(dtmf.Id.Text(), "1234567890");
}

TEST_F(DtmfPageTest, MemoryEditsRefreshTheDetailEditorAndTheAlertPage) {
    // the real detail editor, showing a channel that calls memory 3 and the
    // empty memory 7, which its list cannot show
    SetMemory(3, "333");
    SetMemory(5, "555");
    gEditData.ChannelCount = 0;
    ModShowFreFun::AddChannel(1, "435.02500");
    gEditData.Channels[0].Call1 = 3;
    gEditData.Channels[0].Call2 = 7;
    Channels::RegisterForms();
    std::unique_ptr<QWidget> editor(Platform::Forms::Create("FrmCHInfoEdit"));
    ASSERT_NE(editor, nullptr);
    editor->show();
    // Items 8 and 10 of the detail editor's second list type are the channel's two calls.
    QComboBox* calls[2] = {List(editor.get(), 8, "Combo2"), List(editor.get(), 10, "Combo2")};
    ASSERT_EQ(calls[0]->currentText(), "3");

    gEditData.Settings.Alert[0] = 1;
    gEditData.Settings.Alert[1] = 1;
    gEditData.Settings.Alert[2] = 5;
    Pages::FeaturePage* alert = Open("FrmAlert");
    Pages::FeaturePage* page = Open("FrmDTMF");

    Box(page, "Text2", 2)->clear(); // memory 3
    EXPECT_EQ(dtmf.Codes[2].Len, 0);
    // Emptying memory 3 removes it from the call list, leaving the no-call entry and memory 5.
    EXPECT_EQ(Items(calls[0]), QStringList({GetLangText(14013), "5"}));
    EXPECT_EQ(calls[0]->currentIndex(), 0);  // the call of the emptied memory is no call now
    EXPECT_EQ(calls[1]->currentIndex(), -1); // and the page's opening chose nothing
    EXPECT_EQ(gEditData.Channels[0].Call1, 0);
    EXPECT_EQ(gEditData.Channels[0].Call2, 7);
    // The alert page lists only memories in use, so memory 5 is the only one named.
    EXPECT_EQ(Items(List(alert, 2)), QStringList({"M5"}));

    Box(page, "Text2", 6)->setText("7"); // memory 7 in use: the call shows
    EXPECT_EQ(calls[1]->currentText(), "7");
    Box(page, "Text2", 10)->setText("1"); // memory 11
    EXPECT_EQ(Items(List(alert, 2)), QStringList({"M5", "M7", "M11"}));
    // The alert's chosen memory stays on M5 while other memories are added.
    EXPECT_EQ(alert->ControlText("Combo1", 2), "M5");

    // the last memory in use goes: the alert page names none any more
    for (int box : {10, 6, 4})
        Box(page, "Text2", box)->clear();
    EXPECT_EQ(List(alert, 2)->count(), 0);
    EXPECT_EQ(gEditData.Settings.Alert[2], 0);

    // ID type "none": the alert page's list stays as it is
    Pick(List(alert, 1), GetLangText(27037));
    Box(page, "Text2", 0)->setText("7");
    EXPECT_EQ(List(alert, 2)->count(), 0);
}

TEST_F(DtmfPageTest, LockDisablesInputsButNotTheTabs) {
    gLock = 1;
    Pages::FeaturePage* page = Open("FrmDTMF");
    // Text boxes, lists and the check box are disabled, yet the tab widget still switches pages.
    EXPECT_FALSE(Box(page, "Text3")->isEnabled());
    EXPECT_FALSE(Box(page, "Text2", 7)->isEnabled());
    EXPECT_FALSE(List(page, 5, "Combo2")->isEnabled());
    EXPECT_FALSE(Control(page, "Check1")->isEnabled());
    auto* tabs = qobject_cast<QTabWidget*>(Control(page, "SSTab1"));
    EXPECT_TRUE(tabs->isEnabled());
    tabs->setCurrentIndex(2);
    EXPECT_EQ(tabs->currentIndex(), 2);
}

} // namespace
