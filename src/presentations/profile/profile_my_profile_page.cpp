#include "profile_my_profile_page.h"

#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/countries_load_controller.h"
#include "controllers/profile/profile_controller.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "functions/profile_form_rules.h"
#include "l10n/text_accessors.h"
#include "presentations/products/catalog_page_parts.h"
#include "presentations/profile/department_selector_text_field.h"
#include "widgets/base/form/vd_form_grid.h"
#include "presentations/profile/profile_notify.h"
#include "presentations/profile/profile_phone_field.h"
#include "presentations/profile/profile_style.h"
#include "widgets/base/app_tab_bar_widget.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using ProfileFormRules::displayValue;
using ProfileFormRules::storedValue;

namespace {

textfields::VDTextField *myProfileField(const QString &hint, const QString &name, QWidget *parent,
                                        std::optional<int> lines = 1)
{
    auto *field = new textfields::VDTextField(lines, parent);
    field->setObjectName(name);
    field->setHintText(hint);
    return field;
}

std::optional<ProfileNameValueEntity> myProfileDepartment(const QString &value)
{
    for (const ProfileNameValueEntity &entry : ProfileController::getDepartmentSuggestions())
        if (entry.value.compare(value.trimmed(), Qt::CaseInsensitive) == 0)
            return entry;
    return std::nullopt;
}

QString myProfileRoleText(const QString &role)
{
    if (role.isEmpty())
        return ProfileFormRules::emptyMark;
    return role.left(1).toUpper() + role.mid(1).toLower();
}

} // namespace

