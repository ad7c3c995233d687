/*
 * Edits a country, state and city as one list of three strings. Three text controllers are shared
 * with the selector widget: painting writes the value's parts into them, and a change in one of
 * them gathers all three into a new value. The base class ignores such changes while it paints, so
 * showing a value does not report it back.
 */
#include "vd_form_address_editor.h"

#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/base/vd_country_state_city_selector_widget.h"

VDFormAddressEditor::VDFormAddressEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormEditor(field, set, parent)
{
    for (int i = 0; i < 3; ++i) {
        auto *text = new VDTextController(QString(), this);
        connect(text, &VDTextController::textChanged, this, [this] { takeTexts(); });
        m_texts.append(text);
    }
    VDCountryStateCitySelectorParams address;
    address.countryController = m_texts.at(0);
    address.stateController = m_texts.at(1);
    address.cityController = m_texts.at(2);
    address.countryTitle = field.label ? field.label() : QString();
    address.stateTitle = field.stateLabel ? field.stateLabel() : QString();
    address.cityTitle = field.cityLabel ? field.cityLabel() : QString();
    address.showLabel = true;
    address.onCountryChanged = field.onCountryChosen;
    // The texts are preset before the selector is made, so that it matches them once the list is in.
    repaint();
    // Painting has already run once without the selector, so its enabled state is set here by
    // hand.
    m_selector = new VDCountryStateCitySelectorWidget(std::move(address), parent);
    m_selector->setObjectName(field.key);
    m_selector->setEnabled(mayEdit());
}

QWidget *VDFormAddressEditor::widget() const
{
    return m_selector;
}

QList<QWidget *> VDFormAddressEditor::focusWidgets() const
{
    QList<QWidget *> inputs;
    for (const auto level :
         {VDCountryStateCitySelectorWidget::Level::country, VDCountryStateCitySelectorWidget::Level::state,
          VDCountryStateCitySelectorWidget::Level::city})
        if (custom::VDTextField *part = m_selector->field(level))
            inputs.append(part->input());
    return inputs;
}

void VDFormAddressEditor::takeTexts()
{
    QStringList parts;
    // A part showing the empty mark is read back as an empty text, so the mark does not get into
    // the value.
    for (VDTextController *text : std::as_const(m_texts))
        parts.append(taken(text->text()));
    edited(parts);
}

void VDFormAddressEditor::paint()
{
    const QStringList parts = value().toStringList();
    for (int i = 0; i < m_texts.size(); ++i) {
        // A list with fewer than three parts gives empty texts for the rest.
        const QString part = parts.value(i);
        // Editing alone decides between the raw text and the marked one, so locking the editor
        // during a save only disables the selector and leaves the texts as they are.
        const QString text = isEditing() ? part : shown(part);
        if (m_texts.at(i)->text() != text)
            m_texts.at(i)->setText(text);
    }
    if (m_selector)
        m_selector->setEnabled(mayEdit());
}
