#include "company_details_form_page.h"

#include "widgets/base/plain_label.h"
#include "core/reactive.h"
#include "constants/app_styles.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "controllers/countries_load_controller.h"
#include "controllers/partner_form_controller.h"
#include "l10n/pre_catalog_texts.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_texts.h"
#include "presentations/auth/partner_form/partner_certificates_widget.h"
#include "presentations/auth/partner_form/partner_form_checks.h"
#include "presentations/auth/partner_form/partner_form_drop_down_selector.h"
#include "presentations/auth/partner_form/partner_form_glow_frame.h"
#include "presentations/auth/partner_form/partner_form_multi_options_selector_widget.h"
#include "presentations/auth/partner_form/partner_form_parts.h"
#include "presentations/auth/partner_form/partner_form_tick_box.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/vd_country_state_city_selector_widget.h"
#include "widgets/base/textfields/vd_custom_textfield.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using R = PartnerFormReqEnum;
constexpr auto kScheme = "https://";

// Replaces what `holder` shows by `content` (the old content goes once the event loop is free).
void replaceContent(QWidget *holder, QWidget *content)
{
    auto *layout = holder->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    if (content)
        layout->addWidget(content);
    holder->setVisible(content != nullptr);
}

QWidget *holder(QWidget *parent)
{
    auto *widget = new QWidget(parent);
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return widget;
}

// A size figure: the option with the English unit word shown in the current language.
QString withUnit(const QString &option, const QString &englishWord, const QString &localized)
{
    QString shown = option;
    return shown.replace(englishWord, localized);
}

} // namespace

QString CompanyDetailsFormPage::localizeMyCompanyIs(const QString &value)
{
    static const QList<std::pair<QString, QString (*)()>> table{
        {QStringLiteral("Distributor"), &Tr::constantDistributor},
        {QStringLiteral("Reseller"), &Tr::constantReseller},
        {QStringLiteral("End User"), &Tr::constantEndUser},
        {QStringLiteral("System Integrator"), &Tr::constantSystemIntegrator},
        {QStringLiteral("ISP"), &Tr::constantISP},
        {QStringLiteral("Data Center"), &Tr::constantDataCenter},
        {QStringLiteral("Installer"), &Tr::constantInstaller},
        {QStringLiteral("Retailer"), &Tr::constantRetailer},
        {QStringLiteral("E-Commerce"), &Tr::constantECommerce},
        {QStringLiteral("Other"), &Tr::constantOther},
    };
    for (const auto &[stored, text] : table)
        if (stored == value)
            return text();
    return {};
}

QString CompanyDetailsFormPage::localizeProductFamily(const QString &value)
{
    static const QList<std::pair<QString, QString (*)()>> table{
        {QStringLiteral("Switching"), &Tr::constantSwitching},     {QStringLiteral("Routing"), &Tr::constantRouting},
        {QStringLiteral("Wireless"), &Tr::constantWireless},       {QStringLiteral("Gateway"), &Tr::constantGateway},
        {QStringLiteral("Accessories"), &Tr::constantAccessories},
    };
    for (const auto &[stored, text] : table)
        if (stored == value)
            return text();
    return value;
}

