#pragma once

#include "dealer/DealerTexts.h"

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace Halbrek {

// What a text box takes: the bytes of its field and the characters it drops.
struct FieldRule {
    // The bytes of the field in the ANSI code page.
    int width;
    // Characters the box leaves out of what the user brings in, typed or
    // pasted; those it was shown stay.
    QString dropped = {};
    // The note that names the characters left out (%1).
    const TextTable* droppedText = nullptr;
    // The note for an entry too long for the field (%1: the width), in place
    // of the one that counts bytes and characters.
    const TextTable* tooLongText = nullptr;
};

// Holds a text box to the bytes of its field in the ANSI code page (a Chinese
// character takes two of them on a Chinese system), to the characters the code
// page holds, and leaves out the characters the rule drops. Typing, pasting,
// dropping and an input method all end here and follow one rule: an entry that
// would bring in a character the code page cannot hold, or more bytes than the
// field has, is not taken at all (the box's own length limit, left at the
// largest there is, never cuts an entry: one it cuts is refused whole); the
// characters the rule drops are left out and the rest is taken. The window's
// note line says what was not taken and why (it takes neither the focus nor
// the keys typed on), and goes when the box takes an edit. So the box never
// shows more, or other, than the radio will be sent.
void LimitToField(QLineEdit* box, const FieldRule& rule);

// The line of a window where its boxes say what they did not take: a label of
// the window's own, which the window places where it covers no control. It is
// empty and hidden until a box refuses an entry.
QLabel* AddRefusedNote(QWidget* window);

// Shows a field's value (FixedValue) in its box. The box keeps it as it is,
// bytes that the code page cannot show included, until an edit that leaves no
// such character.
void ShowField(QLineEdit* box, const QString& value);

} // namespace Halbrek
