/*
 * Edits a list of e-mail addresses as one text: a change of the text is cut into words and those
 * of the e-mail kind are reported, while paint() joins the stored list back into text.
 */
#include "vd_form_email_list_editor.h"

#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/multi_emails_text_field_controller.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QPlainTextEdit>

VDFormEmailListEditor::VDFormEmailListEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormTextFieldEditor(field, set, parent, std::nullopt)
{
    new MultiEmailsTextFieldController(textField()->textEdit()->document());
    connect(textField()->controller(), &VDTextController::textChanged, this, [this](const QString &text) {
        QStringList addresses;
        // A word of another kind stays in the field but does not reach the value.
        for (const MultiEmailsTextFieldController::Word &word : MultiEmailsTextFieldController::words(text))
            if (word.kind == MultiEmailsTextFieldController::WordKind::email)
                addresses.append(text.mid(word.start, word.length));
        edited(addresses);
    });
    repaint();
}

void VDFormEmailListEditor::paint()
{
    textfields::VDTextField *field = textField();
    field->setReadOnly(!mayEdit());
    const QStringList addresses = value().toStringList();
    const QString text = addresses.isEmpty() ? QString() : addresses.join(QLatin1Char(' ')) + QLatin1Char(' ');
    // Only an empty read-only list goes through shown(); otherwise the text keeps its closing
    // space, which parts the last address from the next one typed.
    if (mayEdit() || !addresses.isEmpty())
        field->setText(text);
    else
        field->setText(shown(text));
}
