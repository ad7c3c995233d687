/*
 * Lets the signed-in person change their password through three fields and a button. The
 * constructor builds the form in a scroll area, and the button starts onChangePass as a detached
 * coroutine. That checks the typed texts, takes the id, role and token from the sign-in record,
 * and waits for ProfileController to send the change. The result is shown as a notice, and the
 * fields are emptied only after a success.
 */
#include "profile_security_page.h"

#include "controllers/app_busy_guard.h"
#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/profile/profile_controller.h"
#include "core/detached_task.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_fields.h"
#include "presentations/products/catalog_page_parts.h"
#include "presentations/profile/profile_notify.h"
#include "presentations/profile/profile_style.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Its validator only catches an empty field; the rules that compare the fields with each other are
// in onChangePass.
custom::VDTextField *securityField(const QString &text, const QString &emptyMessage, QWidget *parent)
{
    custom::VDTextField *field = AuthFields::passwordField(text, text, parent);
    field->setFixedWidth(ProfileStyle::defaults().fieldWidth);
    // The message is captured by value because the validator lives on in the field after the
    // caller's string is gone.
    field->setValidator([emptyMessage](const QString &trimmed) -> std::optional<QString> {
        if (trimmed.isEmpty())
            return emptyMessage;
        return std::nullopt;
    });
    return field;
}

} // namespace

ProfileSecurityPage::ProfileSecurityPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProfileSecurityPage"));
    setAutoFillBackground(true);
    const ProfileStyle &style = ProfileStyle::defaults();
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    column->addWidget(CatalogPageParts::titleBar(Tr::constantSecurity(), 500, {}, this));
    auto *scroll = BareScrollArea::make(this, BareScrollArea::Trait::noSideways);
    auto *body = new QWidget(scroll);
    auto *form = new QVBoxLayout(body);
    form->setContentsMargins(style.pagePadding, style.pagePadding, style.pagePadding, style.pagePadding);
    form->setSpacing(0);
    auto *heading = PlainLabel::make(Tr::constantChangePassword(), body);
    VDKitPalette::setPixelSize(heading, AppTypeScale::dialogTitle);
    form->addWidget(heading);
    form->addSpacing(style.securityHeadingGap);
    // The three password fields, one under the other; the last one keeps the button's gap below.
    const auto addField = [&](const QString &name, const QString &text, const QString &emptyMessage, int gapBelow) {
        custom::VDTextField *field = securityField(text, emptyMessage, body);
        field->setObjectName(name);
        form->addWidget(field);
        form->addSpacing(gapBelow);
        return field;
    };
    m_current = addField(QStringLiteral("currentPassword"), Tr::constantCurrentPassword(),
                         Tr::constantInvalidOldPassword(), style.gridSpacing);
    m_new = addField(QStringLiteral("newPassword"), Tr::constantNewPassword(), Tr::constantInvalidNewPassword(),
                     style.gridSpacing);
    m_repeat = addField(QStringLiteral("repeatPassword"), Tr::constantRepeatPassword(),
                        Tr::constantInvalidNewPassword(), style.securityButtonGap);
    m_update = new VDPrimaryTextButton(Tr::constantUpdate(), body);
    m_update->setObjectName(QStringLiteral("securityUpdate"));
    auto buttonStyle = VDPrimaryTextButtonStyle::defaults();
    buttonStyle.background = style.updateColor;
    buttonStyle.foreground = styles().colors().lightTextColor;
    m_update->setStyle(buttonStyle);
    m_update->setFontSize(AppTypeScale::subtitle);
    m_update->setOnPressed(
        [this] { launchDetached(onChangePass(), QStringLiteral("profile"), QStringLiteral("password change")); });
    form->addWidget(m_update, 0, Qt::AlignLeading);
    // Takes up the spare height, so the fields and the button stay together at the top.
    form->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
}

ProfileSecurityPage::~ProfileSecurityPage() = default;

// The checks run in a fixed order and the first one that fails is the only one reported. With "a1"
// as current, "a1" as new and "b2" repeated, the person is told that the new password equals the
// old one, not that the two entries differ.
QCoro::Task<void> ProfileSecurityPage::onChangePass()
{
    QPointer self(this);
    // The texts are copied before the wait, so the request does not depend on the fields
    // afterwards. Spaces at the ends are dropped, so " abc " is sent as "abc".
    const QString current = m_current->text().trimmed();
    const QString next = m_new->text().trimmed();
    const QString repeat = m_repeat->text().trimmed();
    // Kept outside the block so that a failure can be shown after the busy guard has gone.
    std::exception_ptr failure;
    {
        // Held until the block ends, across the wait for the server; the early returns below
        // release it too.
        AppBusyGuard busy;
        if (current.isEmpty()) {
            ProfileNotify::error(Tr::constantInvalidOldPassword());
            co_return;
        }
        if (next.isEmpty()) {
            ProfileNotify::error(Tr::constantInvalidNewPassword());
            co_return;
        }
        if (current == next) {
            ProfileNotify::error(Tr::constantNewPasswordCannotBeSameAsOldPassword());
            co_return;
        }
        // Also catches an empty repeat field, as the new password is known to be non-empty here.
        if (next != repeat) {
            ProfileNotify::error(Tr::constantPasswordDoesNotMatch());
            co_return;
        }
        const auto record = AuthController::instance().loginModel();
        std::optional<LoginProfileGeneralLocalModel> general;
        if (record && record->profile)
            general = record->profile->general;
        const QString role = general ? general->role.value_or(QString()) : QString();
        // A "user" is identified by the user id, every other role by the partner id. Without a
        // company part in the record the id is sent empty.
        const std::optional<QString> id =
            general ? (role == QLatin1String("user") ? general->userId : general->partnerId) : std::nullopt;
        // Filled by position: id, role, current password, new password. All four are strings, so a
        // swapped pair would still compile.
        const ProfileChangePasswordParamsModel params{id.value_or(QString()), role, current, next};
        try {
            const QString token = record ? record->token.value_or(QString()) : QString();
            co_await ProfileController::instance().changePassword(params, token);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        ProfileNotify::failure(failure, QStringLiteral("password change"));
        co_return;
    }
    // Shown before the page is checked, so the person hears of the success even after leaving the
    // page.
    ProfileNotify::success(Tr::constantPasswordUpdated());
    // The fields belong to the page, so they may be touched only if it outlived the wait.
    if (!self)
        co_return;
    m_current->setText(QString());
    m_new->setText(QString());
    m_repeat->setText(QString());
}
