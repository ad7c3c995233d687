/*
 * Builds the company section of the partner application and keeps its answers in step with
 * PartnerFormController. The constructor loads the stored answers into a VDFormModel, and
 * VDFormView builds the controls from fieldSet through the build functions. A control hands its
 * value to its editor or straight to the model; the model's valueChanged then reaches writeAnswer,
 * which calls the matching setter of the application. Place and documents bypass the model. The
 * refresh functions redraw chips and dependent controls from the model, so the model must be
 * written before they run.
 */
#include "company_details_form_page.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/countries_load_controller.h"
#include "controllers/partner_form_controller.h"
#include "l10n/caption_word_order.h"
#include "l10n/pre_catalog_texts.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/partner_form/partner_certificates_widget.h"
#include "presentations/auth/partner_form/partner_form_checks.h"
#include "presentations/auth/partner_form/partner_form_drop_down_selector.h"
#include "presentations/auth/partner_form/partner_form_glow_frame.h"
#include "presentations/auth/partner_form/partner_form_multi_options_selector_widget.h"
#include "presentations/auth/partner_form/partner_form_parts.h"
#include "presentations/auth/partner_form/partner_form_style.h"
#include "presentations/auth/partner_form/partner_form_tick_box.h"
#include "widgets/base/form/vd_form_model.h"
#include "widgets/base/form/vd_form_view.h"
#include "widgets/base/form/vd_form_widget_editor.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/base/vd_country_state_city_selector_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using R = PartnerFormReqEnum;
// Shown as a fixed prefix of the website field: the stored answer carries it, the text in the
// field does not.
constexpr auto kScheme = "https://";

// The form's keys: one per answer of the section, in page order.
namespace Key {
// A key ties a field to its entry in storedValues and in answerWriters. A new answer needs both:
// without the first it starts empty, without the second it never reaches the application.
const QString companyName = QStringLiteral("companyName");
const QString website = QStringLiteral("companyWebsite");
const QString place = QStringLiteral("place");
const QString documents = QStringLiteral("documents");
const QString brands = QStringLiteral("networkingBrands");
const QString noBrand = QStringLiteral("partnerNoAnyBrand");
const QString types = QStringLiteral("companyIs");
const QString otherReason = QStringLiteral("specializationOther");
const QString products = QStringLiteral("categoryInterested");
const QString brief = QStringLiteral("about");
const QString mainProduct = QStringLiteral("companyBusiness");
const QString mainService = QStringLiteral("companyMainServices");
const QString coreExpertise = QStringLiteral("coreExpertise");
const QString topSelling = QStringLiteral("topSellingBrands");
const QString employees = QStringLiteral("totalEmployees");
const QString salespersons = QStringLiteral("totalSalesperson");
const QString revenue = QStringLiteral("annualRevenue");
const QString sales = QStringLiteral("annualSales");
const QString youtube = QStringLiteral("youtube");
const QString facebook = QStringLiteral("facebook");
const QString twitter = QStringLiteral("twitter");
} // namespace Key

using Writer = std::function<void(PartnerFormController &, const QVariant &)>;

// The application's writer of each answer the form holds. The place and the documents are
// written by their own controls, as the models and files they pick.
const QHash<QString, Writer> &answerWriters()
{
    using C = PartnerFormController;
    // Wraps a setter that takes a plain string, so the table can list member functions of
    // different signatures under one Writer type.
    const auto text = [](void (C::*write)(QString)) {
        return Writer([write](C &form, const QVariant &value) { (form.*write)(value.toString()); });
    };
    // For setters that take an optional. The writer passes a string every time, so an emptied
    // answer arrives as an empty string and not as nullopt.
    const auto chosen = [](void (C::*write)(std::optional<QString>)) {
        return Writer([write](C &form, const QVariant &value) { (form.*write)(value.toString()); });
    };
    const auto texts = [](void (C::*write)(QStringList)) {
        return Writer([write](C &form, const QVariant &value) { (form.*write)(value.toStringList()); });
    };
    // Built at the first call and shared afterwards; the writers hold no form, but get it as an
    // argument.
    static const QHash<QString, Writer> writers{
        {Key::companyName, text(&C::setCompanyName)},
        {Key::website, text(&C::setCompanyWebsite)},
        {Key::brands, texts(&C::setNetworkingBrands)},
        {Key::noBrand, [](C &form, const QVariant &value) { form.setPartnerNoAnyBrand(value.toBool()); }},
        {Key::types, texts(&C::setCompanyIs)},
        {Key::otherReason, text(&C::setSpecializationOther)},
        {Key::products, texts(&C::setCategoryInterested)},
        {Key::brief, text(&C::setAbout)},
        {Key::mainProduct, text(&C::setCompanyBusiness)},
        {Key::mainService, text(&C::setCompanyMainServices)},
        {Key::coreExpertise, text(&C::setCoreExpertise)},
        {Key::topSelling, text(&C::setTopSellingBrands)},
        {Key::employees, chosen(&C::setTotalEmployees)},
        {Key::salespersons, chosen(&C::setTotalSalesperson)},
        {Key::revenue, chosen(&C::setAnnualRevenue)},
        {Key::sales, chosen(&C::setAnnualSales)},
        {Key::youtube, chosen(&C::setYoutube)},
        {Key::facebook, chosen(&C::setFacebook)},
        {Key::twitter, chosen(&C::setTwitter)},
    };
    return writers;
}

