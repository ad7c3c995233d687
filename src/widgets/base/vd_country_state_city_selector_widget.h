#pragma once

#include "country_state_city_widget_view_enum.h"
#include "data/models/remote/country_remote_model.h"
#include "vd_pop_up_panel.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <exception>
#include <optional>

class QFrame;
class QLabel;
class QStackedLayout;
class QVBoxLayout;
class VDCountriesFailedBar;
class VDTextController;
namespace custom {
class VDTextField;
}

struct VDCountryStateCitySelectorParams {
    // The three texts; owned by the caller, who may preset them (matched once the list is in).
    VDTextController *countryController = nullptr;
    VDTextController *stateController = nullptr;
    VDTextController *cityController = nullptr;
    std::function<void(const std::optional<CountryRemoteModel> &)> onCountryChanged;
    std::function<void(const std::optional<StateRemoteModel> &)> onStateChanged;
    std::function<void(const std::optional<CityRemoteModel> &)> onCityChanged;
    QString countryTitle;
    QString stateTitle;
    QString cityTitle;
    CountryStateCityWidgetViewEnum view = CountryStateCityWidgetViewEnum::row;
    int crossAxisCount = 3; // grid columns
    int mainAxisSpacing = 24;
    int crossAxisSpacing = 24;
    bool enabled = true;
    bool showLabel = false;
    bool showFlag = false;
    bool isRequired = false;
    int fontWeight = 400;
    VDFieldBorders borders;
    std::optional<QMargins> contentPadding;
};

// Three linked autocomplete fields: country, then one of its states, then one of that state's
// cities, from the shared countries list. Typing filters a floating list of options; a click
// on one fills the field and reports the choice. Changing or clearing a level clears the levels
// below it; leaving a field without choosing puts the chosen name back.
class VDCountryStateCitySelectorWidget final : public QWidget {
    Q_OBJECT
public:
    enum class Level { country = 0, state = 1, city = 2 };
    enum class View { loading, failed, fields };

    explicit VDCountryStateCitySelectorWidget(VDCountryStateCitySelectorParams params, QWidget *parent = nullptr);
    ~VDCountryStateCitySelectorWidget() override;

    [[nodiscard]] View view() const { return m_view; }
    // The failed bar's text for a failed load: the connection sentence only for a lost connection.
    [[nodiscard]] static QString failureText(const std::exception_ptr &error);
    [[nodiscard]] custom::VDTextField *field(Level level) const;
    [[nodiscard]] const std::optional<CountryRemoteModel> &selectedCountry() const { return m_country; }
    [[nodiscard]] const std::optional<StateRemoteModel> &selectedState() const { return m_state; }
    [[nodiscard]] const std::optional<CityRemoteModel> &selectedCity() const { return m_city; }
    // The names the level's list offers for its current text (shown or not).
    [[nodiscard]] QStringList optionNames(Level level) const;
    // The open list and its direction.
    [[nodiscard]] bool isOptionsShown(Level level) const;
    [[nodiscard]] bool opensUpward(Level level) const { return m_upward[index(level)]; }
    [[nodiscard]] QFrame *optionsPanel() const;
    // Chooses the option of that name, as a click on it does.
    void chooseOption(Level level, const QString &name);
    // The failed view's Retry.
    void retry();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static int index(Level level) { return static_cast<int>(level); }
    [[nodiscard]] VDTextController *controller(Level level) const;
    [[nodiscard]] QString textOf(Level level) const;
    void buildFields();
    void buildFailedView();
    void onCountriesSettled();
    void showView(View view);
    void matchInitialTexts();
    void updateFieldStates();
    void onFocusChanged(Level level, bool hasFocus);
    void onTextChanged(Level level, const QString &text);
    void clearFrom(Level level, bool clearHeld, bool clearOwnText);
    void notify(Level level);
    void restoreHeld(Level level);
    void setText(Level level, const QString &text);
    void refreshOptions();
    void placePanel(Level level);
    void hidePanel();
    void measure(Level level);

    VDCountryStateCitySelectorParams m_params;
    std::array<QPointer<VDTextController>, 3> m_controllers;
    View m_view = View::loading;
    QList<CountryRemoteModel> m_countries;
    bool m_listHeld = false;
    std::optional<CountryRemoteModel> m_country;
    std::optional<StateRemoteModel> m_state;
    std::optional<CityRemoteModel> m_city;
    std::optional<CountryRemoteModel> m_heldCountry;
    std::optional<StateRemoteModel> m_heldState;
    std::optional<CityRemoteModel> m_heldCity;
    std::array<custom::VDTextField *, 3> m_fields{};
    std::array<bool, 3> m_upward{};
    bool m_prefixBuilt = false;
    QString m_prefixCode;
    std::optional<Level> m_panelLevel;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loading = nullptr;
    VDCountriesFailedBar *m_failed = nullptr;
    QWidget *m_fieldsPage = nullptr;
    QPointer<QFrame> m_panel;
    QVBoxLayout *m_panelList = nullptr;
};
