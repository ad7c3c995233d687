/*
 * Builds a modal dialog that adds a team member, or edits one when a user is handed in. The
 * constructor loads the stored values into a form model, lays a view over it and, when editing,
 * starts a task that fetches country phone codes for the view. The submit button runs save(),
 * which gets either checked parameters or an error message from request(), sends the parameters
 * through ProfileController and then updates the controller's user list. The branch and password
 * widgets bypass the model: their callbacks write into members that request() reads. saveFinished
 * reports the outcome, and the dialog closes itself only after a successful save.
 */
#include "profile_users_and_permissions_add_edit_users_page.h"

#include "presentations/profile/profile_dialog_title_row.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/countries_load_controller.h"
#include "controllers/profile/profile_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "functions/profile_form_rules.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_fields.h"
#include "presentations/profile/branch_location_selector.h"
#include "l10n/fixed_texts.h"
#include "presentations/profile/profile_departments.h"
#include "presentations/profile/profile_notify.h"
#include "widgets/base/form/vd_form_model.h"
#include "widgets/base/form/vd_form_view.h"
#include "presentations/profile/profile_style.h"
#include "presentations/profile/profile_update_user_password_text_field.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/shared/dialog_actions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTeamPageName = QStringLiteral("ProfileUsersAndPermissionsAddEditUsersPage");
// The keys of the form fields the page fills and reads back by name: the three phones and the department.
const QString kWhatsAppKey = QStringLiteral("whatsApp");
const QString kMobileKey = QStringLiteral("mobile");
const QString kTelephoneKey = QStringLiteral("telephone");
const QString kDepartmentKey = QStringLiteral("department");

VDFormField teamPhone(const QString &key, std::function<QString()> label, std::function<QString()> hint)
{
    // Starting from a text field sets key, label and hint as for the other fields; only the kind
    // differs.
    VDFormField field = VDFormField::text(key, std::move(label), std::move(hint));
    field.kind = VDFormFieldKind::phone;
    return field;
}

VDFormField teamWidget(const QString &key, std::function<QString()> label, std::function<QWidget *(QWidget *)> make)
{
    VDFormField field = VDFormField::text(key, std::move(label), {});
    field.kind = VDFormFieldKind::widget;
    // Adapts a factory that needs just a parent to the form's signature and drops the editor
    // argument. A widget made this way does not hand its value to the form through that editor, so
    // the page collects it by callback.
    field.make = [make = std::move(make)](VDFormWidgetEditor &, QWidget *parent) { return make(parent); };
    return field;
}

// The secondary addresses as the field shows them: separated by spaces.
QString teamSecondaryShown(const std::optional<QString> &stored)
{
    // A stored "a;b;" becomes "a b ", and the last trim removes the space left by the trailing
    // separator. request() goes the other way, splitting on spaces and joining with semicolons.
    QString text = stored.value_or(QString()).trimmed();
    text.replace(QLatin1Char(';'), QLatin1Char(' '));
    return (text + QLatin1Char(' ')).trimmed();
}

QString teamTrimmed(const std::optional<QString> &stored)
{
    // A missing value and a blank one both come out as an empty string.
    return stored.value_or(QString()).trimmed();
}

} // namespace

