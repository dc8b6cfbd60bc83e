#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace Halbrek {

// Holds a text box to the bytes of its field in the ANSI code page (a Chinese
// character takes two of them on a Chinese system), to the characters that
// `allowed` matches and to the characters the code page holds. Typing,
// pasting, dropping and an input method all end here: an entry that would
// bring in a character the code page cannot hold, or more bytes than the
// field has, is not taken, and the window's note line says why (it takes
// neither the focus nor the keys typed on). So the box never shows more, or
// other, than the radio will be sent.
void LimitToField(QLineEdit* box, int width, const QString& allowed = QStringLiteral(".*"));

// The line of a window where its boxes say what they did not take: a label of
// the window's own, which the window places where it covers no control. It is
// empty and hidden until a box refuses an entry.
QLabel* AddRefusedNote(QWidget* window);

// Shows a field's value (FixedValue) in its box. The box keeps it as it is,
// bytes that the code page cannot show included, until an edit that leaves no
// such character.
void ShowField(QLineEdit* box, const QString& value);

} // namespace Halbrek