CompanyDetailsFormPage::CompanyDetailsFormPage(QWidget *parent)
    : QWidget(parent), m_form(&PartnerFormController::instance())
{
    auto *form = m_form;
    CountriesLoadController::instance().ensureLoaded();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppSpacing::panelPadding);

    // Company name and website.
    auto *identity = new QHBoxLayout;
    identity->setSpacing(AppSpacing::blockGap);
    m_companyName = PartnerFormParts::textField(
        Tr::constantCompanyName() + QLatin1Char('*'),
        Tr::constantNameAsOnTradeLicense() + QStringLiteral(" / ") + Tr::constantRegistrationCertificate()
            + QStringLiteral(" / ") + Tr::constantLegalName(),
        form->companyName(), [form](const QString &text) { form->setCompanyName(text); }, this);
    m_companyName->setValidator(&PartnerFormParts::requiredText);
    identity->addWidget(new PartnerFormGlowFrame(m_companyName,
                                                 PartnerFormParts::showsError(form, R::companyNameCompanyDetails), 1000,
                                                 this),
                        7);

    QString shownWebsite = form->companyWebsite();
    shownWebsite.remove(QLatin1String(kScheme));
    m_website = PartnerFormParts::textField(
        Tr::constantCompanyWebsite(), QStringLiteral("www.example.com"), shownWebsite,
        [form](const QString &text) {
            form->setCompanyWebsite(text.isEmpty() ? QString() : QLatin1String(kScheme) + text);
        },
        this);
    auto *scheme = PlainLabel::make(QString::fromLatin1(kScheme));
    QFont schemeFont = scheme->font();
    schemeFont.setPixelSize(AppTypeScale::control);
    scheme->setFont(schemeFont);
    m_website->setPrefix(custom::buildVDTextFieldPrefixIcon(scheme, 14, 52));
    m_website->setInputFormatters({[](const QString &text) {
        if (!text.startsWith(QLatin1String(kScheme)))
            return text;
        QString rest = text;
        return rest.remove(QLatin1String(kScheme));
    }});
    m_website->setValidator([](const QString &trimmed) -> std::optional<QString> {
        if (trimmed.isEmpty())
            return PreCatalogTexts::validWebsiteLink();
        return std::nullopt;
    });
    identity->addWidget(new PartnerFormGlowFrame(m_website,
                                                 PartnerFormParts::showsError(form, R::invalidWebsiteUrlCompanyDetails),
                                                 1000, this),
                        5);
    layout->addLayout(identity);

    layout->addWidget(buildPlace());

    auto *note = PlainLabel::make(Tr::constantMaxFileSize() + QStringLiteral(": 5MB ") + Tr::constanteach()
                                      + QLatin1Char(' ') + Tr::constantAnd() + QLatin1Char(' ')
                                      + Tr::constantFileFormat() + QStringLiteral(": pdf, jpg, jpeg, png"),
                                  this);
    QFont noteFont = note->font();
    noteFont.setPixelSize(AppTypeScale::subtitle);
    note->setFont(noteFont);
    note->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
    layout->addWidget(note);
    m_documents = new PartnerCertificatesWidget(this);
    layout->addWidget(m_documents);

    layout->addWidget(buildBrands());
    layout->addWidget(buildTypesAndProducts());

    m_briefLabel = PartnerFormParts::label(Tr::constantCompanyBrief(), AppTypeScale::body, true, 1.0);
    layout->addWidget(m_briefLabel);
    m_brief = PartnerFormParts::textArea(
        Tr::constantWriteInAbout1001000Characters(), form->about(), 10, 1000, 240,
        [form](const QString &text) { form->setAbout(text); }, this);
    m_brief->setValidator([](const QString &trimmed) -> std::optional<QString> {
        if (trimmed.isEmpty())
            return Tr::constantKindlyProvideTheRequiredInformation();
        if (trimmed.size() < 100)
            return Tr::constantPleaseEnterAtLeast100Characters();
        return std::nullopt;
    });
    connect(m_brief, &VDTextFieldBase::inputFocusChanged, this, [this](bool focused) {
        const auto &colors = styles().colors();
        m_briefLabel->setStyleSheet(
            QStringLiteral("color: %1;").arg(AppColors::toCss(focused ? colors.accentColor : colors.mutedTextColor)));
    });
    layout->addWidget(
        new PartnerFormGlowFrame(m_brief, PartnerFormParts::showsError(form, R::companyBreifCompanyDetails), 14, this));

    layout->addWidget(buildBusinessLines());
    layout->addWidget(buildFigures());
    layout->addWidget(buildSocial());
}

