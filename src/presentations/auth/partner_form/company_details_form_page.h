#pragma once

#include "widgets/base/form/vd_form_field.h"

#include <QVariant>
#include <QWidget>

class PartnerCertificatesWidget;
class PartnerFormController;
class PartnerFormDropDownSelector;
class VDFormWidgetEditor;
class PartnerFormMultiOptionsSelectorWidget;
class PartnerFormTickBox;
class QLabel;
class VDCountryStateCitySelectorWidget;
class VDFormModel;
class VDFormView;
namespace custom {
class VDTextField;
}

// The second section of the partner application, declared as a form: the company, its place,
// its documents, the brands it sells, what it is, what it wants of us, its brief, business
// lines, size figures and social-media links. The form model holds what the applicant gives
// and hands each change to the application's named writer of that answer.
class CompanyDetailsFormPage final : public QWidget {
    Q_OBJECT
public:
    explicit CompanyDetailsFormPage(QWidget *parent = nullptr);
    ~CompanyDetailsFormPage() override;

    [[nodiscard]] VDFormView *formView() const { return m_view; }
    [[nodiscard]] VDFormModel *formModel() const { return m_model; }
    [[nodiscard]] custom::VDTextField *companyNameField() const { return m_companyName; }
    [[nodiscard]] custom::VDTextField *websiteField() const { return m_website; }
    [[nodiscard]] VDCountryStateCitySelectorWidget *placeSelector() const { return m_place; }
    [[nodiscard]] PartnerCertificatesWidget *documents() const { return m_documents; }
    [[nodiscard]] PartnerFormMultiOptionsSelectorWidget *brandSelector() const { return m_brands; }
    [[nodiscard]] QWidget *brandChips() const { return m_brandChips; }
    [[nodiscard]] PartnerFormMultiOptionsSelectorWidget *typeSelector() const { return m_types; }

    // The shown text of a company type or product family option.
    [[nodiscard]] static QString localizeMyCompanyIs(const QString &value);
    [[nodiscard]] static QString localizeProductFamily(const QString &value);

private:
    // The form's first values: the answers the application holds.
    [[nodiscard]] QVariantMap storedValues() const;
    // Hands a changed value to the application's writer of that answer.
    void writeAnswer(const QString &key, const QVariant &value);

    [[nodiscard]] VDFormFieldSet fieldSet();
    [[nodiscard]] VDFormSection identitySection();
    [[nodiscard]] VDFormSection choicesSection();
    [[nodiscard]] VDFormSection businessLinesSection();
    [[nodiscard]] VDFormSection figuresSection();
    [[nodiscard]] VDFormSection socialSection();

    QWidget *buildWebsite(VDFormWidgetEditor &editor, QWidget *parent);
    QWidget *buildPlace(QWidget *parent);
    QWidget *buildDocuments(QWidget *parent);
    QWidget *buildBrands(VDFormWidgetEditor &editor, QWidget *parent);
    QWidget *buildTypes(VDFormWidgetEditor &editor, QWidget *parent);
    QWidget *buildProducts(VDFormWidgetEditor &editor, QWidget *parent);
    QWidget *buildBrief(VDFormWidgetEditor &editor, QWidget *parent);
    QWidget *buildFigure(int index, VDFormWidgetEditor &editor, QWidget *parent);
    void refreshBrandChips();
    void refreshTypeArea();
    void refreshProductChips();

    PartnerFormController *m_form;
    VDFormModel *m_model = nullptr;
    VDFormView *m_view = nullptr;
    custom::VDTextField *m_companyName = nullptr;
    custom::VDTextField *m_website = nullptr;
    VDCountryStateCitySelectorWidget *m_place = nullptr;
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
