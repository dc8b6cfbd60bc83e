#include "dealer/widgets/FieldWidth.h"

#include "dealer/DealerTexts.h"
#include "platform/Ansi.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <optional>

namespace Halbrek {

namespace {

const QString kNoteName = QStringLiteral("refusedNote");

// The note line of a window. A message box would take the keys the user goes
// on typing (Space would close it unread), and a note over the next row
// would take the click meant for it; so the note is a line of the window
// that covers no control and takes no focus. It names every character refused
// in the box while it is shown, and goes after a while, or when the box loses
// the focus.
class RefusedNote final : public QLabel {
public:
    enum Kind { Characters, HoldsUnshown, TooLong };

    explicit RefusedNote(QWidget* window) : QLabel(window) {
        setObjectName(kNoteName);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box);
        setMargin(2);
        hide();
        hideTimer_.setSingleShot(true);
        hideTimer_.setInterval(kShownMs);
        QObject::connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
    }

    void Tell(QLineEdit* box, Kind kind, const QStringList& characters, int width) {
        if (box != box_ || kind != kind_ || !isVisible()) refused_.clear();
        if (box != box_) {
            if (box_) box_->removeEventFilter(this);
            box_ = box;
            box->installEventFilter(this);
        }
        kind_ = kind;
        for (const QString& c : characters)
            if (!refused_.contains(c)) refused_ << c;
        setText(kind == Characters     ? NotInCodePageText(refused_)
                : kind == HoldsUnshown ? Text(kHoldsUnshown)
                                       : TooLongText(width));
        show();
        hideTimer_.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::FocusOut) hide();
        return QLabel::eventFilter(watched, event);
    }

private:
    static constexpr int kShownMs = 8000;
    // (held as an object: a box being destroyed still sends its focus out)
    QPointer<QObject> box_;
    Kind kind_ = Characters;
    QStringList refused_;
    QTimer hideTimer_;
};

// The part of `after` that an edit of `before` brought in: what lies between
// the parts the two texts share at their start and at their end (a surrogate
// pair is never split).
QString Inserted(const QString& before, const QString& after) {
    const qsizetype most = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < most && before[head] == after[head])
        ++head;
    if (head > 0 && head < after.size() && after[head].isLowSurrogate()) --head;
    qsizetype tail = 0;
    while (tail < most - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    if (tail > 0 && after[after.size() - tail].isLowSurrogate()) --tail;
    return after.mid(head, after.size() - head - tail);
}

class FieldValidator final : public QRegularExpressionValidator {
public:
    FieldValidator(int width, const QString& allowed, QLineEdit* box)
        : QRegularExpressionValidator(QRegularExpression(allowed), box), width_(width) {
        // The text before an edit: the box's text has already changed when
        // the edit is validated.
        QObject::connect(box, &QLineEdit::textChanged, this,
                         [this](const QString& text) { before_ = text; });
        // The box's length in characters stops an entry before it gets here;
        // that is a field too long for the entry as well.
        QObject::connect(box, &QLineEdit::inputRejected, this, [this] {
            if (!refused_) Tell(RefusedNote::TooLong);
        });
    }

    State validate(QString& input, int& pos) const override {
        if (input == shown_) return Acceptable; // the field's value as it was shown
        // Only what the user brought in is named; the rest the box held.
        const QStringList refused = Platform::AnsiCannotHold(Inserted(before_, input));
        if (!refused.isEmpty()) return Refuse(RefusedNote::Characters, refused);
        const State state = QRegularExpressionValidator::validate(input, pos);
        if (state == Invalid) return Refuse(std::nullopt);
        // What is written is what the box shows: a box that holds a character
        // from the radio the code page cannot show takes no edit that keeps it.
        if (!Platform::AnsiCannotHold(input).isEmpty()) return Refuse(RefusedNote::HoldsUnshown);
        if (Platform::StringToAnsi(input).size() > width_) return Refuse(RefusedNote::TooLong);
        return state;
    }

    QString shown_;

private:
    State Refuse(std::optional<RefusedNote::Kind> kind, const QStringList& characters = {}) const {
        // only for the rejection of this very entry, which follows at once
        refused_ = true;
        QTimer::singleShot(0, this, [this] { refused_ = false; });
        if (kind) Tell(*kind, characters);
        return Invalid;
    }

    void Tell(RefusedNote::Kind kind, const QStringList& characters = {}) const {
        auto* box = qobject_cast<QLineEdit*>(parent());
        if (!box) return;
        if (auto* note = dynamic_cast<RefusedNote*>(box->window()->findChild<QLabel*>(kNoteName)))
            note->Tell(box, kind, characters, width_);
    }

    int width_;
    QString before_;
    // The entry just refused was told already; the box's rejection of it
    // follows at once.
    mutable bool refused_ = false;
};

} // namespace

void LimitToField(QLineEdit* box, int width, const QString& allowed) {
    box->setMaxLength(width);
    box->setValidator(new FieldValidator(width, allowed, box));
}

QLabel* AddRefusedNote(QWidget* window) {
    return new RefusedNote(window);
}

void ShowField(QLineEdit* box, const QString& value) {
    if (auto* v =
            const_cast<FieldValidator*>(dynamic_cast<const FieldValidator*>(box->validator())))
        v->shown_ = value;
    box->setText(value);
}

} // namespace Halbrek
