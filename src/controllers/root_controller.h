#pragma once

#include "core/bindable_field.h"
#include "core/controller.h"
#include "core/controller_registry.h"
#include "constants/app_enumerations.h"

#include <QProperty>
#include <QString>

#include <optional>

// The main sections of the app, one per sidebar route. A value's name tags the section's filter
// state; behaviour never depends on the ordinal.
enum class SideBarEnum {
    dashboard,
    documents,
    crm,
    priceList,
    downloadPrice,
    orderMatrix,
    quoteMatrix,
    quoteTool,
    myPriceList,
    myOrderMatrix,
    gallery,
    products,
    favorites,
    login,
    profile,
    partnersLocator,
    softwareDownloads,
};

// What covers the root page: nothing (home), the multi-product editor or the guide viewer.
enum class RootViews { home, editProduct, productGuide };

namespace SideBarSections {
// Every section in declaration order.
[[nodiscard]] const QList<SideBarEnum> &all();
// The value's name ("priceList"), the tag of its filter state.
[[nodiscard]] QString name(SideBarEnum section);
// The sidebar route name of the section ("/price-list-screen-sb"; the CRM route has no slash).
[[nodiscard]] QString routeName(SideBarEnum section);
// The section whose route name is exactly `route`, if any.
[[nodiscard]] std::optional<SideBarEnum> fromRouteName(const QString &route);
} // namespace SideBarSections

// Which main section is shown, what covers the root page, and the installed app version.
class RootController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(RootController)
public:
    RootController() = default;

    void onInit() override;

    // Sets the section; observers hear of it only when it changes.
    void updateSideBarEnum(SideBarEnum value);
    void updateRootView(RootViews value);

    // SHA-256 of the UTF-8 bytes, as 64 lower-case hexadecimal digits.
    [[nodiscard]] static QString hashPassword(const QString &text);

    // The version of this build ("1.12.0").
    [[nodiscard]] static QString buildVersion();

    VTX_BINDABLE_FIELD(SideBarEnum, sideBarEnum, SideBarEnum)
    VTX_BINDABLE_FIELD(RootViews, rootView, RootView)
    // Whether a customer's history shows as orders or as quotes (the analysis toggle and the CRM
    // set it, the quote tool reads it).
    VTX_BINDABLE_FIELD(CustomerAnalysisTypeEnum, customerAnalysisType, CustomerAnalysisType)
    // Empty while the version is not known.
    VTX_BINDABLE_FIELD(QString, appVersion, AppVersion)

private:
    QProperty<SideBarEnum> m_sideBarEnum{SideBarEnum::dashboard};
    QProperty<RootViews> m_rootView{RootViews::home};
    QProperty<CustomerAnalysisTypeEnum> m_customerAnalysisType{CustomerAnalysisTypeEnum::quote};
    QProperty<QString> m_appVersion;
};
