/*
 * Runs serial sessions with a radio: reading its memory (gCommType 1), writing it (2), reading its
 * information area (3), or passing handshake and identification replies to the port search (9). A
 * session is a chain of steps kept in gReadStep or gWriteStep: handshake, identification, the
 * settings block with its password check, an optional factory test block, then 16-byte blocks from
 * gCurAddr up to gEndAddr, and finally "END". Each sender arms the single-shot reply timer. A
 * reply raises MSComm1_OnComm, which classifies it and queues Act, and that usually leads to
 * NextStep; a silence instead reaches WaitTimer_Timer, which spends the retry budget of the
 * current step. Questions opened through InQuestion pause both paths, and EndComm tears the
 * session down and then runs the steps held back by AfterEndMessage.
 */
#include "link/ModComm.h"

#include "data/ModCommFun.h"
#include "data/ModCommImage.h"
#include "data/ModFreFile.h"
#include "data/ModFun.h"
#include "data/ModFunLang.h"
#include "data/ModTestData.h"
#include "data/ModVerionMana.h"
#include "data/ProgramSettings.h"
#include "data/RadioImage.h"
#include "data/SharedState.h"
#include "data/Views.h"
#include "link/ModTestComm.h"
#include "link/ModTestDataFrames.h"
#include "link/ModVersion.h"
#include "platform/Ansi.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/serial/SerialControl.h"

#include <QCoreApplication>
#include <QTimer>
#include <cmath>
#include <utility>

using ModFunLang::GetLangText;
namespace Mb = Platform::Mb;

namespace ModComm {

// Counts time-outs at step 1 and is not reset by RetryHandshake, so one handshake plus three
// resends are tried before the search or a retry question takes over.
int gHandshakeCount = 0;
// Budgets read with a post-decrement: a value of 3 allows two more attempts, and the attempt that
// finds 1 gives up; RenewRetries puts each back to 3.
int gIdentRetries = 3;
int gSettingsRetries = 3;
int gTestRetries = 3;
int gEndRetries = 3;
// Set only by SendHandshake and cleared whenever a session stops or asks to retry; while it is
// false, received bytes are ignored.
bool gReplyExpected = false;
// One resend budget for each 16-byte block, indexed by gCurAddr / 16 and sized in
// OpenCommForSession.
std::vector<int> gBlockRetries;
// Starts one block before 0 because every block sender adds 16 before sending, so the first data
// request goes to address 0.
qint32 gCurAddr = -16;
qint32 gBlockLen = 16;
qint32 gEndAddr = 2831;
// The last percentage passed to the host; UpdateProgress pushes a value only once it has risen by
// at least one.
int gLastPercent = 0;
QString gRadioModel;
int gRadioBand = 0;
QString gRadioVersion;
QString gAccessCodeBuf;

namespace {

// A host that shows nothing: sessions started without windows.
class NoHost final : public SessionHost {
public:
    // With no window, the session starts at once instead of being run behind a progress dialog.
    void RunProgress() override { StartSession(); }
    bool ProgressVisible() const override { return false; }
    void SetProgress(int) override {}
    void CloseProgress() override {}
    QString ProgressCaption() const override { return {}; }
    void SetProgressCaption(const QString&) override {}
    // No dialog can be answered, so PasswordStep always ends the session as failed.
    void ShowPasswordDialog() override { gPasswordGiven = false; }
};

NoHost gNoHost;
// Null until SetSessionHost is called; Host() then falls back to gNoHost.
SessionHost* gHost = nullptr;
// Called only after a successful memory read (type 1), once the open windows have been closed.
std::function<void()> gReadDoneHook;
// The message that ends a session is open; what is to follow it waits.
bool gEndMessageOpen = false;
// Filled by AfterEndMessage while the end message is open, and emptied and run at the very end of
// EndComm.
std::vector<std::function<void()>> gAfterEndMessage;

// Questions and dialogs open: replies and time-outs wait for them.
int gDialogDepth = 0;
// A reply was accepted and its action is queued.
bool gActionPending = false;

// Holds the serial port and the reply timer. A time-out goes to WaitTimer_Timer and port events go
// to MSComm1_OnComm, so these two functions drive every session.
struct Engine {
    Platform::SerialControl port;
    QTimer waitTimer;
    Engine() {
        waitTimer.setObjectName(QStringLiteral("WaitTimer"));
        waitTimer.setSingleShot(true);
        waitTimer.setInterval(kReplyTimeoutMs);
        waitTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&waitTimer, &QTimer::timeout, [] { WaitTimer_Timer(); });
        QObject::connect(&port, &Platform::SerialControl::OnComm, [] { MSComm1_OnComm(); });
    }
};

// Built on the first call to MSComm1 or WaitTimer, so the connections exist before any frame is
// sent.
Engine& TheEngine() {
    static Engine* engine = new Engine;
    return *engine;
}

// Runs a question or dialog with the reply timer stopped; replies that
// arrive meanwhile are dropped.
template <typename F> auto InQuestion(F&& f) {
    // Stopping the timer keeps the time a user spends on a question from counting as a missing
    // reply. The timer is not restarted afterwards: the caller's next send or finish does that.
    WaitTimer().stop();
    ++gDialogDepth;
    struct Leave {
        // The decrement runs in the destructor, so the depth drops even if f leaves by an
        // exception, and it drops only after f's result has been produced.
        ~Leave() { --gDialogDepth; }
    } leave;
    return f();
}

int Ask(const QString& text, int style) {
    return InQuestion([&] { return Platform::MsgBox(text, style); });
}

quint8 Byte(const QByteArray& bytes, int i) {
    return static_cast<quint8>(bytes[i]);
}

int ReplyAddress(const QByteArray& reply) {
    // Big-endian address from bytes 1 and 2: bytes 0x0B 0x00 give 2816.
    return Byte(reply, 1) * 256 + Byte(reply, 2);
}

// A 'W' frame of LEN data bytes, whole and with a right checksum.
bool IsWholeDataFrame(const QByteArray& reply) {
    // The frame is 'W', two address bytes, LEN, LEN data bytes, a checksum byte and a closing
    // 0x06, so its size is LEN + 6; a 16-byte block makes 22 bytes, the minimum accepted.
    if (reply.size() < 22 || Byte(reply, 0) != 'W') return false;
    const int len = Byte(reply, 3);
    return reply.size() == len + 6 && Byte(reply, reply.size() - 1) == 0x06 &&
           IsChecksumOK(reply, 1);
}

// The step of the session type in hand.
int& CurrentStep() {
    // Returned by reference so NextStep and WaitTimer_Timer can move the step in place.
    return gCommType == 2 ? gWriteStep : gReadStep;
}

int BlockIndex() {
    // Integer division: the test-block address -16 gives -1, which has no entry and is returned as
    // -1.
    const qint32 i = gCurAddr / 16;
    if (i < 0 || i >= static_cast<qint32>(gBlockRetries.size())) return -1;
    return static_cast<int>(i);
}

// Stops at the first NUL or after count bytes; the callers pass ranges that lie inside the 16-byte
// identification reply.
QString AsciiUntilNul(const QByteArray& bytes, int first, int count) {
    QByteArray text;
    for (int i = first; i < first + count && Byte(bytes, i) != 0; ++i)
        text.append(bytes[i]);
    return Platform::AnsiToString(text);
}

// Only trailing spaces are removed; tabs and NULs stay and take part in the comparison.
QString TrimRight(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QLatin1Char(' '))
        --n;
    return text.left(n);
}

