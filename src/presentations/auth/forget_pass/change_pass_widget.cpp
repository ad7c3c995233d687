/*
 * Takes a new password typed twice, checks it locally and has AuthController set it. A press runs
 * onPassChangePressed(), which raises the loading flag and launches the detached coroutine
 * change(); that lowers the flag again and either shows an error or reports success and calls the
 * done callback. The flag lives in ForgetPassController, so the dialog's close guard sees the same
 * state as this step.
 */
#include "change_pass_widget.h"

#include "core/failure_report.h"
#include "core/detached_task.h"
#include "constants/app_spacing.h"
#include "controllers/auth_controller.h"
#include "controllers/forget_pass_controller.h"
#include "data/models/remote/params/auth_change_password_params_model.h"
#include "l10n/pre_catalog_texts.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_fields.h"
#include "presentations/auth/auth_texts.h"
#include "presentations/auth/forget_pass/forget_pass_flow_widget.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QLabel>
#include <QVBoxLayout>

ChangePassWidget::ChangePassWidget(VDTextController *emailController, VDTextController *newPassController,
                                   VDTextController *confirmPassController, std::function<void()> onDone,
                                   QWidget *parent)
    : QWidget(parent), m_emailController(emailController), m_newPassController(newPassController),
      m_confirmPassController(confirmPassController), m_onDone(std::move(onDone))
{
    auto *layout = VDLayoutItems::tight(new QVBoxLayout(this));
    layout->addWidget(ForgetPassFlowWidget::buildPageTitle(Tr::constantChangePassword()));
    layout->addSpacing(AppSpacing::pagePadding);
    m_newPass = AuthFields::passwordField(Tr::constantPassword(), Tr::constantPassword(), this);
    // The text lives in the controller handed in by the dialog; the checks below read it there and
    // not from the field.
    m_newPass->setController(m_newPassController);
    layout->addWidget(m_newPass);
    layout->addSpacing(AppSpacing::pagePadding);
    m_confirmPass = AuthFields::passwordField(Tr::constantConfirmPassword(), Tr::constantEnterPasswordAgain(), this);
    m_confirmPass->setController(m_confirmPassController);
    layout->addWidget(m_confirmPass);
    layout->addStretch(1);

    m_update = AuthFields::addStepSubmit(
        layout, Tr::constantUpdate(), [this] { onPassChangePressed(); }, this);
    // Brings the button and fields in line with the flag from the start.
    applyLoading();
}

void ChangePassWidget::stepShown()
{
    m_newPass->focusInput();
}

// Has to be called after each change of the flag, since nothing here listens to it. The fields are
// locked during the request so that the shown text stays the one that was sent.
void ChangePassWidget::applyLoading()
{
    const bool loading = ForgetPassController::instance().isLoading();
    m_update.showLoading(loading);
    m_newPass->setFieldEnabled(!loading);
    m_confirmPass->setFieldEnabled(!loading);
}

void ChangePassWidget::onPassChangePressed()
{
    auto &controller = ForgetPassController::instance();
    if (controller.isLoading())
        return;
    // Outer blanks are dropped before the checks and the request: " abc " and "abc" match, and
    // "abc" is sent.
    const QString password = m_newPassController->text().trimmed();
    const QString confirmation = m_confirmPassController->text().trimmed();
    // Must come before the comparison, because two empty entries are equal and would pass it.
    if (password.isEmpty()) {
        AuthFields::notifyError(Tr::constantPasswordMustNotBeEmpty());
        return;
    }
    if (password != confirmation) {
        AuthFields::notifyError(PreCatalogTexts::passwordsMismatch());
        return;
    }
    // Raised before the launch, so a second press returns at the guard above and the dialog
    // refuses to close meanwhile.
    controller.setLoading(true);
    applyLoading();
    launchDetached(
        change(QPointer<ChangePassWidget>(this), m_emailController->text().trimmed(), password, confirmation),
        QStringLiteral("ChangePassWidget"), QStringLiteral("change"));
}

// Static, with its arguments by value: the coroutine frame keeps its own copies across the wait,
// and the QPointer tells whether the step still exists afterwards.
QCoro::Task<void> ChangePassWidget::change(QPointer<ChangePassWidget> self, QString email, QString password,
                                           QString confirmation)
{
    AuthChangePasswordParamsModel params;
    params.email = email;
    params.newPassword = password;
    params.confirmPassword = confirmation;
    bool changed = false;
    try {
        co_await AuthController::instance().changePassword(params);
        changed = true;
    } catch (...) {
        // The failure is only reported here; what the user sees is decided below, once the step is
        // known to exist.
        reportUnexpectedError(std::current_exception(), {}, QStringLiteral("password change"));
    }
    // The dialog's destructor drops the controller before the steps are deleted, so a vanished
    // step leaves the flag alone.
    if (!self)
        co_return;
    ForgetPassController::instance().setLoading(false);
    self->applyLoading();
    // Both typed entries stay in their controllers, so the user can press again.
    if (!changed) {
        AuthFields::notifyError(Tr::constantUnableToUpdatePasswords());
        co_return;
    }
    AuthFields::notifySuccess(Tr::constantPasswordUpdated());
    // Stays last: the callback accepts a dialog that deletes itself on close, and this step goes
    // with it.
    self->m_onDone();
}
