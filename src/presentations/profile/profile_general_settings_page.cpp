#include "profile_general_settings_page.h"

#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/countries_load_controller.h"
#include "controllers/profile/profile_controller.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "functions/profile_form_rules.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "presentations/products/catalog_page_parts.h"
#include "presentations/profile/profile_form_grid.h"
#include "presentations/profile/profile_notify.h"
#include "presentations/profile/profile_phone_field.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/vd_country_state_city_selector_widget.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using ProfileFormRules::storedValue;

namespace {

std::optional<LoginProfileGeneralLocalModel> generalRecord()
{
    const auto record = AuthController::instance().loginModel();
    return record && record->profile ? record->profile->general : std::nullopt;
}

// A value as stored, or the empty mark for a missing or empty one (not trimmed).
QString generalShown(const std::optional<QString> &value)
{
    return value && !value->isEmpty() ? *value : ProfileFormRules::emptyMark;
}

} // namespace

ProfileGeneralSettingsPage::ProfileGeneralSettingsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProfileGeneralSettingsPage"));
    setAutoFillBackground(true);
    const std::optional<LoginProfileGeneralLocalModel> general = generalRecord();
    const QString role = general ? general->role.value_or(QString()) : QString();
    m_canEdit = role == QLatin1String("admin") || role == QLatin1String("partner");

    m_button = new VDPrimaryTextButton(Tr::constantEdit(), this);
    m_button->setObjectName(QStringLiteral("generalEdit"));
    m_button->setIconGlyph(styles().icons().edit.glyph());
    m_button->setOnPressed([this] { onPressed(); });
    m_button->setVisible(m_canEdit);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QList<QWidget *> actions;
    if (m_canEdit)
        actions.append(m_button);
    column->addWidget(CatalogPageParts::titleBar(
        CaptionWordOrder::join(Tr::constantGeneral(), Tr::sidebarTileSettings()), 500, actions, this));
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto *grid = new ProfileFormGrid(scroll);
    const auto add = [this, grid](const QString &label, const QString &hint, const QString &name,
                                  const std::optional<QString> &value, std::optional<int> lines, bool wide) {
        auto *field = new textfields::VDTextField(lines, grid);
        field->setObjectName(name);
        field->setHintText(hint);
        field->setText(generalShown(value));
        grid->addField(label, field, wide);
        m_fields.append(field);
        return field;
    };
    const LoginProfileGeneralLocalModel g = general.value_or(LoginProfileGeneralLocalModel());
    grid->addSection(Tr::constantCompanyDetails());
    m_companyName = add(Tr::constantCompanyName(),
                        Tr::constantNameAsOnTradeLicense() + QStringLiteral(" / ")
                            + Tr::constantRegistrationCertificate() + QStringLiteral(" / ") + Tr::constantLegalName(),
                        QStringLiteral("companyName"), g.companyName, 1, false);
    m_email = add(Tr::constantEmail(), Tr::constantEmail(), QStringLiteral("email"), g.email1, 1, false);
    m_website = add(Tr::constantCompanyWebsite(), Tr::constantCompanyWebsite(), QStringLiteral("website"),
                    g.companyWebsite, 1, false);
    m_about = add(Tr::constantCompanyBrief(), Tr::constantCompanyBrief(), QStringLiteral("about"), g.about, 20, true);
    grid->addSection(Tr::constantAddress());
    m_country = new VDTextController(generalShown(g.country), this);
    m_state = new VDTextController(generalShown(g.state), this);
    m_city = new VDTextController(generalShown(g.city), this);
    VDCountryStateCitySelectorParams address;
    address.countryController = m_country;
    address.stateController = m_state;
    address.cityController = m_city;
    address.countryTitle = Tr::constantCountry();
    address.stateTitle = Tr::constantState();
    address.cityTitle = Tr::constantCity();
    address.showLabel = true;
    address.onCountryChanged = [this](const std::optional<CountryRemoteModel> &country) {
        QPointer self(this);
        QTimer::singleShot(0, this, [self, country] {
            if (self)
                ProfileController::instance().setCountry(country);
        });
    };
    m_selector = new VDCountryStateCitySelectorWidget(std::move(address), grid);
    m_selector->setObjectName(QStringLiteral("addressSelector"));
    grid->addField(QString(), m_selector, true);
    m_address = add(Tr::constantPhysicalAddress(), Tr::constantCompanyPhysicalAddress(), QStringLiteral("address"),
                    g.address, 10, true);
    grid->addSection(Tr::constantContact());
    m_whatsApp = new ProfilePhoneField(QStringLiteral("WhatsApp"), grid);
    grid->addField(QStringLiteral("WhatsApp"), m_whatsApp->widget());
    m_mobile = new ProfilePhoneField(Tr::constantMobile(), grid);
    grid->addField(Tr::constantMobile(), m_mobile->widget());
    m_telephone = new ProfilePhoneField(Tr::constantTelephone(), grid);
    grid->addField(Tr::constantTelephone(), m_telephone->widget());
    scroll->setWidget(grid);
    column->addWidget(grid->makeTabBar(scroll, this));
    column->addWidget(scroll, 1);
    setEditing(false);
    updateButton();
    launchDetached(splitPhones(), QStringLiteral("profile"), QStringLiteral("general settings phones"));
}

