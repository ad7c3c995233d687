/*
 * Shows the company details of the sign-in record in three sections and turns them back into an
 * update request. The constructor fills the text and address fields at once and leaves the phones
 * to storedPhones, which the base page calls once the phone codes are in. currentRecord joins the
 * form's values with record fields the form does not show, since the request carries both. After
 * an accepted save, the function from recordWriter copies the sent values into the sign-in record
 * and takes the country's codes from the country held by ProfileController, which the address
 * field's callback sets.
 */
#include "profile_general_settings_page.h"

#include "controllers/auth_controller.h"
#include "controllers/profile/profile_controller.h"
#include "functions/profile_form_rules.h"
#include "l10n/caption_word_order.h"
#include "l10n/fixed_texts.h"
#include "l10n/text_accessors.h"
#include "widgets/base/form/vd_form_model.h"
#include "widgets/base/form/vd_form_view.h"
#include "widgets/base/vd_country_state_city_selector_widget.h"

#include <QPointer>
#include <QTimer>

using ProfileFormRules::storedValue;

namespace {

const QString addressKey = QStringLiteral("address3");

std::optional<LoginProfileGeneralLocalModel> generalRecord()
{
    const auto record = AuthController::instance().loginModel();
    // A missing record, profile or general part all come back as nullopt, so callers have one case
    // to handle.
    return record && record->profile ? record->profile->general : std::nullopt;
}

bool generalMayEdit()
{
    const std::optional<LoginProfileGeneralLocalModel> general = generalRecord();
    const QString role = general ? general->role.value_or(QString()) : QString();
    // The match is exact and case-sensitive. A missing record or role gives an empty string, which
    // leaves the page read-only.
    return role == QLatin1String("admin") || role == QLatin1String("partner");
}

// A stored value as the form holds it: as stored, empty for none or the empty mark.
QString generalValue(const std::optional<QString> &value)
{
    return storedValue(value);
}

VDFormField generalLines(const QString &key, std::function<QString()> label, std::function<QString()> hint, int lines)
{
    VDFormField field = VDFormField::text(key, std::move(label), std::move(hint));
    field.kind = VDFormFieldKind::multiLine;
    field.style.lines = lines;
    field.style.wide = true;
    return field;
}

VDFormField generalPhone(const QString &key, std::function<QString()> label)
{
    VDFormField field = VDFormField::text(key, std::move(label));
    field.kind = VDFormFieldKind::phone;
    return field;
}

} // namespace

// The heading is filled by position. Its last value, true, is needsCompany: save then refuses a
// record without general details, and recordWriter relies on that check.
ProfileGeneralSettingsPage::ProfileGeneralSettingsPage(QWidget *parent)
    : ProfileRecordFormPage({QStringLiteral("ProfileGeneralSettingsPage"), QStringLiteral("generalEdit"),
                             CaptionWordOrder::join(Tr::constantGeneral(), Tr::sidebarTileSettings()), generalMayEdit(),
                             Tr::constantGeneralSettingsUpdatedSuccessfully, QStringLiteral("general settings"),
                             Tr::constantUnableToUpdateTheGeneralSettingsTryAgainLater, true},
                            &ProfileController::updateGeneralSettings, parent)
{
    const LoginProfileGeneralLocalModel g = generalRecord().value_or(LoginProfileGeneralLocalModel());
    // The address value is a list in the fixed order country, state, city; currentRecord reads it
    // back by the same positions.
    showForm(fieldSet(),
             {
                 {QStringLiteral("companyName"), generalValue(g.companyName)},
                 {QStringLiteral("email"), generalValue(g.email1)},
                 {QStringLiteral("website"), generalValue(g.companyWebsite)},
                 {QStringLiteral("about"), generalValue(g.about)},
                 {addressKey, QStringList{generalValue(g.country), generalValue(g.state), generalValue(g.city)}},
                 {QStringLiteral("address"), generalValue(g.address)},
             });
}

ProfileGeneralSettingsPage::~ProfileGeneralSettingsPage() = default;