ProfileUsersAndPermissionsAddEditUsersPage::ProfileUsersAndPermissionsAddEditUsersPage(
    std::optional<ProfilePartnerUserRemoteModel> user, QWidget *parent)
    : QDialog(parent), m_user(std::move(user))
{
    setObjectName(kTeamPageName);
    setModal(true);
    const QList<ProfileNameValueEntity> departments = ProfileController::getDepartmentSuggestions();
    // The index is clamped to the list, so with eight departments an index of 9 selects the last
    // one, 7. The department is copied and stays the same for the life of the dialog, even if the
    // page's tab changes behind it.
    m_tabDepartment =
        departments.at(qBound(0, ProfileController::instance().usersTabIndex(), int(departments.size()) - 1));
    // titleText() reads m_user and m_tabDepartment, so both have to be set before this call.
    setWindowTitle(titleText());
    // The dialog takes 80% of the parent's width and 85% of its height, up to 1200 by 1000: a
    // parent of 1920 by 1080 gives 1200 by 918.
    if (parent)
        resize(qMin(int(parent->width() * 0.8), 1200), qMin(int(parent->height() * 0.85), 1000));

    auto *column = new QVBoxLayout(this);
    column->addLayout(makeTitleRow());
    m_model = new VDFormModel(this);
    // The values go in before the view is made, so its editors start on a model that already holds
    // them.
    m_model->load(storedValues());
    VDFormStyle style = VDFormStyle::defaults();
    style.sectionTabs = false;
    // fieldSet() puts factories into the set that capture this page. They fill m_branches,
    // m_password and the like when the view makes those widgets.
    m_view = new VDFormView(fieldSet(), m_model, this, style);
    m_view->setEditing(true);
    column->addWidget(m_view, 1);
    column->addLayout(makeButtons());
    // The codes are fetched in a detached task, so the dialog can open before they arrive.
    if (m_user)
        launchDetached(splitPhones(), QStringLiteral("profile"), QStringLiteral("team member phones"));
    else
        m_view->setPhoneCodes({}); // a new member's numbers are typed, never split
}

ProfileUsersAndPermissionsAddEditUsersPage::~ProfileUsersAndPermissionsAddEditUsersPage() = default;

QLayout *ProfileUsersAndPermissionsAddEditUsersPage::makeTitleRow()
{
    return ProfileDialogTitleRow::make(PlainLabel::make(titleText(), this), this, this,
                                       ProfileStyle::defaults().teamCloseIcon);
}

QLayout *ProfileUsersAndPermissionsAddEditUsersPage::makeButtons()
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The button is kept because save() disables it while a request runs. Its handler starts
    // save() as a detached task, since a plain click handler cannot await one.
    m_submit = DialogActions::addCancelAnd(
        buttons, this, [this] { reject(); }, QString(),
        {(m_user ? Tr::constantUpdate() : Tr::constantAdd()) + QLatin1Char(' ') + Tr::constantUser(),
         [this] { launchDetached(save(), QStringLiteral("profile"), QStringLiteral("team member save")); },
         QStringLiteral("teamSubmit")});
    return buttons;
}

VDFormFieldSet ProfileUsersAndPermissionsAddEditUsersPage::fieldSet()
{
    // The factory below captures this list by value, so it does not read m_user when the view
    // calls it.
    QStringList initial;
    if (m_user)
        initial = m_user->branchLocation;
    VDFormField branches = teamWidget(QStringLiteral("branchLocations"), {}, [this, initial](QWidget *parent) {
        auto *selector = new BranchLocationSelector(
            initial, [this](const QStringList &chosen) { m_branchLocations = chosen; }, parent);
        // The callback covers the changes the selector reports. The starting selection is copied
        // as well, so request() has the stored branches even if the user touches none of them.
        m_branchLocations = selector->selected();
        m_branches = selector->boxes();
        return selector;
    });
    branches.style.wide = true;
    VDFormField brief = VDFormField::text(QStringLiteral("brief"), {}, &Tr::constantWriteInAbout500700Characters);
    brief.kind = VDFormFieldKind::multiLine;
    brief.style.lines = 4;
    brief.style.wide = true;
    brief.maxLength = 700;
    const auto whatsApp = [] { return CaptionWordOrder::required(FixedTexts::whatsApp()); };
    VDFormFieldSet set;
    set.sections = {personalSection(),
                    {&Tr::constantBranchLocations, {branches}},
                    {&Tr::constantContact,
                     {teamPhone(kWhatsAppKey, whatsApp, &FixedTexts::whatsApp),
                      teamPhone(kMobileKey, &Tr::constantMobile, &Tr::constantMobile),
                      teamPhone(kTelephoneKey, &Tr::constantTelephone, &Tr::constantTelephone)}},
                    {&Tr::constantBrief, {brief}}};
    // A password is asked for only when adding. In an editing dialog m_password and m_confirm stay
    // null, and request() reads the password for a new member only.
    if (!m_user)
        set.sections.append(securitySection());
    set.sections.append({&Tr::constantSocialMedia,
                         {VDFormField::text(QStringLiteral("facebook"), &FixedTexts::facebook, &FixedTexts::facebook),
                          VDFormField::text(QStringLiteral("twitter"), &FixedTexts::twitter, &FixedTexts::twitter),
                          VDFormField::text(QStringLiteral("linkedin"), &FixedTexts::linkedIn, &FixedTexts::linkedIn),
                          VDFormField::text(QStringLiteral("skype"), &FixedTexts::skype, &FixedTexts::skype)}});
    return set;
}

