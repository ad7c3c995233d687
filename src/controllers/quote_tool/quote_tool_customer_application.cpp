/*
 * Fills a working quote's settings from its chosen customer. A customer without a currency gets
 * the first ex-works of the fixed table and that ex-works' currency without any wait. One with a
 * currency waits for the countries list, and the quote and its customer are checked again before
 * anything more is written. Both paths meet at the tax, which is written last.
 */
#include "quote_tool_customer_application.h"

#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "data/models/entities/quote_tool/quote_tool_fixed_tables.h"
#include "functions/quote_tool/quote_tool_customer_rules.h"

#include <QPointer>

namespace {

// The settings' countries list: its shared load, asked once more after a failure; none when
// that fails too.
QCoro::Task<std::optional<QList<CountryRemoteModel>>> countriesList()
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            QList<CountryRemoteModel> countries = co_await SettingsController::instance().loadCountriesStatesCities();
            co_return countries;
        } catch (...) {
            // Reported by the settings; the second attempt asks again.
        }
    }
    // Reached only after both attempts threw. The caller then hands the rules a null list instead
    // of failing, so the other defaults are still applied.
    co_return std::nullopt;
}

// Id and type together identify a customer: the same id under another type is a different one, and
// a quote without a customer matches nothing.
bool sameCustomer(const std::optional<CustomerRemoteModel> &a, const CustomerRemoteModel &b)
{
    return a && a->id == b.id && a->type == b.type;
}

} // namespace

void QuoteToolCustomerApplication::start(QuoteToolController *controller, const CustomerRemoteModel &customer,
                                         bool applyLocation)
{
    launchDetached(updateQuoteToolPropertyAsPerSelectedCustomer(customer, applyLocation, controller),
                   QStringLiteral("quote tool"), QStringLiteral("customer defaults"));
}

QCoro::Task<void> QuoteToolCustomerApplication::updateQuoteToolPropertyAsPerSelectedCustomer(
    CustomerRemoteModel customer, bool applyLocation, QuoteToolController *controller)
{
    // Turns null when the quote is destroyed, which can happen during the wait below.
    QPointer<QuoteToolController> self(controller);
    if (!self)
        co_return;
    const std::optional<QString> customerCurrency = QuoteToolCustomerRules::normalized(customer.currency);
    const std::optional<QString> country = QuoteToolCustomerRules::normalized(customer.country);

    if (!customerCurrency) {
        self->setShowLocalCurrency(true);
        if (applyLocation) {
            const QTExworkEntity exwork = QuoteToolFixedTables::exworksList().first();
            self->setExwork(exwork);
            self->setCurrency(QuoteToolFixedTables::currencyForCode(exwork.currencyCode));
            self->updateFromCompanyWithExworks(exwork);
        }
    } else {
        if (applyLocation)
            self->setCurrency(QuoteToolCustomerRules::currencyForCustomer(*customerCurrency));
        const std::optional<QList<CountryRemoteModel>> countries = co_await countriesList();
        if (!self || !sameCustomer(self->customer(), customer))
            co_return;
        // The currency is read after the wait, so one changed in the meantime is the one compared.
        self->setShowLocalCurrency(QuoteToolCustomerRules::showLocalCurrency(countries ? &*countries : nullptr, country,
                                                                             *customerCurrency, self->currency().code));
        if (applyLocation) {
            const std::optional<QString> code = QuoteToolCustomerRules::getExworkCountry(customer.country);
            // A country without a code and a code missing from the table both end at the first
            // ex-works.
            const QTExworkEntity exwork = (code ? QuoteToolFixedTables::findExwork(*code) : std::nullopt)
                                              .value_or(QuoteToolFixedTables::exworksList().first());
            self->setExwork(exwork);
            self->updateFromCompanyWithExworks(exwork);
        }
    }
    // The customer's tax and switch last: they win over the ex-works' tax.
    const auto [tax, enabled] = QuoteToolCustomerRules::taxForCustomer(customer.countryIso2);
    self->setTax(tax);
    self->setTaxEnabled(enabled);
}
