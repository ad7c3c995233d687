/*
 * Shows the signed-in person's details from the sign-in record as a form and turns the edited form
 * back into that record. The constructor reads the company role once and builds the fields from
 * it, while storedValues and storedPhones supply the texts the form starts from. For a save,
 * currentRecord gathers the form into one request, and the function from recordWriter copies that
 * request into the sign-in record. The field keys are plain strings shared by these steps, so a
 * key such as "whatsApp" must be spelled alike in all of them.
 */
#include "profile_my_profile_page.h"

#include "controllers/auth_controller.h"
#include "controllers/profile/profile_controller.h"
#include "functions/profile_form_rules.h"
#include "l10n/fixed_texts.h"
#include "l10n/text_accessors.h"
#include "presentations/profile/profile_departments.h"
#include "widgets/base/form/vd_form_model.h"

using ProfileFormRules::displayValue;
using ProfileFormRules::storedValue;

namespace {

// Gives nullopt when there is no sign-in record, when the record has no profile and when the
// profile has no company part, so callers check one optional instead of three.
std::optional<LoginProfileGeneralLocalModel> myProfileCompany()
{
    const auto record = AuthController::instance().loginModel();
    return record && record->profile ? record->profile->general : std::nullopt;
}

// Falls back to a default-constructed person when the record, its profile or its user is missing,
// so callers can read the optional fields without checking the levels above.
LoginProfileUserLocalModel myProfilePerson()
{
    const auto record = AuthController::instance().loginModel();
    return record && record->profile && record->profile->user ? *record->profile->user : LoginProfileUserLocalModel();
}

// An unknown role comes back as an empty string, which the constructor then counts as neither
// "admin" nor "user".
QString myProfileRole()
{
    const std::optional<LoginProfileGeneralLocalModel> general = myProfileCompany();
    return general ? general->role.value_or(QString()) : QString();
}

// The department whose value the stored text names (case ignored), as its value.
QString myProfileDepartment(const QString &stored)
{
    // Only the stored side is trimmed. With an entry whose value is "Sales", a stored " sales "
    // gives "Sales", in the spelling of the list rather than that of the record.
    for (const ProfileNameValueEntity &entry : ProfileController::getDepartmentSuggestions())
        if (entry.value.compare(stored.trimmed(), Qt::CaseInsensitive) == 0)
            return entry.value;
    // Text that names no listed department is not carried into the form; the field starts empty
    // instead.
    return {};
}

// For display only: currentRecord sends the role from the sign-in record, not this text.
QString myProfileRoleText(const QString &role)
{
    if (role.isEmpty())
        return ProfileFormRules::emptyMark;
    // Lowers everything after the first letter, so "admin" becomes "Admin" and "TEAM Lead" becomes
    // "Team lead".
    return role.left(1).toUpper() + role.mid(1).toLower();
}

// A stored text as the form holds it: trimmed, empty for none or the empty mark.
QString myProfileValue(const std::optional<QString> &value)
{
    return storedValue(displayValue(value));
}

// Fields are editable unless the caller says otherwise, so each restriction by role stands out in
// fieldSet as a third argument.
VDFormField myProfileText(const QString &key, std::function<QString()> label, bool editable = true)
{
    VDFormField field = VDFormField::text(key, std::move(label));
    field.editable = editable;
    return field;
}

VDFormField myProfilePhone(const QString &key, std::function<QString()> label)
{
    VDFormField field = myProfileText(key, std::move(label));
    field.kind = VDFormFieldKind::phone;
    return field;
}

} // namespace

// Hands the base class the page's names and texts and the controller method that sends the
// request; the base runs the editing and saving around the overrides below.
ProfileMyProfilePage::ProfileMyProfilePage(QWidget *parent)
    : ProfileRecordFormPage({QStringLiteral("ProfileMyProfilePage"), QStringLiteral("myProfileEdit"),
                             Tr::constantMyProfile(), true, Tr::constantProfileSettingsUpdatedSuccessfully,
                             QStringLiteral("my profile"), Tr::constantUnableToUpdateTheProfileSettingsTryAgainLater},
                            &ProfileController::updateProfileSettings, parent)
{
    const QString role = myProfileRole();
    // The comparison is exact and minds case. A role that is neither of the two leaves both flags
    // false and gets the middle set of rights in fieldSet.
    m_isAdmin = role == QLatin1String("admin");
    m_isUser = role == QLatin1String("user");
    // Must come after the two flags are set, because fieldSet reads them to decide which fields
    // exist and which can be edited.
    showForm(fieldSet(), storedValues());
}

