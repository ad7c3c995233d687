/*
 * Holds the value and edit state that the form's editors share, and creates the editor for a
 * field's kind. Values set by the form are stored and painted through the subclass's paint; values
 * from the user come in through edited, which stores them and calls onEdited. A painting flag
 * separates the two directions, so that widget signals raised by painting are not taken for user
 * input.
 */
#include "vd_form_editor.h"

#include "widgets/base/form/vd_form_address_editor.h"
#include "widgets/base/form/vd_form_choice_editor.h"
#include "widgets/base/form/vd_form_date_editor.h"
#include "widgets/base/form/vd_form_email_list_editor.h"
#include "widgets/base/form/vd_form_multi_choice_editor.h"
#include "widgets/base/form/vd_form_phone_editor.h"
#include "widgets/base/form/vd_form_switch_editor.h"
#include "widgets/base/form/vd_form_tabs_editor.h"
#include "widgets/base/form/vd_form_text_editor.h"
#include "widgets/base/form/vd_form_widget_editor.h"

#include <QScopedValueRollback>

// Nothing is painted here, as paint is pure virtual until the subclass is constructed; a subclass
// calls repaint once its widgets exist. The mark and the trim setting are copied, so the field set
// need not outlive the editor.
VDFormEditor::VDFormEditor(VDFormField field, const VDFormFieldSet &set, QObject *parent)
    : QObject(parent), m_field(std::move(field)), m_emptyMark(set.emptyMark), m_trimShown(set.trimShown)
{
}

VDFormEditor::~VDFormEditor() = default;

void VDFormEditor::show(const QVariant &value)
{
    m_value = value;
    repaint();
}

void VDFormEditor::setEditing(bool editing)
{
    m_editing = editing;
    repaint();
}

void VDFormEditor::setLocked(bool locked)
{
    m_locked = locked;
    repaint();
}

QString VDFormEditor::hintOf(const VDFormField &field)
{
    if (field.hint)
        return field.hint();
    return field.label ? field.label() : QString();
}

VDTextValidator VDFormEditor::textValidator(const VDFormRule &rule)
{
    if (!rule)
        return {};
    // The rule is captured by value, so the validator stays usable after the field it came from is
    // gone.
    return [rule](const QString &trimmed) { return rule(QVariant(trimmed)); };
}

QString VDFormEditor::shown(const QString &text) const
{
    // With trimming on, a text of spaces only becomes empty and shows the mark; with it off, the
    // spaces are shown.
    const QString kept = m_trimShown ? text.trimmed() : text;
    return kept.isEmpty() ? m_emptyMark : kept;
}

QString VDFormEditor::taken(const QString &text) const
{
    // A text the user types that equals the mark also counts as empty.
    return !m_emptyMark.isEmpty() && text == m_emptyMark ? QString() : text;
}

void VDFormEditor::edited(const QVariant &value)
{
    if (m_painting || value == m_value)
        return;
    // Stored before the call, so a callback that reads value() gets the new one.
    m_value = value;
    if (onEdited)
        onEdited(value);
}

void VDFormEditor::repaint()
{
    // The rollback restores the former state rather than false, so a repaint nested in another
    // leaves the flag set until the outer one ends.
    const QScopedValueRollback painting(m_painting, true);
    paint();
}

VDFormEditor *makeFormEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent,
                             const VDFormStyle &style)
{
    switch (field.kind) {
    case VDFormFieldKind::text:
    case VDFormFieldKind::multiLine: return new VDFormTextEditor(field, set, parent);
    case VDFormFieldKind::choice: return new VDFormChoiceEditor(field, set, parent);
    case VDFormFieldKind::multiChoice: return new VDFormMultiChoiceEditor(field, set, parent);
    case VDFormFieldKind::phone: return new VDFormPhoneEditor(field, set, parent);
    case VDFormFieldKind::emailList: return new VDFormEmailListEditor(field, set, parent);
    case VDFormFieldKind::date: return new VDFormDateEditor(field, set, parent);
    case VDFormFieldKind::countryStateCity: return new VDFormAddressEditor(field, set, parent);
    case VDFormFieldKind::toggle: return new VDFormSwitchEditor(field, set, parent, style);
    case VDFormFieldKind::tabs: return new VDFormTabsEditor(field, set, parent, style);
    case VDFormFieldKind::widget: return new VDFormWidgetEditor(field, set, parent);
    }
    // Reached only by a kind that matches none of the cases, which then gets a plain text editor.
    return new VDFormTextEditor(field, set, parent);
}