// The handshake or identification of a read or write went unanswered: the
// search for a working port setting takes over, except in the test-data mode.
void HandshakeFailed() {
    if (gTestDataOn)
        AskRetry();
    else
        ModTestComm::StartSearch();
}

// Repeats the factory test block exchange, within its resends.
void RetryTestBlock() {
    // With the budget at 3, the test block is sent three more times before the retry question
    // appears.
    if (gTestRetries < 1) {
        AskRetry();
        return;
    }
    --gTestRetries;
    if (gCommType == 2)
        ModTestData::SendTestWrite();
    else
        ModTestData::SendTestRead();
}

// What an accepted reply leads to.
enum class Reply { None, Ack, Resend, Handshake, Ident, TestBlock, SettingsBlock, ReadBlock };

// Order matters. The single-byte ACK and resend codes are tested first, and the test block is
// tested before the settings block and the data block, because all three are whole 'W' frames that
// differ only in their address.
Reply Classify(const QByteArray& reply) {
    // The port search looks at handshake and identification replies only.
    if (gCommType == 9) {
        if (IsHandshakeAck(reply)) return Reply::Handshake;
        if (IsIdentReply(reply)) return Reply::Ident;
        return Reply::None;
    }
    if (IsAck(reply)) return Reply::Ack;
    if (IsResendRequest(reply)) return Reply::Resend;
    if (IsHandshakeAck(reply)) return Reply::Handshake;
    if (IsIdentReply(reply)) return Reply::Ident;
    if (ModTestData::CheckTestReply(reply)) return Reply::TestBlock;
    if (IsSettingsBlockReply(reply)) return Reply::SettingsBlock;
    if (IsReadReply(reply)) return Reply::ReadBlock;
    return Reply::None;
}

