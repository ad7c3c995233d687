/*
 * Links three suggestion fields so that the selected country decides which states are offered and
 * the selected state which cities. watchCountries waits for the shared list, start matches the
 * host's pre-filled texts against it, and refreshEntries and refreshEnabled bring suggestions,
 * flag and enabled fields in line with the selection. Picks and focus losses then move that
 * selection. Two kinds of state run side by side: the selected entries supply the next field's
 * list, and the accepted names are what a text that names nothing falls back to. Code that changes
 * one has to keep the other and the dependent texts in step.
 */
#include "presentations/menu/quote_tool/widgets/country_state_city_selector_widget.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/quote_tool/widgets/customer_form_texts.h"
#include "presentations/menu/quote_tool/widgets/quote_tool_customer_style.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_countries_failed_bar.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/base/vd_country_suggestions.h"
#include "widgets/base/widget_glow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QTimer>

namespace {
// Milliseconds between a pick and the focus moving to the next field, used by refreshAndFocus.
constexpr int kPickerFocusDelayMs = 100;

// Blank text becomes nullopt, so a field holding only spaces compares equal to "nothing accepted"
// in the focus-loss checks.
std::optional<QString> pickerTrimmed(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// Builds a field without suggestions; refreshEntries supplies them once there is a list or a
// selection. The label doubles as the hint until a caller sets another.
VDSuggestionTextField *pickerField(VDTextController *controller, const QString &label, QWidget *parent)
{
    auto *field = new VDSuggestionTextField(controller, {}, parent);
    field->field()->setLabelText(label);
    field->field()->setHintText(label);
    field->field()->setShowClearButton(false);
    return field;
}
} // namespace

CountryStateCitySelectorWidget::CountryStateCitySelectorWidget(Params params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params))
{
    const bool customer = m_params.variant == Variant::customer;
    // The pre-filled texts count as accepted before any list is there to check them, so leaving an
    // untouched field changes nothing, even when its text is missing from the list.
    m_acceptedCountry = pickerTrimmed(m_params.countryController->text());
    m_acceptedState = pickerTrimmed(m_params.stateController->text());
    m_acceptedCity = pickerTrimmed(m_params.cityController->text());

    // The three fields, or in their place the failed list's reason with Retry.
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_fieldsPage = new QWidget(this);
    auto *row = new QHBoxLayout(m_fieldsPage);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(customer ? QuoteToolCustomerStyle::defaults().customerPickerGap : AppSpacing::fieldGap);
    m_country = pickerField(m_params.countryController,
                            CaptionWordOrder::required(Tr::partnerLocatorPageDropDownButtonSelectCountry()), nullptr);
    // Replaces the hint pickerField took from the label, because the label went through the
    // required-field wording and the hint shows the plain caption.
    m_country->field()->setHintText(Tr::partnerLocatorPageDropDownButtonSelectCountry());
    m_country->setObjectName(QStringLiteral("pickerCountry"));
    const QString emptyCountry =
        customer ? CustomerFormTexts::sentence(Tr::constantPleaseSelectCountry()) : Tr::constantPleaseSelectCountry();
    // Rejects blank text only. Whether a name is in the list is settled by countryFocusLost, not
    // here.
    m_country->field()->setValidator([emptyCountry](const QString &text) -> std::optional<QString> {
        return text.trimmed().isEmpty() ? std::optional<QString>(emptyCountry) : std::nullopt;
    });
    WidgetGlowParams glow;
    glow.glowColor = Qt::transparent; // coloured only while it glows
    glow.animate = false;
    // The glow wraps the country field, so the glow and not the field itself goes into the row.
    m_glow = new WidgetGlow(m_country, glow, m_fieldsPage);
    row->addWidget(m_glow, 1);
    m_state = pickerField(m_params.stateController, Tr::constantSelectState(), m_fieldsPage);
    m_state->setObjectName(QStringLiteral("pickerState"));
    // Tells the user what is missing while the field is off: the state waits for a country, and
    // the city below waits for a state.
    m_state->field()->setDisabledTooltip(Tr::constantPleaseSelectCountry());
    row->addWidget(m_state, 1);
    m_city = pickerField(m_params.cityController, Tr::constantSelectCity(), m_fieldsPage);
    m_city->setObjectName(QStringLiteral("pickerCity"));
    m_city->field()->setDisabledTooltip(Tr::constantPleaseSelectState());
    row->addWidget(m_city, 1);
    m_country->field()->installEventFilter(this);
    m_stack->addWidget(m_fieldsPage);
    // The handler is stored in another object, so it holds a QPointer and does nothing once the
    // selector is gone.
    m_failed = new VDCountriesFailedBar(
        [self = QPointer<CountryStateCitySelectorWidget>(this)] {
            if (self)
                self->retry();
        },
        this);
    m_stack->addWidget(m_failed);

    QPointer<CountryStateCitySelectorWidget> self(this);
    VDSuggestionTextField::Callbacks country;
    country.onSelected = [self](const QVariant &value) {
        if (!self)
            return;
        // The value is the index refreshEntries gave the entry. It is checked against the present
        // list, since at() must not be called out of range.
        const int at = value.toInt();
        if (at >= 0 && at < self->m_countries.size())
            self->countryPicked(self->m_countries.at(at));
    };
    country.onFocusChange = [self](bool focused) {
        if (!self)
            return;
        if (focused) {
            if (self->m_params.onCountryFocusChanged)
                self->m_params.onCountryFocusChanged(true);
            return;
        }
        // The loss is not reported to the host here; countryFocusLost does that, and only if the
        // text differs from the accepted name.
        self->countryFocusLost();
    };
    m_country->setCallbacks(std::move(country));
    VDSuggestionTextField::Callbacks state;
    state.onSelected = [self](const QVariant &value) {
        // State indexes refer to the selected country's list, so without a selected country there
        // is nothing to look up.
        if (!self || !self->m_selectedCountry)
            return;
        const int at = value.toInt();
        if (at >= 0 && at < self->m_selectedCountry->stateList.size())
            self->statePicked(self->m_selectedCountry->stateList.at(at));
    };
    state.onFocusChange = [self](bool focused) {
        if (self && !focused)
            self->stateFocusLost();
    };
    m_state->setCallbacks(std::move(state));
    // The city has no onSelected: no further field depends on it, and its text is matched when the
    // focus leaves.
    VDSuggestionTextField::Callbacks city;
    city.onFocusChange = [self](bool focused) {
        if (self && !focused)
            self->cityFocusLost();
    };
    m_city->setCallbacks(std::move(city));

    // Has to come after the fields, the stack and the failure bar exist: with a loaded list it
    // runs start at once, which fills the fields and may call the host's country callback before
    // this constructor returns.
    watchCountries();
    refreshEntries();
    refreshEnabled();
}