VDFormFieldSet ProfileGeneralSettingsPage::fieldSet()
{
    const VDFormSection company{
        Tr::constantCompanyDetails,
        {VDFormField::text(QStringLiteral("companyName"), Tr::constantCompanyName,
                           [] {
                               return Tr::constantNameAsOnTradeLicense() + QStringLiteral(" / ")
                                      + Tr::constantRegistrationCertificate() + QStringLiteral(" / ")
                                      + Tr::constantLegalName();
                           }),
         VDFormField::text(QStringLiteral("email"), Tr::constantEmail),
         VDFormField::text(QStringLiteral("website"), Tr::constantCompanyWebsite),
         generalLines(QStringLiteral("about"), Tr::constantCompanyBrief, Tr::constantCompanyBrief, 20)}};
    VDFormField place;
    place.key = addressKey;
    place.kind = VDFormFieldKind::countryStateCity;
    place.label = Tr::constantCountry;
    place.stateLabel = Tr::constantState;
    place.cityLabel = Tr::constantCity;
    place.style.wide = true;
    QPointer self(this);
    place.onCountryChosen = [self](const std::optional<CountryRemoteModel> &country) {
        // Delays setCountry until control is back in the event loop, so it runs after the
        // selector's callback has returned. With the page as context object, the call is dropped
        // if the page is destroyed first.
        QTimer::singleShot(0, self, [self, country] {
            if (self)
                ProfileController::instance().setCountry(country);
        });
    };
    const VDFormSection address{Tr::constantAddress,
                                {place, generalLines(QStringLiteral("address"), Tr::constantPhysicalAddress,
                                                     Tr::constantCompanyPhysicalAddress, 10)}};
    // storedPhones fills these three keys and currentRecord reads them, so a renamed key has to
    // change in all three places. The telephone key stands for the record's companyTel.
    const VDFormSection contact{Tr::constantContact,
                                {generalPhone(QStringLiteral("whatsApp"), FixedTexts::whatsApp),
                                 generalPhone(QStringLiteral("mobile"), Tr::constantMobile),
                                 generalPhone(QStringLiteral("telephone"), Tr::constantTelephone)}};
    VDFormFieldSet set;
    set.sections = {company, address, contact};
    set.emptyMark = ProfileFormRules::emptyMark;
    return set;
}

VDCountryStateCitySelectorWidget *ProfileGeneralSettingsPage::addressSelector() const
{
    return formView()->editorAs<VDCountryStateCitySelectorWidget>(addressKey);
}

QVariantMap ProfileGeneralSettingsPage::storedPhones() const
{
    const LoginProfileGeneralLocalModel g = generalRecord().value_or(LoginProfileGeneralLocalModel());
    return {
        {QStringLiteral("whatsApp"), storedValue(g.whatsapp)},
        {QStringLiteral("mobile"), storedValue(g.mobile)},
        {QStringLiteral("telephone"), storedValue(g.companyTel)},
    };
}

// The base page compares two results of this method to decide whether to send. Because part of the
// result comes from the sign-in record, a change there can make an untouched form count as
// changed.
ProfileUpdateGeneralSettingsParamsModel ProfileGeneralSettingsPage::currentRecord() const
{
    const LoginProfileGeneralLocalModel g = generalRecord().value_or(LoginProfileGeneralLocalModel());
    const VDFormModel &values = *formModel();
    // Spaces at the ends are dropped first: "Trading " gives the same request as "Trading", so
    // that edit alone sends nothing.
    const auto stored = [&values](const QString &key) { return storedValue(values.text(key).trimmed()); };
    const QStringList place = values.texts(addressKey);
    ProfileUpdateGeneralSettingsParamsModel r;
    r.partnerId = g.partnerId.value_or(QString());
    r.companyName = stored(QStringLiteral("companyName"));
    r.email1 = stored(QStringLiteral("email"));
    r.companyWebsite = stored(QStringLiteral("website"));
    // QStringList::value gives an empty string past the end, so a list holding only a country, or
    // nothing, needs no length check.
    r.country = storedValue(place.value(0).trimmed());
    r.state = storedValue(place.value(1).trimmed());
    r.city = storedValue(place.value(2).trimmed());
    r.whatsapp = values.text(QStringLiteral("whatsApp"));
    r.mobile = values.text(QStringLiteral("mobile"));
    r.companyTel = values.text(QStringLiteral("telephone"));
    r.address = stored(QStringLiteral("address"));
    r.about = stored(QStringLiteral("about"));
    // From here on the values come from the stored record, not from the form; the request carries
    // them along with the edited ones.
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

ProfileFormPage::RecordWriter ProfileGeneralSettingsPage::recordWriter() const
{
    // The function captures nothing of the page, so it can still run after the page has been
    // destroyed.
    return [](LoginLocalModel next, const LoginLocalModel &before, const QVariant &request) {
        const auto sent = request.value<ProfileUpdateGeneralSettingsParamsModel>();
        // If the record lost its profile or general details during the send, the whole earlier
        // profile is put back. save has checked that `before` holds both, so the dereference below
        // has a value.
        if (!next.profile || !next.profile->general)
            next.profile = before.profile;
        LoginProfileGeneralLocalModel g = *next.profile->general;
        // Only the fields edited on the form are overwritten; the others, such as role and group,
        // keep what the current record holds.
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
        // The controller's country need not be the one that was sent, so its codes are taken only
        // when the names match, ignoring case. A sent "oman" matches a held "Oman" and takes its
        // codes; against a held "Qatar" the stored codes stay as they are.
        if (country && country->countryName.compare(sent.country, Qt::CaseInsensitive) == 0) {
            g.countryCode = country->phonecode;
            g.countryIso = country->iso2;
        }
        next.profile->general = g;
        return next;
    };
}