// The dialog comes first and IsPasswordOK is checked again afterwards, against whatever
// gProgPassword holds by then. A dialog that is not confirmed ends the session without that check.
void PasswordStep(const QByteArray& reply) {
    InQuestion([] { Host().ShowPasswordDialog(); });
    if (!gPasswordGiven) {
        FinishComm(false);
        return;
    }
    if (IsPasswordOK(reply)) {
        NextStep();
        return;
    }
    Ask(QStringLiteral("PassWord Failure!"), Mb::OKOnly);
    FinishComm(false);
}

// A "send again" reply counts against the frame's resends like a time-out.
void OnResendRequest() {
    // During a write's test block (step 4 before address 0), a resend request uses the test
    // block's budget instead of a block entry.
    if (gCommType == 2 && gWriteStep == 4 && gCurAddr < 0) {
        RetryTestBlock();
        return;
    }
    if (gCommType == 2 && gWriteStep == 4) {
        const int i = BlockIndex();
        if (i < 0 || gBlockRetries[i] < 1) {
            AskRetry();
            return;
        }
        --gBlockRetries[i];
        SendWriteCurrent();
        return;
    }
    // "END" refused: said again within its own resends; a radio that never
    // takes it is a failed exchange, not a success, since it may still be in
    // programming mode.
    const bool endRefused = (gCommType == 2 && gWriteStep == 69) ||
                            ((gCommType == 1 || gCommType == 3) && gReadStep == 69);
    // For the information read (type 3) the remedy is a new handshake, which keeps the block
    // position; memory reads and writes instead start over through AskRetry.
    if (endRefused) {
        if (gEndRetries >= 1) {
            --gEndRetries;
            SendEnd();
        } else if (gCommType == 3) {
            RetryHandshake();
        } else {
            AskRetry();
        }
        return;
    }
    // Outside a write's blocks there is nothing to send again: treated as
    // no reply.
    WaitTimer_Timer();
}

void Act(Reply kind, const QByteArray& reply) {
    // During the port search only identification replies are parsed, and every accepted reply is
    // reported to the search.
    if (gCommType == 9) {
        if (kind == Reply::Ident) ParseIdentReply(reply);
        ModTestComm::OnSearchReply();
        return;
    }
    switch (kind) {
    case Reply::Ack:
    case Reply::Handshake:
        NextStep();
        break;
    case Reply::Resend:
        OnResendRequest();
        break;
    case Reply::Ident:
        if (gCommType == 3) {
            // what the radio says of itself, shown with its information; the
            // image is left alone
            ParseIdentity(reply);
            NextStep();
            break;
        }
        ParseIdentReply(reply);
        // A refused write has already been ended, so the session must not advance.
        if (!RefuseProtectedWrite()) NextStep();
        break;
    case Reply::TestBlock:
        ModTestData::StoreTestReply(reply);
        NextStep();
        break;
    case Reply::SettingsBlock:
        // A settings block whose password matches, or that carries none, goes straight on;
        // otherwise the user is asked.
        if (IsPasswordOK(reply))
            NextStep();
        else
            PasswordStep(reply);
        break;
    case Reply::ReadBlock:
        StoreReadData(reply);
        NextStep();
        break;
    case Reply::None:
        break;
    }
}

} // namespace

// Applies to writes only, and flag 0 takes precedence over flag 1. A return of true means the
// session has already been ended with a failure.
bool RefuseProtectedWrite() {
    if (gCommType != 2) return false;
    int text = 0;
    if (gIdentFlags[0] != 0)
        text = 9031;
    else if (gIdentFlags[1] != 0)
        text = 9032;
    if (text == 0) return false;
    Ask(GetLangText(text), Mb::OKOnly);
    FinishComm(false);
    return true;
}

// Unlike IsReadReply, any LEN of at least 16 is accepted here, as long as the frame is whole and
// at the right address.
bool IsDataReplyAt(const QByteArray& reply, int address) {
    return IsWholeDataFrame(reply) && ReplyAddress(reply) == address;
}

void SetSessionHost(SessionHost* host) {
    gHost = host;
}

SessionHost* CurrentSessionHost() {
    return gHost;
}

SessionHost& Host() {
    return gHost ? *gHost : gNoHost;
}

void SetReadDoneHook(std::function<void()> hook) {
    gReadDoneHook = std::move(hook);
}

// A step outside the end message runs at once; one arriving while the message is open waits until
// EndComm has reset the session.
void AfterEndMessage(std::function<void()> step) {
    if (gEndMessageOpen)
        gAfterEndMessage.push_back(std::move(step));
    else
        step();
}

Platform::SerialControl& MSComm1() {
    return TheEngine().port;
}

