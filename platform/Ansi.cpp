/*
 * Converts between text and the bytes of the system's ANSI code page and finds which characters
 * survive the trip. AnsiCodePage picks the page from the system language, CodecName maps it to the
 * codec built on each call, and a Latin-1 fallback applies when Qt lacks that codec. Holds, used
 * by AnsiCannotHold and AnsiToShown, accepts a character only when it is no control code or lone
 * surrogate and its bytes decode back to it.
 */
#include "platform/Ansi.h"

#include "platform/SysLocale.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Platform {

namespace {
const char* CodecName() {
    return AnsiCodePage() == 936 ? "GBK" : "windows-1252";
}

// One character (a surrogate pair counts as one) that the code page holds.
bool Holds(const QString& c) {
    // A valid surrogate pair is combined into one code point; any other length is refused.
    char32_t u = 0;
    if (c.size() == 1)
        u = c[0].unicode();
    else if (c.size() == 2 && c[0].isHighSurrogate() && c[1].isLowSurrogate())
        u = QChar::surrogateToUcs4(c[0], c[1]);
    else
        return false;
    const QChar::Category category = QChar::category(u);
    if (category == QChar::Other_Control || category == QChar::Other_Surrogate) return false;
    const QByteArray bytes = StringToAnsi(c);
    // An empty result or a changed round trip both mean the code page has no such character.
    return !bytes.isEmpty() && AnsiToString(bytes) == c;
}
} // namespace

int AnsiCodePage() {
    return SystemDefaultLcid() == kLcidChineseSimplified ? 936 : 1252;
}

QString AnsiToString(const QByteArray& bytes) {
    QStringDecoder decoder(CodecName());
    if (!decoder.isValid()) return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QByteArray StringToAnsi(const QString& text) {
    QStringEncoder encoder(CodecName());
    if (!encoder.isValid()) return text.toLatin1();
    return encoder.encode(text);
}

QStringList AnsiCannotHold(const QString& text) {
    QStringList refused;
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate not followed by a low one is taken alone, and Holds then refuses it.
        const qsizetype n =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QString c = text.mid(i, n);
        if (!Holds(c) && !refused.contains(c)) refused << c;
        i += n;
    }
    return refused;
}

QString AnsiToShown(const QByteArray& bytes) {
    QString shown;
    for (qsizetype i = 0; i < bytes.size();) {
        // A character takes one byte, or two on a double-byte code page.
        qsizetype taken = 0;
        // One byte is tried first, then two; on Windows-1252 every character is found at one byte.
        for (qsizetype n = 1; n <= 2 && taken == 0 && i + n <= bytes.size(); ++n) {
            const QByteArray unit = bytes.mid(i, n);
            const QString c = AnsiToString(unit);
            if (Holds(c) && StringToAnsi(c) == unit) {
                shown += c;
                taken = n;
            }
        }
        // When neither length holds, one byte becomes U+FFFD, and the next byte is read afresh as
        // the possible start of a character.
        if (taken == 0) {
            shown += QChar(QChar::ReplacementCharacter);
            taken = 1;
        }
        i += taken;
    }
    return shown;
}

} // namespace Platform