void CountryStateCitySelectorWidget::watchCountries()
{
    VDCountriesSource &source = VDCountriesSource::shared();
    if (source.state() == VDCountriesSource::State::loaded) {
        start(source.list());
        return;
    }
    QPointer<CountryStateCitySelectorWidget> self(this);
    // Connected before ensureLoaded and kept after a failure, so neither the first result nor that
    // of a later Retry is missed.
    connect(&source, &VDCountriesSource::settled, this, [self] {
        if (self)
            self->onCountriesSettled();
    });
    if (source.state() == VDCountriesSource::State::failed)
        showFailure(source.failure());
    else
        source.ensureLoaded();
}

// Runs after each load that ends while the selector listens. The list is taken over once: after
// start, a later load neither replaces m_countries nor lets a failure cover fields that already
// work.
void CountryStateCitySelectorWidget::onCountriesSettled()
{
    VDCountriesSource &now = VDCountriesSource::shared();
    if (now.state() == VDCountriesSource::State::loaded) {
        m_stack->setCurrentWidget(m_fieldsPage);
        if (!m_started)
            start(now.list());
    } else if (now.state() == VDCountriesSource::State::failed && !m_started) {
        showFailure(now.failure());
    }
}

void CountryStateCitySelectorWidget::showFailure(const std::exception_ptr &error)
{
    m_failed->setFailure(error);
    m_stack->setCurrentWidget(m_failed);
}