VDFormSection ProfileUsersAndPermissionsAddEditUsersPage::personalSection()
{
    VDFormField name = VDFormField::text(
        QStringLiteral("name"), [] { return CaptionWordOrder::required(Tr::constantName()); },
        [] { return Tr::constantEnterYourFullName() + QStringLiteral("..."); });
    // The rule measures the text as it is given, while request() repeats the checks on trimmed
    // text. " A " has three characters and passes here, but is one character long there and stops
    // the save.
    name.rule = [](const QVariant &value) -> std::optional<QString> {
        const QString text = value.toString();
        if (text.isEmpty())
            return Tr::constantKindlyProvideTheRequiredInformation();
        if (text.size() < 3)
            return Tr::constantPleaseProvideTheValidName();
        return std::nullopt;
    };
    VDFormField email = VDFormField::text(
        QStringLiteral("email"), [] { return CaptionWordOrder::required(Tr::constantPrimaryEmail()); },
        &Tr::constantPrimaryEmail);
    // Empty text gets the required-field message before the format is looked at, in the same order
    // as in request().
    email.rule = [](const QVariant &value) -> std::optional<QString> {
        const QString text = value.toString();
        if (text.isEmpty())
            return Tr::constantKindlyProvideTheRequiredInformation();
        if (!ProfileFormRules::isValidEmail(text))
            return Tr::constantPleaseProvideTheValidEmailAddress();
        return std::nullopt;
    };
    VDFormSection personal{
        &Tr::constantPersonalInformation,
        {name, email,
         VDFormField::text(QStringLiteral("secondaryEmail"), &Tr::constantSecondaryEmail, &Tr::constantSecondaryEmail),
         VDFormField::text(QStringLiteral("designation"), &Tr::constantDesignation,
                           &Tr::constantCurrentDesignationInTheCompany)}};
    // Only an existing member can be moved to another department. A new one joins the department
    // of the tab the dialog was opened from, so it gets no field for it.
    if (m_user) {
        VDFormField department = VDFormField::text(kDepartmentKey, &Tr::constantDepartment, &ProfileDepartments::hint);
        department.kind = VDFormFieldKind::choice;
        department.options = ProfileDepartments::options();
        personal.fields.append(department);
    }
    return personal;
}

VDFormSection ProfileUsersAndPermissionsAddEditUsersPage::securitySection()
{
    VDFormField password = teamWidget(QStringLiteral("password"), &Tr::constantPassword, [this](QWidget *parent) {
        // The input widget judges the password and reports through the callback, while m_password
        // points at the text field inside it, which request() reads.
        m_passwordInput =
            new ProfileUpdateUserPasswordTextField([this](bool valid) { m_passwordValid = valid; }, parent);
        m_password = m_passwordInput->field();
        return m_passwordInput;
    });
    VDFormField confirm =
        teamWidget(QStringLiteral("confirmPassword"), &Tr::constantConfirmPassword, [this](QWidget *parent) {
            // The confirmation is built around m_passwordInput, so the password widget has to be
            // made before this one. Keep password ahead of confirm in the section.
            auto *confirm = new ProfileUpdateUserConfirmPassTextField(
                m_passwordInput, [this](bool matched) { m_passwordMatched = matched; }, parent);
            m_confirm = confirm->field();
            return confirm;
        });
    return {&Tr::constantSecurity, {password, confirm}};
}

