#include "my_price_list_section.h"

#include "controllers/auth_controller.h"
#include "controllers/my_price_list_controller.h"

namespace MyPriceListSection {

namespace {
QString generalText(const LoginLocalModel &record, std::optional<QString> LoginProfileGeneralLocalModel::*field)
{
    const LoginProfileGeneralLocalModel *general = record.general();
    return general ? (general->*field).value_or(QString()) : QString();
}
} // namespace

void registerSection()
{
    AuthController::SignInStep step;
    step.applies = [](const AppAccessLevelEntity &level) { return level.isPartner || level.isPartnerUser; };
    step.fetch = [](const LoginLocalModel &record) {
        return MyPriceListController::instance().fetchProductsFromApi(
            generalText(record, &LoginProfileGeneralLocalModel::countryIso),
            generalText(record, &LoginProfileGeneralLocalModel::partnerId));
    };
    step.setUp = [] { return MyPriceListController::instance().setupProducts(); };
    AuthController::instance().addSignInStep(step);
}

} // namespace MyPriceListSection