// The page changes before the reload starts. In the reverse order, a reload that failed at once
// would have its failure page covered by the fields.
void CountryStateCitySelectorWidget::retry()
{
    // The fields again, without entries while the list loads.
    m_stack->setCurrentWidget(m_fieldsPage);
    VDCountriesSource::shared().reload();
}

bool CountryStateCitySelectorWidget::isShowingFailure() const
{
    return m_stack->currentWidget() == m_failed;
}

QString CountryStateCitySelectorWidget::failureMessage() const
{
    return m_failed->message();
}

CountryStateCitySelectorWidget::~CountryStateCitySelectorWidget() = default;

// Only the typed text is trimmed, and blank text matches nothing. For example "  new york "
// matches "New York", while "New" does not, as parts of a name do not count.
bool CountryStateCitySelectorWidget::namesMatch(const QString &name, const std::optional<QString> &text)
{
    if (!text)
        return false;
    const QString t = text->trimmed();
    return !t.isEmpty() && name.toLower() == t.toLower();
}

void CountryStateCitySelectorWidget::setDisabled(bool disabled)
{
    // Kept in a member because each later refreshEnabled combines it with the selection; a pick
    // must not switch on fields the host has disabled.
    m_disabled = disabled;
    refreshEnabled();
}

void CountryStateCitySelectorWidget::setCountryGlow(bool on)
{
    m_glow->setGlowColor(on ? styles().colors().errorColor : QColor(Qt::transparent));
    m_glow->setAnimate(on);
}

bool CountryStateCitySelectorWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Only observes the press: the event goes on to the base class and is not consumed here, so
    // the field still handles it.
    if (watched == m_country->field() && event->type() == QEvent::MouseButtonPress && m_params.onCountryTapped)
        m_params.onCountryTapped();
    return QWidget::eventFilter(watched, event);
}

// Takes over the list and finds the entries behind the pre-filled texts. It leaves the texts and
// accepted names alone: a pre-filled "france" selects the entry "France", but the field still
// reads "france".
void CountryStateCitySelectorWidget::start(const QList<CountryRemoteModel> &countries)
{
    m_countries = countries;
    m_started = true;
    const QString countryText = m_params.countryController->text();
    if (!countryText.isEmpty()) {
        // The pre-filled text as it stands, letter case aside.
        m_selectedCountry.reset();
        for (const CountryRemoteModel &c : std::as_const(m_countries))
            if (c.countryName.toLower() == countryText.toLower()) {
                m_selectedCountry = c;
                break;
            }
        // The variant decides which callback hears of the start country. It is called only for a
        // non-empty text, and gets nullopt when that text names no country.
        const auto report =
            m_params.variant == Variant::customer ? m_params.onInitialCountry : m_params.onCountryChanged;
        if (report)
            report(m_selectedCountry);
        const QString stateText = m_params.stateController->text();
        // A state can only be found inside a matched country. The city needs no such step, as only
        // its text and accepted name are kept.
        if (!stateText.isEmpty() && m_selectedCountry)
            for (const StateRemoteModel &s : std::as_const(m_selectedCountry->stateList))
                if (s.stateName.toLower() == stateText.toLower()) {
                    m_selectedState = s;
                    break;
                }
    }
    refreshEntries();
    refreshEnabled();
}