QTimer& WaitTimer() {
    return TheEngine().waitTimer;
}

bool InDialog() {
    return gDialogDepth > 0;
}

// Clears the session silently: no "END" is sent and no message is shown, unlike FinishComm.
void ResetSession() {
    WaitTimer().stop();
    MSComm1().Close();
    gCommType = 0;
    gReadStep = 0;
    gWriteStep = 0;
    gReplyExpected = false;
    gActionPending = false;
    RenewRetries();
}

void EndForExit() {
    // During a port search the session type saved by the search is restored, so FinishComm ends
    // the real session and sends "END" if the port is open.
    if (gCommType == 9) gCommType = ModTestComm::gSearchSavedType;
    if (gCommType != 0)
        FinishComm(false);
    else
        MSComm1().Close();
}

// ---- frames

QByteArray HandshakeWord() {
    // Built letter by letter so the word is never a string in the program.
    QByteArray word;
    for (char c : {'P', 'R', 'O', 'G', 'R', 'A', 'M'})
        word.append(c);
    return word;
}

QByteArray ReadFrame(qint32 address) {
    return ReadRequest(address, gBlockLen);
}

// Bytes whose address falls outside 0..kImageSize-1 go out as 0xFF.
QByteArray WriteFrame(qint32 address) {
    QByteArray data(16, '\0');
    for (int i = 0; i < 16; ++i) {
        const qint32 a = address + i;
        data[i] = static_cast<char>(a >= 0 && a < kImageSize ? gImage[a] : 0xFF);
    }
    return DataFrame(address, data);
}

QByteArray EndFrame() {
    return QByteArrayLiteral("END");
}

// ---- reply tests

bool IsAck(const QByteArray& reply) {
    // A lone 0x06 is the radio's ACK, the reply to a written block or to "END".
    return reply.size() == 1 && Byte(reply, 0) == 0x06;
}

bool IsResendRequest(const QByteArray& reply) {
    return reply.size() == 1 && Byte(reply, 0) == 0x0A;
}

// The handshake reply is "KL" followed by ACK, three bytes, which matches the threshold set in
// SendHandshake.
bool IsHandshakeAck(const QByteArray& reply) {
    return reply.size() == 3 && reply[0] == 'K' && reply[1] == 'L' && Byte(reply, 2) == 0x06;
}

// Layout used below: byte 0 is 'P', bytes 1 to 7 the model, byte 8 the band, bytes 9 to 12 the
// version, byte 13 a stored flag byte, and byte 15 ACK.
bool IsIdentReply(const QByteArray& reply) {
    return reply.size() == 16 && reply[0] == 'P' && Byte(reply, 15) == 0x06;
}

// Ties the reply to the block just requested: a late reply for an earlier address fails here and
// is left to the timer.
bool IsReadReply(const QByteArray& reply) {
    return IsWholeDataFrame(reply) && ReplyAddress(reply) == gCurAddr &&
           Byte(reply, 3) == gBlockLen;
}

// Accepted only while one of the sessions is at its settings step (3).
bool IsSettingsBlockReply(const QByteArray& reply) {
    return IsDataReplyAt(reply, kSettingsBlockAddr) && (gReadStep == 3 || gWriteStep == 3);
}

// ---- readers

void ParseIdentity(const QByteArray& reply) {
    gRadioModel = AsciiUntilNul(reply, 1, 7);
    gRadioBand = Byte(reply, 8);
    gRadioVersion = AsciiUntilNul(reply, 9, 4);
}

// The identification goes into the image at 0xB00: model bytes only when test-data mode is off,
// and byte 13 and the version bytes always.
void ParseIdentReply(const QByteArray& reply) {
    ParseIdentity(reply);
    gImage[0xB0C] = Byte(reply, 13);
    ModCommFun::SplitIdentFlags(gSavedIdentFlags);
    if (!gTestDataOn)
        for (int i = 0; i < 7; ++i)
            gImage[0xB00 + i] = Byte(reply, 1 + i);
    for (int i = 0; i < 4; ++i)
        gImage[0xB08 + i] = Byte(reply, 9 + i);
}

// Bytes 16 to 19 of the settings block, cut at the first 0x00 or 0xFF and bounded by the reply
// size.
QString PasswordField(const QByteArray& reply) {
    QByteArray text;
    for (int i = 16; i < 20 && i < reply.size(); ++i) {
        const quint8 b = Byte(reply, i);
        if (b == 0x00 || b == 0xFF) break;
        text.append(static_cast<char>(b));
    }
    return Platform::AnsiToString(text);
}

