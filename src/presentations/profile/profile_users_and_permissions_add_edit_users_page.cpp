#include "profile_users_and_permissions_add_edit_users_page.h"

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
#include "presentations/profile/department_selector_text_field.h"
#include "widgets/base/form/vd_form_grid.h"
#include "presentations/profile/profile_notify.h"
#include "presentations/profile/profile_phone_field.h"
#include "presentations/profile/profile_style.h"
#include "presentations/profile/profile_update_user_password_text_field.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

textfields::VDTextField *teamField(const QString &hint, const QString &name, QWidget *parent,
                                   std::optional<int> lines = 1)
{
    auto *field = new textfields::VDTextField(lines, parent);
    field->setObjectName(name);
    field->setHintText(hint);
    return field;
}

// The secondary addresses as the field shows them: separated by spaces.
QString teamSecondaryShown(const std::optional<QString> &stored)
{
    QString text = stored.value_or(QString()).trimmed();
    text.replace(QLatin1Char(';'), QLatin1Char(' '));
    return (text + QLatin1Char(' ')).trimmed();
}

} // namespace

ProfileUsersAndPermissionsAddEditUsersPage::ProfileUsersAndPermissionsAddEditUsersPage(
    std::optional<ProfilePartnerUserRemoteModel> user, QWidget *parent)
    : QDialog(parent), m_user(std::move(user))
{
    setObjectName(QStringLiteral("ProfileUsersAndPermissionsAddEditUsersPage"));
    setModal(true);
    const QList<ProfileNameValueEntity> departments = ProfileController::getDepartmentSuggestions();
    m_tabDepartment =
        departments.at(qBound(0, ProfileController::instance().usersTabIndex(), int(departments.size()) - 1));
    setWindowTitle(titleText());
    if (parent)
        resize(qMin(int(parent->width() * 0.8), 1200), qMin(int(parent->height() * 0.85), 1000));

    auto *column = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout;
    auto *title = PlainLabel::make(titleText(), this);
    QFont font = title->font();
    font.setPixelSize(ProfileStyle::defaults().headingSize);
    title->setFont(font);
    titleRow->addWidget(title, 1);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("dialogClose"));
    close->setAutoRaise(true);
    close->setIcon(styles().icons().close.icon(24, styles().colors().textColor));
    close->setIconSize(QSize(24, 24));
    close->setToolTip(Tr::buttonTooltipCloseWithEsc());
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    titleRow->addWidget(close);
    column->addLayout(titleRow);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto *grid = new VDFormGrid(scroll);
    grid->addSection(Tr::constantPersonalInformation());
    m_name = teamField(Tr::constantEnterYourFullName() + QStringLiteral("..."), QStringLiteral("name"), grid);
    m_name->setValidator([](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return Tr::constantKindlyProvideTheRequiredInformation();
        if (text.size() < 3)
            return Tr::constantPleaseProvideTheValidName();
        return std::nullopt;
    });
    grid->addField(Tr::constantName() + QLatin1Char('*'), m_name);
    m_email = teamField(Tr::constantPrimaryEmail(), QStringLiteral("email"), grid);
    m_email->setValidator([](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return Tr::constantKindlyProvideTheRequiredInformation();
        if (!ProfileFormRules::isValidEmail(text))
            return Tr::constantPleaseProvideTheValidEmailAddress();
        return std::nullopt;
    });
    grid->addField(Tr::constantPrimaryEmail() + QLatin1Char('*'), m_email);
    m_secondary = teamField(Tr::constantSecondaryEmail(), QStringLiteral("secondaryEmail"), grid);
    grid->addField(Tr::constantSecondaryEmail(), m_secondary);
    m_designation = teamField(Tr::constantCurrentDesignationInTheCompany(), QStringLiteral("designation"), grid);
    grid->addField(Tr::constantDesignation(), m_designation);
    m_departmentText = new VDTextController(QString(), this);
    if (m_user) {
        for (const ProfileNameValueEntity &d : departments)
            if (d.value.compare(m_user->dept.value_or(QString()).trimmed(), Qt::CaseInsensitive) == 0)
                m_selectedDepartment = d;
        m_departmentText->setText(m_selectedDepartment ? m_selectedDepartment->name : QString());
        m_department = new DepartmentSelectorTextField(
            m_departmentText, m_selectedDepartment,
            [this](const std::optional<ProfileNameValueEntity> &entry) { m_selectedDepartment = entry; }, grid);
        grid->addField(Tr::constantDepartment(), m_department);
    }

    grid->addSection(Tr::constantBranchLocations());
    QStringList initial;
    if (m_user)
        initial = m_user->branchLocation;
    auto *branches = new BranchLocationSelector(
        initial, [this](const QStringList &chosen) { m_branchLocations = chosen; }, grid);
    m_branchLocations = branches->selected();
    m_branches = branches->boxes();
    grid->addField(QString(), branches, true);

    grid->addSection(Tr::constantContact());
    m_whatsApp = new ProfilePhoneField(QStringLiteral("WhatsApp"), grid);
    grid->addField(QStringLiteral("WhatsApp*"), m_whatsApp->widget());
    m_mobile = new ProfilePhoneField(Tr::constantMobile(), grid);
    grid->addField(Tr::constantMobile(), m_mobile->widget());
    m_telephone = new ProfilePhoneField(Tr::constantTelephone(), grid);
    grid->addField(Tr::constantTelephone(), m_telephone->widget());

    grid->addSection(Tr::constantBrief());
    m_brief = teamField(Tr::constantWriteInAbout500700Characters(), QStringLiteral("brief"), grid, 4);
    m_brief->setMaxLength(700);
    grid->addField(QString(), m_brief, true);

    if (!m_user) {
        grid->addSection(Tr::constantSecurity());
        auto *password = new ProfileUpdateUserPasswordTextField([this](bool valid) { m_passwordValid = valid; }, grid);
        auto *confirm = new ProfileUpdateUserConfirmPassTextField(
            password, [this](bool matched) { m_passwordMatched = matched; }, grid);
        m_password = password->field();
        m_confirm = confirm->field();
        grid->addField(Tr::constantPassword(), password);
        grid->addField(Tr::constantConfirmPassword(), confirm);
    }

    grid->addSection(Tr::constantSocialMedia());
    m_facebook = teamField(QStringLiteral("Facebook"), QStringLiteral("facebook"), grid);
    grid->addField(QStringLiteral("Facebook"), m_facebook);
    m_twitter = teamField(QStringLiteral("Twitter"), QStringLiteral("twitter"), grid);
    grid->addField(QStringLiteral("Twitter"), m_twitter);
    m_linkedin = teamField(QStringLiteral("LinkedIn"), QStringLiteral("linkedin"), grid);
    grid->addField(QStringLiteral("LinkedIn"), m_linkedin);
    m_skype = teamField(QStringLiteral("Skype"), QStringLiteral("skype"), grid);
    grid->addField(QStringLiteral("Skype"), m_skype);
    scroll->setWidget(grid);
    column->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new VDSecondaryTextButton(Tr::buttonCancel(), this);
    cancel->setOnPressed([this] { reject(); });
    buttons->addWidget(cancel);
    m_submit = new VDPrimaryTextButton(
        (m_user ? Tr::constantUpdate() : Tr::constantAdd()) + QLatin1Char(' ') + Tr::constantUser(), this);
    m_submit->setObjectName(QStringLiteral("teamSubmit"));
    m_submit->setOnPressed(
        [this] { launchDetached(save(), QStringLiteral("profile"), QStringLiteral("team member save")); });
    buttons->addWidget(m_submit);
    column->addLayout(buttons);

    if (m_user) {
        m_name->setText(m_user->fullName());
        m_email->setText(m_user->email.value_or(QString()).trimmed());
        m_secondary->setText(teamSecondaryShown(m_user->secondaryEmail));
        m_designation->setText(m_user->degnitation.value_or(QString()).trimmed());
        m_brief->setText(m_user->brief.value_or(QString()).trimmed());
        m_facebook->setText(m_user->facebook.value_or(QString()).trimmed());
        m_twitter->setText(m_user->twitter.value_or(QString()).trimmed());
        m_linkedin->setText(m_user->linkedin.value_or(QString()).trimmed());
        m_skype->setText(m_user->skype.value_or(QString()).trimmed());
        launchDetached(splitPhones(), QStringLiteral("profile"), QStringLiteral("team member phones"));
    }
}

