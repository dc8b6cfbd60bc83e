#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Platform {

// The "ANSI" code page follows the system language: GBK (936) on a Simplified
// Chinese system, Windows-1252 everywhere else.
int AnsiCodePage();

QString AnsiToString(const QByteArray& bytes);
QByteArray StringToAnsi(const QString& text);

// The characters of the text that the code page cannot hold, each once and in
// the order they come; empty when it holds them all. A character is held when
// it is no control code and its bytes give it back unchanged, so text without
// any of them converts to bytes without a substitute byte.
QStringList AnsiCannotHold(const QString& text);

// The text of bytes as far as the code page holds them: a byte or byte pair
// that is no character of it (an undefined byte, a broken double-byte pair, a
// control code) shows as U+FFFD. Every other character converts back to
// exactly its own bytes.
QString AnsiToShown(const QByteArray& bytes);

} // namespace Platform
