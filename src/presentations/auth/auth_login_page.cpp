/*
 * Shows one form that serves as login, guest sign-up and partner page, switched by the login page
 * mode in AuthController. The constructor builds the widgets mostly without texts; the watches set
 * up last fill in labels and visibility whenever the language, the mode or the busy flag changes.
 * A submit goes from onSubmitPressed, which checks the input, to the detached coroutine submit,
 * which talks to the controller. A login ends in the dashboard, a guest sign-up in
 * showGuestResult. Navigation and mode changes go through AuthRoutes, and the page then follows
 * the controller.
 */
#include "auth_login_page.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/root_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/reactive.h"
#include "data/models/general/guest_signup_response_enum.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/params/auth_guest_sign_up_params_model.h"
#include "data/models/remote/params/auth_login_params_model.h"
#include "functions/show_notification.h"
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "platform/desktop_launcher.h"
#include "presentations/auth/auth_fields.h"
#include "presentations/auth/auth_links.h"
#include "presentations/auth/auth_page.h"
#include "presentations/auth/auth_style.h"
#include "presentations/auth/auth_texts.h"
#include "presentations/auth/login_popup_dialog.h"
#include "presentations/root/root_routes.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/base/vd_circular_progress_indicator.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// One set of hooks shared by all login pages, created on first use.
AuthLoginPage::Hooks &authLoginPageHooks()
{
    static AuthLoginPage::Hooks hooks;
    return hooks;
}

// Opens `url` with the desktop; a failure goes to the global error handler only.
void openOrReport(const QUrl &url)
{
    // The failed launch is thrown and caught on the spot so that it reaches the error handler as a
    // current exception, by the same path as anything launch itself throws.
    try {
        if (!DesktopLauncher::launch(url))
            throw AppUnknownException(QStringLiteral("Could not open %1").arg(url.toString()), 0, {});
    } catch (...) {
        reportUnexpectedError(std::current_exception(), {}, QStringLiteral("open link"));
    }
}

} // namespace

// Replaces the whole set. The hooks are read at the moment of a press, so pages built earlier use
// the new ones too.
void AuthLoginPage::setHooks(Hooks hooks)
{
    authLoginPageHooks() = std::move(hooks);
}

AuthLoginPage::AuthLoginPage(QWidget *parent) : QWidget(parent), m_mode(AuthController::instance().loginPage())
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    m_title = PlainLabel::make(this);
    m_title->setObjectName(QStringLiteral("appBarTitle"));
    // Size and spacing in the label's own sheet, which the app's sheet cannot override.
    m_title->setStyleSheet(QStringLiteral("QLabel#appBarTitle { %1 font-weight: 500; padding: %2px %3px %4px %3px; }")
                               .arg(AppTypeScale::fontSizeCss(AppTypeScale::sectionTitle))
                               .arg(AppSpacing::sectionGap)
                               .arg(AppSpacing::panelPadding)
                               .arg(AppSpacing::gap));
    outer->addWidget(m_title);

    auto *scroll = BareScrollArea::make(this);
    outer->addWidget(scroll, 1);
    auto *canvas = new QWidget;
    scroll->setWidget(canvas);
    auto *centre = new QHBoxLayout(canvas);
    // Equal stretches on both sides keep the fixed-width column in the middle of the scrolled
    // area.
    centre->addStretch();
    auto *column = new QWidget(canvas);
    column->setFixedWidth(AuthStyle::defaults().columnWidth);
    centre->addWidget(column);
    centre->addStretch();

    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, AppSpacing::panelPadding, 0, AppSpacing::panelPadding);
    layout->setSpacing(AppSpacing::sectionGap);
    addFields(column, layout);
    addSubmit(column, layout);
    VDTertiaryTextButton *join = addJoinAndGuest(column, layout);
    addFooter(column, layout);
    // Must come last: the callbacks use the widgets the add functions create. The join link is
    // passed along because no member keeps it.
    watchTexts(join);
}

void AuthLoginPage::addFields(QWidget *column, QVBoxLayout *layout)
{
    m_heading = PlainLabel::make(column);
    VDKitPalette::setPixelFont(m_heading, AppTypeScale::heroTitle, QFont::DemiBold);
    layout->addWidget(m_heading);

    m_email = AuthFields::emailField(Tr::constantPleaseProvideTheValidEmailAddress(), column);
    m_email->setAutofocus(true);
    layout->addWidget(m_email);

    m_password = AuthFields::passwordField(Tr::constantPassword(), Tr::constantPassword(), column);
    layout->addWidget(m_password);
    m_confirm = AuthFields::passwordField(Tr::constantConfirmPassword(), Tr::constantEnterPasswordAgain(), column);
    layout->addWidget(m_confirm);

    auto *forgetRow = new QHBoxLayout;
    forgetRow->addStretch();
    m_forget = AuthFields::link(column);
    // The typed address goes along so that it need not be typed again; a blank one becomes
    // nullopt. With no hook set, the link does nothing.
    m_forget->setOnPressed([this] {
        const QString email = m_email->text().trimmed();
        if (const auto &open = authLoginPageHooks().openForgetPassword)
            open(this, email.isEmpty() ? std::nullopt : std::optional<QString>(email));
    });
    forgetRow->addWidget(m_forget);
    layout->addLayout(forgetRow);
}