ProfileUsersAndPermissionsAddEditUsersPage::~ProfileUsersAndPermissionsAddEditUsersPage() = default;

QString ProfileUsersAndPermissionsAddEditUsersPage::titleText() const
{
    const QList<ProfileNameValueEntity> departments = ProfileController::getDepartmentSuggestions();
    const QString verb = m_user ? Tr::constantUpdate() : Tr::constantAdd();
    const bool owner = m_tabDepartment.value.compare(departments.first().value, Qt::CaseInsensitive) == 0;
    return verb + QLatin1Char(' ')
           + (owner ? m_tabDepartment.name : CaptionWordOrder::join(m_tabDepartment.name, Tr::constantUser()));
}

textfields::VDTextField *ProfileUsersAndPermissionsAddEditUsersPage::field(const QString &name) const
{
    return findChild<textfields::VDTextField *>(name);
}

QCoro::Task<void> ProfileUsersAndPermissionsAddEditUsersPage::splitPhones()
{
    QPointer self(this);
    QStringList codes;
    try {
        const QList<CountryRemoteModel> countries = co_await CountriesLoadController::instance().countries();
        for (const CountryRemoteModel &country : countries)
            codes.append(country.phonecode);
    } catch (...) {
    }
    if (!self || !m_user)
        co_return;
    m_whatsApp->showStored(m_user->waNumber.value_or(QString()), codes);
    m_mobile->showStored(m_user->mobNumber.value_or(QString()), codes);
    m_telephone->showStored(m_user->tel.value_or(QString()), codes);
}