QVariantMap ProfileUsersAndPermissionsAddEditUsersPage::storedValues() const
{
    if (!m_user)
        return {};
    // The stored department is matched without regard to case and replaced by the list's own
    // spelling. One that is missing or not in the list leaves the value empty.
    QString department;
    for (const ProfileNameValueEntity &d : ProfileController::getDepartmentSuggestions())
        if (d.value.compare(teamTrimmed(m_user->dept), Qt::CaseInsensitive) == 0)
            department = d.value;
    // These keys must equal the field keys set in fieldSet() and personalSection() and those read
    // in request(). The phone numbers go in exactly as stored, without trimming.
    return {{QStringLiteral("name"), m_user->fullName()},
            {QStringLiteral("email"), teamTrimmed(m_user->email)},
            {QStringLiteral("secondaryEmail"), teamSecondaryShown(m_user->secondaryEmail)},
            {QStringLiteral("designation"), teamTrimmed(m_user->degnitation)},
            {kDepartmentKey, department},
            {QStringLiteral("brief"), teamTrimmed(m_user->brief)},
            {QStringLiteral("facebook"), teamTrimmed(m_user->facebook)},
            {QStringLiteral("twitter"), teamTrimmed(m_user->twitter)},
            {QStringLiteral("linkedin"), teamTrimmed(m_user->linkedin)},
            {QStringLiteral("skype"), teamTrimmed(m_user->skype)},
            {kWhatsAppKey, m_user->waNumber.value_or(QString())},
            {kMobileKey, m_user->mobNumber.value_or(QString())},
            {kTelephoneKey, m_user->tel.value_or(QString())}};
}

QString ProfileUsersAndPermissionsAddEditUsersPage::titleText() const
{
    const QList<ProfileNameValueEntity> departments = ProfileController::getDepartmentSuggestions();
    const QString verb = m_user ? Tr::constantUpdate() : Tr::constantAdd();
    // The first department's name stands alone in the title; the others are joined with the word
    // for a user in the language's word order.
    const bool owner = m_tabDepartment.value.compare(departments.first().value, Qt::CaseInsensitive) == 0;
    return verb + QLatin1Char(' ')
           + (owner ? m_tabDepartment.name : CaptionWordOrder::join(m_tabDepartment.name, Tr::constantUser()));
}

textfields::VDTextField *ProfileUsersAndPermissionsAddEditUsersPage::field(const QString &name) const
{
    return m_view->editorAs<textfields::VDTextField>(name);
}

PhonecodeTextfield *ProfileUsersAndPermissionsAddEditUsersPage::whatsApp() const
{
    return m_view->editorAs<PhonecodeTextfield>(kWhatsAppKey);
}

QCoro::Task<void> ProfileUsersAndPermissionsAddEditUsersPage::splitPhones()
{
    // The dialog can be closed and deleted while the codes load.
    QPointer self(this);
    const QStringList codes = co_await CountriesLoadController::instance().phoneCodes();
    // self is tested first, because m_user belongs to a dialog that may be gone by now.
    if (!self || !m_user)
        co_return;
    m_view->setPhoneCodes(codes);
}

// The checks run in a fixed order and the first failure ends them: name, primary email, secondary
// emails, then the password and its confirmation for a new member.
std::variant<UpdateUserProfileParamsModel, QString> ProfileUsersAndPermissionsAddEditUsersPage::request() const
{
    const QString name = m_model->text(QStringLiteral("name")).trimmed();
    if (name.isEmpty())
        return Tr::constantKindlyProvideTheRequiredInformation();
    if (name.size() < 3)
        return Tr::constantPleaseProvideTheValidName();
    const QString email = m_model->text(QStringLiteral("email")).trimmed();
    if (email.isEmpty())
        return Tr::constantKindlyProvideTheRequiredInformation();
    if (!ProfileFormRules::isValidEmail(email))
        return Tr::constantPleaseProvideTheValidEmailAddress();
    QStringList secondary;
    const QString secondaryText = m_model->text(QStringLiteral("secondaryEmail")).trimmed();
    // Repeated spaces give no empty entries, and blank text gives no addresses at all, so the
    // field may stay empty. One bad address fails the whole form.
    for (const QString &address : secondaryText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!ProfileFormRules::isValidEmail(address))
            return Tr::constantPleaseProvideTheValidEmailAddress();
        secondary.append(address);
    }
    // Both flags start as false and change only through the password widgets' callbacks, so a
    // password never reported as valid cannot be sent.
    if (!m_user && !m_passwordValid)
        return Tr::constantPleaseProvideAValidPassword();
    if (!m_user && !m_passwordMatched)
        return Tr::constantPasswordsMismatch();

    const auto record = AuthController::instance().loginModel();
    UpdateUserProfileParamsModel p;
    if (m_user)
        p.userId = m_user->userId.value_or(QString());
    // The partner is that of the signed-in account, not the one stored with the edited member. Any
    // missing level of the record gives an empty id.
    p.partnerId = record && record->profile && record->profile->general
                      ? record->profile->general->partnerId.value_or(QString())
                      : QString();
    // The form has one name field, but the parameters carry two parts.
    const auto [first, last] = ProfileFormRules::splitName(name);
    p.userFname = first;
    p.userLname = last;
    p.email = email;
    if (!m_user)
        p.password = m_password->text().trimmed();
    // Used for the plain text fields; the phone numbers skip it and go out as the model holds
    // them.
    const auto trimmed = [this](const char *key) { return m_model->text(QLatin1String(key)).trimmed(); };
    p.waNumber = m_model->text(kWhatsAppKey);
    p.mobNumber = m_model->text(kMobileKey);
    p.tel = m_model->text(kTelephoneKey);
    // The literal must stay equal to kDepartmentKey.
    p.dept = m_user ? trimmed("department") : m_tabDepartment.value.trimmed();
    p.degnitation = trimmed("designation");
    p.secondaryEmail = secondary.join(QLatin1Char(';'));
    p.brief = trimmed("brief");
    p.facebook = trimmed("facebook");
    p.twitter = trimmed("twitter");
    p.linkedin = trimmed("linkedin");
    p.skype = trimmed("skype");
    p.branchLocation = m_branchLocations;
    return p;
}

