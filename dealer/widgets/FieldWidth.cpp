#include "dealer/widgets/FieldWidth.h"

#include "dealer/DealerTexts.h"
#include "platform/Ansi.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>
#include <functional>

namespace Halbrek {

namespace {

const QString kNoteName = QStringLiteral("refusedNote");

// The note line of a window. A message box would take the keys the user goes
// on typing (Space would close it unread), and a note over the next row
// would take the click meant for it; so the note is a line of the window
// that covers no control and takes no focus. It names every character refused
// in the box while it is shown, and goes after a while, when the box loses
// the focus or when it takes an edit.
class RefusedNote final : public QLabel {
public:
    enum Kind { Characters, Dropped, HoldsUnshown, TooLong };
    // The note's text for the characters named so far.
    using Wording = std::function<QString(const QStringList& characters)>;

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

    void Tell(QLineEdit* box, Kind kind, const QStringList& characters, const Wording& say) {
        if (box != box_ || kind != kind_ || !isVisible()) refused_.clear();
        if (box != box_) {
            if (box_) box_->removeEventFilter(this);
            box_ = box;
            box->installEventFilter(this);
        }
        kind_ = kind;
        for (const QString& c : characters)
            if (!refused_.contains(c)) refused_ << c;
        setText(say(refused_));
        show();
        hideTimer_.start();
    }

