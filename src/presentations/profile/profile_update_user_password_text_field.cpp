#include "profile_update_user_password_text_field.h"

#include "constants/app_styles.h"
#include "functions/profile_form_rules.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_fields.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_custom_textfield.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

void passwordMark(QLabel *mark, const std::optional<bool> &state)
{
    if (!state) {
        mark->clear();
        return;
    }
    const AppIcon &icon = *state ? styles().icons().tickCircle : styles().icons().closeCircle;
    mark->setPixmap(icon.pixmap(20, *state ? styles().colors().successColor : styles().colors().errorColor));
}

} // namespace

ProfileUpdateUserPasswordTextField::ProfileUpdateUserPasswordTextField(std::function<void(bool)> onValidChanged,
                                                                       QWidget *parent)
    : QWidget(parent), m_onValidChanged(std::move(onValidChanged))
{
    setObjectName(QStringLiteral("ProfileUpdateUserPasswordTextField"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    m_field = AuthFields::passwordField(Tr::constantPassword() + QLatin1Char('*'), Tr::constantPassword(), this);
    m_field->setObjectName(QStringLiteral("password"));
    m_field->setValidator({});
    row->addWidget(m_field, 1);
    m_mark = new QLabel(this);
    m_mark->setObjectName(QStringLiteral("passwordMark"));
    m_mark->setFixedWidth(24);
    row->addWidget(m_mark);
    column->addLayout(row);
    m_rules = new QLabel(this);
    m_rules->setObjectName(QStringLiteral("passwordRules"));
    m_rules->setTextFormat(Qt::PlainText);
    column->addWidget(m_rules);
    connect(m_field->controller(), &VDTextController::textChanged, this, &ProfileUpdateUserPasswordTextField::evaluate);
    evaluate();
}

ProfileUpdateUserPasswordTextField::~ProfileUpdateUserPasswordTextField() = default;

QString ProfileUpdateUserPasswordTextField::rulesText() const
{
    return m_rules->text();
}

void ProfileUpdateUserPasswordTextField::evaluate()
{
    const QString password = m_field->text().trimmed();
    const ProfileFormRules::PasswordRules rules = ProfileFormRules::passwordRules(password);
    m_valid = password.isEmpty() ? std::nullopt : std::optional<bool>(rules.allMet());
    const auto row = [](bool met, const QString &text) { return (met ? QStringLiteral("\u2713 ") : QStringLiteral("\u2022 ")) + text; };
    m_rules->setText(row(rules.hasLetter, Tr::constantPasswordMustContainAtleastOneCharacter()) + QLatin1Char('\n')
                     + row(rules.hasDigit, Tr::constantPasswordMustContainAtleastOneNumber()) + QLatin1Char('\n')
                     + row(rules.hasSpecial, Tr::constantPasswordMustContainAtleastOneSpecialCharacter()) + QLatin1Char('\n')
                     + row(rules.longEnough, Tr::constantPasswordMustBeAtleast6CharactersLong()));
    passwordMark(m_mark, m_valid);
    if (m_onValidChanged)
        m_onValidChanged(m_valid.value_or(false));
    Q_EMIT passwordChanged();
}

ProfileUpdateUserConfirmPassTextField::ProfileUpdateUserConfirmPassTextField(ProfileUpdateUserPasswordTextField *password,
                                                                             std::function<void(bool)> onMatchChanged,
                                                                             QWidget *parent)
    : QWidget(parent), m_password(password), m_onMatchChanged(std::move(onMatchChanged))
{
    setObjectName(QStringLiteral("ProfileUpdateUserConfirmPassTextField"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_field = AuthFields::passwordField(Tr::constantConfirmPassword(), Tr::constantConfirmPassword() + QLatin1Char('*'), this);
    m_field->setObjectName(QStringLiteral("confirmPassword"));
    m_field->setValidator({});
    row->addWidget(m_field, 1);
    m_mark = new QLabel(this);
    m_mark->setObjectName(QStringLiteral("confirmMark"));
    m_mark->setFixedWidth(24);
    row->addWidget(m_mark);
    row->setAlignment(m_mark, Qt::AlignTop);
    connect(m_field->controller(), &VDTextController::textChanged, this, &ProfileUpdateUserConfirmPassTextField::evaluate);
    connect(m_password, &ProfileUpdateUserPasswordTextField::passwordChanged, this,
            &ProfileUpdateUserConfirmPassTextField::evaluate);
    evaluate();
}

ProfileUpdateUserConfirmPassTextField::~ProfileUpdateUserConfirmPassTextField() = default;

void ProfileUpdateUserConfirmPassTextField::evaluate()
{
    const QString confirm = m_field->text().trimmed();
    m_matched = confirm.isEmpty() ? std::nullopt
                                  : std::optional<bool>(confirm == m_password->field()->text().trimmed());
    passwordMark(m_mark, m_matched);
    if (m_onMatchChanged)
        m_onMatchChanged(m_matched.value_or(false));
}
