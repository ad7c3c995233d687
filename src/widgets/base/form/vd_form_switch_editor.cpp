#include "vd_form_switch_editor.h"

#include "widgets/base/custom_switch_widget.h"

VDFormSwitchEditor::VDFormSwitchEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormEditor(field, set, parent)
{
    m_switch = new CustomSwitchWidget(
        false, std::nullopt,
        [this](bool on) {
            edited(on);
            repaint();
        },
        parent);
    m_switch->setObjectName(field.key);
    repaint();
}

QWidget *VDFormSwitchEditor::widget() const
{
    return m_switch;
}

QList<QWidget *> VDFormSwitchEditor::focusWidgets() const
{
    return {m_switch};
}

void VDFormSwitchEditor::paint()
{
    m_switch->setValue(value().toBool());
    m_switch->setEnabled(mayEdit());
}
