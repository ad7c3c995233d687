/*
 * Asks the server for a verification code for the typed e-mail and moves the dialog on to the code
 * step. onSendPressed() raises the loading flag in ForgetPassController, checks the address and
 * launches the detached coroutine send(). On success send() stores the code in that controller and
 * switches the step; on failure it shows a message and stays here. Both ways end with the flag
 * lowered.
 */
#include "enter_email_widget.h"

#include "widgets/base/plain_label.h"
#include "core/failure_report.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "constants/app_styles.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/forget_pass_controller.h"
#include "data/models/remote/params/auth_forget_password_params_model.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_fields.h"
#include "presentations/auth/auth_texts.h"
#include "presentations/auth/forget_pass/forget_pass_flow_widget.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "presentations/auth/auth_style.h"

#include <QLabel>
#include <QVBoxLayout>

EnterEmailWidget::EnterEmailWidget(VDTextController *emailController, std::function<void(int)> goToTabIndex,
                                   QWidget *parent)
    : QWidget(parent), m_emailController(emailController), m_goToTabIndex(std::move(goToTabIndex))
{
    const auto &colors = styles().colors();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppSpacing::cardPadding);
    layout->addWidget(ForgetPassFlowWidget::buildPageTitle(Tr::constantFillEmail()));

    auto *note = PlainLabel::make(Tr::constantPleaseEnterYourEmailAddressToRecieceAVerificationCode(), this);
    note->setWordWrap(true);
    QFont noteFont = note->font();
    noteFont.setPixelSize(AppTypeScale::body);
    noteFont.setLetterSpacing(QFont::AbsoluteSpacing, AuthStyle::defaults().emailNoteLetterSpacing);
    note->setFont(noteFont);
    note->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.mutedTextColor)));
    layout->addWidget(note);

    m_email = AuthFields::emailField(Tr::constantEmailMustNotBeEmpty(), this);
    // The same controller goes to the two later steps, so the address typed here is the one the
    // password change sends.
    m_email->setController(m_emailController);
    // Serves the first showing, for which the dialog does not call stepShown(); that one runs on
    // switches between steps.
    m_email->setAutofocus(true);
    m_email->setMinimumHeight(AuthStyle::defaults().emailFieldHeight);
    layout->addWidget(m_email);
    layout->addStretch(1);

    m_send = AuthFields::addStepSubmit(
        layout, Tr::constantSend(), [this] { onSendPressed(); }, this);
    applyLoading();
}

void EnterEmailWidget::stepShown()
{
    m_email->focusInput();
}

// Mirrors the shared flag on the button only, so every setLoading() here is followed by a call to
// it.
void EnterEmailWidget::applyLoading()
{
    m_send.showLoading(ForgetPassController::instance().isLoading());
}

void EnterEmailWidget::onSendPressed()
{
    auto &controller = ForgetPassController::instance();
    // Ignores presses while a request runs, so one press leads to one code.
    if (controller.isLoading())
        return;
    controller.setLoading(true);
    applyLoading();
    const QString email = m_emailController->text().trimmed();
    // The flag is already up at this point, so this early exit has to lower it; otherwise the step
    // would stay locked and the dialog could not be closed. An entry of blanks only counts as
    // empty.
    if (email.isEmpty()) {
        controller.setLoading(false);
        applyLoading();
        AuthFields::notifyError(Tr::constantEmailMustNotBeEmpty());
        return;
    }
    launchDetached(send(QPointer<EnterEmailWidget>(this), email), QStringLiteral("EnterEmailWidget"),
                   QStringLiteral("send"));
}

// Holds the address by value and the step by QPointer, because the code after the wait may run
// when the caller's locals are long gone.
QCoro::Task<void> EnterEmailWidget::send(QPointer<EnterEmailWidget> self, QString email)
{
    AuthForgetPasswordParamsModel params;
    params.email = email;
    QString otp;
    // Each catch branch has to leave a text here, since an empty one is taken as success after the
    // wait.
    QString failure;
    try {
        otp = co_await AuthController::instance().forgetPassword(params);
    } catch (const AppException &e) {
        // Two status codes have translated texts of their own: -11, for example, shows the "not
        // registered" text. Other application errors show their own message and, unlike the
        // exceptions caught below, are not reported as unexpected.
        if (e.statusCode() == -10)
            failure = Tr::constantServerErrorPleaseTryAfterSomeTime();
        else if (e.statusCode() == -11)
            failure = Tr::constantEmailNotRegisteredTrySignup();
        else
            failure = e.message();
    } catch (...) {
        reportUnexpectedError(std::current_exception(), {}, QStringLiteral("forgotten password"));
        failure = Tr::messageBannerSomethingWentWrong();
    }
    // The dialog cannot close while the request runs, so the step is still there.
    if (!self)
        co_return;
    auto &controller = ForgetPassController::instance();
    if (!failure.isEmpty()) {
        controller.setLoading(false);
        self->applyLoading();
        AuthFields::notifyError(failure);
        co_return;
    }
    AuthFields::notifySuccess(Tr::constantOTPHasBeenSentToYourRegisteredEmailAddress());
    // Stored before the switch, so the code is in place when the next step is shown.
    controller.setOtp(otp);
    // The flag is still up during the switch, so the picture that the dialog grabs of this page
    // for its slide shows it loading. The next step's stepShown() is queued and runs after the
    // flag is lowered below.
    self->m_goToTabIndex(1);
    controller.setLoading(false);
    self->applyLoading();
}
