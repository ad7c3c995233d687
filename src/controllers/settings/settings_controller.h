#pragma once

#include "core/bindable_field.h"
#include "core/controller.h"
#include "core/controller_registry.h"
#include "core/shared_result.h"
#include "data/repositories/local/settings/settings_local_repository.h"
#include "data/repositories/remote/settings/settings_remote_repository.h"
#include "data/models/entities/product_price_v2_column_filter_data_entity.h"
#include "data/models/entities/product_sidebar_entity.h"

#include "data/models/remote/country_remote_model.h"
#include "data/models/remote/quote_tool/quote_tool_currency_remote_model.h"

#include <QProperty>
#include <QStringList>

#include <optional>

enum class VDCurrencyEnum;

// The settings dialog's pages, in order.
enum class SettingsSideBarEnum { general, appLang, shortcuts, appUpdate };

// A weight unit of carton weights.
struct ProductWeightEntity {
    QString name;
    QString label;
    double factor = 1.0;
    bool operator==(const ProductWeightEntity &) const = default;
};

// The app's settings and a few lists that several screens share. Persistent values live in
// the settings record and are loaded back at start; every setter writes through.
class SettingsController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(SettingsController)
public:
    using LocalCurrencyRates = SharedResult<QuoteToolCurrencyRemoteModel>;

    SettingsController();

    void onInit() override;
    // Drops the local-currency rates and the country they were asked for.
    void logout() override;
    // Reads the stored values into the observables.
    void loadStoredSettings();

    // The language code of a locale name, in canonical form ("iw_IL" gives "he").
    [[nodiscard]] static QString languageCode(const QString &localeName);
    // The language the interface starts in: the stored choice, else the device's language, else
    // "en"; the device's also when the settings record cannot be read.
    [[nodiscard]] static QString startupLanguage();
    [[nodiscard]] bool isRtl() const { return rtlLanguages.contains(m_locale.value()); }

    [[nodiscard]] std::optional<QString> getLocale() const { return m_localRepository.getLocale(); }
    [[nodiscard]] ExchangeRates getExchangeRates() const { return m_localRepository.getExchangeRates(); }
    [[nodiscard]] std::optional<QString> getForceLogoutId() const { return m_localRepository.getForceLogoutId(); }

    // The setters below take effect at once and store in the background: the stored settings read
    // the new value at once too, and a failure of the write is reported (launchDetached).
    // Switches the language (the interface too unless `update` is false) and stores it.
    void setLocale(const QString &localeName, bool update = true);
    // A rate of none clears the stored one as well.
    void setExchangeRates(std::optional<double> aed, std::optional<double> rmb, std::optional<double> inr);
    void setPresentationMode(bool on);
    // Stores the forced sign-out marker; ends when it is stored, with the write's failure if it
    // failed.
    QCoro::Task<void> setForceLogoutId(QString marker);
    // Stores the columns, then puts them in force; a failed write leaves the list as it was and
    // reaches the awaiting caller.
    QCoro::Task<void> setEditProductSettings(QStringList columns);
    void updateSettingsSideBarEnum(SettingsSideBarEnum page, const QString &route);

    [[nodiscard]] static int getDecimalRange(const QString &text);
    [[nodiscard]] static VDCurrencyEnum getCurrencyEnum(const std::optional<QString> &value);
    [[nodiscard]] static const QList<ProductWeightEntity> &productWeightTypeList();

    // The catalog tree and the price columns of the last product list, stored with the settings.
    QCoro::Task<void> setProductSidebarData(ProductSidebarEntity tree);
    QCoro::Task<void> setProductPricesFilterData(QList<ProductPriceV2ColumnFilterDataEntity> columns);

    // The signed-in user's lists; a failure leaves the held list as it was.
    QCoro::Task<void> loadVtxAndChangeAms();
    QCoro::Task<void> loadVtxAmUsers();
    // Loaded once per run; a failure is reported to the global error handler, passed on and
    // forgotten, so the next screen asks again.
    QCoro::Task<QList<ChangeGroupPartnerRemoteModel>> getChangeGroupPartners();
    // The pending or finished CHANGE-group partners load that the order screens share; a failed
    // load empties the slot once it has failed.
    using ChangeGroupPartnersLoad = SharedResult<QList<ChangeGroupPartnerRemoteModel>>;
    VTX_BINDABLE_FIELD(std::optional<ChangeGroupPartnersLoad>, changeGroupPartnersLoad, ChangeGroupPartnersLoad)
    // Stores a new load in the slot (always, or only when it is empty) and gives it.
    ChangeGroupPartnersLoad startChangeGroupPartnersLoad(bool onlyWhenEmpty);
    // Why the last load failed, kept when its slot was emptied so that a screen still tells it
    // in the right words; none once a load succeeds.
    [[nodiscard]] std::exception_ptr changeGroupPartnersFailure() const { return m_changeGroupPartnersFailure; }
    // The countries list from the app's one shared load (requested once per run, again after a
    // failure); a failure is reported to the global error handler and passed on.
    QCoro::Task<QList<CountryRemoteModel>> loadCountriesStatesCities();

    // The rates of the country's local currency (sent lower-cased), unless they were asked for that
    // country already. A failed request is forgotten, so the next call asks again.
    void requestLocalCurrencyRates(const QString &country);
    // The country the held rates were asked for.
    [[nodiscard]] std::optional<QString> localCurrencyCountry() const { return m_localCurrencyCountry; }

    // Whether the settings dialog is requested or open; the one dialog follows the flag, and
    // closing it clears the flag.
    VTX_BINDABLE_READ(bool, isSettingsOpen, IsSettingsOpen)
    void setSettingsOpen(bool open) { m_isSettingsOpen = open; }

    const QStringList rtlLanguages{QStringLiteral("ar")};
    const QStringList upperCaseCountries{QStringLiteral("uae")};

    VTX_BINDABLE_FIELD(SettingsSideBarEnum, settingsSideBarEnum, SettingsSideBarEnum)
    VTX_BINDABLE_FIELD(QString, settingsRoute, SettingsRoute)
    VTX_BINDABLE_READ(QString, locale, Locale)
    VTX_BINDABLE_FIELD(ProductWeightEntity, productWeightType, ProductWeightType)
    VTX_BINDABLE_FIELD(int, selectedPriceCountryIndex, SelectedPriceCountryIndex)
    VTX_BINDABLE_FIELD(int, selectedPriceCurrencyIndex, SelectedPriceCurrencyIndex)
    VTX_BINDABLE_FIELD(bool, showLocalCurrency, ShowLocalCurrency)
    // The pending or finished request of the local currency's rates; none until one is asked for.
    VTX_BINDABLE_FIELD(std::optional<LocalCurrencyRates>, localCurrencyRates, LocalCurrencyRates)
    VTX_BINDABLE_FIELD(std::optional<double>, aedRate, AedRate)
    VTX_BINDABLE_FIELD(std::optional<double>, rmbRate, RmbRate)
    VTX_BINDABLE_FIELD(std::optional<double>, inrRate, InrRate)
    VTX_BINDABLE_READ(bool, presentationMode, PresentationMode)
    VTX_BINDABLE_FIELD(QStringList, roundPriceColumns, RoundPriceColumns)
    VTX_BINDABLE_FIELD(std::optional<ProductSidebarEntity>, productSidebar, ProductSidebar)
    VTX_BINDABLE_READ(QList<ProductPriceV2ColumnFilterDataEntity>, productPricesFilterData, ProductPricesFilterData)
    [[nodiscard]] const IdNameList &vtxAndChangeAms() const { return m_vtxAndChangeAms; }
    void setVtxAndChangeAms(IdNameList value) { m_vtxAndChangeAms = std::move(value); }
    [[nodiscard]] const IdNameList &vtxAmUsers() const { return m_vtxAmUsers; }
    void setVtxAmUsers(IdNameList value) { m_vtxAmUsers = std::move(value); }
    // The CHANGE-group partners once loaded in this run; a failed load leaves none.
    [[nodiscard]] const std::optional<QList<ChangeGroupPartnerRemoteModel>> &changeGroupPartners() const
    {
        return m_changeGroupPartners;
    }
    void setChangeGroupPartners(std::optional<QList<ChangeGroupPartnerRemoteModel>> value)
    {
        m_changeGroupPartners = std::move(value);
    }

