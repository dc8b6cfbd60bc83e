/*
 * Holds the program's texts in English and Chinese as three-entry tables indexed by gLanguage,
 * which ChooseLanguage sets once from the system locale and Text reads. The message tables start
 * empty here; FillProtectTexts fills the protect ones, while the fixed button, status and refusal
 * tables are complete at start. Refusal notes are built by naming the offending characters with
 * CharacterNames and putting the names into the %1 of a table. MainCaptions gives each main-window
 * control its caption in both languages.
 */
#include "dealer/DealerTexts.h"

#include "platform/SysLocale.h"

namespace Halbrek {

// Starts at 1, so every text reads in English until ChooseLanguage runs.
int gLanguage = 1;

TextTable gMsgCommError;
TextTable gMsgPortError;
TextTable gMsgSystemError;
TextTable gMsgReadDone;
TextTable gMsgWriteDone;
TextTable gMsgMulWriteDone;

TextTable gMsgProtectError;
TextTable gProtectCaption;
TextTable gProtectQuestionLabel;
TextTable gProtectAnswerLabel;
TextTable gProtectNote;
TextTable gProtectOK;
TextTable gProtectCancel;

// Entry 0 is left empty because Text only ever reads entries 1 and 2.
const TextTable kMulWriteIdle{QString(), QStringLiteral("&MulWrite"),
                              QStringLiteral("写入多台(&M)")};
const TextTable kMulWriteRunning{QString(), QStringLiteral("Stop &MulWrite"),
                                 QStringLiteral("停止写入多台(&M)")};
const TextTable kWritingData{QString(), QStringLiteral("Writting Data..."),
                             QStringLiteral("正在写设置数据...")};
const TextTable kWaitingNext{QString(), QStringLiteral("Waitting next..."),
                             QStringLiteral("请换下一台机器...")};
const TextTable kSerialNumberFull{
    QString(), QStringLiteral("Serial Number Overflow! MulWrite stopped before the next radio."),
    QStringLiteral("序列号已到最大值！批写入已在下一台机器前停止。")};

QString Text(const TextTable& table) {
    // Any value other than 2 (0, 3 or a negative number) reads the English entry at 1.
    return table[gLanguage == 2 ? 2 : 1];
}

const TextTable kNotInCodePage{
    QString(), QStringLiteral("Not entered: %1 cannot be stored in the radio on this system."),
    QStringLiteral("未能输入：本系统无法把%1存入机器。")};
const TextTable kHoldsUnshown{
    QString(),
    QStringLiteral("Not changed: the box holds radio characters this system cannot show. "
                   "Select all its text and type it anew."),
    QStringLiteral("未能修改：此框含有本系统无法显示的机器字符。请全选框内文字后重新输入。")};
const TextTable kTooLong{
    QString(),
    QStringLiteral("Not entered: the field holds at most %1 bytes "
                   "(%1 English or %2 Chinese characters)."),
    QStringLiteral("未能输入：此项最多%1个字节（%1个英文字符或%2个中文字符）。")};

const TextTable kQuestionDropped{QString(),
                                 QStringLiteral("Not entered: the question cannot hold %1."),
                                 QStringLiteral("未能输入：问题中不能含有%1。")};
const TextTable kAnswerDropped{QString(), QStringLiteral("Not entered: the answer cannot hold %1."),
                               QStringLiteral("未能输入：答案中不能含有%1。")};
const TextTable kRadioCountTooLong{QString(),
                                   QStringLiteral("Not entered: the radio count has at most %1 "
                                                  "digits."),
                                   QStringLiteral("未能输入：写入台数最多%1位数字。")};

namespace {

// The names of characters in a note: a blank, a line end and a tab in words,
// any other character that shows nothing by its code, at most eight of them
// and "…" for the rest.
QStringList CharacterNames(const QStringList& characters) {
    const bool chinese = gLanguage == 2;
    constexpr int kNamed = 8;
    QStringList names;
    for (const QString& c : characters) {
        // A string of two units that starts with a high surrogate gives its full code point, so an
        // emoji is judged as one character. An empty string gives 0. Otherwise only the first unit
        // counts, and anything after it is not looked at.
        const char32_t u = c.size() == 2 && c[0].isHighSurrogate()
                               ? QChar::surrogateToUcs4(c[0], c[1])
                           : c.isEmpty() ? 0
                                         : c[0].unicode();
        // A non-printing character is named by its code in hex, padded to at least four digits:
        // 0x7 becomes "U+0007", while 0x1F600 stays "U+1F600".
        QString name;
        if (u == u' ')
            name = chinese ? QStringLiteral("空格") : QStringLiteral("a blank");
        else if (u == u'\n' || u == u'\r')
            name = chinese ? QStringLiteral("换行符") : QStringLiteral("a line end");
        else if (u == u'\t')
            name = chinese ? QStringLiteral("制表符") : QStringLiteral("a tab");
        else
            name = (chinese ? QStringLiteral("“%1”") : QStringLiteral("\"%1\""))
                       .arg(QChar::isPrint(u)
                                ? c
                                : QStringLiteral("U+") +
                                      QString::number(u, 16).toUpper().rightJustified(4, u'0'));
        // Names are compared after naming, so "\n" and "\r" both become "a line end" and are
        // listed once. A repeat is skipped before the count is checked, so repeats never bring in
        // the "…".
        if (names.contains(name)) continue;
        // When a ninth distinct name appears, "…" is added in its place and the loop ends. The
        // list therefore holds at most nine entries.
        if (names.size() == kNamed) {
            names << QStringLiteral("…");
            break;
        }
        names << name;
    }
    return names;
}

} // namespace

QString NotInCodePageText(const QStringList& characters) {
    // Names are joined with the Chinese enumeration comma or with ", ", and there is no "or" as
    // DroppedText uses.
    return Text(kNotInCodePage)
        .arg(CharacterNames(characters)
                 .join(gLanguage == 2 ? QStringLiteral("、") : QStringLiteral(", ")));
}

QString DroppedText(const TextTable& table, const QStringList& characters) {
    // "a blank or "?"", "a, b or c"
    QStringList names = CharacterNames(characters);
    // The last name is split off so that the rest reads "a, b or c". With one name the list is
    // empty after takeLast and that name stands alone. With no characters, %1 becomes an empty
    // text.
    const QString last = names.isEmpty() ? QString() : names.takeLast();
    const bool chinese = gLanguage == 2;
    const QString list = names.join(chinese ? QStringLiteral("、") : QStringLiteral(", "));
    return Text(table).arg(
        names.isEmpty() ? last
                        : list + (chinese ? QStringLiteral("或") : QStringLiteral(" or ")) + last);
}

QString TooLongText(int widthInBytes) {
    // The Chinese count is half the width, rounded down: width 16 gives "16 bytes (16 English or 8
    // Chinese characters)", and width 7 gives 3.
    return Text(kTooLong).arg(widthInBytes).arg(widthInBytes / 2);
}

const std::vector<Caption>& MainCaptions() {
    // The static vector is built on the first call and then returned by reference, so callers can
    // keep the reference for the rest of the run.
    static const std::vector<Caption> captions{
        {"Label4", u"Radio Count:", u"写入台数："},
        {"Label5", u"Radio No.:", u"当前台数："},
        {"Command4", u"&MulWrite", u"写入多台(&M)"},
        {"Command1", u"&Read", u"读出(&R)"},
        {"Command2", u"&Write", u"写入(&W)"},
        {"Command3", u"e&Xit", u"退出(&X)"},
        {"Command7", u"&Protect", u"密码保护(&P)"},
        {"Label2", u"Area Code", u"销售区号"},
        {"Label3", u"Com Port:", u"串口选择:"},
        {"Label1_0", u"Radio Type", u"机型"},
        {"Label1_1", u"Frequency", u"频段"},
        {"Label1_2", u"Serial Number", u"序列号"},
        {"Label1_3", u"Producted Date", u"出厂日期"},
        {"Label1_4", u"Maintained Date", u"维修日期"},
        {"Label1_5", u"Maintained Description", u"维修原因"},
        {"Label1_6", u"Version", u"固件版本"},
        {"Label1_7", u"Manufacture Code", u"生产批号"},
        {"Label1_8", u"User Code", u"客户代码"},
        {"Label1_9", u"Dealer Code", u"经销商代码"},
        {"Label1_10", u"Stock Date", u"入库时间"},
        {"Label1_11", u"Sell Date", u"销售时间"},
        {"Label1_12", u"Seller", u"经手人"},
        {"Label1_13", u"Program PassWord", u"写频密码"},
        {"Frame1", u"Radio Setting", u"机器配置"},
        {"Frame2", u"Dealer Information", u"经销商信息"},
        {"Check1", u"DTMF", u"DTMF"},
        {"Check2", u"Scramber", u"扰频"},
        {"Check3", u"Faint", u"遥晕"},
        {"Check4", u"Kill", u"遥毙"},
        {"Check5", u"Factory", u"工厂模式"},
    };
    return captions;
}

void ChooseLanguage() {
    // The locale number is written in uppercase hex, so only 0x804 gives "804" and Chinese. Every
    // other locale, including other Chinese ones, gives English.
    const QString hex = QString::number(Platform::SystemDefaultLcid(), 16).toUpper();
    gLanguage = hex == QLatin1String("804") ? 2 : 1;
}

void FillProtectTexts() {
    // The note's lines end in CRLF, and each note ends with a line break.
    const QString crlf = QStringLiteral("\r\n");
    // English entries go to index 1 and Chinese to index 2; index 0 is not touched.
    gMsgProtectError[1] = QStringLiteral("Protect PassWord Answer Error!");
    gProtectCaption[1] = QStringLiteral("Protect PassWord");
    gProtectQuestionLabel[1] = QStringLiteral("Question");
    gProtectAnswerLabel[1] = QStringLiteral("Answer");
    gProtectNote[1] = QStringLiteral("For example,") + crlf +
                      QStringLiteral("Question Last four digits of your phone number") + crlf +
                      QStringLiteral("Answer 6688") + crlf + QStringLiteral("Note:") + crlf;
    gProtectOK[1] = QStringLiteral("&OK");
    gProtectCancel[1] = QStringLiteral("&Cancel");

    gMsgProtectError[2] = QStringLiteral("您没有正确回答密码保护问题！");
    gProtectCaption[2] = QStringLiteral("密码保护");
    gProtectQuestionLabel[2] = QStringLiteral("问题");
    gProtectAnswerLabel[2] = QStringLiteral("答案");
    gProtectNote[2] = QStringLiteral("例如:") + crlf + QStringLiteral("问题 您的电话号码后四位") +
                      crlf + QStringLiteral("答案 6688") + crlf + QStringLiteral("注:") + crlf +
                      QStringLiteral("问题不多于16个英文字符或8个中文字符") + crlf +
                      QStringLiteral("答案不多于8个英文字符或4个中文字符") + crlf;
    gProtectOK[2] = QStringLiteral("确定(&O)");
    gProtectCancel[2] = QStringLiteral("取消(&C)");
}

} // namespace Halbrek
