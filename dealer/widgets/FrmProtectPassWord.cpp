#include "dealer/widgets/FrmProtectPassWord.h"

#include "dealer/DealerTexts.h"
#include "dealer/ModComm.h"
#include "dealer/ModData.h"
#include "dealer/widgets/FieldWidth.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace Halbrek {

FrmProtectPassWord::FrmProtectPassWord(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmProtectPassWord"));
    setModal(true);
    setFixedSize(420, 296);
    // The question drops "?", the answer blanks and "?" as well, whether
    // typed or pasted, and the note names them; each takes no more bytes than
    // its field.
    const FieldRule rules[] = {{16, QStringLiteral("?"), &kQuestionDropped},
                               {8, QStringLiteral(" ?"), &kAnswerDropped}};
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setGeometry(15, 17 + 34 * i, 80, 22);
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setGeometry(100, 15 + 34 * i, 305, 26);
        LimitToField(Text1[i], rules[i]);
    }
    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(15, 85, 390, 115);
    Text2->setEnabled(false);
    // What a box did not take is said on a line of its own above the buttons.
    AddRefusedNote(this)->setGeometry(15, 206, 390, 46);
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setGeometry(190 + 110 * i, 258, 100, 28);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Command1[0]->setDefault(true);
    Form_Load();
}

void FrmProtectPassWord::Form_Load() {
    ModProtect::gProtectOK = false;
    const bool newPair = ModProtect::gProtectMode == -1;
    ShowField(Text1[0], FixedValue(newPair ? gProtectInfo.NewQuestion : gProtectInfo.Question));
    ShowField(Text1[1], FixedValue(gProtectInfo.NewAnswer));
    setWindowTitle(Text(gProtectCaption));
    Label1[0]->setText(Text(gProtectQuestionLabel));
    Label1[1]->setText(Text(gProtectAnswerLabel));
    Text2->setPlainText(Text(gProtectNote).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    Command1[0]->setText(Text(gProtectOK));
    Command1[1]->setText(Text(gProtectCancel));
}

void FrmProtectPassWord::Command1_Click(int index) {
    if (index == 0) {
        ModProtect::gProtectOK = true;
        // A box left as it was shown gives its field's bytes unchanged.
        TProtectInfo& p = gProtectInfo;
        const bool newPair = ModProtect::gProtectMode == -1;
        TakeText(p.NewQuestion, Text1[0]->text(), newPair ? p.NewQuestion : p.Question);
        TakeText(p.NewAnswer, Text1[1]->text(), p.NewAnswer);
        accept();
    } else {
        reject();
    }
}

} // namespace Halbrek
