#include "data/ModTestData.h"

#include "data/ConfigFiles.h"
#include "data/ModFun.h"
#include "data/ModFunLang.h"
#include "platform/App.h"
#include "platform/FileReplace.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ModTestData {

namespace {

QString TedOf(const QString& datPath) {
    return ModFreFile::SideFileName(datPath, QStringLiteral(".ted"));
}

bool SameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const QFileInfo x(a), y(b);
    const QString cx = x.canonicalFilePath(), cy = y.canonicalFilePath();
    if (!cx.isEmpty() && !cy.isEmpty()) return cx == cy;
    return x.absoluteFilePath() == y.absoluteFilePath();
}

// Whether anything lies at the path, a dangling link too.
bool Taken(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// What lies at a path: nothing, a readable file (through its links) with its
// bytes, or anything else (a folder, a dangling link, a file that cannot be
// read or is far larger than any file of this program).
enum class Lying { Nothing, File, Other };
constexpr qint64 kMaxNoted = 64 * 1024;
Lying Look(const QString& path, QByteArray& bytes) {
    const QFileInfo info(path);
    if (!Taken(path)) return Lying::Nothing;
    QFile file(path);
    if (!info.isFile() || info.size() > kMaxNoted || !file.open(QIODevice::ReadOnly))
        return Lying::Other;
    bytes = file.read(kMaxNoted + 1);
    return file.error() == QFileDevice::NoError && bytes.size() <= kMaxNoted ? Lying::File
                                                                             : Lying::Other;
}

// The block a configuration's ".ted" held when it was noted: 0 when it was one
// (or there was none), else why it is not.
qint32 TakeNoted(TTestData& saved) {
    saved.from = TTestData::From::Nothing;
    saved.bytes = {};
    if (std::holds_alternative<TTestData::Unreadable>(saved.ted)) return kUnreadable;
    const QByteArray* noted = std::get_if<QByteArray>(&saved.ted);
    if (!noted) return 0;
    if (noted->size() != kTestBlockSize) return kNoTestBlock;
    std::copy(noted->begin(), noted->end(), saved.bytes.begin());
    saved.from = TTestData::From::File;
    return 0;
}

// The working block from what the configuration file's ".ted" held when it
// was noted, a file found but not taken reported.
void TakeNotedBlock(qint32 refused) {
    gEditTestBlock = {};
    if (gFileTestBlock.Known())
        gEditTestBlock = {gFileTestBlock.from, gFileTestBlock.file, gFileTestBlock.bytes, {}};
    if (refused != 0) Platform::MsgBox(RefusalText(refused, TedOf(gFileTestBlock.file)));
}

} // namespace

void LoadTestMode() {
    ForgetTestBlock();
    QFile file(Platform::JoinPath(Platform::AppPath(), QStringLiteral("TestData.ini")));
    if (!file.exists()) {
        gTestDataOn = false;
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) return;
    QByteArray text = file.read(128);
    text.append(QByteArray(128 - text.size(), '\0')); // a short file reads as NULs after its end
    gTestDataOn = ModFun::TrimNull(QString::fromLatin1(text)) == QLatin1String(kMarker);
}

qint32 ReadTestFile(const QString& path, TTestBlock& destination) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return kUnreadable;
    // A file of another size is no test block (a configuration chosen by
    // mistake, a damaged file): its bytes would go to the radio as calibration.
    if (file.size() != kTestBlockSize) return kNoTestBlock;
    const QByteArray bytes = file.read(kTestBlockSize);
    if (bytes.size() != kTestBlockSize) return kUnreadable;
    std::copy(bytes.begin(), bytes.end(), destination.begin());
    return 0;
}

QByteArray TestFileBytes(const TTestBlock& block) {
    return QByteArray(reinterpret_cast<const char*>(block.data()), kTestBlockSize);
}

bool WriteTestFile(const QString& path, const TTestBlock& source) {
    // The file is the block alone: whatever a longer file held after it goes.
    return ModFreFile::WriteFiles({{path, TestFileBytes(source)}});
}

qint32 LoadTedForDat(const QString& datPath) {
    if (datPath.size() <= 3) return 0;
    gFileTestBlock = {TTestData::From::Nothing, datPath, {}, {}};
    QByteArray bytes;
    switch (Look(TedOf(datPath), bytes)) {
    case Lying::Nothing:
        break;
    case Lying::Other:
        gFileTestBlock.ted.emplace<TTestData::Unreadable>();
        break;
    case Lying::File:
        gFileTestBlock.ted.emplace<QByteArray>(bytes);
        break;
    }
    return TakeNoted(gFileTestBlock);
}

QString RefusalText(qint32 reason, const QString& tedPath) {
    return ModFunLang::GetLangText(reason) + u'\n' + QDir::toNativeSeparators(tedPath);
}

void TakeTestBlockOf(const QString& datPath) {
    const qint32 refused = LoadTedForDat(datPath);
    if (gTestDataOn) return TakeNotedBlock(refused);
    gEditTestBlock = {};
    gFileTestBlock.from = TTestData::From::Nothing;
    gFileTestBlock.bytes = {};
}

