#pragma once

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

    [[nodiscard]] SideBarEnum sideBarEnum() const { return m_sideBarEnum.value(); }
    [[nodiscard]] QBindable<SideBarEnum> bindableSideBarEnum() { return &m_sideBarEnum; }
    void setSideBarEnum(SideBarEnum value) { m_sideBarEnum = value; }
    [[nodiscard]] RootViews rootView() const { return m_rootView.value(); }
    [[nodiscard]] QBindable<RootViews> bindableRootView() { return &m_rootView; }
    void setRootView(RootViews value) { m_rootView = value; }
    // Whether a customer's history shows as orders or as quotes (the analysis toggle and the CRM
    // set it, the quote tool reads it).
    [[nodiscard]] CustomerAnalysisTypeEnum customerAnalysisType() const { return m_customerAnalysisType.value(); }
    [[nodiscard]] QBindable<CustomerAnalysisTypeEnum> bindableCustomerAnalysisType() { return &m_customerAnalysisType; }
    void setCustomerAnalysisType(CustomerAnalysisTypeEnum value) { m_customerAnalysisType = value; }
    // Empty while the version is not known.
    [[nodiscard]] QString appVersion() const { return m_appVersion.value(); }
    [[nodiscard]] QBindable<QString> bindableAppVersion() { return &m_appVersion; }
    void setAppVersion(QString value) { m_appVersion = std::move(value); }

private:
    QProperty<SideBarEnum> m_sideBarEnum{SideBarEnum::dashboard};
    QProperty<RootViews> m_rootView{RootViews::home};
    QProperty<CustomerAnalysisTypeEnum> m_customerAnalysisType{CustomerAnalysisTypeEnum::quote};
    QProperty<QString> m_appVersion;
};