QCoro::Task<void> ProfileUsersAndPermissionsAddEditUsersPage::save()
{
    // A second call during a running save returns without emitting saveFinished.
    if (m_busy)
        co_return;
    QPointer self(this);
    // Raised before the checks; each way out that still finds the dialog alive lowers it again.
    m_busy = true;
    m_submit->setEnabled(false);
    const auto checked = request();
    if (const QString *message = std::get_if<QString>(&checked)) {
        ProfileNotify::error(*message);
        m_busy = false;
        m_submit->setEnabled(true);
        Q_EMIT saveFinished(false);
        co_return;
    }
    // The copy lives in the coroutine's frame, so the request does not depend on the form once it
    // has been sent.
    const UpdateUserProfileParamsModel params = std::get<UpdateUserProfileParamsModel>(checked);
    // The page may close while the request runs; what it edits is known before.
    const bool editing = m_user.has_value();
    const auto record = AuthController::instance().loginModel();
    // The exception is kept instead of being handled in the catch block, so a failed request and a
    // failed list update share the report below.
    std::exception_ptr failure;
    std::optional<ProfilePartnerUserRemoteModel> saved;
    try {
        const QString token = record ? record->token.value_or(QString()) : QString();
        saved = co_await ProfileController::instance().updateUser(params, token);
    } catch (...) {
        failure = std::current_exception();
    }
    ProfileController &profile = ProfileController::instance();
    // The controller's list is updated even if the dialog has gone. Until self is tested, only
    // locals and the controller are used here.
    if (saved) {
        if (editing) {
            // If no entry is replaced, the save is reported as failed although the request
            // returned a member.
            if (!profile.replaceUser(*saved))
                failure = std::make_exception_ptr(std::runtime_error("the edited member is no longer in the list"));
        } else {
            // The list is read after the wait, so members added or removed in the meantime are
            // kept.
            QList<ProfilePartnerUserRemoteModel> users = profile.users();
            users.append(*saved);
            profile.setUsers(users);
        }
    }
    if (failure) {
        // The message comes before the test of self, so closing the dialog does not hide a failed
        // save.
        ProfileNotify::failure(failure, QStringLiteral("team member save"));
        if (!self)
            co_return;
        // The dialog stays open with what was entered, ready for another try.
        m_busy = false;
        m_submit->setEnabled(true);
        Q_EMIT saveFinished(false);
        co_return;
    }
    ProfileNotify::success(editing ? Tr::constantUserUpdatedSuccessfully() : Tr::constantUserAddedSuccessfully());
    if (!self)
        co_return;
    // The button stays disabled, since accept() closes the dialog right after the signal.
    m_busy = false;
    Q_EMIT saveFinished(true);
    accept();
}