// Rebuilds all three suggestion lists and the flag from the selection, so it has to run after each
// change of m_selectedCountry or m_selectedState. Without a selected country or state, the
// dependent field gets an empty list.
void CountryStateCitySelectorWidget::refreshEntries()
{
    const bool customer = m_params.variant == Variant::customer;
    const QuoteToolCustomerStyle &sizes = QuoteToolCustomerStyle::defaults();
    m_country->setSuggestions(
        VDCountrySuggestions::entries(m_countries, customer ? sizes.customerCountryFlag : sizes.countryFlag));
    // The states and cities by their names, each entry's value its index in the list.
    const auto named = [](const auto &list, auto name) {
        // The name is passed as a pointer to member, so the same code serves states and cities.
        QList<VDDropDownTileDataEntity> entries;
        for (int i = 0; i < list.size(); ++i) {
            VDDropDownTileDataEntity entry;
            entry.title = list.at(i).*name;
            entry.value = i;
            entries.append(entry);
        }
        return VDSuggestionTextField::clickable(std::move(entries));
    };
    m_state->setSuggestions(m_selectedCountry ? named(m_selectedCountry->stateList, &StateRemoteModel::stateName)
                                              : VDSuggestionTextField::clickable({}));
    m_city->setSuggestions(m_selectedState ? named(m_selectedState->citiesList, &CityRemoteModel::cityName)
                                           : VDSuggestionTextField::clickable({}));

    // The selected country's flag before its name.
    if (m_selectedCountry) {
        VDCountryFlagViewerParams flag;
        flag.countryIso2 = m_selectedCountry->iso2;
        flag.country = m_selectedCountry->countryName;
        // A new box is built on each refresh with a selected country, so no pointer to an earlier
        // one should be relied on.
        auto *box = new QWidget;
        auto *boxRow = new QHBoxLayout(box);
        boxRow->setContentsMargins(AppSpacing::groupGap, 0, customer ? AppSpacing::itemGap : AppSpacing::controlPadding,
                                   0);
        auto *viewer = new VDCountryFlagViewerWidget(flag, box);
        if (!customer)
            viewer->setToolTip(PlainLabel::toolTip(m_selectedCountry->countryName));
        boxRow->addWidget(viewer);
        m_flag = box;
        m_country->field()->setPrefix(box);
    } else {
        m_country->field()->setPrefix(nullptr);
    }
}

// Each field needs the selection before it: with a country but no state selected, country and
// state are on and the city is off. A disabled selector turns off all three.
void CountryStateCitySelectorWidget::refreshEnabled()
{
    m_country->setEnabledField(!m_disabled);
    m_state->setEnabledField(!m_disabled && m_selectedCountry.has_value());
    m_city->setEnabledField(!m_disabled && m_selectedState.has_value());
}

void CountryStateCitySelectorWidget::writeText(VDTextController *controller, const QString &text)
{
    // An equal text is not set again, but the cursor moves to the end in either case.
    if (controller->text() != text)
        controller->setText(text);
    controller->setCursorPosition(int(text.size()));
}

// Returns a copy of the first entry that matches, or nullopt for blank text, an unknown name or a
// list that has not arrived.
std::optional<CountryRemoteModel> CountryStateCitySelectorWidget::countryNamed(const std::optional<QString> &name) const
{
    for (const CountryRemoteModel &c : m_countries)
        if (namesMatch(c.countryName, name))
            return c;
    return std::nullopt;
}

// Searches the selected country only, so m_selectedCountry must be up to date before the call.
std::optional<StateRemoteModel> CountryStateCitySelectorWidget::stateNamed(const std::optional<QString> &name) const
{
    if (m_selectedCountry)
        for (const StateRemoteModel &s : m_selectedCountry->stateList)
            if (namesMatch(s.stateName, name))
                return s;
    return std::nullopt;
}