ProfileGeneralSettingsPage::~ProfileGeneralSettingsPage() = default;

textfields::VDTextField *ProfileGeneralSettingsPage::field(const QString &name) const
{
    return findChild<textfields::VDTextField *>(name);
}

QCoro::Task<void> ProfileGeneralSettingsPage::splitPhones()
{
    QPointer self(this);
    QStringList codes;
    try {
        const QList<CountryRemoteModel> countries = co_await CountriesLoadController::instance().countries();
        for (const CountryRemoteModel &country : countries)
            codes.append(country.phonecode);
    } catch (...) {
        // Without the countries the numbers are shown whole, with no code chosen.
    }
    if (!self)
        co_return;
    m_phoneCodes = codes;
    const LoginProfileGeneralLocalModel g = generalRecord().value_or(LoginProfileGeneralLocalModel());
    m_whatsApp->showStored(storedValue(g.whatsapp), codes);
    m_mobile->showStored(storedValue(g.mobile), codes);
    m_telephone->showStored(storedValue(g.companyTel), codes);
    m_prevData = currentRecord();
    updateButton();
}

ProfileUpdateGeneralSettingsParamsModel ProfileGeneralSettingsPage::currentRecord() const
{
    const LoginProfileGeneralLocalModel g = generalRecord().value_or(LoginProfileGeneralLocalModel());
    const auto stored = [](const textfields::VDTextField *f) { return storedValue(f->text().trimmed()); };
    ProfileUpdateGeneralSettingsParamsModel r;
    r.partnerId = g.partnerId.value_or(QString());
    r.companyName = stored(m_companyName);
    r.email1 = stored(m_email);
    r.companyWebsite = stored(m_website);
    r.country = storedValue(m_country->text().trimmed());
    r.state = storedValue(m_state->text().trimmed());
    r.city = storedValue(m_city->text().trimmed());
    r.whatsapp = m_whatsApp->value();
    r.mobile = m_mobile->value();
    r.companyTel = m_telephone->value();
    r.address = stored(m_address);
    r.about = stored(m_about);
    r.role = storedValue(g.role);
    r.group = storedValue(g.group);
    r.partnerType = storedValue(g.partnerType);
    r.email2 = storedValue(g.email2);
    r.companyBusiness = storedValue(g.companyBusiness);
    r.annualTurn = storedValue(g.annualTurn);
    r.currency = storedValue(g.currency);
    r.expiryDate = storedValue(g.expiryDate);
    return r;
}

void ProfileGeneralSettingsPage::setEditing(bool editing)
{
    m_isEditing = editing;
    m_button->setText(editing ? Tr::constantSave() : Tr::constantEdit());
    for (textfields::VDTextField *f : std::as_const(m_fields)) {
        f->setReadOnly(!editing);
        if (editing && f->text() == ProfileFormRules::emptyMark)
            f->setText(QString());
        else if (!editing && f->text().isEmpty())
            f->setText(ProfileFormRules::emptyMark);
    }
    for (VDTextController *text : {m_country, m_state, m_city}) {
        if (editing && text->text() == ProfileFormRules::emptyMark)
            text->setText(QString());
        else if (!editing && text->text().isEmpty())
            text->setText(ProfileFormRules::emptyMark);
    }
    m_selector->setEnabled(editing);
    for (ProfilePhoneField *phone : {m_whatsApp, m_mobile, m_telephone})
        phone->setEditable(editing);
}

