/*
 * Edits a boolean through the kit's switch, either bare or in a row with its label. A flip goes to
 * edited(), and paint() sets the switch from the editor's value, so the value decides what is
 * shown.
 */
#include "vd_form_switch_editor.h"

#include "widgets/base/custom_switch_widget.h"
#include "widgets/base/form/vd_form_style.h"
#include "widgets/base/plain_label.h"

#include <QHBoxLayout>

VDFormSwitchEditor::VDFormSwitchEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent,
                                       const VDFormStyle &style)
    : VDFormEditor(field, set, parent)
{
    const bool beside = field.style.labelInside && field.label;
    // The holder comes first because the switch is created as its child; with no label beside it,
    // the switch itself becomes the widget further down.
    m_widget = beside ? new QWidget(parent) : nullptr;
    m_switch = new CustomSwitchWidget(
        false, style.switchWidth,
        [this](bool on) {
            edited(on);
            repaint();
        },
        beside ? m_widget : parent);
    m_switch->setObjectName(field.key);
    if (beside) {
        auto *row = new QHBoxLayout(m_widget);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(style.rowGap.value_or(style.fieldGap));
        row->addWidget(m_switch);
        row->addWidget(PlainLabel::make(field.label(), m_widget), 1);
    } else {
        m_widget = m_switch;
    }
    repaint();
}

QWidget *VDFormSwitchEditor::widget() const
{
    return m_widget;
}

QList<QWidget *> VDFormSwitchEditor::focusWidgets() const
{
    // The switch itself, not the row that may hold it.
    return {m_switch};
}

void VDFormSwitchEditor::paint()
{
    m_switch->setValue(value().toBool());
    m_switch->setEnabled(mayEdit());
}