// Takes a country that was typed rather than picked. The field gets the list's spelling (" germany
// " becomes "Germany"), and the old state and city go, since they belonged to another country. The
// host is told first, while the three texts are still the old ones. The caller refreshes entries
// and enabled fields afterwards.
void CountryStateCitySelectorWidget::acceptCountry(const CountryRemoteModel &country)
{
    if (m_params.onCountryChanged)
        m_params.onCountryChanged(country);
    m_selectedCountry = country;
    writeText(m_params.countryController, country.countryName);
    m_acceptedCountry = country.countryName;
    writeText(m_params.stateController, QString());
    writeText(m_params.cityController, QString());
    m_acceptedState.reset();
    m_acceptedCity.reset();
    m_selectedState.reset();
}

void CountryStateCitySelectorWidget::countryFocusLost()
{
    const QString raw = m_params.countryController->text();
    // An emptied field drops the selection and the dependent texts at once, before the comparison
    // below. If a country had been accepted, its name is written back further down, because blank
    // text names nothing.
    if (raw.isEmpty()) {
        m_selectedCountry.reset();
        writeText(m_params.stateController, QString());
        writeText(m_params.cityController, QString());
        m_selectedState.reset();
    }
    const std::optional<QString> text = pickerTrimmed(raw);
    // Also true when both are nullopt. The refresh is still needed here, as the block above may
    // just have dropped the selection.
    if (text == m_acceptedCountry) {
        refreshEntries();
        refreshEnabled();
        return;
    }
    if (m_params.onCountryFocusChanged)
        m_params.onCountryFocusChanged(false);
    const VDCountriesSource::State state = VDCountriesSource::shared().state();
    if (state == VDCountriesSource::State::loading) {
        // Looked up once the list is in, as the text stood when the field was left.
        QPointer<CountryStateCitySelectorWidget> self(this);
        // Serves as the connection's context, so deleting it ends the connection after one
        // settling. It uses deleteLater because the lambda is still running in that connection.
        auto *once = new QObject(this);
        connect(&VDCountriesSource::shared(), &VDCountriesSource::settled, once, [self, once] {
            once->deleteLater();
            if (self && VDCountriesSource::shared().state() == VDCountriesSource::State::loaded) {
                if (!self->m_started)
                    self->start(VDCountriesSource::shared().list());
                // Starts over from the top and reads the controller again. After a failed load
                // this is skipped and the text stays.
                self->countryFocusLost();
            }
        });
        return;
    }
    if (state != VDCountriesSource::State::loaded)
        return; // no list: the typed text stays
    // The look-ups below search m_countries, which start fills.
    if (!m_started)
        start(VDCountriesSource::shared().list());
    if (text && m_acceptedCountry && text->toLower() == m_acceptedCountry->toLower()) {
        // The accepted country in other letter case: the same country, its state and city stay.
        writeText(m_params.countryController, *m_acceptedCountry);
        // Looked up again because the selection may be unset at this point. With "France"
        // accepted, typing "FRANCE" lands here and only restores the spelling, whereas
        // acceptCountry would clear state and city.
        m_selectedCountry = countryNamed(m_acceptedCountry);
    } else if (const std::optional<CountryRemoteModel> found = countryNamed(text)) {
        acceptCountry(*found);
    } else {
        writeText(m_params.countryController, m_acceptedCountry.value_or(QString()));
        m_selectedCountry = countryNamed(m_acceptedCountry);
    }
    // A state stays selected only while the selected country lists it. This has to follow the
    // branches above, as stateNamed searches the country they set.
    if (m_selectedState && (!m_selectedCountry || !stateNamed(m_selectedState->stateName)))
        m_selectedState.reset();
    refreshEntries();
    refreshEnabled();
}

// Takes a pointer to member, so the field is looked up when the timer fires. The selector is the
// timer's context, so nothing runs after its destruction, and a hidden selector does not take the
// focus.
void CountryStateCitySelectorWidget::refreshAndFocus(VDSuggestionTextField *CountryStateCitySelectorWidget::*next)
{
    refreshEntries();
    refreshEnabled();
    QTimer::singleShot(kPickerFocusDelayMs, this, [this, next] {
        if (isVisible())
            (this->*next)->field()->focusInput();
    });
}

