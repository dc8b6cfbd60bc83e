#pragma once

#include <QString>

class QLineEdit;

namespace Halbrek {

// Holds a text box to the bytes of its field in the ANSI code page (a Chinese
// character takes two of them on a Chinese system), to the characters that
// `allowed` matches and to the characters the code page holds. Typing,
// pasting, dropping and an input method all end here: an entry that would
// bring in a character the code page cannot hold is not taken, and a note
// under the box names the characters (it takes neither the focus nor the keys
// typed on). So the box never shows more, or other, than the radio will be
// sent.
void LimitToField(QLineEdit* box, int width, const QString& allowed = QStringLiteral(".*"));

// Shows a field's value (FixedValue) in its box. The box keeps it as it is,
// bytes that the code page cannot show included, until an edit that leaves no
// such character.
void ShowField(QLineEdit* box, const QString& value);

} // namespace Halbrek