// Replaces what `holder` shows by `content` (the old content goes once the event loop is free).
void replaceContent(QWidget *holder, QWidget *content)
{
    auto *layout = holder->layout();
    // Deletion has to wait because a removed chip leads here from its own click handler;
    // destroying it at once would pull the control away while its code still runs.
    VDLayoutItems::clear(layout, VDLayoutItems::Widgets::hideThenDeleteLater);
    if (content)
        layout->addWidget(content);
    // An empty holder is hidden so that it takes no room in the column.
    holder->setVisible(content != nullptr);
}

// Shows in `holder` the values kept under `key` as removable chips, each as `written` gives it
// (none: as it is), or nothing while `shown` is false or no value is kept; removing one writes
// the others back to `model`, then `removed` runs.
void showChosenChips(VDFormModel *model, const QString &key, bool shown,
                     const std::function<QString(const QString &)> &written, QWidget *holder,
                     std::function<void()> removed)
{
    // Read afresh at each refresh, so the chips follow the model and not an earlier selection.
    const QStringList values = model->texts(key);
    QWidget *chips = nullptr;
    if (shown && !values.isEmpty()) {
        // The texts keep the order of the values, which lets the index of a chip serve as the
        // index of its value.
        QStringList texts;
        for (const QString &value : values)
            texts << (written ? written(value) : value);
        chips = PartnerFormParts::chips(
            texts,
            [model, key, removed = std::move(removed)](int at) {
                // The list is read again at the click. Removing chip 1 of A, B, C writes back A,
                // C.
                QStringList kept = model->texts(key);
                kept.removeAt(at);
                model->writeTexts(key, kept);
                // Runs after the write, since it redraws the chips from what the model now holds.
                removed();
            },
            holder);
    }
    replaceContent(holder, chips);
}

QWidget *holder(QWidget *parent)
{
    // An empty container for chips. Its layout must exist from the start, because replaceContent
    // clears and fills it.
    auto *widget = new QWidget(parent);
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return widget;
}