void AuthLoginPage::addSubmit(QWidget *column, QVBoxLayout *layout)
{
    m_submit = AuthFields::submitButton(AppTypeScale::body, column);
    m_submit->setOnPressed([this] { onSubmitPressed(); });
    layout->addWidget(m_submit);
    // Enter in a password field submits as the button does, but not while a request runs.
    for (custom::VDTextField *field : {m_password, m_confirm}) {
        // applyBusy hides the button while a request runs, so its visibility tells whether Enter
        // may submit.
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, [this] {
            if (m_submit->isVisible())
                onSubmitPressed();
        });
    }
    m_progress = new VDCircularProgressIndicator(36, 3, styles().colors().darkBlueColor, column);
    layout->addWidget(m_progress, 0, Qt::AlignHCenter);
}

// Adds the partner line and the guest button, and returns the join link so that watchTexts can set
// its text with each language.
VDTertiaryTextButton *AuthLoginPage::addJoinAndGuest(QWidget *column, QVBoxLayout *layout)
{
    const auto &s = styles();
    auto *joinRow = new QHBoxLayout;
    joinRow->setSpacing(0);
    joinRow->addStretch();
    m_joinLine = PlainLabel::make(column);
    joinRow->addWidget(m_joinLine);
    auto *join = AuthFields::link(column);
    join->setOnPressed(
        [] { AuthRoutes::goToPage(LoginPageEnum::partner, QString::fromLatin1(AuthRoutes::partnerRoute)); });
    joinRow->addWidget(join);
    joinRow->addStretch();
    layout->addLayout(joinRow);

    m_guestButton = new VDSecondaryTextButton({}, column);
    auto guestStyle = VDSecondaryTextButtonStyle::defaults();
    guestStyle.foreground = s.colors().textColor;
    guestStyle.borderColor = s.colors().mutedTextColor;
    m_guestButton->setStyle(guestStyle);
    m_guestButton->setFixedButtonHeight(AuthStyle::defaults().submitHeight);
    m_guestButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The mode is read at the press, so one button serves both ways: from guest back to login,
    // from login or partner to guest.
    m_guestButton->setOnPressed([] {
        if (AuthController::instance().loginPage() == LoginPageEnum::guest)
            AuthRoutes::goToPage(LoginPageEnum::home, QString::fromLatin1(AuthRoutes::loginRoute));
        else
            AuthRoutes::goToPage(LoginPageEnum::guest, QString::fromLatin1(AuthRoutes::guestRoute));
    });
    layout->addWidget(m_guestButton);
    layout->addStretch();
    return join;
}

void AuthLoginPage::addFooter(QWidget *column, QVBoxLayout *layout)
{
    // Footer: the maker's web site.
    auto *footer = AuthFields::link(column);
    footer->setObjectName(QStringLiteral("makerWebsite"));
    // Only the host is shown, while a press opens the full address.
    footer->setText(AuthLinks::makerWebsite().host());
    footer->setColor(styles().colors().mutedTextColor);
    footer->setOnPressed([] { openOrReport(AuthLinks::makerWebsite()); });
    layout->addWidget(footer, 0, Qt::AlignHCenter);
}

void AuthLoginPage::watchTexts(VDTertiaryTextButton *join)
{
    // Texts follow the language; the mode's labels follow the mode while the page is shown.
    Reactive::watch<const AppLocalizations *>(
        this, [] { return AppLocalizations::current(); },
        [this, join](const AppLocalizations *const &) {
            m_email->setLabelText(Tr::constantEmail());
            join->setText(Tr::constantJoin());
            m_joinLine->setText(Tr::constantBecomeAPartner() + QStringLiteral("? "));
            m_forget->setText(Tr::constantForgetPassword() + QLatin1Char('?'));
            applyMode(AuthController::instance().loginPage());
        });
    Reactive::watch<LoginPageEnum>(
        this, [] { return AuthController::instance().bindableLoginPage().value(); },
        [this](const LoginPageEnum &mode) { applyMode(mode); }, false);
    Reactive::watch<bool>(
        this, [] { return AuthController::instance().bindableBusy().value(); },
        [this](const bool &busy) { applyBusy(busy); });
}