void ProfileGeneralSettingsPage::updateButton()
{
    m_button->setEnabled(m_canEdit && m_prevData.has_value() && !m_saving);
}

void ProfileGeneralSettingsPage::onPressed()
{
    if (!m_canEdit || !m_prevData || m_saving)
        return;
    const bool saving = m_isEditing;
    setEditing(!m_isEditing);
    if (saving)
        launchDetached(save(), QStringLiteral("profile"), QStringLiteral("general settings save"));
}

void ProfileGeneralSettingsPage::fill(const ProfileUpdateGeneralSettingsParamsModel &r)
{
    m_companyName->setText(generalShown(r.companyName));
    m_email->setText(generalShown(r.email1));
    m_website->setText(generalShown(r.companyWebsite));
    m_about->setText(generalShown(r.about));
    m_country->setText(generalShown(r.country));
    m_state->setText(generalShown(r.state));
    m_city->setText(generalShown(r.city));
    m_address->setText(generalShown(r.address));
    m_whatsApp->showStored(r.whatsapp, m_phoneCodes);
    m_mobile->showStored(r.mobile, m_phoneCodes);
    m_telephone->showStored(r.companyTel, m_phoneCodes);
}

QCoro::Task<void> ProfileGeneralSettingsPage::save()
{
    QPointer self(this);
    const auto record = AuthController::instance().loginModel();
    if (!record || !record->profile || !record->profile->general) {
        ProfileNotify::error(Tr::constantUnableToUpdateTheGeneralSettingsTryAgainLater());
        co_return;
    }
    const ProfileUpdateGeneralSettingsParamsModel sent = currentRecord();
    if (m_prevData && sent == *m_prevData)
        co_return;
    const ProfileUpdateGeneralSettingsParamsModel before = *m_prevData;
    m_saving = true;
    updateButton();
    std::exception_ptr failure;
    bool accepted = false;
    try {
        const QString token = record->token.value_or(QString());
        co_await ProfileController::instance().updateGeneralSettings(sent, token);
        accepted = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (accepted) {
        LoginLocalModel next = AuthController::instance().loginModel().value_or(*record);
        if (!next.profile || !next.profile->general)
            next.profile = record->profile;
        LoginProfileGeneralLocalModel g = *next.profile->general;
        g.email1 = sent.email1;
        g.whatsapp = sent.whatsapp;
        g.mobile = sent.mobile;
        g.country = sent.country;
        g.address = sent.address;
        g.companyWebsite = sent.companyWebsite;
        g.companyTel = sent.companyTel;
        g.state = sent.state;
        g.city = sent.city;
        g.companyName = sent.companyName;
        g.about = sent.about;
        const std::optional<CountryRemoteModel> country = ProfileController::instance().country();
        if (country && country->countryName.compare(sent.country, Qt::CaseInsensitive) == 0) {
            g.countryCode = country->phonecode;
            g.countryIso = country->iso2;
        }
        next.profile->general = g;
        bool written = false;
        try {
            co_await AuthController::instance().updateLoginModel(next);
            written = true;
        } catch (...) {
        }
        if (!written) {
            try {
                co_await AuthController::instance().updateLoginModel(next);
            } catch (...) {
                reportUnexpectedError(std::current_exception(), QStringLiteral("profile"),
                                      QStringLiteral("storing general settings"));
            }
        }
        ProfileNotify::success(Tr::constantGeneralSettingsUpdatedSuccessfully());
    } else {
        ProfileNotify::failure(failure, QStringLiteral("general settings save"));
    }
    if (!self)
        co_return;
    m_saving = false;
    if (accepted)
        m_prevData = sent;
    else if (!m_isEditing)
        fill(before);
    updateButton();
    Q_EMIT saveFinished();
}