std::variant<UpdateUserProfileParamsModel, QString> ProfileUsersAndPermissionsAddEditUsersPage::request() const
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty())
        return Tr::constantKindlyProvideTheRequiredInformation();
    if (name.size() < 3)
        return Tr::constantPleaseProvideTheValidName();
    const QString email = m_email->text().trimmed();
    if (email.isEmpty())
        return Tr::constantKindlyProvideTheRequiredInformation();
    if (!ProfileFormRules::isValidEmail(email))
        return Tr::constantPleaseProvideTheValidEmailAddress();
    QStringList secondary;
    for (const QString &address : m_secondary->text().trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!ProfileFormRules::isValidEmail(address))
            return Tr::constantPleaseProvideTheValidEmailAddress();
        secondary.append(address);
    }
    if (!m_user && !m_passwordValid)
        return Tr::constantPleaseProvideAValidPassword();
    if (!m_user && !m_passwordMatched)
        return Tr::constantPasswordsMismatch();

    const auto record = AuthController::instance().loginModel();
    UpdateUserProfileParamsModel p;
    if (m_user)
        p.userId = m_user->userId.value_or(QString());
    p.partnerId = record && record->profile && record->profile->general
                      ? record->profile->general->partnerId.value_or(QString())
                      : QString();
    const auto [first, last] = ProfileFormRules::splitName(name);
    p.userFname = first;
    p.userLname = last;
    p.email = email;
    if (!m_user)
        p.password = m_password->text().trimmed();
    p.waNumber = m_whatsApp->value();
    p.mobNumber = m_mobile->value();
    p.tel = m_telephone->value();
    p.dept = m_user ? (m_selectedDepartment ? m_selectedDepartment->value.trimmed() : QString())
                    : m_tabDepartment.value.trimmed();
    p.degnitation = m_designation->text().trimmed();
    p.secondaryEmail = secondary.join(QLatin1Char(';'));
    p.brief = m_brief->text().trimmed();
    p.facebook = m_facebook->text().trimmed();
    p.twitter = m_twitter->text().trimmed();
    p.linkedin = m_linkedin->text().trimmed();
    p.skype = m_skype->text().trimmed();
    p.branchLocation = m_branchLocations;
    return p;
}

QCoro::Task<void> ProfileUsersAndPermissionsAddEditUsersPage::save()
{
    if (m_busy)
        co_return;
    QPointer self(this);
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
    const UpdateUserProfileParamsModel params = std::get<UpdateUserProfileParamsModel>(checked);
    const auto record = AuthController::instance().loginModel();
    std::exception_ptr failure;
    std::optional<ProfilePartnerUserRemoteModel> saved;
    try {
        const QString token = record ? record->token.value_or(QString()) : QString();
        saved = co_await ProfileController::instance().updateUser(params, token);
    } catch (...) {
        failure = std::current_exception();
    }
    ProfileController &profile = ProfileController::instance();
    if (saved) {
        if (m_user) {
            if (!profile.replaceUser(*saved))
                failure = std::make_exception_ptr(std::runtime_error("the edited member is no longer in the list"));
        } else {
            QList<ProfilePartnerUserRemoteModel> users = profile.users();
            users.append(*saved);
            profile.setUsers(users);
        }
    }
    if (failure) {
        ProfileNotify::failure(failure, QStringLiteral("team member save"));
        if (!self)
            co_return;
        m_busy = false;
        m_submit->setEnabled(true);
        Q_EMIT saveFinished(false);
        co_return;
    }
    ProfileNotify::success(m_user ? Tr::constantUserUpdatedSuccessfully() : Tr::constantUserAddedSuccessfully());
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT saveFinished(true);
    accept();
}
