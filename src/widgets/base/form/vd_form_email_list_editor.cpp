#include "vd_form_email_list_editor.h"

#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/multi_emails_text_field_controller.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QPlainTextEdit>

VDFormEmailListEditor::VDFormEmailListEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormEditor(field, set, parent)
{
    m_field = new textfields::VDTextField(std::nullopt, parent);
    m_field->setObjectName(field.key);
    m_field->setHintText(hintOf(field));
    new MultiEmailsTextFieldController(m_field->textEdit()->document());
    connect(m_field->controller(), &VDTextController::textChanged, this, [this](const QString &text) {
        QStringList addresses;
        for (const MultiEmailsTextFieldController::Word &word : MultiEmailsTextFieldController::words(text))
            if (word.kind == MultiEmailsTextFieldController::WordKind::email)
                addresses.append(text.mid(word.start, word.length));
        edited(addresses);
    });
    repaint();
}

QWidget *VDFormEmailListEditor::widget() const
{
    return m_field;
}

QList<QWidget *> VDFormEmailListEditor::focusWidgets() const
{
    return {m_field->input()};
}

void VDFormEmailListEditor::paint()
{
    m_field->setReadOnly(!mayEdit());
    const QStringList addresses = value().toStringList();
    const QString text = addresses.isEmpty() ? QString() : addresses.join(QLatin1Char(' ')) + QLatin1Char(' ');
    if (mayEdit() || !addresses.isEmpty())
        m_field->setText(text);
    else
        m_field->setText(shown(text));
}