ProfileMyProfilePage::ProfileMyProfilePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProfileMyProfilePage"));
    setAutoFillBackground(true);
    const auto record = AuthController::instance().loginModel();
    const std::optional<LoginProfileGeneralLocalModel> general =
        record && record->profile ? record->profile->general : std::nullopt;
    const LoginProfileUserLocalModel person =
        record && record->profile && record->profile->user ? *record->profile->user : LoginProfileUserLocalModel();
    const QString role = general ? general->role.value_or(QString()) : QString();
    m_isAdmin = role == QLatin1String("admin");
    m_isUser = role == QLatin1String("user");

    m_button = new VDPrimaryTextButton(Tr::constantEdit(), this);
    m_button->setObjectName(QStringLiteral("myProfileEdit"));
    m_button->setIconGlyph(styles().icons().edit.glyph());
    m_button->setOnPressed([this] { onPressed(); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(CatalogPageParts::titleBar(Tr::constantMyProfile(), 500, {m_button}, this));
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto *grid = new VDFormGrid(scroll);

    grid->addSection(Tr::constantPersonalInformation());
    m_name = myProfileField(Tr::constantEnterYourFullName() + QStringLiteral("..."), QStringLiteral("name"), grid);
    grid->addField(Tr::constantName(), m_name);
    m_email = myProfileField(Tr::constantPrimaryEmail(), QStringLiteral("email"), grid);
    grid->addField(Tr::constantPrimaryEmail(), m_email);
    m_designation = myProfileField(Tr::constantDesignation(), QStringLiteral("designation"), grid);
    m_departmentText = new VDTextController(QString(), this);
    m_selectedDepartment = myProfileDepartment(person.department.value_or(QString()));
    m_department = new DepartmentSelectorTextField(
        m_departmentText, m_selectedDepartment,
        [this](const std::optional<ProfileNameValueEntity> &entry) { m_selectedDepartment = entry; }, grid);
    m_departmentText->setText(m_selectedDepartment ? m_selectedDepartment->name : QString());
    if (!m_isAdmin) {
        grid->addField(Tr::constantDesignation(), m_designation);
        grid->addField(Tr::constantDepartment(), m_department);
    } else {
        m_designation->hide();
        m_department->hide();
    }
    m_role = myProfileField(Tr::constantRole(), QStringLiteral("role"), grid);
    m_role->setText(myProfileRoleText(role));
    grid->addField(Tr::constantRole(), m_role);
    m_brief = myProfileField(Tr::constantBrief(), QStringLiteral("brief"), grid, 10);
    if (m_isUser)
        grid->addField(Tr::constantBrief(), m_brief, true);
    else
        m_brief->hide();

    grid->addSection(Tr::constantContact());
    m_whatsApp = new ProfilePhoneField(QStringLiteral("WhatsApp"), grid);
    grid->addField(QStringLiteral("WhatsApp"), m_whatsApp->widget());
    m_mobile = new ProfilePhoneField(Tr::constantMobile(), grid);
    grid->addField(Tr::constantMobile(), m_mobile->widget());
    m_telephone = new ProfilePhoneField(Tr::constantTelephone(), grid);
    grid->addField(Tr::constantTelephone(), m_telephone->widget());

    grid->addSection(Tr::constantSocialMedia());
    m_facebook = myProfileField(QStringLiteral("Facebook"), QStringLiteral("facebook"), grid);
    grid->addField(QStringLiteral("Facebook"), m_facebook);
    m_twitter = myProfileField(QStringLiteral("Twitter"), QStringLiteral("twitter"), grid);
    grid->addField(QStringLiteral("Twitter"), m_twitter);
    m_linkedin = myProfileField(QStringLiteral("LinkedIn"), QStringLiteral("linkedin"), grid);
    grid->addField(QStringLiteral("LinkedIn"), m_linkedin);
    m_skype = myProfileField(QStringLiteral("Skype"), QStringLiteral("skype"), grid);
    grid->addField(QStringLiteral("Skype"), m_skype);
    scroll->setWidget(grid);
    column->addWidget(grid->makeTabBar(scroll, this));
    column->addWidget(scroll, 1);

    // The stored values, in their display form.
    QStringList name;
    for (const auto &part : {person.fname, person.lname}) {
        const QString stored = storedValue(part.value_or(QString()).trimmed());
        if (!stored.isEmpty())
            name.append(stored);
    }
    m_name->setText(displayValue(name.join(QLatin1Char(' '))));
    m_email->setText(displayValue(person.email));
    m_designation->setText(displayValue(person.designation));
    m_brief->setText(displayValue(person.brief));
    m_facebook->setText(displayValue(person.facebook));
    m_twitter->setText(displayValue(person.twitter));
    m_linkedin->setText(displayValue(person.linkedin));
    m_skype->setText(displayValue(person.skype));
    setEditing(false);
    updateButton();
    launchDetached(splitPhones(), QStringLiteral("profile"), QStringLiteral("my profile phones"));
}

ProfileMyProfilePage::~ProfileMyProfilePage() = default;

textfields::VDTextField *ProfileMyProfilePage::field(const QString &name) const
{
    return findChild<textfields::VDTextField *>(name);
}

QCoro::Task<void> ProfileMyProfilePage::splitPhones()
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
    const auto record = AuthController::instance().loginModel();
    const LoginProfileUserLocalModel person =
        record && record->profile && record->profile->user ? *record->profile->user : LoginProfileUserLocalModel();
    m_whatsApp->showStored(storedValue(person.whatsapp.value_or(QString())), codes);
    m_mobile->showStored(storedValue(person.mobile.value_or(QString())), codes);
    m_telephone->showStored(storedValue(person.tel.value_or(QString())), codes);
    // The snapshot is the state the numbers arrived in.
    m_prevData = currentRecord();
    updateButton();
}

ProfileUpdateProfileSettingsParamsModel ProfileMyProfilePage::currentRecord() const
{
    const auto record = AuthController::instance().loginModel();
    const std::optional<LoginProfileGeneralLocalModel> general =
        record && record->profile ? record->profile->general : std::nullopt;
    ProfileUpdateProfileSettingsParamsModel r;
    r.role = general ? general->role.value_or(QString()) : QString();
    r.userId = general ? general->userId.value_or(QString()) : QString();
    r.partnerId = general ? general->partnerId.value_or(QString()) : QString();
    const auto [first, last] = ProfileFormRules::splitName(m_name->text());
    r.fname = first;
    r.lname = last;
    const auto stored = [](const textfields::VDTextField *f) { return storedValue(f->text().trimmed()); };
    r.email = stored(m_email);
    r.waNumber = m_whatsApp->value();
    r.mobNumber = m_mobile->value();
    r.tel = m_telephone->value();
    r.dept = m_selectedDepartment ? m_selectedDepartment->value : QString();
    r.degnitation = stored(m_designation);
    r.brief = stored(m_brief);
    r.facebook = stored(m_facebook);
    r.twitter = stored(m_twitter);
    r.linkedin = stored(m_linkedin);
    r.skype = stored(m_skype);
    return r;
}

