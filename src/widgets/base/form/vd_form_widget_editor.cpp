/*
 * Takes the widget from the field's `make`, or a plain QWidget when there is none, and names it
 * after the field's key unless it already has a name.
 */
#include "vd_form_widget_editor.h"

#include <QWidget>

VDFormWidgetEditor::VDFormWidgetEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormEditor(field, set, parent)
{
    m_widget = field.make ? field.make(*this, parent) : new QWidget(parent);
    if (m_widget->objectName().isEmpty())
        m_widget->setObjectName(field.key);
}

QWidget *VDFormWidgetEditor::widget() const
{
    return m_widget;
}

QList<QWidget *> VDFormWidgetEditor::focusWidgets() const
{
    return {m_widget};
}
