/*
 * Wraps a control made by a caller's function as a form editor, and declares fields whose editors
 * are made that way.
 */
#include "partner_form_field_editor.h"

#include <QWidget>

PartnerFormFieldEditor::PartnerFormFieldEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent,
                                               const Build &build)
    : VDFormEditor(field, set, parent)
{
    // Until build returns, widget() is still null for the code running inside it.
    m_widget = build(*this, parent);
}

VDFormField PartnerFormFieldEditor::declare(const QString &key, VDFormFieldKind kind, const Build &build)
{
    VDFormField field;
    field.key = key;
    field.kind = kind;
    field.makeEditor = [build](const VDFormField &declared, const VDFormFieldSet &set, QWidget *parent) {
        return new PartnerFormFieldEditor(declared, set, parent, build);
    };
    return field;
}