QVBoxLayout *blockColumn(QWidget *block, int spacing)
{
    // Installs the layout on `block` without outer margins, so blocks line up with the fields
    // around them and only `spacing` separates their rows.
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

// A choice of several options: its label, and the selector of the options kept under `key`, each
// listed as `listed` gives it, in a frame that glows while the check names `requirement`.
struct Choice {
    QString label;
    // Leave displayOptions empty here: addChoiceRow fills it from `options` and `listed`.
    PartnerFormMultiOptionsSelectorWidget::Config config;
    // Must be set, as addChoiceRow calls it for each option without testing it.
    std::function<QString(const QString &)> listed;
    QString key;
    // The answer's entry in the check; it decides when the frame glows.
    R requirement;
};

// What a caller may need later: the selector to repaint or disable it, the frame to put a tool tip
// on it.
struct ChoiceRow {
    PartnerFormMultiOptionsSelectorWidget *selector;
    QWidget *frame;
};

// Adds the choice's row to `column`: the selector reads the value from `model`, hands each new
// choice to `editor` and then tells `changed`.
ChoiceRow addChoiceRow(QVBoxLayout *column, Choice choice, PartnerFormController *form, const VDFormModel *model,
                       VDFormWidgetEditor &editor, std::function<void(const QStringList &)> changed)
{
    auto *row = new QHBoxLayout;
    row->addWidget(PartnerFormParts::label(choice.label, AppTypeScale::sectionTitle, true, 0.75, false));
    row->addSpacing(AppSpacing::blockGap);
    // Adds one display text per option in the same order. The option itself stays the stored
    // value, so a change of language does not alter the answers.
    for (const QString &option : choice.config.options)
        choice.config.displayOptions << choice.listed(option);
    // The selector keeps no copy of the choice handed to it here: it asks the model through the
    // first function. The model and the editor are captured by address and must live as long as
    // the selector.
    auto *selector = new PartnerFormMultiOptionsSelectorWidget(
        choice.config,
        {[model, key = choice.key] { return model->texts(key); }, [&editor](const QStringList &v) { editor.take(v); }},
        std::move(changed));
    auto *frame = new PartnerFormGlowFrame(selector, PartnerFormParts::showsError(form, choice.requirement),
                                           PartnerFormStyle::defaults().pillGlowRadius, column->parentWidget());
    row->addWidget(frame);
    row->addStretch(1);
    column->addLayout(row);
    return {selector, frame};
}

// A size figure: the option with the English unit word shown in the current language.
QString withUnit(const QString &option, const QString &englishWord, const QString &localized)
{
    // replace works in place, so it needs a copy. An option "10 Employees" would keep its number
    // and change only the word; an option without the word comes back unchanged.
    QString shown = option;
    return shown.replace(englishWord, localized);
}

// A field drawn by a control of the application's own, built by `build`; the control starts
// from the form's value and tells the form each value the applicant gives.
VDFormField partnerField(const QString &key, std::function<QWidget *(VDFormWidgetEditor &, QWidget *)> build)
{
    // `make` is only stored here. The view calls it when it needs the control, so whatever `build`
    // captures must still be valid then.
    VDFormField field;
    field.key = key;
    field.kind = VDFormFieldKind::widget;
    field.make = std::move(build);
    return field;
}

// A required one-line answer in a frame that glows while the check names it.
VDFormField requiredLine(PartnerFormController *form, const VDFormModel *model, const QString &key, const QString &text,
                         R requirement)
{
    // The strings are captured by value because this runs after requiredLine has returned; form
    // and model are pointers that outlive the fields.
    return partnerField(
        key, [form, model, key, text, requirement](VDFormWidgetEditor &editor, QWidget *parent) -> QWidget * {
            auto *field = PartnerFormParts::textField(
                CaptionWordOrder::required(text), text, model->text(key),
                [&editor](const QString &typed) { editor.take(typed); }, parent);
            // The validator marks an empty field by itself, while the frame around it follows the
            // application's check.
            field->setValidator(&PartnerFormParts::requiredText);
            return new PartnerFormGlowFrame(field, PartnerFormParts::showsError(form, requirement),
                                            PartnerFormStyle::defaults().pillGlowRadius, parent);
        });
}

// A social-media link, optional.
VDFormField socialLink(const VDFormModel *model, const QString &key, const QString &text)
{
    // Being optional, it gets neither a validator nor a glowing frame.
    return partnerField(key, [model, key, text](VDFormWidgetEditor &editor, QWidget *parent) -> QWidget * {
        return PartnerFormParts::textField(
            text, {}, model->text(key), [&editor](const QString &typed) { editor.take(typed); }, parent);
    });
}

} // namespace

QString CompanyDetailsFormPage::localizeMyCompanyIs(const QString &value)
{
    // The table holds functions and not texts: it is built once, yet each call gives the wording
    // of the current language.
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
    // An unknown value gives an empty text here, unlike localizeProductFamily, so an option added
    // to the controller needs a row in this table to be readable.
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
    // A family missing from the table is shown under its stored name.
    return value;
}

