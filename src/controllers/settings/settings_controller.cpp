/*
 * Keeps the app's settings in observable properties backed by a local record, and holds a few
 * request results that several screens share. onInit fills the properties from the record; the
 * setters that store then send an update naming just the field concerned, either in the background
 * through launchDetached or as a task the caller awaits. The local-currency rates and the shared
 * partners load sit in slots as shared results, and a detached follower empties a slot when the
 * very request it holds has failed. Code that touches the controller after a co_await goes through
 * a QPointer, because the controller may be gone by then.
 */
#include "settings_controller.h"

#include "core/reactive.h"

#include "core/failure_report.h"
#include "controllers/auth_controller.h"
#include "constants/app_enumerations.h"
#include "controllers/countries_load_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/detached_task.h"
#include "core/session.h"
#include "core/app_exception.h"
#include "functions/text_conversions.h"
#include "l10n/app_localizations.h"
#include "l10n/fixed_texts.h"
#include "core/report_unless_shown.h"
#include "core/reported_task.h"
#include "core/request_failure.h"

#include <QDebug>
#include <QLocale>
#include <QPointer>

// Until onInit has read the record, the language is the device's and the weight unit is the first
// of the list, Kilogram.
SettingsController::SettingsController()
    : m_locale(languageCode(QLocale::system().name())), m_productWeightType(productWeightTypeList().first())
{
}

void SettingsController::onInit()
{
    // The chosen price column is an index into the allowed list: a new list starts at its first.
    // A plain notifier that reads the new list, not a binding: a binding over the access level
    // is evaluated again while Qt still walks the access level's observers, and moving its own
    // observer within that list could leave Qt walking a freed one.
    AuthController &auth = AuthController::instance();
    // Taken before the notifier exists, so that its first call has the current list to compare
    // with. The notifier is a member because the subscription ends when that object is destroyed.
    m_accessPriceColumns = auth.accessLevel().getAccessLevelDataList();
    m_accessNotifier = auth.bindableAccessLevel().addNotifier([this] {
        QList<ProductPriceV2ColumnFilterDataEntity> columns =
            AuthController::instance().accessLevel().getAccessLevelDataList();
        // The access level can change while its columns stay equal; the user's choice is then
        // kept. With an unequal list, a chosen index of 2 could name another column or none, so
        // both indexes go back to 0.
        if (columns == m_accessPriceColumns)
            return;
        m_accessPriceColumns = std::move(columns);
        m_selectedPriceCountryIndex = 0;
        m_selectedPriceCurrencyIndex = 0;
    });
    // An unreadable record leaves every value at its initial one; the controller still serves.
    try {
        loadStoredSettings();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Settings: the stored settings could not be read:" << e.what();
    }
}

void SettingsController::logout()
{
    // Country and rates are cleared together, as requestLocalCurrencyRates skips a request only
    // when both are held. A request still running no longer matches the slot, so its later failure
    // changes nothing here.
    m_localCurrencyCountry.reset();
    m_localCurrencyRates = std::nullopt;
}

void SettingsController::requestLocalCurrencyRates(const QString &country)
{
    // " UAE " and "uae" both become "uae", so spelling alone does not cause a second request. A
    // blank name asks for nothing and leaves the held rates alone.
    const QString name = country.trimmed().toLower();
    if (name.isEmpty() || (m_localCurrencyCountry == name && m_localCurrencyRates.value()))
        return;
    m_localCurrencyCountry = name;
    const LocalCurrencyRates rates = QuoteToolManagerController::instance().localCurrencyOf(name);
    // The slot must be filled before the follower starts: forgetFailedRates compares it with its
    // own request and would ignore a failure that arrives while the slot still holds something
    // else.
    m_localCurrencyRates = rates;
    launchDetached(forgetFailedRates(rates), QStringLiteral("settings"), QStringLiteral("local currency"));
}