void TakeDefaultBlock(const QString& initPath) {
    ForgetTestBlock();
    if (!gTestDataOn) return;
    TTestData block{TTestData::From::File, initPath, {}, {}};
    if (Taken(TedOf(initPath)) && ReadTestFile(TedOf(initPath), block.bytes) == 0)
        gEditTestBlock = block;
}

void ForgetTestBlock() {
    gEditTestBlock = {};
    gFileTestBlock = {};
}

void TakeRadioBlock(const TTestBlock& block) {
    ForgetTestBlock();
    gEditTestBlock = {TTestData::From::Radio, {}, block, {}};
}

void TakeDialogBlock(const TTestBlock& block) {
    if (gEditTestBlock.Known() && gEditTestBlock.bytes == block) return;
    gEditTestBlock = {TTestData::From::Dialog, {}, block, {}};
}

bool IsTestBlockKnown() {
    return gEditTestBlock.Known();
}

bool IsTestBlockChanged() {
    return gEditTestBlock.from == TTestData::From::Dialog &&
           !(gFileTestBlock.Known() && gFileTestBlock.bytes == gEditTestBlock.bytes);
}

Unsaved UnsavedTestBlock() {
    if (IsTestBlockChanged()) return Unsaved::Changed;
    if (gEditTestBlock.from == TTestData::From::Radio) return Unsaved::ReadFromRadio;
    return Unsaved::Nothing;
}

QByteArray BlockToSend() {
    TTestBlock sent = gEditTestBlock.bytes;
    sent[kTestBlockSize - 1] = 0xA5;
    return TestFileBytes(sent);
}

TedPlace TedPlaceFor(const QString& datPath, const std::optional<QByteArray>& writes) {
    const QString ted = TedOf(datPath);
    QByteArray there;
    switch (Look(ted, there)) {
    case Lying::Nothing:
        return TedPlace::Free;
    case Lying::Other: {
        const QFileInfo info(ted);
        return info.isDir() && !info.isSymLink() ? TedPlace::Folder : TedPlace::Other;
    }
    case Lying::File:
        break;
    }
    // one that holds the very bytes this save writes loses nothing
    if (writes && there == *writes) return TedPlace::Free;
    const QByteArray* noted = std::get_if<QByteArray>(&gFileTestBlock.ted);
    return SameFile(datPath, gFileTestBlock.file) && noted && *noted == there ? TedPlace::Own
                                                                              : TedPlace::Other;
}

QString SetAsideTed(const QString& datPath) {
    const QString ted = TedOf(datPath);
    QString word = ModFunLang::GetLangText(9089);
    if (word.isEmpty()) word = QStringLiteral("replaced");
    for (int n = 1; n < 1000; ++n) {
        const QString tail =
            QStringLiteral(" (") + word + (n == 1 ? QString() : u' ' + QString::number(n)) + u')';
        // a name too long for the folder is cut before the tail
        const QString name =
            Platform::FileReplace::NameWithin(ted.chopped(4), tail + QLatin1String(".ted"))
                .chopped(4);
        // a free name that no configuration beside it pairs with
        if (Taken(name + QLatin1String(".ted")) || Taken(name + QLatin1String(".dat"))) continue;
        if (Platform::FileReplace::MoveAside(ted, name + QLatin1String(".ted")))
            return name + QLatin1String(".ted");
        break;
    }
    // nothing was saved: the message names what the user saved
    Platform::MsgBox(ModFunLang::GetLangText(9002) + u'\n' + QDir::toNativeSeparators(datPath));
    return {};
}

QString SetAsideText(const QString& newPath, bool saved) {
    const QFileInfo aside(newPath);
    const qint32 text = !saved                                 ? 9101
                        : aside.isSymLink() && !aside.exists() ? 9103 // a link without its file
                                                               : 9086;
    return ModFunLang::GetLangText(text) + u'\n' + QDir::toNativeSeparators(newPath);
}

QString FolderText(const QString& datPath) {
    return ModFunLang::GetLangText(9100) + u'\n' + QDir::toNativeSeparators(TedOf(datPath));
}

void TestBlockSaved(const QString& datPath, TedPlace place) {
    if (gEditTestBlock.Known()) {
        gEditTestBlock = {TTestData::From::File, datPath, gEditTestBlock.bytes, {}};
        gFileTestBlock = gEditTestBlock;
        gFileTestBlock.ted.emplace<QByteArray>(TestFileBytes(gEditTestBlock.bytes));
    } else {
        // its own ".ted" is as it was, not read; anything else there was set
        // aside, but a folder, which stays and cannot be taken
        if (place == TedPlace::Folder)
            gFileTestBlock.ted.emplace<TTestData::Unreadable>();
        else if (place != TedPlace::Own)
            gFileTestBlock.ted.emplace<std::monostate>();
        gFileTestBlock.from = TTestData::From::Nothing;
        gFileTestBlock.file = datPath;
        gFileTestBlock.bytes = {};
    }
}

void SetTestDataMode(bool on) {
    gTestDataOn = on;
    if (!on) {
        gEditTestBlock = {};
        gFileTestBlock.from = TTestData::From::Nothing;
        gFileTestBlock.bytes = {};
    } else if (!gEditTestBlock.Known() && !gFileTestBlock.file.isEmpty()) {
        TakeNotedBlock(TakeNoted(gFileTestBlock));
    }
}

} // namespace ModTestData