// Sets everything that depends on the mode, and sets the password labels again as well, since a
// change of language also comes through here. Partner is neither guest nor home: it hides both the
// confirmation field and the forgotten-password link, and keeps the login wording.
void AuthLoginPage::applyMode(LoginPageEnum mode)
{
    const auto &s = styles();
    // The page follows the mode: a new route is pushed before the mode changes.
    m_mode = mode;
    const bool guest = m_mode == LoginPageEnum::guest;
    m_title->setText(guest ? Tr::constantGuestSignup() : Tr::sidebarTileLogin());
    m_heading->setText(guest ? Tr::constantHello() : Tr::sidebarTileWelcome());
    m_confirm->setVisible(guest);
    m_forget->setVisible(m_mode == LoginPageEnum::home);
    m_password->setLabelText(Tr::constantPassword());
    m_password->setHintText(Tr::constantPassword());
    m_confirm->setLabelText(Tr::constantConfirmPassword());
    m_confirm->setHintText(Tr::constantEnterPasswordAgain());

    // The arrows mirror with the reading direction. Left to right, submit points right and "back"
    // points left; right to left, the two are swapped.
    const bool rtl = QApplication::layoutDirection() == Qt::RightToLeft;
    m_submit->setText(mode == LoginPageEnum::guest ? Tr::constantSubmit() : Tr::sidebarTileLogin());
    m_submit->setIconGlyph(rtl ? s.icons().arrowLeft.glyph() : s.icons().arrowRight.glyph());
    m_submit->setLayoutDirection(rtl ? Qt::LeftToRight : Qt::RightToLeft); // arrow after the label
    if (mode == LoginPageEnum::guest) {
        m_guestButton->setText(Tr::constantBackToLogin());
        m_guestButton->setIconGlyph(rtl ? s.icons().arrowRight.glyph() : s.icons().arrowLeft.glyph());
    } else {
        m_guestButton->setText(Tr::constantGuest());
        m_guestButton->setIconGlyph(s.icons().person.glyph());
    }
}

// Swaps the submit button for the ring and back. The hidden button is also what makes Enter in the
// password fields do nothing.
void AuthLoginPage::applyBusy(bool busy)
{
    m_submit->setVisible(!busy);
    m_progress->setVisible(busy);
}

// Builds the greeting from the record the controller holds after a login. The general name is
// taken first; only when it is absent are the non-empty ones of fname and lname joined with a
// space. With no record, profile or name, the greeting is the welcome word alone.
QString AuthLoginPage::welcomeMessage()
{
    QString name;
    if (const auto record = AuthController::instance().loginModel(); record && record->profile) {
        const auto &profile = *record->profile;
        if (profile.general && profile.general->name) {
            name = *profile.general->name;
        } else if (profile.user) {
            QStringList parts;
            for (const auto &part : {profile.user->fname, profile.user->lname})
                if (part && !part->isEmpty())
                    parts << *part;
            name = parts.join(QLatin1Char(' ')).trimmed();
        }
    }
    QStringList words{Tr::sidebarTileWelcome()};
    if (!name.trimmed().isEmpty())
        words << name.trimmed();
    return words.join(QLatin1Char(' ')).trimmed();
}

// Checks the input in the order of the form and stops at the first gap with one notification. All
// three texts are trimmed, so a field of spaces counts as empty.
void AuthLoginPage::onSubmitPressed()
{
    // A second press before the first request ends must not start another one.
    if (AuthController::instance().busy())
        return;
    const QString email = m_email->text().trimmed();
    const QString password = m_password->text().trimmed();
    const QString confirm = m_confirm->text().trimmed();
    if (email.isEmpty()) {
        AuthFields::notifyError(Tr::constantPleaseProvideTheValidEmailAddress());
        return;
    }
    if (password.isEmpty()) {
        AuthFields::notifyError(Tr::constantPasswordMustNotBeEmpty());
        return;
    }
    // The mode comes from the controller and is handed to submit, so a change of page during the
    // request does not alter what was asked for.
    const LoginPageEnum mode = AuthController::instance().loginPage();
    // The confirmation is needed in guest mode only; in the other modes its field is hidden.
    if (mode == LoginPageEnum::guest && confirm.isEmpty()) {
        AuthFields::notifyError(Tr::constantPasswordMustNotBeEmpty());
        return;
    }
    // submit treats every mode but home as a guest sign-up, so partner has to stop here.
    if (mode == LoginPageEnum::partner)
        return;
    // The task can outlive the page, hence the guarded pointer. The strings are passed by value,
    // so the coroutine keeps its own copies across each co_await.
    launchDetached(submit(QPointer<AuthLoginPage>(this), mode, email, password, confirm),
                   QStringLiteral("AuthLoginPage"), QStringLiteral("submit"));
}