// Takes the shared result by value, so the coroutine keeps its own handle across the wait. If
// "uae" fails after another country was asked for, the slot holds the newer request and stays as
// it is.
QCoro::Task<void> SettingsController::forgetFailedRates(LocalCurrencyRates rates)
{
    QPointer<SettingsController> self(this);
    try {
        co_await rates.wait();
    } catch (...) {
        // Already reported by the request; only the cache is this controller's business.
        if (self && self->m_localCurrencyRates.value() == rates) {
            self->m_localCurrencyCountry.reset();
            self->m_localCurrencyRates = std::nullopt;
        }
    }
}

void SettingsController::loadStoredSettings()
{
    // The language is assigned directly when the record has one, which avoids writing the same
    // value back. Without one, setLocale stores the device's language but leaves the interface
    // language alone.
    const SettingsLocalModel record = m_localRepository.model();
    if (record.locale)
        m_locale = *record.locale;
    else
        setLocale(m_locale.value(), false); // the record always holds a language after the first start
    const ExchangeRates rates = m_localRepository.getExchangeRates();
    m_aedRate = rates.aed;
    m_rmbRate = rates.rmb;
    m_inrRate = rates.inr;
    m_roundPriceColumns = record.roundPriceColumns.value_or(QStringList());
    m_presentationMode = record.presentationMode;
    loadProductSidebarData(record);
    loadProductPricesFilterData(record);
}

void SettingsController::loadProductSidebarData(const SettingsLocalModel &record)
{
    if (record.productSidebar)
        m_productSidebar = record.productSidebar->toEntity();
}

void SettingsController::loadProductPricesFilterData(const SettingsLocalModel &record)
{
    QList<ProductPriceV2ColumnFilterDataEntity> columns;
    for (const auto &column : record.productPricesColFilterData)
        columns.append(column.toEntity());
    // An empty stored list empties this property too, but it is not passed on, so the columns
    // AuthController already holds stay in force.
    m_productPricesFilterData = columns;
    if (!columns.isEmpty())
        AuthController::instance().bindablePriceColumns().setValue(columns);
}

// "C" is Qt's name for the neutral locale and names no language, so it gives "en", as do an empty
// name and one with no canonical code.
QString SettingsController::languageCode(const QString &localeName)
{
    const QString code = localeName.isEmpty() || localeName == QLatin1String("C")
                             ? QString()
                             : AppLocalizations::canonicalLanguageCode(localeName);
    return code.isEmpty() ? QStringLiteral("en") : code;
}

// Static and with a repository of its own, so it works before the controller exists. A stored
// value of blanks counts as no choice.
QString SettingsController::startupLanguage()
{
    try {
        const std::optional<QString> stored = SettingsLocalRepository().getLocale();
        if (stored && !stored->trimmed().isEmpty())
            return stored->trimmed();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Start-up language:" << e.what();
    }
    return languageCode(QLocale::system().name());
}

void SettingsController::setLocale(const QString &localeName, bool update)
{
    // isRtl compares the held value with plain codes such as "ar", so the property must hold the
    // canonical code and not the name passed in.
    const QString code = languageCode(localeName);
    m_locale = code;
    if (update)
        AppLocalizations::setCurrentLanguage(code);
    launchDetached(m_localRepository.updateSettings({.locale = code}), QStringLiteral("settings"),
                   QStringLiteral("language"));
}

void SettingsController::setExchangeRates(std::optional<double> aed, std::optional<double> rmb,
                                          std::optional<double> inr)
{
    m_aedRate = aed;
    m_rmbRate = rmb;
    m_inrRate = inr;
    // The three rates are stored as one value, so a caller changing one must pass the other two
    // again: (3.5, none, none) leaves only the first rate set.
    launchDetached(m_localRepository.updateSettings({.rates = ExchangeRates{aed, rmb, inr}}),
                   QStringLiteral("settings"), QStringLiteral("exchange rates"));
}