// A radio with no password, or one made only of spaces, is always accepted. Otherwise both sides
// are compared without trailing spaces: radio "12  " matches a stored "12 ".
bool IsPasswordOK(const QByteArray& reply) {
    const QString radio = TrimRight(PasswordField(reply));
    if (radio.isEmpty()) return true;
    return TrimRight(gProgPassword) == radio;
}

// Data bytes 4 to 19 land at gCurAddr onward. Addresses past the image continue into the radio
// information image, and anything past both is dropped.
void StoreReadData(const QByteArray& reply) {
    for (int i = 0; i < 16 && 4 + i < reply.size(); ++i) {
        const qint32 a = gCurAddr + i;
        if (a >= 0 && a < kImageSize)
            gImage[a] = Byte(reply, 4 + i);
        else if (a >= kImageSize && a < kImageSize + kRadioInfoSize)
            gRadioInfoImage[a - kImageSize] = Byte(reply, 4 + i);
    }
    if (gCommType == 1 || gCommType == 2) UpdateProgress();
}

// ---- senders

void SendFrame(const QByteArray& frame, int replyLength) {
    Platform::SerialControl& port = MSComm1();
    port.SetRThreshold(replyLength);
    WaitTimer().start();
    port.ClearOutBuffer();
    port.ClearInBuffer();
    port.Output(frame);
}

// Puts the session type's step at 1 and zeroes the other step; this is the only sender that sets
// gReplyExpected.
void SendHandshake() {
    if (gCommType == 2) {
        gWriteStep = 1;
        gReadStep = 0;
    } else {
        gReadStep = 1;
        gWriteStep = 0;
    }
    Platform::SerialControl& port = MSComm1();
    port.SetRThreshold(3);
    WaitTimer().start();
    port.ClearOutBuffer();
    port.ClearInBuffer();
    gReplyExpected = true;
    port.Output(HandshakeWord());
}

void SendIdentify() {
    // A single 0x02 byte, answered by the 16-byte identification reply.
    SendFrame(QByteArray(1, char(0x02)), 16);
}

void SendReadSettingsBlock() {
    SendFrame(ReadRequest(kSettingsBlockAddr, gBlockLen), gBlockLen + 6);
}

// Used to advance to the next block; SendReadCurrent alone resends the same block.
void SendReadNext() {
    gCurAddr += 16;
    SendReadCurrent();
}

void SendReadCurrent() {
    // Reaching gEndAddr finishes the transfer. With gEndAddr 2831, the last block requested starts
    // at 2816, because 2832 is not below 2831.
    if (gCurAddr >= gEndAddr) {
        FinishTransfer();
        return;
    }
    SendFrame(ReadFrame(gCurAddr), gBlockLen + 6);
}

void SendWriteNext() {
    gCurAddr += 16;
    SendWriteCurrent();
}

// The radio answers a written block with one byte, ACK or a resend request, so the threshold is 1.
void SendWriteCurrent() {
    if (gCurAddr >= gEndAddr) {
        FinishTransfer();
        return;
    }
    const QByteArray frame = WriteFrame(gCurAddr);
    Platform::SerialControl& port = MSComm1();
    port.SetRThreshold(1);
    WaitTimer().start();
    port.ClearOutBuffer();
    port.ClearInBuffer();
    UpdateProgress();
    port.Output(frame);
}

void SendEnd() {
    SendFrame(EndFrame(), 1);
}

// ---- the engine

void RenewRetries() {
    // Block budgets are not touched here; they are refilled only by OpenCommForSession.
    gHandshakeCount = 0;
    gIdentRetries = 3;
    gSettingsRetries = 3;
    gTestRetries = 3;
    gEndRetries = 3;
}

bool OpenCommForSession() {
    gBlockLen = 16;
    if (gCommType == 1 || gCommType == 2) {
        // Memory sessions cover blocks 0 to 2816, and the information read starts at 2816, so its
        // first request goes to 2832 and its last to 3312. Other types keep the range set earlier.
        gCurAddr = -16;
        gEndAddr = 2831;
    } else if (gCommType == 3) {
        gCurAddr = 2816;
        gEndAddr = 3327;
    }
    gLastPercent = 0;
    WaitTimer().stop();
    // One entry per block plus one: 2831 / 16 = 176.94 rounds to 177, giving 178 entries, each
    // starting at 3.
    gBlockRetries.assign(static_cast<size_t>(std::lround(double(gEndAddr) / gBlockLen)) + 1, 3);
    RenewRetries();
    gActionPending = false;

    Platform::SerialControl& port = MSComm1();
    port.Close();
    port.SetCommPort(gComPort);
    port.SetHandshaking(gHandshaking);
    // The line runs at 9600 baud, no parity, 8 data bits and the configured stop bits; a refused
    // setting fails the open as well.
    const bool settingsOk = port.SetSettings(QStringLiteral("9600,n,8,%1").arg(gStopBit));
    port.SetInputLen(0);
    port.SetRThreshold(1);
    if (settingsOk && port.Open()) return true;
    Ask(GetLangText(9003), Mb::OKOnly | Mb::Critical);
    return false;
}

