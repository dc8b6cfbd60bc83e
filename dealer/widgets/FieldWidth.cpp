#include "dealer/widgets/FieldWidth.h"

#include "dealer/DealerTexts.h"
#include "platform/Ansi.h"
#include "platform/MsgBox.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace Halbrek {

namespace {

// The characters refused since the last message, named by one message once
// the event of the entry has returned (never inside the box's own handling).
QStringList gRefused;

void TellRefused(const QStringList& characters) {
    const bool first = gRefused.isEmpty();
    for (const QString& c : characters)
        if (!gRefused.contains(c)) gRefused << c;
    if (!first) return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        const QStringList refused = std::exchange(gRefused, {});
        Platform::MsgBox(NotInCodePageText(refused), Platform::Mb::Exclamation);
    });
}

class FieldValidator final : public QRegularExpressionValidator {
public:
    FieldValidator(int width, const QString& allowed, QObject* parent)
        : QRegularExpressionValidator(QRegularExpression(allowed), parent), width_(width) {}

    State validate(QString& input, int& pos) const override {
        if (input == shown_) return Acceptable; // the field's value as it was shown
        const QStringList refused = Platform::AnsiCannotHold(input);
        if (!refused.isEmpty()) {
            TellRefused(refused);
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