QCoro::Task<void> AuthLoginPage::submit(QPointer<AuthLoginPage> page, LoginPageEnum mode, QString email,
                                        QString password, QString confirm)
{
    auto &auth = AuthController::instance();
    if (mode == LoginPageEnum::home) {
        AuthLoginParamsModel params;
        params.email = email;
        params.password = password;
        try {
            // An AppException brings a message that is shown as it is. Any other exception is
            // reported and the user sees the general text. Both end the coroutine, so the form
            // stays in place for another try.
            co_await auth.login(params);
        } catch (const AppException &e) {
            AuthFields::notifyError(e.message());
            co_return;
        } catch (...) {
            reportUnexpectedError(std::current_exception(), {}, QStringLiteral("sign-in"));
            AuthFields::notifyError(Tr::messageBannerSomethingWentWrong());
            co_return;
        }
        // From here on only the controller and the router are used, so this branch needs no check
        // that the page still exists.
        showNotification(NotificationModel(NotificationType::success, {.body = welcomeMessage()}));
        RootRoutes::goToSection(SideBarEnum::dashboard);
        co_return;
    }

    AuthGuestSignUpParamsModel params;
    params.email = email;
    params.password = password;
    params.confirmPassword = confirm;
    GuestSignupResponseEnum result = GuestSignupResponseEnum::error;
    try {
        // Here every exception is reported and answered with the general text. A sign-up that ends
        // without one gives a result value, which may itself be error and is then handled in
        // showGuestResult.
        result = co_await auth.signUpGuest(params);
    } catch (...) {
        reportUnexpectedError(std::current_exception(), {}, QStringLiteral("guest sign-up"));
        AuthFields::notifyError(Tr::messageBannerSomethingWentWrong());
        co_return;
    }
    // The page may have been destroyed while the request ran; the guarded pointer is then null and
    // the result is dropped.
    if (page)
        page->showGuestResult(int(result), email);
}

// Turns the result of a sign-up into a notification or a dialog. The value travels as a plain int
// from submit and is cast back here.
void AuthLoginPage::showGuestResult(int resultValue, const QString &email)
{
    const auto result = GuestSignupResponseEnum(resultValue);
    if (result == GuestSignupResponseEnum::error) {
        // The form stays as typed; the failure's own message says what went wrong.
        const QString failure = AuthController::instance().signUpFailureMessage();
        AuthFields::notifyError(failure.isEmpty() ? Tr::messageBannerSomethingWentWrong() : failure);
        return;
    }
    // The message is HTML because of this span, so the typed address and the translated texts are
    // escaped. Both arguments go into one arg call, which fills them in a single pass: a "%1"
    // typed in the address stays as it is.
    const QString shownEmail =
        QStringLiteral("<span style=\"font-weight:500; letter-spacing:%1px;\">%2</span>")
            .arg(QString::number(AuthStyle::defaults().emailLetterSpacing), email.toHtmlEscaped());
    // This title stands for a sent e-mail; the other two cases replace it.
    QString title = Tr::constantSignupSuccessful();
    QString message;
    switch (result) {
    case GuestSignupResponseEnum::emailSent:
        message = Tr::constantConfirmationEmailHasBeenSentToYouOn().toHtmlEscaped() + QLatin1Char(' ') + shownEmail
                  + QStringLiteral(". ") + Tr::constantConfirmYourEmailAndLoginIntoTheApp().toHtmlEscaped();
        break;
    case GuestSignupResponseEnum::emailAlreadyRegistered:
        // Refused as registered before; the confirmation went out again.
        title = Tr::constantInfo();
        message = Tr::constantEmailAccountAlreadyRegisteredConfirmationEmailHasBeenSentToYouOn().toHtmlEscaped()
                  + QLatin1Char(' ') + shownEmail + QStringLiteral(". ")
                  + Tr::constantConfirmYourEmailAndLoginIntoTheApp().toHtmlEscaped();
        break;
    default:
        // A refusal: the address already has an account.
        title = Tr::constantError();
        message = Tr::constantEmailAlreadyExistsTryLogin().toHtmlEscaped();
        break;
    }
    // "Continue" opens the provider's web-mail for an address of that provider, once the
    // dialog has gone.
    auto onContinue = [email] {
        if (!AuthLinks::opensWebMail(email))
            return;
        // The zero timer runs once control is back in the event loop. Its context is the
        // application, so the link still opens if the dialog and this page are gone by then.
        QTimer::singleShot(0, qApp, [] { openOrReport(QUrl(QString::fromLatin1(AuthLinks::webMailAddress))); });
    };
    auto *dialog = new LoginPopupDialog(title, message, onContinue, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // However the dialog is closed, finished leads back to the login form. The dialog deletes
    // itself on closing, so no pointer to it is kept.
    connect(dialog, &QDialog::finished, this,
            [] { AuthRoutes::goToPage(LoginPageEnum::home, QString::fromLatin1(AuthRoutes::loginRoute)); });
    dialog->open();
}