QWidget *CompanyDetailsFormPage::buildPlace()
{
    auto *form = m_form;
    // The pickers start from the stored place; the kit matches the names once the list is in.
    const auto country = form->country();
    const auto state = form->state();
    const auto city = form->city();
    m_countryText = new VDTextController(country ? country->countryName : QString(), this);
    m_stateText = new VDTextController(state ? state->stateName : QString(), this);
    m_cityText = new VDTextController(city ? city->cityName : QString(), this);
    VDCountryStateCitySelectorParams params;
    params.countryController = m_countryText;
    params.stateController = m_stateText;
    params.cityController = m_cityText;
    params.onCountryChanged = [form](const std::optional<CountryRemoteModel> &chosen) { form->setCountry(chosen); };
    params.onStateChanged = [form](const std::optional<StateRemoteModel> &chosen) { form->setState(chosen); };
    params.onCityChanged = [form](const std::optional<CityRemoteModel> &chosen) { form->setCity(chosen); };
    params.view = CountryStateCityWidgetViewEnum::row;
    params.showLabel = true;
    params.isRequired = true;
    params.showFlag = true;
    params.enabled = true;
    params.mainAxisSpacing = AppSpacing::blockGap;
    params.crossAxisSpacing = AppSpacing::blockGap;
    m_place = new VDCountryStateCitySelectorWidget(params, this);
    return new PartnerFormGlowFrame(m_place, PartnerFormParts::showsError(form, R::countryCompanyDetails), 14, this);
}

QWidget *CompanyDetailsFormPage::buildBrands()
{
    auto *form = m_form;
    auto *block = new QWidget(this);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppSpacing::controlPadding);
    auto *row = new QHBoxLayout;
    row->addWidget(PartnerFormParts::label(Tr::constantMyCompanyIsAuthorizedChannelPartnerWith(),
                                           AppTypeScale::sectionTitle, true, 0.75, false));
    row->addSpacing(AppSpacing::blockGap);
    PartnerFormMultiOptionsSelectorWidget::Config config;
    config.width = 260;
    config.enabled = !form->partnerNoAnyBrand();
    config.label = Tr::constantSelectPartners();
    config.options = PartnerFormController::networkingBrandOptions;
    for (const QString &option : config.options)
        config.displayOptions << (option.compare(QLatin1String("other"), Qt::CaseInsensitive) == 0 ? Tr::constantOther()
                                                                                                   : option);
    config.otherCombinable = true;
    m_brands = new PartnerFormMultiOptionsSelectorWidget(
        config,
        {[form] { return form->networkingBrands(); }, [form](const QStringList &v) { form->setNetworkingBrands(v); }},
        [this](const QStringList &) { refreshBrandChips(); });
    m_brandsFrame = new PartnerFormGlowFrame(
        m_brands, PartnerFormParts::showsError(form, R::selectPartnersCompanyDetails), 1000, block);
    row->addWidget(m_brandsFrame);
    row->addStretch(1);
    column->addLayout(row);

    auto *tickRow = new QHBoxLayout;
    tickRow->setSpacing(AppSpacing::controlPadding);
    m_noBrand = new PartnerFormTickBox(block);
    m_noBrand->setChecked(form->partnerNoAnyBrand());
    connect(m_noBrand, &QAbstractButton::toggled, this, [this](bool on) {
        m_form->setPartnerNoAnyBrand(on);
        m_form->setNetworkingBrands({});
        refreshBrandChips();
    });
    tickRow->addWidget(m_noBrand);
    auto *noBrandText = PlainLabel::make(Tr::constantMyCompanyIsNotChannelPartnerWithAnyBrand(), block);
    QFont font = noBrandText->font();
    font.setPixelSize(AppTypeScale::control);
    noBrandText->setFont(font);
    noBrandText->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
    tickRow->addWidget(noBrandText, 1);
    column->addLayout(tickRow);
    m_brandChips = holder(block);
    column->addWidget(m_brandChips);
    refreshBrandChips();
    return block;
}

