/*
 * Keeps a suggestion field's text in step with the last confirmed option. Picking a suggestion
 * looks its value up among the options, confirms it, writes its text and then calls the callback.
 * Showing a value does the same without the callback. When the focus leaves, a delayed restore
 * writes the confirmed text back unless typed texts are kept.
 */
#include "vd_form_choice_field.h"

#include "widgets/base/entities/vd_drop_down_tile_entity.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

// How long after the focus leaves an unchosen text is put back.
constexpr int choiceRestoreDelayMs = 100;

} // namespace

VDFormChoiceField::VDFormChoiceField(VDTextController *controller, QList<VDFormOption> options,
                                     std::optional<VDFormOption> initial,
                                     std::function<void(const VDFormOption &)> onChosen, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_options(std::move(options)), m_confirmed(std::move(initial)),
      m_onChosen(std::move(onChosen))
{
    QList<VDDropDownTileDataEntity> entries;
    for (const VDFormOption &option : std::as_const(m_options)) {
        VDDropDownTileDataEntity entry;
        entry.title = option.text;
        entry.value = option.value;
        entries.append(entry);
    }
    m_field = new VDSuggestionTextField(controller, VDSuggestionTextField::clickable(std::move(entries)), this);
    VDSuggestionTextField::Callbacks callbacks;
    callbacks.onSelected = [this](const QVariant &value) {
        // The suggestion carries only the option's value, so the whole option is looked up again;
        // a value without an option is ignored.
        if (const std::optional<VDFormOption> chosen = option(value.toString()))
            choose(*chosen);
    };
    callbacks.onFocusChange = [this](bool hasFocus) {
        // A choice made within the delay is confirmed before the restore runs, which then finds
        // the right text in place. With this object as context, the timer does nothing once the
        // field is destroyed.
        if (!hasFocus)
            QTimer::singleShot(choiceRestoreDelayMs, this, [this] { restore(); });
    };
    m_field->setCallbacks(std::move(callbacks));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field);
}

VDFormChoiceField::~VDFormChoiceField() = default;

void VDFormChoiceField::setHintText(const QString &hint)
{
    m_field->field()->setHintText(hint);
}

void VDFormChoiceField::setEnabledField(bool enabled)
{
    m_field->setEnabledField(enabled);
}

std::optional<VDFormOption> VDFormChoiceField::option(const QString &value) const
{
    // If two options share a value, the first one wins.
    for (const VDFormOption &entry : m_options)
        if (entry.value == value)
            return entry;
    return std::nullopt;
}

void VDFormChoiceField::choose(const VDFormOption &chosen)
{
    // Confirmed before the text is set, so code run by the text change already sees the new
    // choice.
    m_confirmed = chosen;
    if (m_controller)
        m_controller->setText(chosen.text);
    if (m_onChosen)
        m_onChosen(chosen);
}

void VDFormChoiceField::showValue(const QString &value)
{
    m_confirmed = option(value);
    // For an option with value "a" and text "Alpha", "a" shows "Alpha". An unknown "b" shows an
    // empty text, or "b" itself when typed texts are kept.
    const QString shown = m_confirmed ? m_confirmed->text : m_keepsTyped ? value : QString();
    if (m_controller)
        m_controller->setText(shown);
}

void VDFormChoiceField::restore()
{
    if (!m_controller || m_keepsTyped)
        return;
    // With nothing confirmed yet, an unchosen text is cleared.
    const QString shown = m_confirmed ? m_confirmed->text : QString();
    if (m_controller->text() != shown)
        m_controller->setText(shown);
}