ProfileMyProfilePage::~ProfileMyProfilePage() = default;

// Lays out three sections. An admin may edit the email but has no designation, department or
// brief; a "user" sees designation and department read-only and gets the brief; other roles may
// edit designation and department but have no brief.
VDFormFieldSet ProfileMyProfilePage::fieldSet() const
{
    VDFormSection personal{Tr::constantPersonalInformation, {}};
    VDFormField name = myProfileText(QStringLiteral("name"), Tr::constantName);
    name.hint = [] { return Tr::constantEnterYourFullName() + QStringLiteral("..."); };
    personal.fields.append(name);
    // Only an admin may change the email; for the others the field is shown but locked.
    personal.fields.append(myProfileText(QStringLiteral("email"), Tr::constantPrimaryEmail, m_isAdmin));
    if (!m_isAdmin) {
        personal.fields.append(myProfileText(QStringLiteral("designation"), Tr::constantDesignation, !m_isUser));
        // Starts as a text field and is then turned into a choice, so the options and the hint
        // have to be set here as well.
        VDFormField department = myProfileText(QStringLiteral("department"), Tr::constantDepartment, !m_isUser);
        department.kind = VDFormFieldKind::choice;
        department.options = ProfileDepartments::options();
        department.hint = ProfileDepartments::hint;
        personal.fields.append(department);
    }
    // Read-only for every role, since the shown text is a capitalised copy and not the value that
    // is sent.
    personal.fields.append(myProfileText(QStringLiteral("role"), Tr::constantRole, false));
    if (m_isUser) {
        VDFormField brief = myProfileText(QStringLiteral("brief"), Tr::constantBrief);
        brief.kind = VDFormFieldKind::multiLine;
        brief.style.lines = 10;
        brief.style.wide = true;
        personal.fields.append(brief);
    }
    const VDFormSection contact{Tr::constantContact,
                                {myProfilePhone(QStringLiteral("whatsApp"), FixedTexts::whatsApp),
                                 myProfilePhone(QStringLiteral("mobile"), Tr::constantMobile),
                                 myProfilePhone(QStringLiteral("telephone"), Tr::constantTelephone)}};
    const VDFormSection social{Tr::constantSocialMedia,
                               {myProfileText(QStringLiteral("facebook"), FixedTexts::facebook),
                                myProfileText(QStringLiteral("twitter"), FixedTexts::twitter),
                                myProfileText(QStringLiteral("linkedin"), FixedTexts::linkedIn),
                                myProfileText(QStringLiteral("skype"), FixedTexts::skype)}};
    VDFormFieldSet set;
    set.sections = {personal, contact, social};
    set.emptyMark = ProfileFormRules::emptyMark;
    set.trimShown = true;
    return set;
}

// Fills the same keys whatever the role, including those fieldSet leaves out for it, such as
// "brief" for an admin. The phone numbers are not here; storedPhones gives them.
QVariantMap ProfileMyProfilePage::storedValues() const
{
    const LoginProfileUserLocalModel person = myProfilePerson();
    QStringList name;
    for (const auto &part : {person.fname, person.lname}) {
        const QString stored = storedValue(part.value_or(QString()).trimmed());
        // Skipping empty parts keeps stray spaces out of the joined name: a first name "Ann" with
        // no last name gives "Ann", not "Ann ".
        if (!stored.isEmpty())
            name.append(stored);
    }
    return {
        {QStringLiteral("name"), myProfileValue(name.join(QLatin1Char(' ')))},
        {QStringLiteral("email"), myProfileValue(person.email)},
        {QStringLiteral("designation"), myProfileValue(person.designation)},
        {QStringLiteral("department"), myProfileDepartment(person.department.value_or(QString()))},
        {QStringLiteral("role"), myProfileRoleText(myProfileRole())},
        {QStringLiteral("brief"), myProfileValue(person.brief)},
        {QStringLiteral("facebook"), myProfileValue(person.facebook)},
        {QStringLiteral("twitter"), myProfileValue(person.twitter)},
        {QStringLiteral("linkedin"), myProfileValue(person.linkedin)},
        {QStringLiteral("skype"), myProfileValue(person.skype)},
    };
}