void SettingsController::setPresentationMode(bool on)
{
    m_presentationMode = on;
    launchDetached(m_localRepository.updateSettings({.presentationMode = on}), QStringLiteral("settings"),
                   QStringLiteral("presentation mode"));
}

QCoro::Task<void> SettingsController::setEditProductSettings(QStringList columns)
{
    // Stored first: a failed write leaves the list in force as it was and reaches the caller.
    QPointer<SettingsController> self(this);
    SettingsUpdate update;
    // Copied and not moved, because the list is needed again after the write.
    update.roundPriceColumns = columns;
    co_await m_localRepository.updateSettings(std::move(update));
    if (self)
        self->m_roundPriceColumns = columns;
}

// No property mirrors the marker; getForceLogoutId reads it from the repository. Nothing of the
// controller is touched after the wait, so no QPointer is needed.
QCoro::Task<void> SettingsController::setForceLogoutId(QString marker)
{
    SettingsUpdate update;
    update.forceLogoutId = std::move(marker);
    co_await m_localRepository.updateSettings(std::move(update));
}

void SettingsController::updateSettingsSideBarEnum(SettingsSideBarEnum page, const QString &route)
{
    m_settingsSideBarEnum = page;
    m_settingsRoute = route;
}

int SettingsController::getDecimalRange(const QString &text)
{
    return TextConversions::getDecimalRange(text);
}

VDCurrencyEnum SettingsController::getCurrencyEnum(const std::optional<QString> &value)
{
    return TextConversions::getCurrencyEnum(value);
}

const QList<ProductWeightEntity> &SettingsController::productWeightTypeList()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The factor is units per kilogram: 10 kg times 2.2046 is about 22.05 lbs. The
    // constructor takes the first entry, so the list must not be empty and its order sets the
    // default.
    static const QList<ProductWeightEntity> list{{QStringLiteral("Kilogram"), QStringLiteral("Kg"), 1.0},
                                                 {QStringLiteral("Pound"), QStringLiteral("lbs"), 2.2046236799999526}};
    return list;
}

// Not a coroutine itself: the session is read at the call, and an exception thrown while reading
// it reaches the caller directly instead of through the task.
QCoro::Task<void> SettingsController::loadVtxAndChangeAms()
{
    const Session user = Session::currentSignedIn();
    return keepIdNames(m_remoteRepository.getVtxAndChangeAms({user.role, user.group, user.accountType}),
                       &SettingsController::m_vtxAndChangeAms);
}

QCoro::Task<void> SettingsController::loadVtxAmUsers()
{
    const Session user = Session::currentSignedIn();
    return keepIdNames(m_remoteRepository.getVtxAMUsers({user.partnerId, user.userId, user.role}),
                       &SettingsController::m_vtxAmUsers);
}

// The target is a pointer to member and not a reference, so it is resolved only after the wait and
// only if the controller still exists.
QCoro::Task<void> SettingsController::keepIdNames(QCoro::Task<IdNameList> request, IdNameList SettingsController::*list)
{
    QPointer<SettingsController> self(this);
    IdNameList names = co_await std::move(request);
    if (self)
        self->*list = std::move(names);
}

QCoro::Task<QList<ChangeGroupPartnerRemoteModel>> SettingsController::getChangeGroupPartners()
{
    // An empty list that was loaded still counts as loaded, because the optional is tested and not
    // its content. Calls made before the first answer each send a request;
    // startChangeGroupPartnersLoad is what lets screens share one.
    if (m_changeGroupPartners)
        co_return *m_changeGroupPartners;
    QPointer<SettingsController> self(this);
    QList<ChangeGroupPartnerRemoteModel> partners;
    try {
        partners = co_await m_remoteRepository.getChangeGroupPartners();
    } catch (...) {
        reportUnlessShown(std::current_exception(), QStringLiteral("settings"),
                          QStringLiteral("CHANGE-group partners"));
        throw;
    }
    if (self)
        self->m_changeGroupPartners = partners;
    co_return partners;
}

