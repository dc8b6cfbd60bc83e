#pragma once

#include "data/FixedText.h"
#include "platform/Ansi.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <vector>

// The dealer-information area of the radio (addresses 0xB00 to 0xCFF), the
// record the window shows and the map between the two.
namespace Halbrek {

inline constexpr int kAreaStart = 0xB00;
inline constexpr int kAreaEnd = 0xCFF;
inline constexpr int kAreaSize = kAreaEnd - kAreaStart + 1;

struct TRadioInfo {
    qint16 DTMF = 0;
    qint16 Scramble = 0;
    qint16 Stun = 0;
    qint16 Kill = 0;
    qint16 Factory = 0;
    qint16 BandCode = 0;
    FixedText<16> Password;
    FixedText<16> SerialNumber;
    FixedText<16> ProductedDate;
    FixedText<8> BatchNumber;
    FixedText<4> UserCode;
    FixedText<16> MaintainedDate;
    FixedText<16> DealerCode;
    FixedText<16> StockDate;
    FixedText<16> SellDate;
    FixedText<16> Seller;
    FixedText<96> Description;
    QString Version;
    QString RadioType;
    QString AreaCode;
};

struct TProtectInfo {
    FixedText<16> Question;
    FixedText<16> NewQuestion;
    FixedText<8> Answer;
    FixedText<8> NewAnswer;
};

extern TRadioInfo gDealerInfo;
extern TProtectInfo gProtectInfo;
// The byte of radio address A is at index A - 0xB00.
extern std::array<quint8, kAreaSize> gRadioImage;

// Who writes a field back into the area.
enum class Writer {
    None,
    Dealer,  // EncodeDealerInfo
    Protect, // EncodeProtect
};

// One text field of the area, as the area's map lists it. A field keeps the
// radio's bytes; the radio type and the area code are read one character per
// byte into texts of their own.
struct AreaText {
    int address;
    int width;
    const char* name;
    Writer writer;
    std::function<void(const QByteArray&)> store; // takes the bytes before the stop byte
    std::function<QByteArray()> value;            // the bytes to encode
};
// The text fields in address order.
const std::vector<AreaText>& AreaTexts();

// The byte of band code and the flag byte with its bits.
inline constexpr int kBandAddress = 0xB07;
inline constexpr int kFlagsAddress = 0xB0C;
struct AreaFlag {
    int bit;
    qint16 TRadioInfo::*field;
    bool written;
};
const std::vector<AreaFlag>& AreaFlags();

// A text field holds one value, its bytes: those a radio sent, or the
// code-page bytes of a text. A value is stored followed by one NUL, padded
// with blanks or cut at the width.
template <std::size_t N> void StoreBytes(FixedText<N>& field, const QByteArray& bytes) {
    field.AssignBytes(static_cast<std::size_t>(bytes.size()) < N ? bytes + '\0' : bytes);
}
// Stores a text in the system's code page. A text that the code page cannot
// hold is refused (false) and the field keeps its value, so no field ever
// holds a substitute byte.
template <std::size_t N> bool StoreFixed(FixedText<N>& field, const QString& value) {
    if (!Platform::AnsiCannotHold(value).isEmpty()) return false;
    field.AssignWithNul(value);
    return true;
}
// The bytes of a field's value: up to its first NUL.
template <std::size_t N> QByteArray FixedBytes(const FixedText<N>& field) {
    const QByteArray all = field.Bytes();
    const qsizetype nul = all.indexOf('\0');
    return nul < 0 ? all : all.left(nul);
}
// The value as it is shown: its bytes through the code page (bytes that are
// no character of it as U+FFFD), trailing blanks removed.
template <std::size_t N> QString FixedValue(const FixedText<N>& field);
// Takes the text of a box that was shown the value of `shown` into a field.
// While the box still shows that value, the field takes its bytes as they are
// (those of a radio included, which the code page may not show); an edited
// text is stored as StoreFixed does, and refused the same way.
template <std::size_t N>
bool TakeText(FixedText<N>& field, const QString& text, const FixedText<N>& shown) {
    if (text == FixedValue(shown)) {
        field = shown;
        return true;
    }
    return StoreFixed(field, text);
}

namespace ModData {

void InitDefaults();
void InitMessages();
void DecodeRadioInfo();
void EncodeDealerInfo();
// Writes exactly length bytes from the address on: a field's bytes, cut at
// length or filled up with zero bytes. Taking bytes, it never converts a text
// and so never writes a substitute for a character.
void PutString(qint32 address, const QByteArray& bytes, qint32 length);

// The byte at a radio address of the area (0 outside).
quint8 ImageByte(int address);
void SetImageByte(int address, quint8 value);
// The bytes of the area from the address on (cut at the area's end).
QByteArray ImageBytes(int address, int length);
void SetImageBytes(int address, const QByteArray& bytes);

// The bytes from the address on, at most width, up to the first 0x00 or 0xFF.
QByteArray FieldBytes(int address, int width);
// Their text at one character per byte.
QString ByteText(const QByteArray& bytes);

} // namespace ModData

} // namespace Halbrek
