/*
 * Creates the text field before the derived constructor's body runs, so that body can set it up
 * through textField(), and offers the field's inner input as the focus stop.
 */
#include "vd_form_text_field_editor.h"

#include "widgets/base/textfields/vd_textfield.h"

VDFormTextFieldEditor::VDFormTextFieldEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent,
                                             std::optional<int> lines)
    : VDFormEditor(field, set, parent), m_field(new textfields::VDTextField(lines, parent))
{
    m_field->setObjectName(field.key);
    m_field->setHintText(hintOf(field));
}

QWidget *VDFormTextFieldEditor::widget() const
{
    return m_field;
}

QList<QWidget *> VDFormTextFieldEditor::focusWidgets() const
{
    return {m_field->input()};
}