void CompanyDetailsFormPage::refreshBrandChips()
{
    m_brands->setSelectorEnabled(!m_form->partnerNoAnyBrand());
    m_brands->update();
    m_brandsFrame->setToolTip(PlainLabel::toolTip(
        m_form->partnerNoAnyBrand() ? Tr::constantUncheckTheBelowCheckboxOfNotChannelPartnerWithAnyBrand()
                                    : QString()));
    QWidget *chips = nullptr;
    if (!m_form->networkingBrands().isEmpty() && !m_form->partnerNoAnyBrand())
        chips = PartnerFormParts::chips(
            m_form->networkingBrands(),
            [this](int at) {
                QStringList brands = m_form->networkingBrands();
                brands.removeAt(at);
                m_form->setNetworkingBrands(brands);
                refreshBrandChips();
            },
            m_brandChips);
    replaceContent(m_brandChips, chips);
}

QWidget *CompanyDetailsFormPage::buildTypesAndProducts()
{
    auto *form = m_form;
    auto *block = new QWidget(this);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppSpacing::groupGap);

    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(
        PartnerFormParts::label(Tr::constantMyCompanyIs(), AppTypeScale::sectionTitle, true, 0.75, false));
    typeRow->addSpacing(AppSpacing::blockGap);
    PartnerFormMultiOptionsSelectorWidget::Config types;
    types.width = 240;
    types.label = Tr::constantSelectType();
    types.options = PartnerFormController::companyIsOptions;
    for (const QString &option : types.options)
        types.displayOptions << localizeMyCompanyIs(option);
    types.otherCombinable = false;
    m_types = new PartnerFormMultiOptionsSelectorWidget(
        types, {[form] { return form->companyIs(); }, [form](const QStringList &v) { form->setCompanyIs(v); }},
        [this](const QStringList &chosen) {
            const bool other = std::any_of(chosen.cbegin(), chosen.cend(),
                                           [](const QString &s) { return PartnerFormChecks::containsOther(s); });
            if (other)
                m_form->setCompanyIs(QStringList{PartnerFormController::companyIsOptions.last()});
            refreshTypeArea();
        });
    typeRow->addWidget(new PartnerFormGlowFrame(
        m_types, PartnerFormParts::showsError(form, R::selectTypeCompanyDetails), 1000, block));
    typeRow->addStretch(1);
    column->addLayout(typeRow);

    m_otherReason = PartnerFormParts::textArea(
        Tr::constantIfOtherPleaseSpecify(), form->specializationOther(), 5, 500, 200,
        [form](const QString &text) { form->setSpecializationOther(text); }, block);
    m_otherReason->setValidator(&PartnerFormParts::requiredText);
    m_otherReasonFrame = new PartnerFormGlowFrame(
        m_otherReason, PartnerFormParts::showsError(form, R::selectTypeOtherReasonCompanyDetails), 14, block);
    column->addWidget(m_otherReasonFrame);
    m_typeChips = holder(block);
    column->addWidget(m_typeChips);

    auto *productRow = new QHBoxLayout;
    productRow->addWidget(
        PartnerFormParts::label(Tr::constantMyCompanyIsMainlyInterestedIn() + QStringLiteral(" VANTORIX"),
                                AppTypeScale::sectionTitle, true, 0.75, false));
    productRow->addSpacing(AppSpacing::blockGap);
    PartnerFormMultiOptionsSelectorWidget::Config products;
    products.width = 280;
    products.label = Tr::constantSelectProducts();
    products.options = PartnerFormController::categoryOptions;
    for (const QString &option : products.options)
        products.displayOptions << localizeProductFamily(option);
    products.otherCombinable = false;
    m_products =
        new PartnerFormMultiOptionsSelectorWidget(products,
                                                  {[form] { return form->categoryInterested(); },
                                                   [form](const QStringList &v) { form->setCategoryInterested(v); }},
                                                  [this](const QStringList &) { refreshProductChips(); });
    productRow->addWidget(new PartnerFormGlowFrame(
        m_products, PartnerFormParts::showsError(form, R::selectProductsCompanyDetails), 1000, block));
    productRow->addStretch(1);
    column->addLayout(productRow);
    m_productChips = holder(block);
    column->addWidget(m_productChips);
    refreshTypeArea();
    refreshProductChips();
    return block;
}

