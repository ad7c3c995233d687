#pragma once

#include "data/models/remote/country_remote_model.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QStackedLayout;
class VDCountriesFailedBar;
class VDSuggestionTextField;
class VDTextController;
class WidgetGlow;

// The row of three linked fields (country, state, city) of the customer and sender company forms,
// over the shared countries list. Each field accepts only names of the list (a state of the
// selected country, a city of the selected state) by case-insensitive equality with a whole
// name; a text that names nothing goes back to the last accepted name when its field loses
// focus. The host owns the three texts and reads the chosen names from them. When the list
// failed to load, the row shows the reason in place with Retry, which loads it again.
class CountryStateCitySelectorWidget final : public QWidget {
    Q_OBJECT
public:
    // The two forms' pickers differ in a few points only.
    enum class Variant { customer, sender };

    struct Params {
        VDTextController *countryController = nullptr;
        VDTextController *stateController = nullptr;
        VDTextController *cityController = nullptr;
        // A country the user accepted; the sender form also gets its start country here.
        std::function<void(const std::optional<CountryRemoteModel> &)> onCountryChanged;
        // The customer form's start country (found for the pre-filled text, or none).
        std::function<void(const std::optional<CountryRemoteModel> &)> onInitialCountry;
        // The customer form: a focus gain, and a focus loss that leaves a changed text.
        std::function<void(bool hasFocus)> onCountryFocusChanged;
        // A press inside the country field (the host ends its highlight).
        std::function<void()> onCountryTapped;
        Variant variant = Variant::customer;
    };

    explicit CountryStateCitySelectorWidget(Params params, QWidget *parent = nullptr);
    ~CountryStateCitySelectorWidget() override;

    void setDisabled(bool disabled);
    // The host's highlight of a missing country.
    void setCountryGlow(bool on);

    [[nodiscard]] VDSuggestionTextField *countryField() const { return m_country; }
    [[nodiscard]] VDSuggestionTextField *stateField() const { return m_state; }
    [[nodiscard]] VDSuggestionTextField *cityField() const { return m_city; }
    [[nodiscard]] const std::optional<CountryRemoteModel> &selectedCountry() const { return m_selectedCountry; }
    [[nodiscard]] const std::optional<StateRemoteModel> &selectedState() const { return m_selectedState; }
    [[nodiscard]] bool hasStarted() const { return m_started; }
    // The failed list's reason and Retry in place of the fields.
    [[nodiscard]] bool isShowingFailure() const;
    [[nodiscard]] QString failureMessage() const;
    // Retry: the list is loaded again, the fields shown meanwhile.
    void retry();

    // The matching rule: the entry's name equals the trimmed text, letter case aside.
    [[nodiscard]] static bool namesMatch(const QString &name, const std::optional<QString> &text);

    // The focus-loss rules, as the fields run them.
    void countryFocusLost();
    void stateFocusLost();
    void cityFocusLost();
    // A pick from a list, as the fields report it.
    void countryPicked(const CountryRemoteModel &country);
    void statePicked(const StateRemoteModel &state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start(const QList<CountryRemoteModel> &countries);
    // The list as it stands or once it settles: the fields over it, or its failure.
    void watchCountries();
    void onCountriesSettled();
    void showFailure(const std::exception_ptr &error);
    void refreshEntries();
    void refreshEnabled();
    // Both, then the focus moves on to the picker `next` a moment later (while shown).
    void refreshAndFocus(VDSuggestionTextField *CountryStateCitySelectorWidget::*next);
    void acceptCountry(const CountryRemoteModel &country);
    [[nodiscard]] std::optional<CountryRemoteModel> countryNamed(const std::optional<QString> &name) const;
    [[nodiscard]] std::optional<StateRemoteModel> stateNamed(const std::optional<QString> &name) const;
    static void writeText(VDTextController *controller, const QString &text);

    Params m_params;
    QList<CountryRemoteModel> m_countries;
    bool m_started = false;
    bool m_disabled = false;
    std::optional<CountryRemoteModel> m_selectedCountry;
    std::optional<StateRemoteModel> m_selectedState;
    std::optional<QString> m_acceptedCountry;
    std::optional<QString> m_acceptedState;
    std::optional<QString> m_acceptedCity;
    VDSuggestionTextField *m_country = nullptr;
    VDSuggestionTextField *m_state = nullptr;
    VDSuggestionTextField *m_city = nullptr;
    WidgetGlow *m_glow = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_fieldsPage = nullptr;
    VDCountriesFailedBar *m_failed = nullptr;
    QPointer<QWidget> m_flag;
};
