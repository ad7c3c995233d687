/*
 * Connects the form editor's value to a choice field. A picked option reports its value, not its
 * text; with typed choices on, each text change is reported as well. Painting passes the value
 * back to the choice field, which looks up the text to show.
 */
#include "vd_form_choice_editor.h"

#include "widgets/base/form/vd_form_choice_field.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"

VDFormChoiceEditor::VDFormChoiceEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormEditor(field, set, parent)
{
    m_text = new VDTextController(QString(), this);
    // No initial option is given, because the repaint at the end of the constructor sets the
    // confirmed one.
    m_choice = new VDFormChoiceField(
        m_text, field.options, std::nullopt, [this](const VDFormOption &option) { edited(option.value); }, parent);
    m_choice->setObjectName(field.key);
    if (field.typedChoice) {
        m_choice->setKeepsTyped(true);
        connect(m_text, &VDTextController::textChanged, this, [this](const QString &text) { edited(text); });
    }
    m_choice->setHintText(hintOf(field));
    if (field.style.labelInside && field.label)
        m_choice->suggestions()->field()->setLabelText(field.label());
    repaint();
}

QWidget *VDFormChoiceEditor::widget() const
{
    return m_choice;
}

QList<QWidget *> VDFormChoiceEditor::focusWidgets() const
{
    return {m_choice->suggestions()->field()->input()};
}

void VDFormChoiceEditor::paint()
{
    // The text change this may cause is not reported, since the base class is painting.
    m_choice->showValue(value().toString());
    m_choice->setEnabledField(mayEdit());
}