void CompanyDetailsFormPage::refreshTypeArea()
{
    const QStringList &chosen = m_form->companyIs();
    const bool other = !chosen.isEmpty() && PartnerFormChecks::containsOther(chosen.first());
    m_otherReasonFrame->setVisible(other);
    QWidget *chips = nullptr;
    if (!chosen.isEmpty() && !other) {
        QStringList shown;
        for (const QString &type : chosen)
            shown << localizeMyCompanyIs(type);
        chips = PartnerFormParts::chips(
            shown,
            [this](int at) {
                QStringList types = m_form->companyIs();
                types.removeAt(at);
                m_form->setCompanyIs(types);
                refreshTypeArea();
                m_types->update();
            },
            m_typeChips);
    }
    replaceContent(m_typeChips, chips);
}

void CompanyDetailsFormPage::refreshProductChips()
{
    QWidget *chips = nullptr;
    if (!m_form->categoryInterested().isEmpty()) {
        QStringList shown;
        for (const QString &family : m_form->categoryInterested())
            shown << localizeProductFamily(family);
        chips = PartnerFormParts::chips(
            shown,
            [this](int at) {
                QStringList families = m_form->categoryInterested();
                families.removeAt(at);
                m_form->setCategoryInterested(families);
                refreshProductChips();
                m_products->update();
            },
            m_productChips);
    }
    replaceContent(m_productChips, chips);
}

QWidget *CompanyDetailsFormPage::buildBusinessLines()
{
    auto *form = m_form;
    auto *block = new QWidget(this);
    auto *grid = new QGridLayout(block);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(AppSpacing::blockGap);
    grid->setVerticalSpacing(AppSpacing::panelPadding);
    struct Line {
        QString text;
        QString value;
        std::function<void(const QString &)> write;
        R requirement;
    };
    const QList<Line> lines{
        {Tr::constantCompanysMainProduct(), form->companyBusiness(),
         [form](const QString &text) { form->setCompanyBusiness(text); }, R::mainProductCompanyDetails},
        {Tr::constantCompanysMainService(), form->companyMainServices(),
         [form](const QString &text) { form->setCompanyMainServices(text); }, R::mainServiceCompanyDetails},
        {Tr::constantCompanysCoreExpertise(), form->coreExpertise(),
         [form](const QString &text) { form->setCoreExpertise(text); }, R::coreExpertiseCompanyDetails},
        {Tr::constantCompanysTopSellingBrandsCurrently(), form->topSellingBrands(),
         [form](const QString &text) { form->setTopSellingBrands(text); }, R::topSellingProductCompanyDetails},
    };
    for (int i = 0; i < lines.size(); ++i) {
        auto *field = PartnerFormParts::textField(lines[i].text + QLatin1Char('*'), lines[i].text, lines[i].value,
                                                  lines[i].write, block);
        field->setValidator(&PartnerFormParts::requiredText);
        grid->addWidget(
            new PartnerFormGlowFrame(field, PartnerFormParts::showsError(form, lines[i].requirement), 1000, block),
            i / 2, i % 2);
    }
    return block;
}