QVariantMap ProfileMyProfilePage::storedPhones() const
{
    const LoginProfileUserLocalModel person = myProfilePerson();
    return {
        {QStringLiteral("whatsApp"), storedValue(person.whatsapp.value_or(QString()))},
        {QStringLiteral("mobile"), storedValue(person.mobile.value_or(QString()))},
        {QStringLiteral("telephone"), storedValue(person.tel.value_or(QString()))},
    };
}

// Combines two sources: the role and the ids come from the sign-in record, the rest from the form
// as it stands now.
ProfileUpdateProfileSettingsParamsModel ProfileMyProfilePage::currentRecord() const
{
    const std::optional<LoginProfileGeneralLocalModel> general = myProfileCompany();
    const VDFormModel &values = *formModel();
    // Trims the typed text and turns the empty mark back into an empty string, so the mark shown
    // for a missing value is not sent as if it were one.
    const auto stored = [&values](const QString &key) { return storedValue(values.text(key).trimmed()); };
    ProfileUpdateProfileSettingsParamsModel r;
    r.role = general ? general->role.value_or(QString()) : QString();
    r.userId = general ? general->userId.value_or(QString()) : QString();
    r.partnerId = general ? general->partnerId.value_or(QString()) : QString();
    const auto [first, last] = ProfileFormRules::splitName(values.text(QStringLiteral("name")));
    r.fname = first;
    r.lname = last;
    r.email = stored(QStringLiteral("email"));
    // The phone numbers and the department go out just as the form holds them, without the
    // clean-up that the lambda gives the other texts.
    r.waNumber = values.text(QStringLiteral("whatsApp"));
    r.mobNumber = values.text(QStringLiteral("mobile"));
    r.tel = values.text(QStringLiteral("telephone"));
    r.dept = values.text(QStringLiteral("department"));
    r.degnitation = stored(QStringLiteral("designation"));
    r.brief = stored(QStringLiteral("brief"));
    r.facebook = stored(QStringLiteral("facebook"));
    r.twitter = stored(QStringLiteral("twitter"));
    r.linkedin = stored(QStringLiteral("linkedin"));
    r.skype = stored(QStringLiteral("skype"));
    return r;
}

// The returned function captures nothing, so it does not depend on this page still being alive
// when it runs.
ProfileFormPage::RecordWriter ProfileMyProfilePage::recordWriter() const
{
    return [](LoginLocalModel next, const LoginLocalModel &before, const QVariant &request) {
        // QVariant gives a default-constructed value when it holds some other type, so the request
        // passed in has to be the params type of this page.
        const auto sent = request.value<ProfileUpdateProfileSettingsParamsModel>();
        // Keeps the earlier profile when the new record comes without one. At least one of the two
        // records must have a profile, as the next step reads through it.
        if (!next.profile)
            next.profile = before.profile;
        // Starts from the person already in the record, so details that the form does not cover
        // keep their values.
        LoginProfileUserLocalModel person = next.profile->user.value_or(LoginProfileUserLocalModel());
        person.fname = sent.fname;
        person.lname = sent.lname;
        person.email = sent.email;
        person.mobile = sent.mobNumber;
        person.whatsapp = sent.waNumber;
        person.tel = sent.tel;
        person.facebook = sent.facebook;
        person.twitter = sent.twitter;
        person.linkedin = sent.linkedin;
        person.skype = sent.skype;
        person.department = sent.dept;
        person.designation = sent.degnitation;
        person.brief = sent.brief;
        // The edits were made on a copy, so they reach the record only through this assignment.
        next.profile->user = person;
        return next;
    };
}
