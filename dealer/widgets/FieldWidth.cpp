#include "dealer/widgets/FieldWidth.h"

#include "dealer/DealerTexts.h"
#include "platform/Ansi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace Halbrek {

namespace {

// A note under the box that names the characters refused. A message box
// would take the keys the user goes on typing (Space would close it unread),
// so the note takes no focus and no key hides it: it names every character
// refused in the box while it is shown, and goes after a while, or when the
// box loses the focus or another box refuses one.
class RefusedNote final : public QLabel {
public:
    explicit RefusedNote(QWidget* window)
        : QLabel(window, Qt::ToolTip | Qt::WindowDoesNotAcceptFocus) {
        setObjectName(QStringLiteral("refusedNote"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box);
        setMargin(4);
        hideTimer_.setSingleShot(true);
        hideTimer_.setInterval(kShownMs);
        QObject::connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
    }

    void Tell(QLineEdit* box, const QStringList& characters) {
        if (box != box_ || !isVisible()) refused_.clear();
        if (box != box_) {
            if (box_) QObject::disconnect(box_, nullptr, this, nullptr);
            box_ = box;
            QObject::connect(box, &QLineEdit::editingFinished, this, &QWidget::hide);
        }
        for (const QString& c : characters)
            if (!refused_.contains(c)) refused_ << c;
        setText(NotInCodePageText(refused_));
        adjustSize();
        move(box->mapToGlobal(QPoint(0, box->height())));
        show();
        raise();
        hideTimer_.start();
    }

private:
    static constexpr int kShownMs = 8000;
    QPointer<QLineEdit> box_;
    QStringList refused_;
    QTimer hideTimer_;
};

// The note of the window that holds the box (a dialog has its own).
void TellRefused(const QObject* validator, const QStringList& characters) {
    auto* box = qobject_cast<QLineEdit*>(validator->parent());
    if (!box) return;
    auto* note = dynamic_cast<RefusedNote*>(box->window()->findChild<QLabel*>(
        QStringLiteral("refusedNote"), Qt::FindDirectChildrenOnly));
    if (!note) note = new RefusedNote(box->window());
    note->Tell(box, characters);
}

class FieldValidator final : public QRegularExpressionValidator {
public:
    FieldValidator(int width, const QString& allowed, QObject* parent)
        : QRegularExpressionValidator(QRegularExpression(allowed), parent), width_(width) {}

    State validate(QString& input, int& pos) const override {
        if (input == shown_) return Acceptable; // the field's value as it was shown
        const QStringList refused = Platform::AnsiCannotHold(input);
        if (!refused.isEmpty()) {
            TellRefused(this, refused);
            return Invalid;
        }
        if (Platform::StringToAnsi(input).size() > width_) return Invalid;
        return QRegularExpressionValidator::validate(input, pos);
    }

    QString shown_;

private:
    int width_;
};

} // namespace

void LimitToField(QLineEdit* box, int width, const QString& allowed) {
    box->setMaxLength(width);
    box->setValidator(new FieldValidator(width, allowed, box));
}

void ShowField(QLineEdit* box, const QString& value) {
    if (auto* v =
            const_cast<FieldValidator*>(dynamic_cast<const FieldValidator*>(box->validator())))
        v->shown_ = value;
    box->setText(value);
}

} // namespace Halbrek
