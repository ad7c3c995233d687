#pragma once

#include <QWidget>

class PartnerCertificatesWidget;
class PartnerFormController;
class PartnerFormDropDownSelector;
class PartnerFormMultiOptionsSelectorWidget;
class PartnerFormTickBox;
class QLabel;
class VDCountryStateCitySelectorWidget;
class VDTextController;
namespace custom {
class VDTextField;
}

// The second section of the partner application: the company, its place, its documents, the
// brands it sells, what it is, what it wants of us, its brief, business lines, size figures
// and social-media links.
class CompanyDetailsFormPage final : public QWidget {
    Q_OBJECT
public:
    explicit CompanyDetailsFormPage(QWidget *parent = nullptr);

    [[nodiscard]] custom::VDTextField *companyNameField() const { return m_companyName; }
    [[nodiscard]] custom::VDTextField *websiteField() const { return m_website; }
    [[nodiscard]] VDCountryStateCitySelectorWidget *placeSelector() const { return m_place; }
    [[nodiscard]] PartnerCertificatesWidget *documents() const { return m_documents; }
    [[nodiscard]] PartnerFormMultiOptionsSelectorWidget *brandSelector() const { return m_brands; }
    [[nodiscard]] PartnerFormTickBox *noBrandBox() const { return m_noBrand; }
    [[nodiscard]] QWidget *brandChips() const { return m_brandChips; }
    [[nodiscard]] PartnerFormMultiOptionsSelectorWidget *typeSelector() const { return m_types; }
    [[nodiscard]] PartnerFormMultiOptionsSelectorWidget *productSelector() const { return m_products; }
    [[nodiscard]] custom::VDTextField *otherReasonField() const { return m_otherReason; }
    [[nodiscard]] custom::VDTextField *briefField() const { return m_brief; }
    [[nodiscard]] PartnerFormDropDownSelector *figureSelector(int index) const { return m_figures[index]; }

    // The shown text of a company type or product family option.
    [[nodiscard]] static QString localizeMyCompanyIs(const QString &value);
    [[nodiscard]] static QString localizeProductFamily(const QString &value);

private:
    QWidget *buildPlace();
    QWidget *buildBrands();
    QWidget *buildTypesAndProducts();
    QWidget *buildBusinessLines();
    QWidget *buildFigures();
    QWidget *buildSocial();
    void refreshBrandChips();
    void refreshTypeArea();
    void refreshProductChips();

    PartnerFormController *m_form;
    custom::VDTextField *m_companyName = nullptr;
    custom::VDTextField *m_website = nullptr;
    VDCountryStateCitySelectorWidget *m_place = nullptr;
    VDTextController *m_countryText = nullptr;
    VDTextController *m_stateText = nullptr;
    VDTextController *m_cityText = nullptr;
    PartnerCertificatesWidget *m_documents = nullptr;
    PartnerFormMultiOptionsSelectorWidget *m_brands = nullptr;
    QWidget *m_brandsFrame = nullptr;
    PartnerFormTickBox *m_noBrand = nullptr;
    QWidget *m_brandChips = nullptr;
    PartnerFormMultiOptionsSelectorWidget *m_types = nullptr;
    QWidget *m_otherReasonFrame = nullptr;
    custom::VDTextField *m_otherReason = nullptr;
    QWidget *m_typeChips = nullptr;
    PartnerFormMultiOptionsSelectorWidget *m_products = nullptr;
    QWidget *m_productChips = nullptr;
    QLabel *m_briefLabel = nullptr;
    custom::VDTextField *m_brief = nullptr;
    PartnerFormDropDownSelector *m_figures[4] = {};
};