// The host hears of the pick at once; the selector's own state follows in the timer. The lambda
// copies the country, because the reference points into a list that could change before it runs.
void CountryStateCitySelectorWidget::countryPicked(const CountryRemoteModel &country)
{
    if (m_params.onCountryChanged)
        m_params.onCountryChanged(country);
    // On the next turn of the event loop, while the selector lives (it is the timer's context).
    QTimer::singleShot(0, this, [this, country] {
        // Picking the selected country again keeps state and city; only a different id clears
        // them.
        if (!m_selectedCountry || m_selectedCountry->countryId != country.countryId) {
            writeText(m_params.stateController, QString());
            writeText(m_params.cityController, QString());
            m_acceptedCountry.reset();
            m_acceptedState.reset();
            m_acceptedCity.reset();
            m_selectedState.reset();
        }
        m_selectedCountry = country;
        // With the picked name accepted, a later focus loss that finds it in the field stops at
        // the comparison and does not reach acceptCountry, which would clear the state and city.
        m_acceptedCountry = country.countryName;
        refreshAndFocus(&CountryStateCitySelectorWidget::m_state);
    });
}

void CountryStateCitySelectorWidget::statePicked(const StateRemoteModel &state)
{
    // The state is copied into the lambda since it lives inside m_selectedCountry, which may be
    // reset before the timer fires.
    QTimer::singleShot(0, this, [this, state] {
        // States are compared by name, and picking the selected one again keeps the city.
        if (!m_selectedState || m_selectedState->stateName != state.stateName) {
            writeText(m_params.cityController, QString());
            m_acceptedCity.reset();
        }
        m_selectedState = state;
        m_acceptedState = state.stateName;
        refreshAndFocus(&CountryStateCitySelectorWidget::m_city);
    });
}

void CountryStateCitySelectorWidget::stateFocusLost()
{
    const QString raw = m_params.stateController->text();
    // As with the country, an emptied state drops its selection and the city text first; an
    // accepted state is then restored below.
    if (raw.isEmpty()) {
        m_selectedState.reset();
        writeText(m_params.cityController, QString());
    }
    const std::optional<QString> text = pickerTrimmed(raw);
    if (text != m_acceptedState) {
        if (const std::optional<StateRemoteModel> found = stateNamed(text)) {
            m_selectedState = found;
            writeText(m_params.stateController, found->stateName);
            m_acceptedState = found->stateName;
            // The old city belonged to the former state, so its text and accepted name go
            // together; otherwise cityFocusLost would bring the old name back.
            writeText(m_params.cityController, QString());
            m_acceptedCity.reset();
        } else {
            writeText(m_params.stateController, m_acceptedState.value_or(QString()));
            // Selects the entry again to match the restored name. This yields nullopt when nothing
            // was accepted or the country does not list it, and the city is then switched off.
            m_selectedState = stateNamed(m_acceptedState);
        }
    }
    refreshEntries();
    refreshEnabled();
}

// Needs no refresh, as no list or enabled field depends on the city.
void CountryStateCitySelectorWidget::cityFocusLost()
{
    const std::optional<QString> text = pickerTrimmed(m_params.cityController->text());
    if (text == m_acceptedCity)
        return;
    if (m_selectedState)
        for (const CityRemoteModel &city : std::as_const(m_selectedState->citiesList))
            if (namesMatch(city.cityName, text)) {
                writeText(m_params.cityController, city.cityName);
                m_acceptedCity = city.cityName;
                return;
            }
    // Reached without a selected state, with blank text or with an unknown name. The field returns
    // to the accepted city, or becomes empty if there is none.
    writeText(m_params.cityController, m_acceptedCity.value_or(QString()));
}