    // The box took an edit: what the note said of it is past.
    void Taken(QLineEdit* box) {
        if (box != box_) return;
        hideTimer_.stop();
        hide();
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

// What an edit of `before` into `after` changed: the edit brought in what
// `after` holds between its first `head` and its last `tail` characters; the
// rest the box held. An entry goes in where the cursor, or the selection's
// start, was (`at`) and ends where the cursor is after it (`end`). Where that
// does not fit the two texts (a deletion, a text set anew) the edit lies
// between the parts they share at their start and at their end, which a
// surrogate pair never straddles.
struct Edit {
    qsizetype head = 0;
    qsizetype tail = 0;
};
Edit EditOf(const QString& before, const QString& after, qsizetype at, qsizetype end) {
    const QStringView b(before), a(after);
    if (0 <= at && at <= end && end <= a.size() && at <= b.size() &&
        a.size() - end <= b.size() - at && a.left(at) == b.left(at) &&
        a.mid(end) == b.right(a.size() - end))
        return {at, a.size() - end};
    const qsizetype most = std::min(b.size(), a.size());
    Edit e;
    while (e.head < most && b[e.head] == a[e.head])
        ++e.head;
    if (e.head > 0 && e.head < a.size() && a[e.head].isLowSurrogate()) --e.head;
    while (e.tail < most - e.head && b[b.size() - 1 - e.tail] == a[a.size() - 1 - e.tail])
        ++e.tail;
    if (e.tail > 0 && a[a.size() - e.tail].isLowSurrogate()) --e.tail;
    return e;
}

class FieldValidator final : public QValidator {
public:
    FieldValidator(const FieldRule& rule, QLineEdit* box) : QValidator(box), rule_(rule) {
        // The text before an edit: the box's text has already changed when
        // the edit is validated.
        QObject::connect(box, &QLineEdit::textChanged, this,
                         [this](const QString& text) { before_ = text; });
        // Where an entry goes in: the box tells of its cursor and selection
        // only after an edit was validated.
        const auto place = [this, box] {
            at_ = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        };
        QObject::connect(box, &QLineEdit::cursorPositionChanged, this, place);
        QObject::connect(box, &QLineEdit::selectionChanged, this, place);
        // The box's own length limit, the largest there is, cut an entry
        // before it came here: it is refused whole.
        QObject::connect(box, &QLineEdit::inputRejected, this, [this] {
            if (refused_) return;
            cut_ = true;
            QTimer::singleShot(0, this, [this] { cut_ = false; });
            Tell(RefusedNote::TooLong);
        });
    }

    State validate(QString& input, int& pos) const override {
        if (input == before_) return Acceptable; // what the box holds
        // the entry as left below, whose note stays
        if (!left_.isEmpty() && input == left_) {
            left_.clear();
            return Acceptable;
        }
        if (input == shown_) return Taken(input); // the field's value as it was shown
        if (cut_) return Refuse(RefusedNote::TooLong);
        // Only what the user brought in is named or left out; the rest the
        // box held.
        const Edit edit = EditOf(before_, input, at_, pos);
        const QString inserted = input.mid(edit.head, input.size() - edit.head - edit.tail);
        const QStringList refused = Platform::AnsiCannotHold(inserted);
        if (!refused.isEmpty()) return Refuse(RefusedNote::Characters, refused);
        QString kept;
        QStringList dropped;
        for (QChar c : inserted) {
            if (!rule_.dropped.contains(c))
                kept += c;
            else if (!dropped.contains(c))
                dropped << QString(c);
        }
        // As when the characters are typed one by one: nothing left, nothing
        // changed.
        if (kept.isEmpty() && !dropped.isEmpty()) return Refuse(RefusedNote::Dropped, dropped);
        const QString text = input.left(edit.head) + kept + input.right(edit.tail);
        // What is written is what the box shows: a box that holds a character
        // from the radio the code page cannot show takes no edit that keeps it.
        if (!Platform::AnsiCannotHold(text).isEmpty()) return Refuse(RefusedNote::HoldsUnshown);
        if (Platform::StringToAnsi(text).size() > rule_.width) return Refuse(RefusedNote::TooLong);
        if (dropped.isEmpty()) return Taken(input);
        // The rest is entered, the cursor after it; the box validates it once
        // more.
        Tell(RefusedNote::Dropped, dropped);
        input = left_ = text;
        pos = static_cast<int>(edit.head + kept.size());
        return Acceptable;
    }

    QString shown_;

private:
    State Taken(const QString& input) const {
        left_.clear();
        auto* box = qobject_cast<QLineEdit*>(parent());
        if (auto* note = box && input != before_ ? Note(box) : nullptr) note->Taken(box);
        return Acceptable;
    }

    State Refuse(RefusedNote::Kind kind, const QStringList& characters = {}) const {
        // only for the rejection of this very entry, which follows at once
        refused_ = true;
        cut_ = false;
        left_.clear();
        QTimer::singleShot(0, this, [this] { refused_ = false; });
        Tell(kind, characters);
        return Invalid;
    }

    void Tell(RefusedNote::Kind kind, const QStringList& characters = {}) const {
        auto* box = qobject_cast<QLineEdit*>(parent());
        RefusedNote* note = box ? Note(box) : nullptr;
        if (!note) return;
        const FieldRule& r = rule_;
        note->Tell(box, kind, characters, [kind, &r](const QStringList& named) {
            switch (kind) {
            case RefusedNote::Characters:
                return NotInCodePageText(named);
            case RefusedNote::Dropped:
                return r.droppedText ? DroppedText(*r.droppedText, named) : QString();
            case RefusedNote::HoldsUnshown:
                return Text(kHoldsUnshown);
            case RefusedNote::TooLong:
                break;
            }
            return r.tooLongText ? Text(*r.tooLongText).arg(r.width) : TooLongText(r.width);
        });
    }

    static RefusedNote* Note(QLineEdit* box) {
        return dynamic_cast<RefusedNote*>(box->window()->findChild<QLabel*>(kNoteName));
    }

    FieldRule rule_;
    QString before_;
    qsizetype at_ = 0;
    // The entry as this validator left it, which the box validates once more.
    mutable QString left_;
    // The entry just refused was told already; the box's rejection of it
    // follows at once.
    mutable bool refused_ = false;
    // The box's length limit cut the entry that is validated next.
    mutable bool cut_ = false;
};

} // namespace

void LimitToField(QLineEdit* box, const FieldRule& rule) {
    box->setValidator(new FieldValidator(rule, box));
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