QWidget *CompanyDetailsFormPage::buildFigures()
{
    auto *form = m_form;
    auto *block = new QWidget(this);
    auto *grid = new QGridLayout(block);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(AppSpacing::blockGap);
    grid->setVerticalSpacing(AppSpacing::blockGap);
    struct Figure {
        QString label;
        QString placeholder;
        QStringList options;
        QString englishWord;
        QString localizedWord;
        std::optional<QString> value;
        std::function<void(const QString &)> write;
        R requirement;
    };
    const QList<Figure> figures{
        {Tr::constantTotalEmployees(), Tr::constantTotalEmployees(), PartnerFormController::employeesOptions,
         QStringLiteral("Employees"), Tr::constantEmployees(), form->totalEmployees(),
         [form](const QString &option) { form->setTotalEmployees(option); }, R::totalEmployeesCompanyDetails},
        {Tr::constantTotalSalesperson(), Tr::constantTotalSalesperson(), PartnerFormController::salespersonOptions,
         QStringLiteral("Salesperson"), Tr::constantSalesperson(), form->totalSalesperson(),
         [form](const QString &option) { form->setTotalSalesperson(option); }, R::totalSalespersonCompanyDetails},
        {Tr::constantApproximateAnnualRevenue() + QStringLiteral(" ($)"),
         Tr::constantRevenue() + QStringLiteral(" ($)"),
         PartnerFormController::annualRevenueOptions,
         {},
         {},
         form->annualRevenue(),
         [form](const QString &option) { form->setAnnualRevenue(option); },
         R::annualRevenueCompanyDetails},
        {Tr::constantApproximateAnnualSalesOfNetworkingEquipment() + QStringLiteral(" ($)"),
         Tr::constantAnnualSales() + QStringLiteral(" ($)"),
         PartnerFormController::annualSalesOptions,
         {},
         {},
         form->annualSales(),
         [form](const QString &option) { form->setAnnualSales(option); },
         R::annualSalesCompanyDetails},
    };
    for (int i = 0; i < figures.size(); ++i) {
        const Figure &figure = figures[i];
        auto *box = new QWidget(block);
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppSpacing::controlPadding);
        v->addWidget(PartnerFormParts::label(figure.label, AppTypeScale::bodyLarge, true, 1.0));
        auto *selector = new PartnerFormDropDownSelector;
        selector->setFixedWidth(260);
        QStringList shown;
        for (const QString &option : figure.options)
            shown << (figure.englishWord.isEmpty() ? option
                                                   : withUnit(option, figure.englishWord, figure.localizedWord));
        selector->setOptions(figure.options, shown);
        selector->setPlaceholder(figure.placeholder);
        selector->setSelected(figure.value);
        selector->setOnChanged(figure.write);
        m_figures[i] = selector;
        v->addWidget(
            new PartnerFormGlowFrame(selector, PartnerFormParts::showsError(form, figure.requirement), 1000, box), 0,
            Qt::AlignLeading);
        grid->addWidget(box, i / 2, i % 2);
    }
    return block;
}

QWidget *CompanyDetailsFormPage::buildSocial()
{
    auto *form = m_form;
    auto *block = new QWidget(this);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppSpacing::cardPadding);
    column->addWidget(PartnerFormParts::label(Tr::constantSocialMedia(), AppTypeScale::subtitle, false));
    auto *row = new QHBoxLayout;
    row->setSpacing(AppSpacing::blockGap);
    struct Link {
        QString label;
        std::optional<QString> value;
        std::function<void(const QString &)> write;
    };
    const QList<Link> links{
        {Tr::buttonYoutube(), form->youtube(), [form](const QString &text) { form->setYoutube(text); }},
        {Tr::constantFacebook(), form->facebook(), [form](const QString &text) { form->setFacebook(text); }},
        {Tr::constantTwitter(), form->twitter(), [form](const QString &text) { form->setTwitter(text); }}};
    for (const Link &link : links)
        row->addWidget(PartnerFormParts::textField(link.label, {}, link.value.value_or(QString()), link.write, block),
                       1);
    column->addLayout(row);
    return block;
}