private:
    IdNameList m_vtxAndChangeAms;
    std::optional<QList<ChangeGroupPartnerRemoteModel>> m_changeGroupPartners;
    std::exception_ptr m_changeGroupPartnersFailure;
    IdNameList m_vtxAmUsers;
    // Once `request` has answered, its list is kept in `list`.
    QCoro::Task<void> keepIdNames(QCoro::Task<IdNameList> request, IdNameList SettingsController::*list);
    QCoro::Task<void> forgetFailedRates(LocalCurrencyRates rates);

    QProperty<bool> m_isSettingsOpen{false};
    std::optional<QString> m_localCurrencyCountry;
    // Once `load` has ended: keeps why it failed and, when it did, empties its slot.
    QCoro::Task<void> forgetFailedPartners(ChangeGroupPartnersLoad load);
    // A record without a stored tree leaves the tree in memory as it is.
    void loadProductSidebarData(const SettingsLocalModel &record);
    void loadProductPricesFilterData(const SettingsLocalModel &record);

    SettingsLocalRepository m_localRepository;
    SettingsRemoteRepository m_remoteRepository;
    // The access level's price columns the chosen indexes were last reset for.
    QList<ProductPriceV2ColumnFilterDataEntity> m_accessPriceColumns;
    QPropertyNotifier m_accessNotifier;

    QProperty<std::optional<ChangeGroupPartnersLoad>> m_changeGroupPartnersLoad;
    QProperty<SettingsSideBarEnum> m_settingsSideBarEnum{SettingsSideBarEnum::general};
    QProperty<QString> m_settingsRoute{QStringLiteral("/settings-general-page")};
    QProperty<QString> m_locale;
    QProperty<ProductWeightEntity> m_productWeightType;
    QProperty<int> m_selectedPriceCountryIndex{0};
    QProperty<int> m_selectedPriceCurrencyIndex{0};
    QProperty<bool> m_showLocalCurrency{false};
    QProperty<std::optional<LocalCurrencyRates>> m_localCurrencyRates;
    QProperty<std::optional<double>> m_aedRate;
    QProperty<std::optional<double>> m_rmbRate;
    QProperty<std::optional<double>> m_inrRate;
    QProperty<bool> m_presentationMode{false};
    QProperty<QStringList> m_roundPriceColumns;
    QProperty<std::optional<ProductSidebarEntity>> m_productSidebar;
    QProperty<QList<ProductPriceV2ColumnFilterDataEntity>> m_productPricesFilterData;
};