QCoro::Task<void> SettingsController::forgetFailedPartners(ChangeGroupPartnersLoad load)
{
    QPointer<SettingsController> self(this);
    // Capturing by reference works here because `load` is a parameter kept in this coroutine's
    // frame, which outlives the wait.
    const auto wait = [&load] { return load.wait(); };
    const std::exception_ptr failure = co_await RequestFailure::of(wait);
    // A newer load has taken the slot, or the slot was emptied: this outcome is out of date and
    // must not overwrite the newer one's failure.
    if (!self || self->changeGroupPartnersLoad() != load)
        co_return;
    // Set before the slot is emptied, so that an observer woken by the empty slot already finds
    // the reason. A success stores a null pointer and so clears an earlier failure.
    self->m_changeGroupPartnersFailure = failure;
    if (failure)
        self->setChangeGroupPartnersLoad(std::nullopt);
}

SettingsController::ChangeGroupPartnersLoad SettingsController::startChangeGroupPartnersLoad(bool onlyWhenEmpty)
{
    // A finished load fills the slot as much as a pending one. Without the flag a new load
    // replaces it, though getChangeGroupPartners still answers from the held list if there is one.
    if (onlyWhenEmpty && m_changeGroupPartnersLoad.value())
        return *m_changeGroupPartnersLoad.value();
    QPointer<SettingsController> self(this);
    ChangeGroupPartnersLoad::Body body = [self]() -> QCoro::Task<QList<ChangeGroupPartnerRemoteModel>> {
        if (!self)
            throw AppUnknownException(FixedTexts::somethingWentWrong(), 404, QString());
        // The last use of `self`: the captures belong to the lambda object and not to the
        // coroutine frame, so nothing after the wait relies on them.
        auto load = self->getChangeGroupPartners();
        QList<ChangeGroupPartnerRemoteModel> partners = co_await std::move(load);
        co_return partners;
    };
    const ChangeGroupPartnersLoad load = ChangeGroupPartnersLoad::start(std::move(body));
    // Stored before the follower starts, since forgetFailedPartners drops its result when the slot
    // holds another load.
    m_changeGroupPartnersLoad = load;
    launchDetached(forgetFailedPartners(load), QStringLiteral("settings"),
                   QStringLiteral("CHANGE-group partners load"));
    return load;
}

// In force at once and then stored, the reverse of setEditProductSettings: if the write fails, the
// new tree stays in memory and the failure reaches the caller.
QCoro::Task<void> SettingsController::setProductSidebarData(ProductSidebarEntity tree)
{
    m_productSidebar = tree;
    SettingsUpdate update;
    update.sidebarModel = ProductSidebarLocalModel::fromEntity(tree);
    co_await m_localRepository.updateSettings(std::move(update));
}

QCoro::Task<void> SettingsController::setProductPricesFilterData(QList<ProductPriceV2ColumnFilterDataEntity> columns)
{
    m_productPricesFilterData = columns;
    // Passed on even when empty, unlike at start-up, so an empty list given here also clears the
    // columns AuthController holds.
    AuthController::instance().bindablePriceColumns().setValue(columns);
    QList<ProductPriceV2ColumnFilterDataLocalModel> stored;
    for (const auto &column : columns)
        stored.append(ProductPriceV2ColumnFilterDataLocalModel::fromEntity(column));
    SettingsUpdate update;
    update.productPricesColFilterData = stored;
    co_await m_localRepository.updateSettings(std::move(update));
}

QCoro::Task<QList<CountryRemoteModel>> SettingsController::loadCountriesStatesCities()
{
    QCoro::Task<QList<CountryRemoteModel>> load = CountriesLoadController::instance().countries();
    co_return co_await reportedUnlessShown(std::move(load), QStringLiteral("settings"), QStringLiteral("countries"));
}