CompanyDetailsFormPage::CompanyDetailsFormPage(QWidget *parent)
    : QWidget(parent), m_form(&PartnerFormController::instance())
{
    // Asked for before the view is built, as the place pickers match their names against this
    // list.
    CountriesLoadController::instance().ensureLoaded();
    m_model = new VDFormModel(this);
    // Loading comes before the view, whose controls take their first values from the model, and
    // before the connection below, so that stored answers are not written back as if they had just
    // been given.
    m_model->load(storedValues());
    VDFormStyle style = VDFormStyle::defaults();
    // The section sits inside a page with its own margins, so the form adds no padding.
    style.embedded = true;
    style.pagePadding = 0;
    style.sectionTextSize = AppTypeScale::subtitle;
    m_view = new VDFormView(fieldSet(), m_model, this, style);
    m_view->setEditing(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // From here on each change in the model goes straight to the application; there is no separate
    // save step in this class.
    connect(m_model, &VDFormModel::valueChanged, this, &CompanyDetailsFormPage::writeAnswer);
    // These three use the selectors, frames and holders that the build functions create, so they
    // must come after the view has built its fields.
    refreshBrandChips();
    refreshTypeArea();
    refreshProductChips();
}

CompanyDetailsFormPage::~CompanyDetailsFormPage() = default;

QVariantMap CompanyDetailsFormPage::storedValues() const
{
    // The counterpart of answerWriters. Answers held as optionals become empty strings when not
    // given, which is how the controls below recognise an unanswered question.
    const PartnerFormController &form = *m_form;
    return {
        {Key::companyName, form.companyName()},
        {Key::website, form.companyWebsite()},
        {Key::brands, form.networkingBrands()},
        {Key::noBrand, form.partnerNoAnyBrand()},
        {Key::types, form.companyIs()},
        {Key::otherReason, form.specializationOther()},
        {Key::products, form.categoryInterested()},
        {Key::brief, form.about()},
        {Key::mainProduct, form.companyBusiness()},
        {Key::mainService, form.companyMainServices()},
        {Key::coreExpertise, form.coreExpertise()},
        {Key::topSelling, form.topSellingBrands()},
        {Key::employees, form.totalEmployees().value_or(QString())},
        {Key::salespersons, form.totalSalesperson().value_or(QString())},
        {Key::revenue, form.annualRevenue().value_or(QString())},
        {Key::sales, form.annualSales().value_or(QString())},
        {Key::youtube, form.youtube().value_or(QString())},
        {Key::facebook, form.facebook().value_or(QString())},
        {Key::twitter, form.twitter().value_or(QString())},
    };
}

void CompanyDetailsFormPage::writeAnswer(const QString &key, const QVariant &value)
{
    // A key without a writer is passed over, so the model may hold a value the application has no
    // setter for.
    const auto writer = answerWriters().constFind(key);
    if (writer != answerWriters().constEnd())
        (*writer)(*m_form, value);
}

VDFormFieldSet CompanyDetailsFormPage::fieldSet()
{
    VDFormFieldSet set;
    // The order here is the order on the page.
    set.sections = {identitySection(), choicesSection(), businessLinesSection(), figuresSection(), socialSection()};
    return set;
}

VDFormSection CompanyDetailsFormPage::identitySection()
{
    // The control is also kept in m_companyName. It is set only when the view runs this function,
    // not when the section is described.
    VDFormField name = partnerField(Key::companyName, [this](VDFormWidgetEditor &editor, QWidget *parent) -> QWidget * {
        m_companyName = PartnerFormParts::textField(
            CaptionWordOrder::required(Tr::constantCompanyName()),
            Tr::constantNameAsOnTradeLicense() + QStringLiteral(" / ") + Tr::constantRegistrationCertificate()
                + QStringLiteral(" / ") + Tr::constantLegalName(),
            m_model->text(Key::companyName), [&editor](const QString &text) { editor.take(text); }, parent);
        m_companyName->setValidator(&PartnerFormParts::requiredText);
        return new PartnerFormGlowFrame(m_companyName,
                                        PartnerFormParts::showsError(m_form, R::companyNameCompanyDetails),
                                        PartnerFormStyle::defaults().pillGlowRadius, parent);
    });
    // Name and website share their row 7 to 5, the name getting the larger part for its long
    // placeholder.
    name.style.stretch = 7;
    VDFormField website = partnerField(
        Key::website, [this](VDFormWidgetEditor &editor, QWidget *parent) { return buildWebsite(editor, parent); });
    website.style.stretch = 5;
    VDFormSection section;
    section.fields = {name, website};
    // The column count travels in the style of the section's first field. It is set on the copy
    // inside the section, since `name` was copied in the line above.
    section.fields.first().style.sectionColumns = 2;
    return section;
}

QWidget *CompanyDetailsFormPage::buildWebsite(VDFormWidgetEditor &editor, QWidget *parent)
{
    const PartnerFormStyle &style = PartnerFormStyle::defaults();
    QString shownWebsite = m_model->text(Key::website);
    shownWebsite.remove(QLatin1String(kScheme));
    m_website = PartnerFormParts::textField(
        Tr::constantCompanyWebsite(), QStringLiteral("www.example.com"), shownWebsite,
        [&editor](const QString &text) { editor.take(text.isEmpty() ? QString() : QLatin1String(kScheme) + text); },
        parent);
    auto *scheme = PlainLabel::make(QString::fromLatin1(kScheme));
    VDKitPalette::setPixelSize(scheme, AppTypeScale::control);
    m_website->setPrefix(custom::buildVDTextFieldPrefixIcon(scheme, style.schemePadding, style.schemeWidth));
    // Pasting a complete link would otherwise put the scheme in twice, once from the text and once
    // from the handler above. Text that does not start with it passes unchanged.
    m_website->setInputFormatters({[](const QString &text) {
        if (!text.startsWith(QLatin1String(kScheme)))
            return text;
        QString rest = text;
        return rest.remove(QLatin1String(kScheme));
    }});
    // Only an empty text is turned down here, so this validator says nothing about the form of a
    // link.
    m_website->setValidator([](const QString &trimmed) -> std::optional<QString> {
        if (trimmed.isEmpty())
            return PreCatalogTexts::validWebsiteLink();
        return std::nullopt;
    });
    return new PartnerFormGlowFrame(m_website, PartnerFormParts::showsError(m_form, R::invalidWebsiteUrlCompanyDetails),
                                    style.pillGlowRadius, parent);
}

VDFormSection CompanyDetailsFormPage::choicesSection()
{
    // Takes the field by value and returns the changed copy, so each entry of the list below can
    // be wrapped where it stands.
    const auto wide = [](VDFormField field) {
        field.style.wide = true;
        return field;
    };
    using E = VDFormWidgetEditor;
    VDFormSection section;
    section.fields = {
        wide(partnerField(Key::place, [this](E &, QWidget *parent) { return buildPlace(parent); })),
        wide(partnerField(Key::documents, [this](E &, QWidget *parent) { return buildDocuments(parent); })),
        wide(partnerField(Key::brands, [this](E &editor, QWidget *parent) { return buildBrands(editor, parent); })),
        wide(partnerField(Key::types, [this](E &editor, QWidget *parent) { return buildTypes(editor, parent); })),
        wide(partnerField(Key::products, [this](E &editor, QWidget *parent) { return buildProducts(editor, parent); })),
        wide(partnerField(Key::brief, [this](E &editor, QWidget *parent) { return buildBrief(editor, parent); })),
    };
    // One column, so each of these blocks gets a row of its own.
    section.fields.first().style.sectionColumns = 1;
    return section;
}

QWidget *CompanyDetailsFormPage::buildPlace(QWidget *parent)
{
    // A local copy of the pointer lets the callbacks below capture the controller alone and not
    // the page.
    auto *form = m_form;
    // The pickers start from the stored place; the kit matches the names once the list is in.
    const auto country = form->country();
    const auto state = form->state();
    const auto city = form->city();
    VDCountryStateCitySelectorParams params;
    // The three text controllers are children of the page, not of the selector. Without a stored
    // place they start empty.
    params.countryController = new VDTextController(country ? country->countryName : QString(), this);
    params.stateController = new VDTextController(state ? state->stateName : QString(), this);
    params.cityController = new VDTextController(city ? city->cityName : QString(), this);
    // The choices go to the application as whole models, straight past VDFormModel. That is why
    // this field ignores its editor and why its key appears in neither storedValues nor
    // answerWriters.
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
    m_place = new VDCountryStateCitySelectorWidget(params, parent);
    return new PartnerFormGlowFrame(m_place, PartnerFormParts::showsError(form, R::countryCompanyDetails),
                                    PartnerFormStyle::defaults().boxGlowRadius, parent);
}

QWidget *CompanyDetailsFormPage::buildDocuments(QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *column = blockColumn(block, AppSpacing::panelPadding);
    // The note only tells the applicant the limits; nothing in this function applies them to a
    // file.
    auto *note = PlainLabel::make(Tr::constantMaxFileSize() + QStringLiteral(": 5MB ") + Tr::constanteach()
                                      + QLatin1Char(' ') + Tr::constantAnd() + QLatin1Char(' ')
                                      + Tr::constantFileFormat() + QStringLiteral(": pdf, jpg, jpeg, png"),
                                  block);
    VDKitPalette::setPixelSize(note, AppTypeScale::subtitle);
    note->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
    column->addWidget(note);
    // Gets no model and no editor, so a change to the documents does not pass through writeAnswer.
    m_documents = new PartnerCertificatesWidget(block);
    column->addWidget(m_documents);
    return block;
}

QWidget *CompanyDetailsFormPage::buildBrands(VDFormWidgetEditor &editor, QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *column = blockColumn(block, AppSpacing::controlPadding);
    // Starts disabled when the stored answers already say that there is no brand; later changes go
    // through refreshBrandChips.
    const Choice brands{
        .label = Tr::constantMyCompanyIsAuthorizedChannelPartnerWith(),
        .config = {.width = PartnerFormStyle::defaults().brandSelectorWidth,
                   .enabled = !m_model->isOn(Key::noBrand),
                   .label = Tr::constantSelectPartners(),
                   .options = PartnerFormController::networkingBrandOptions,
                   .otherCombinable = true},
        .listed =
            [](const QString &option) {
                // Brand names are shown as they are in every language; just the catch-all option,
                // in any letter case, is translated.
                return option.compare(QLatin1String("other"), Qt::CaseInsensitive) == 0 ? Tr::constantOther() : option;
            },
        .key = Key::brands,
        .requirement = R::selectPartnersCompanyDetails,
    };
    const ChoiceRow row =
        addChoiceRow(column, brands, m_form, m_model, editor, [this](const QStringList &) { refreshBrandChips(); });
    m_brands = row.selector;
    m_brandsFrame = row.frame;

    auto *tickRow = new QHBoxLayout;
    tickRow->setSpacing(AppSpacing::controlPadding);
    m_noBrand = new PartnerFormTickBox(block);
    // Set before the connection is made. The other way round, restoring a stored tick would run
    // the handler below during construction, and its chip refresh would use m_brandChips before it
    // exists.
    m_noBrand->setChecked(m_model->isOn(Key::noBrand));
    connect(m_noBrand, &QAbstractButton::toggled, this, [this](bool on) {
        m_model->writeSwitch(Key::noBrand, on);
        // Brands and the tick exclude each other. The list is emptied on unticking too, so the
        // applicant starts again with no brand chosen.
        m_model->writeTexts(Key::brands, {});
        // Needed because these writes do not come from the selector, whose own callback would
        // otherwise do the refresh.
        refreshBrandChips();
    });
    tickRow->addWidget(m_noBrand);
    auto *noBrandText = PlainLabel::make(Tr::constantMyCompanyIsNotChannelPartnerWithAnyBrand(), block);
    VDKitPalette::setPixelSize(noBrandText, AppTypeScale::control);
    noBrandText->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
    tickRow->addWidget(noBrandText, 1);
    column->addLayout(tickRow);
    m_brandChips = holder(block);
    column->addWidget(m_brandChips);
    return block;
}

void CompanyDetailsFormPage::refreshBrandChips()
{
    const bool noBrand = m_model->isOn(Key::noBrand);
    // Disabled while the tick is on, so no brand can be picked that contradicts it.
    m_brands->setSelectorEnabled(!noBrand);
    m_brands->update();
    // The tip explains the disabled selector and sits on the frame around it; an empty text
    // removes it again.
    m_brandsFrame->setToolTip(PlainLabel::toolTip(
        noBrand ? Tr::constantUncheckTheBelowCheckboxOfNotChannelPartnerWithAnyBrand() : QString()));
    // Removing a chip calls this function again, which rebuilds the remaining chips and repaints
    // the selector from the shortened list.
    showChosenChips(m_model, Key::brands, !noBrand, {}, m_brandChips, [this] { refreshBrandChips(); });
}

QWidget *CompanyDetailsFormPage::buildTypes(VDFormWidgetEditor &editor, QWidget *parent)
{
    const PartnerFormStyle &style = PartnerFormStyle::defaults();
    auto *block = new QWidget(parent);
    auto *column = blockColumn(block, AppSpacing::groupGap);
    const Choice types{
        .label = Tr::constantMyCompanyIs(),
        .config = {.width = style.typeSelectorWidth,
                   .label = Tr::constantSelectType(),
                   .options = PartnerFormController::companyIsOptions,
                   .otherCombinable = false},
        .listed = localizeMyCompanyIs,
        .key = Key::types,
        .requirement = R::selectTypeCompanyDetails,
    };
    m_types = addChoiceRow(column, types, m_form, m_model, editor, [this](const QStringList &chosen) {
                  // "Other" cannot stand beside other types: a choice of Reseller, ISP and Other
                  // shrinks to the single last entry of companyIsOptions. That entry must
                  // therefore stay the "Other" one when options are added.
                  const bool other = std::any_of(chosen.cbegin(), chosen.cend(),
                                                 [](const QString &s) { return PartnerFormChecks::containsOther(s); });
                  if (other)
                      m_model->writeTexts(Key::types, QStringList{PartnerFormController::companyIsOptions.last()});
                  // Has to follow the write above, because refreshTypeArea looks only at the first
                  // type in the model.
                  refreshTypeArea();
              }).selector;

    // Writes to the model under its own key and does not use `editor`, which belongs to the types;
    // handing the text over there would replace the chosen types.
    m_otherReason = PartnerFormParts::textArea(
        Tr::constantIfOtherPleaseSpecify(), m_model->text(Key::otherReason), 5, 500, style.otherReasonHeight,
        [this](const QString &text) { m_model->writeText(Key::otherReason, text); }, block);
    m_otherReason->setValidator(&PartnerFormParts::requiredText);
    // Kept as a member so that refreshTypeArea can hide the text area together with its frame.
    m_otherReasonFrame = new PartnerFormGlowFrame(
        m_otherReason, PartnerFormParts::showsError(m_form, R::selectTypeOtherReasonCompanyDetails),
        style.boxGlowRadius, block);
    column->addWidget(m_otherReasonFrame);
    m_typeChips = holder(block);
    column->addWidget(m_typeChips);
    return block;
}

void CompanyDetailsFormPage::refreshTypeArea()
{
    const QStringList chosen = m_model->texts(Key::types);
    // The first entry is enough, since choosing "Other" leaves it alone in the list. With nothing
    // chosen the test is false and first() is not reached.
    const bool other = !chosen.isEmpty() && PartnerFormChecks::containsOther(chosen.first());
    // Hiding leaves the typed reason in the model, so it is there again if the applicant returns
    // to "Other".
    m_otherReasonFrame->setVisible(other);
    // With "Other" the text area takes the place of the chips. After a removal the selector has to
    // be repainted as well, because the model changed without its doing.
    showChosenChips(m_model, Key::types, !other, localizeMyCompanyIs, m_typeChips, [this] {
        refreshTypeArea();
        m_types->update();
    });
}

QWidget *CompanyDetailsFormPage::buildProducts(VDFormWidgetEditor &editor, QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *column = blockColumn(block, AppSpacing::groupGap);
    const Choice products{
        .label = Tr::constantMyCompanyIsMainlyInterestedIn() + QStringLiteral(" VANTORIX"),
        .config = {.width = PartnerFormStyle::defaults().productSelectorWidth,
                   .label = Tr::constantSelectProducts(),
                   .options = PartnerFormController::categoryOptions,
                   .otherCombinable = false},
        .listed = localizeProductFamily,
        .key = Key::products,
        .requirement = R::selectProductsCompanyDetails,
    };
    // The editor already has the new choice when this callback runs, so the chips can be redrawn
    // from the model.
    m_products = addChoiceRow(column, products, m_form, m_model, editor, [this](const QStringList &) {
                     refreshProductChips();
                 }).selector;
    m_productChips = holder(block);
    column->addWidget(m_productChips);
    return block;
}

void CompanyDetailsFormPage::refreshProductChips()
{
    // No option of this question hides the chips, so they show whenever at least one family is
    // chosen.
    showChosenChips(m_model, Key::products, true, localizeProductFamily, m_productChips, [this] {
        refreshProductChips();
        // The selector did not make this change itself, so it is told to draw the shorter list.
        m_products->update();
    });
}

QWidget *CompanyDetailsFormPage::buildBrief(VDFormWidgetEditor &editor, QWidget *parent)
{
    const PartnerFormStyle &style = PartnerFormStyle::defaults();
    auto *block = new QWidget(parent);
    auto *column = blockColumn(block, AppSpacing::panelPadding);
    // Kept as a member because the label stands outside the field and has to be recoloured when
    // the focus changes.
    m_briefLabel = PartnerFormParts::label(Tr::constantCompanyBrief(), AppTypeScale::body, true, 1.0);
    column->addWidget(m_briefLabel);
    m_brief = PartnerFormParts::longAnswer(
        Tr::constantKindlyProvideTheRequiredInformation(), m_model->text(Key::brief), style.briefHeight,
        [&editor](const QString &text) { editor.take(text); }, block);
    // Imitates a field whose caption lights up: accent colour while the text has the focus, muted
    // once it leaves. The colours are looked up at each change.
    connect(m_brief, &VDTextFieldBase::inputFocusChanged, this, [this](bool focused) {
        const auto &colors = styles().colors();
        m_briefLabel->setStyleSheet(
            QStringLiteral("color: %1;").arg(AppColors::toCss(focused ? colors.accentColor : colors.mutedTextColor)));
    });
    column->addWidget(new PartnerFormGlowFrame(
        m_brief, PartnerFormParts::showsError(m_form, R::companyBreifCompanyDetails), style.boxGlowRadius, block));
    return block;
}

VDFormSection CompanyDetailsFormPage::businessLinesSection()
{
    VDFormSection section;
    // Four answers of the same kind, differing only in key, caption and requirement. The page
    // keeps no pointer to these controls.
    section.fields = {
        requiredLine(m_form, m_model, Key::mainProduct, Tr::constantCompanysMainProduct(),
                     R::mainProductCompanyDetails),
        requiredLine(m_form, m_model, Key::mainService, Tr::constantCompanysMainService(),
                     R::mainServiceCompanyDetails),
        requiredLine(m_form, m_model, Key::coreExpertise, Tr::constantCompanysCoreExpertise(),
                     R::coreExpertiseCompanyDetails),
        requiredLine(m_form, m_model, Key::topSelling, Tr::constantCompanysTopSellingBrandsCurrently(),
                     R::topSellingProductCompanyDetails),
    };
    // Two columns put the four answers in two rows.
    section.fields.first().style.sectionColumns = 2;
    return section;
}

VDFormSection CompanyDetailsFormPage::figuresSection()
{
    VDFormSection section;
    // The order must match the `figures` list in buildFigure: the position of a key here is the
    // index passed there. Swapping two keys in only one place would store one figure under the
    // other's name.
    const QStringList keys{Key::employees, Key::salespersons, Key::revenue, Key::sales};
    for (int i = 0; i < keys.size(); ++i)
        section.fields.append(partnerField(keys[i], [this, i](VDFormWidgetEditor &editor, QWidget *parent) {
            return buildFigure(i, editor, parent);
        }));
    section.fields.first().style.sectionColumns = 2;
    return section;
}

QWidget *CompanyDetailsFormPage::buildFigure(int index, VDFormWidgetEditor &editor, QWidget *parent)
{
    struct Figure {
        QString label;
        QString placeholder;
        QStringList options;
        // Left empty for the money figures, whose options carry no unit word to translate.
        QString englishWord;
        QString localizedWord;
        R requirement;
    };
    // Made anew at each call, so the captions are in the current language. The list must have an
    // entry for each index that figuresSection passes.
    const QList<Figure> figures{
        {Tr::constantTotalEmployees(), Tr::constantTotalEmployees(), PartnerFormController::employeesOptions,
         QStringLiteral("Employees"), Tr::constantEmployees(), R::totalEmployeesCompanyDetails},
        {Tr::constantTotalSalesperson(), Tr::constantTotalSalesperson(), PartnerFormController::salespersonOptions,
         QStringLiteral("Salesperson"), Tr::constantSalesperson(), R::totalSalespersonCompanyDetails},
        {Tr::constantApproximateAnnualRevenue() + QStringLiteral(" ($)"),
         Tr::constantRevenue() + QStringLiteral(" ($)"),
         PartnerFormController::annualRevenueOptions,
         {},
         {},
         R::annualRevenueCompanyDetails},
        {Tr::constantApproximateAnnualSalesOfNetworkingEquipment() + QStringLiteral(" ($)"),
         Tr::constantAnnualSales() + QStringLiteral(" ($)"),
         PartnerFormController::annualSalesOptions,
         {},
         {},
         R::annualSalesCompanyDetails},
    };
    const Figure &figure = figures[index];
    auto *box = new QWidget(parent);
    auto *v = blockColumn(box, AppSpacing::controlPadding);
    v->addWidget(PartnerFormParts::label(figure.label, AppTypeScale::bodyLarge, true, 1.0));
    auto *selector = new PartnerFormDropDownSelector;
    selector->setFixedWidth(PartnerFormStyle::defaults().figureSelectorWidth);
    QStringList shown;
    for (const QString &option : figure.options)
        shown << (figure.englishWord.isEmpty() ? option : withUnit(option, figure.englishWord, figure.localizedWord));
    // Two parallel lists: the first is what gets stored, the second what the applicant reads.
    // Translating only the second keeps the stored answer independent of the language.
    selector->setOptions(figure.options, shown);
    selector->setPlaceholder(figure.placeholder);
    // The key comes from the field being built, so this one function serves all four figures.
    const QString chosen = m_model->text(editor.field().key);
    // An empty string means no answer yet. It becomes nullopt, so that the selector is not asked
    // to select an option with an empty name.
    selector->setSelected(chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen));
    selector->setOnChanged([&editor](const QString &option) { editor.take(option); });
    m_figures[index] = selector;
    // The leading alignment keeps the frame as narrow as its selector, on the side where reading
    // starts, and not stretched across the column.
    v->addWidget(new PartnerFormGlowFrame(selector, PartnerFormParts::showsError(m_form, figure.requirement),
                                          PartnerFormStyle::defaults().pillGlowRadius, box),
                 0, Qt::AlignLeading);
    return box;
}

VDFormSection CompanyDetailsFormPage::socialSection()
{
    VDFormSection section;
    // Given as a function, so the heading is fetched when the view asks for it, in the language of
    // that moment.
    section.title = [] { return Tr::constantSocialMedia(); };
    section.fields = {socialLink(m_model, Key::youtube, Tr::buttonYoutube()),
                      socialLink(m_model, Key::facebook, Tr::constantFacebook()),
                      socialLink(m_model, Key::twitter, Tr::constantTwitter())};
    // Three columns place the three links side by side in one row.
    section.fields.first().style.sectionColumns = 3;
    return section;
}
