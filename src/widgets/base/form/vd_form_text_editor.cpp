#include "vd_form_text_editor.h"

#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"

VDFormTextEditor::VDFormTextEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormEditor(field, set, parent)
{
    const std::optional<int> lines = field.kind == VDFormFieldKind::multiLine ? field.style.lines : 1;
    m_field = new textfields::VDTextField(lines, parent);
    m_field->setObjectName(field.key);
    m_field->setHintText(hintOf(field));
    m_field->setValidator(textValidator(field.rule));
    connect(m_field->controller(), &VDTextController::textChanged, this,
            [this](const QString &text) { edited(taken(text)); });
    repaint();
}

QWidget *VDFormTextEditor::widget() const
{
    return m_field;
}

QList<QWidget *> VDFormTextEditor::focusWidgets() const
{
    return {m_field->input()};
}

void VDFormTextEditor::paint()
{
    m_field->setReadOnly(!mayEdit());
    const QString text = value().toString();
    m_field->setText(mayEdit() ? text : shown(text));
}