// If the port cannot be opened, EndComm is called directly, since no "END" can be sent.
void StartSession() {
    if (!MSComm1().PortOpen() && !MSComm1().Open()) {
        Ask(GetLangText(9003), Mb::OKOnly | Mb::Critical);
        EndComm(false);
        return;
    }
    RenewRetries();
    SendHandshake();
}

// The input is read before the checks, so bytes that arrive while replies are ignored are drained
// and not left for the next reply.
void MSComm1_OnComm() {
    Platform::SerialControl& port = MSComm1();
    if (port.CommEvent() != Platform::SerialControl::EvReceive) return;
    const QByteArray input = port.Input();
    // Replies are looked at only while the session waits for one, never
    // while a question is open or the previous reply is still being acted on.
    if (!gReplyExpected || gDialogDepth > 0 || gActionPending) return;
    // Only as many bytes as the threshold asked for are classified; anything extra is cut off.
    const QByteArray reply = input.left(port.RThreshold());
    const Reply kind = Classify(reply);
    // An unrecognised reply leaves the timer running, so it turns into a time-out and the retry
    // path.
    if (kind == Reply::None) return; // the reply timer decides
    WaitTimer().stop();
    gActionPending = true;
    // The action runs after the receive event, so that a question it opens
    // is never nested inside it.
    QMetaObject::invokeMethod(
        &port,
        [kind, reply] {
            gActionPending = false;
            // The session may have ended or started a retry between queuing and running, in which
            // case the reply is stale and is dropped.
            if (gCommType == 0 || !gReplyExpected) return;
            Act(kind, reply);
        },
        Qt::QueuedConnection);
}

// For reads and writes the steps go 1 handshake, 2 identify, 3 settings block, then the data step,
// and 69 waits for the reply to "END". The information read goes 1, then 3 for identification,
// then 5 for blocks. Any step not handled ends the session as failed.
void NextStep() {
    WaitTimer().stop();
    if (gCommType == 1 || gCommType == 2) {
        // Reads and writes share their steps up to the data blocks: step 5
        // reads blocks, step 4 writes them.
        const bool write = gCommType == 2;
        const int dataStep = write ? 4 : 5;
        int& step = CurrentStep();
        auto sendNextBlock = [write] { write ? SendWriteNext() : SendReadNext(); };
        switch (step) {
        case 1:
            step = 2;
            SendIdentify();
            return;
        case 2:
            step = 3;
            SendReadSettingsBlock();
            return;
        case 3:
            if (!CheckRadioModel()) {
                FinishComm(false);
                return;
            }
            step = dataStep;
            // A write leaves the radio's calibration alone while the
            // configuration holds none of its own.
            if (!gTestDataOn || (write && !ModTestData::IsTestBlockKnown()))
                sendNextBlock();
            else if (write)
                ModTestData::SendTestWrite();
            else
                ModTestData::SendTestRead();
            return;
        case 69:
            FinishComm(true);
            return;
        default:
            if (step == dataStep) {
                sendNextBlock();
                return;
            }
        }
    } else if (gCommType == 3) {
        switch (gReadStep) {
        case 1:
            gReadStep = 3;
            SendIdentify();
            return;
        case 3:
        case 5:
            gReadStep = 5;
            SendReadNext();
            return;
        case 69:
            FinishComm(true);
            return;
        }
    }
    FinishComm(false);
}

// A time-out is ignored while a question is open or a reply is being acted on. At step 69, silence
// after "END" counts as success.
void WaitTimer_Timer() {
    WaitTimer().stop();
    if (gDialogDepth > 0 || gActionPending) return;
    if (gCommType == 1 || gCommType == 2) {
        int& step = CurrentStep();
        switch (step) {
        case 1:
            ++gHandshakeCount;
            if (gHandshakeCount <= 3)
                SendHandshake();
            else
                HandshakeFailed();
            return;
        case 2: {
            // Post-decrement: the values 3 and 2 lead back to a handshake at step 1, and the value
            // 1 gives up.
            const int n = gIdentRetries--;
            if (n >= 2) {
                step = 1;
                SendHandshake();
            } else {
                HandshakeFailed();
            }
            return;
        }
        case 3: {
            const int n = gSettingsRetries--;
            if (n >= 2)
                SendReadSettingsBlock();
            else
                AskRetry();
            return;
        }
        case 4:
        case 5: {
            if (gCurAddr < 0) { // the factory test block
                RetryTestBlock();
                return;
            }
            const int i = BlockIndex();
            if (i < 0 || gBlockRetries[i] < 1) {
                AskRetry();
                return;
            }
            --gBlockRetries[i];
            if (gCommType == 1)
                SendReadCurrent();
            else
                SendWriteCurrent();
            return;
        }
        case 69:
            FinishComm(true);
            return;
        }
        return;
    }
    if (gCommType == 9) {
        ModTestComm::OnSearchTimeout();
        return;
    }
    if (gCommType == 3) {
        // After the handshake, every silence in an information read leads to the retry question in
        // RetryHandshake, without a budget.
        switch (gReadStep) {
        case 1:
            ++gHandshakeCount;
            if (gHandshakeCount <= 3)
                SendHandshake();
            else
                RetryHandshake();
            return;
        case 2:
        case 3:
        case 4:
        case 5:
            RetryHandshake();
            return;
        case 69:
            FinishComm(true);
            return;
        }
    }
}