void ProfileMyProfilePage::setEditing(bool editing)
{
    m_isEditing = editing;
    m_button->setText(editing ? Tr::constantSave() : Tr::constantEdit());
    const auto set = [editing](textfields::VDTextField *f, bool may) {
        f->setReadOnly(!(editing && may));
        if (editing && may && f->text() == ProfileFormRules::emptyMark)
            f->setText(QString());
        if (!editing)
            f->setText(displayValue(f->text()));
    };
    set(m_name, true);
    set(m_email, m_isAdmin);
    set(m_designation, !m_isUser);
    set(m_brief, m_isUser);
    set(m_facebook, true);
    set(m_twitter, true);
    set(m_linkedin, true);
    set(m_skype, true);
    m_role->setReadOnly(true);
    m_department->setEnabledField(editing && !m_isUser);
    for (ProfilePhoneField *phone : {m_whatsApp, m_mobile, m_telephone})
        phone->setEditable(editing);
}

void ProfileMyProfilePage::updateButton()
{
    m_button->setEnabled(m_prevData.has_value() && !m_saving);
}

void ProfileMyProfilePage::onPressed()
{
    if (!m_prevData || m_saving)
        return;
    const bool saving = m_isEditing;
    setEditing(!m_isEditing);
    if (saving)
        launchDetached(save(), QStringLiteral("profile"), QStringLiteral("my profile save"));
}

void ProfileMyProfilePage::fill(const ProfileUpdateProfileSettingsParamsModel &r)
{
    m_name->setText(displayValue((r.fname.trimmed() + QLatin1Char(' ') + r.lname.trimmed()).trimmed()));
    m_email->setText(displayValue(r.email));
    m_designation->setText(displayValue(r.degnitation));
    m_brief->setText(displayValue(r.brief));
    m_facebook->setText(displayValue(r.facebook));
    m_twitter->setText(displayValue(r.twitter));
    m_linkedin->setText(displayValue(r.linkedin));
    m_skype->setText(displayValue(r.skype));
    m_selectedDepartment = myProfileDepartment(r.dept);
    m_departmentText->setText(m_selectedDepartment ? m_selectedDepartment->name : QString());
    m_whatsApp->showStored(r.waNumber, m_phoneCodes);
    m_mobile->showStored(r.mobNumber, m_phoneCodes);
    m_telephone->showStored(r.tel, m_phoneCodes);
}

QCoro::Task<void> ProfileMyProfilePage::save()
{
    QPointer self(this);
    const auto record = AuthController::instance().loginModel();
    if (!record || !record->profile) {
        ProfileNotify::error(Tr::constantUnableToUpdateTheProfileSettingsTryAgainLater());
        co_return;
    }
    const ProfileUpdateProfileSettingsParamsModel sent = currentRecord();
    if (m_prevData && sent == *m_prevData)
        co_return;
    const ProfileUpdateProfileSettingsParamsModel before = *m_prevData;
    m_saving = true;
    updateButton();
    std::exception_ptr failure;
    bool accepted = false;
    try {
        const QString token = record->token.value_or(QString());
        co_await ProfileController::instance().updateProfileSettings(sent, token);
        accepted = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (accepted) {
        // The server holds the change: the record is written, and a failing write tried once more.
        LoginLocalModel next = AuthController::instance().loginModel().value_or(*record);
        if (!next.profile)
            next.profile = record->profile;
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
        next.profile->user = person;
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
                                      QStringLiteral("storing my profile"));
            }
        }
        ProfileNotify::success(Tr::constantProfileSettingsUpdatedSuccessfully());
    } else {
        ProfileNotify::failure(failure, QStringLiteral("my profile save"));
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