// Runs for memory reads and writes. Confirming starts again from the handshake at block 0, keeps
// the block budgets already spent, and resets the progress shown to 0.
void AskRetry(bool reopenUserPort) {
    RenewRetries(); // the session starts over: "END" may be refused again
    gReplyExpected = false;
    if (Ask(GetLangText(9008), Mb::OKCancel | Mb::Question) == Mb::IdOK) {
        if (reopenUserPort && !ModTestComm::OpenCommWith(gComPort, gHandshaking, gStopBit)) {
            Ask(GetLangText(9003), Mb::OKOnly | Mb::Critical);
            FinishComm(false);
            return;
        }
        SendHandshake();
        gCurAddr = -16;
        Host().SetProgress(0);
        gLastPercent = 0;
    } else {
        FinishComm(false);
    }
}

// Used by the information read; the handshake count is kept, so a later time-out at step 1 goes
// straight back to this question.
void RetryHandshake() {
    gReplyExpected = false;
    // The block whose reply was missing is asked for again.
    const bool missedBlock = gReadStep == 5 && gCurAddr > 2816;
    if (Ask(GetLangText(9008), Mb::RetryCancel) == Mb::IdRetry) {
        if (missedBlock) gCurAddr -= 16;
        gEndRetries = 3; // "END" may be refused again; the handshake count goes on
        SendHandshake();
    } else {
        FinishComm(false);
    }
}

// Moves the session to step 69 and sends "END"; either its ACK or its time-out then ends the
// session as a success.
void FinishTransfer() {
    if (gCommType == 1 || gCommType == 3) {
        gReadStep = 69;
    } else if (gCommType == 2) {
        gWriteStep = 69;
    } else {
        FinishComm(false);
        return;
    }
    SendEnd();
}

void FinishComm(bool success) {
    // On failure "END" is sent once more, but no reply is awaited, because EndComm clears
    // gReplyExpected and closes the port right after.
    if (!success && MSComm1().PortOpen()) SendEnd();
    EndComm(success);
}

// Progress is closed for types below 3. A failure drops any test block read during the session. On
// success, a memory read closes the windows and calls the hook, an information read shows the
// decoded information, and reads and writes show text 9008 + type, so a write shows 9010.
void EndComm(bool success) {
    gReplyExpected = false;
    MSComm1().Close();
    const int type = gCommType;
    if (type < 3) Host().CloseProgress();
    if (!success) ModTestData::DropReadTestBlock();
    if (success) {
        if (type == 1) {
            if (auto* main = Views::Open<Views::MainWindow>()) main->CloseCurAllWindows();
            if (gReadDoneHook) gReadDoneHook();
        } else if (type == 3) {
            TLocalInfo info = gLocalInfo;
            if (ModCommFun::RunCodec([&] { ModCommFun::DecodeRadioInfo(info); }, 9111)) {
                // the model and band shown are the radio's own, not the
                // configuration's
                info.RadioType = gRadioModel;
                info.BandCode = static_cast<qint16>(gRadioBand);
                gLocalInfo = info;
                Platform::Forms::ShowChild(QStringLiteral("FrmRadioInfo"));
            }
        }
        if (type == 1 || type == 2) {
            QString text = GetLangText(9008 + type);
            // (with Lock on, Test Data only loads)
            if (type == 2 && gTestDataOn && !ModTestData::IsTestBlockKnown())
                text += QStringLiteral("\n\n") + GetLangText(gLock != 0 ? 9102 : 9083);
            // the end-of-read step may run while the message is open
            gEndMessageOpen = true;
            Ask(text, Mb::OKOnly);
            gEndMessageOpen = false;
        }
    }
    // State is reset before the queued steps run, so a step that calls AfterEndMessage, or starts
    // a new session, sees no open session.
    WaitTimer().stop();
    gCommType = 0;
    gReadStep = 0;
    gWriteStep = 0;
    gMulWriteOn = false; // a multi-radio write never outlives a session
    // what waited for the end message opens now, one after the other
    for (const std::function<void()>& step : std::exchange(gAfterEndMessage, {}))
        step();
}

// Example: block 16 of 2831 gives 1600 / 2831 = 0.57, shown as 1. The start address -16 gives -1,
// which is never shown because the value has not risen.
void UpdateProgress() {
    // Rounded half to even, as the percentage always was.
    const int percent = static_cast<int>(std::nearbyint(double(gCurAddr) * 100.0 / gEndAddr));
    if (percent - gLastPercent >= 1) {
        gLastPercent = percent;
        if (Host().ProgressVisible()) Host().SetProgress(percent);
    }
}

// Returns true at once when model, band and version all match under the session's own rules. If
// the model only matches under write rules, an unknown version offers a version switch and still
// returns false, a band in the same group needs the user's OK, and any other band is refused.
bool CheckRadioModel() {
    WaitTimer().stop();
    const QString pcModel = ModFun::TrimNull(gModelName);
    const int pcBand = ModFreFile::BandTextToCode(gBandText);
    const QString own = QString::fromLatin1(ModVersion::kDataVersion);
    const bool versionKnown = ModVerionMana::IsPairKnown(own, gRadioVersion);
    if (ModVersion::IsModelCompatible(pcModel, gRadioModel, gCommType) &&
        ModVersion::IsBandCompatible(pcBand, gRadioBand, gCommType) && versionKnown)
        return true;
    if (ModVersion::IsModelCompatible(pcModel, gRadioModel, 2)) {
        if (!versionKnown) {
            const QString text = ModVerionMana::VersionMismatchText(own, gRadioVersion, 0);
            if (Ask(text, Mb::YesNo) == Mb::IdYes) {
                const QString version = gRadioVersion;
                const auto result =
                    InQuestion([&] { return ModVerionMana::StartMatchingVersion(version); });
                if (result == ModVerionMana::SwitchResult::Failed)
                    Ask(GetLangText(9063), Mb::OKOnly);
            }
            return false;
        }
        if (ModVersion::IsSameBandGroup(pcBand, gRadioBand))
            return Ask(GetLangText(9014), Mb::OKCancel | Mb::Exclamation) == Mb::IdOK;
        Ask(GetLangText(9030), Mb::OKOnly | Mb::Exclamation);
        return false;
    }
    Ask(GetLangText(9012) + QStringLiteral("\r\nPC is ") + pcModel +
            QStringLiteral("\r\nRadio is ") + ModFun::TrimNull(gRadioModel),
        Mb::OKOnly);
    return false;
}

} // namespace ModComm

// ---- the factory test block

namespace ModTestData {

namespace {
// The test block from the current read, with its flag showing whether one was stored since the
// last SendTestRead.
TTestBlock gReadTestBlock{};
bool gReadTestBlockHeld = false;
} // namespace

void SendTestRead() {
    // Cleared before asking, so a read whose reply never comes holds no block.
    gReadTestBlockHeld = false;
    ModComm::SendFrame(ModComm::ReadRequest(ModComm::kTestBlockAddr, ModComm::gBlockLen),
                       ModComm::gBlockLen + 6);
}

void SendTestWrite() {
    ModComm::SendFrame(ModComm::DataFrame(ModComm::kTestBlockAddr, BlockToSend()), 1);
}

bool CheckTestReply(const QByteArray& reply) {
    return ModComm::IsDataReplyAt(reply, ModComm::kTestBlockAddr);
}

// Reads bytes 4 to 19 without a bounds check; this is reached only after CheckTestReply has
// accepted a whole frame of at least 22 bytes.
void StoreTestReply(const QByteArray& reply) {
    for (int i = 0; i < 16; ++i)
        gReadTestBlock[i] = static_cast<quint8>(reply[4 + i]);
    gReadTestBlockHeld = true;
}

// Consumes the held block: the flag is cleared whether it was taken or forgotten.
void TakeReadTestBlock() {
    // A read with test-data mode off brings no block: the radio's own is
    // unknown, and never the block of the configuration before.
    if (gReadTestBlockHeld)
        TakeRadioBlock(gReadTestBlock);
    else
        ForgetTestBlock();
    gReadTestBlockHeld = false;
}

// Called by EndComm on every failed session, so a half-finished read never hands over its test
// block.
void DropReadTestBlock() {
    gReadTestBlockHeld = false;
}

} // namespace ModTestData
