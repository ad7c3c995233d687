/*
 * Builds the forgotten-password dialog and moves it through three steps: e-mail, code, new
 * password. The dialog owns the text controllers that the steps share, while ForgetPassController
 * holds the loading flag, the code and the tab index. Steps ask for a switch through a callback to
 * goToTabIndex(), which changes the page at once and the tab index only after the slide. Closing
 * by the user passes through one guard that waits for a running request.
 */
#include "forget_pass_flow_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_fields.h"
#include "controllers/forget_pass_controller.h"
#include "presentations/auth/auth_texts.h"
#include "presentations/auth/forget_pass/change_pass_widget.h"
#include "presentations/auth/forget_pass/enter_email_widget.h"
#include "presentations/auth/forget_pass/forget_pass_tabs_widget.h"
#include "presentations/auth/forget_pass/otp_verification_widget.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "presentations/auth/auth_style.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVariantAnimation>
#include <QVBoxLayout>

ForgetPassFlowWidget::ForgetPassFlowWidget(const std::optional<QString> &email, QWidget *anchor)
    : AuthBackdropDialog(anchor ? anchor->window() : nullptr)
{
    setObjectName(QStringLiteral("ForgetPassFlowWidget"));

    auto &controller = ForgetPassController::instance();
    // Must precede the steps, whose constructors read the loading flag.
    controller.reset();
    // Owned by the dialog, so typed text survives a change of step. Without an e-mail the field
    // starts empty.
    m_emailController = new VDTextController(email.value_or(QString()), this);
    m_newPassController = new VDTextController({}, this);
    m_confirmPassController = new VDTextController({}, this);

    const auto &colors = styles().colors();
    QVBoxLayout *column =
        addCard(QStringLiteral("forgetPassCard"), 460,
                {AppSpacing::panelPadding, AppSpacing::blockGap, AppSpacing::panelPadding, AppSpacing::panelPadding},
                AppSpacing::fieldGap);

    auto *header = new QHBoxLayout;
    auto *title = PlainLabel::make(Tr::constantForgetPassword(), card());
    VDKitPalette::setPixelFont(title, AppTypeScale::appBarTitle, QFont::Medium,
                               AuthStyle::defaults().stepsTitleLetterSpacing);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.textColor)));
    header->addWidget(title, 1);
    m_close = new VDTertiaryTextButton({}, card());
    m_close->setObjectName(QStringLiteral("close"));
    m_close->setIconGlyph(styles().icons().close.glyph());
    m_close->setIconSize(AuthStyle::defaults().stepsCloseIcon);
    AuthFields::colorFlatButton(m_close, colors.mutedTextColor);
    // Keeps the text up to the first blank: "Close with Esc" would give "Close".
    m_close->setTooltipText(Tr::buttonTooltipCloseWithEsc().section(QLatin1Char(' '), 0, 0));
    m_close->setOnPressed([this] { closeUnlessLoading(); });
    header->addWidget(m_close);
    column->addLayout(header);

    m_tabs = new ForgetPassTabsWidget(card());
    column->addWidget(m_tabs);

    m_pages = new QStackedWidget(card());
    // One height for all steps, so the dialog does not jump when the page changes.
    m_pages->setFixedHeight(AuthStyle::defaults().stepsHeight);
    const auto goTo = [this](int index) { goToTabIndex(index); };
    m_emailStep = new EnterEmailWidget(m_emailController, goTo, m_pages);
    m_otpStep = new OtpVerificationWidget(m_emailController, goTo, m_pages);
    // accept() skips the loading guard; the step calls it only after a successful change, with the
    // flag already lowered.
    m_changeStep = new ChangePassWidget(
        m_emailController, m_newPassController, m_confirmPassController, [this] { accept(); }, m_pages);
    // The order of adding sets the step numbers: 0 e-mail, 1 code, 2 new password. The e-mail step
    // relies on it when it asks for 1.
    m_pages->addWidget(m_emailStep);
    m_pages->addWidget(m_otpStep);
    m_pages->addWidget(m_changeStep);
    column->addWidget(m_pages);
}

// This body runs before Qt deletes the child steps, so their destruction must not count on the
// controller.
ForgetPassFlowWidget::~ForgetPassFlowWidget()
{
    ForgetPassController::remove();
}

// Returns at once, as open() does not wait for the result. The dialog deletes itself on closing,
// so the returned pointer is good only until then.
ForgetPassFlowWidget *ForgetPassFlowWidget::showFor(QWidget *anchor, const std::optional<QString> &email)
{
    auto *dialog = new ForgetPassFlowWidget(email, anchor);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void ForgetPassFlowWidget::goToTabIndex(int index)
{
    const int from = m_pages->currentIndex();
    QPixmap leaving;
    // The old page has to be grabbed before the switch. When the dialog is hidden or the step
    // stays the same, the picture stays null and the slide is skipped.
    if (isVisible() && from != index)
        leaving = m_pages->grab();
    m_pages->setCurrentIndex(index);
    // Queued, so the focus moves only after the calling step has finished its own work. The slot
    // is found by name, so each page needs a stepShown() slot.
    if (QWidget *page = m_pages->currentWidget())
        QMetaObject::invokeMethod(page, "stepShown", Qt::QueuedConnection);
    if (leaving.isNull()) {
        ForgetPassController::instance().setTabIndex(index);
        return;
    }

    // The pages slide past (the new one comes in from the side the reading goes to); the step
    // becomes current once the slide has ended.
    if (m_slide) {
        // A slide still running: its step is reached at once.
        ForgetPassController::instance().setTabIndex(m_slide->property("step").toInt());
        // The animation is a child of the slide and dies with it without emitting finished, which
        // is why its step was set by hand above. The old slide must also be gone before the
        // entering page is grabbed, or it would be in the picture.
        delete m_slide;
    }
    auto *slide = PlainLabel::make(m_pages);
    m_slide = slide;
    slide->setObjectName(QStringLiteral("pageSlide"));
    slide->setProperty("step", index);
    // Clicks during the slide reach the real page underneath.
    slide->setAttribute(Qt::WA_TransparentForMouseEvents);
    slide->setGeometry(m_pages->rect());
    // The new slide is still hidden here, so the grab shows the page alone.
    const QPixmap entering = m_pages->grab();
    const int width = m_pages->width();
    const bool forward = index > from;
    // 1 moves the pages to the left, -1 to the right. Going from step 0 to 1 gives 1, or -1 in a
    // right-to-left layout; going back swaps them.
    const int direction = (forward ? 1 : -1) * (layoutDirection() == Qt::RightToLeft ? -1 : 1);
    auto *animation = new QVariantAnimation(slide);
    animation->setDuration(kPageSlideMs);
    animation->setEasingCurve(QEasingCurve::OutSine);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    const QColor card = styles().colors().backgroundColor;
    const auto draw = [slide, leaving, entering, width, direction, card](const QVariant &value) {
        const int shift = int(value.toReal() * width);
        QPixmap frame(leaving.size());
        // The size above is in device pixels. With a ratio of 2 a page 400 wide makes a frame of
        // 800 pixels, still painted in coordinates 0 to 400, which match `width`.
        frame.setDevicePixelRatio(leaving.devicePixelRatio());
        frame.fill(card);
        QPainter painter(&frame);
        // With a width of 400, a value of 0.25 and direction 1 the shift is 100: the old page sits
        // at -100 and the new one at 300, edge to edge.
        painter.drawPixmap(-shift * direction, 0, leaving);
        painter.drawPixmap((width - shift) * direction, 0, entering);
        painter.end();
        slide->setPixmap(frame);
    };
    connect(animation, &QVariantAnimation::valueChanged, slide, draw);
    // The dialog is the context object, so nothing runs once it is gone. The slide is deleted
    // later because it owns the animation that is emitting this signal.
    connect(animation, &QVariantAnimation::finished, this, [this, slide, index] {
        slide->deleteLater();
        ForgetPassController::instance().setTabIndex(index);
    });
    // The first frame is drawn before the label is shown, so it never appears blank over the new
    // page.
    draw(0.0);
    slide->show();
    slide->raise();
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// The label has no parent yet; the layout that takes it in gives it one.
QLabel *ForgetPassFlowWidget::buildPageTitle(const QString &text)
{
    auto *title = PlainLabel::make(text);
    title->setWordWrap(true); // long titles of some languages take a second line
    VDKitPalette::setPixelFont(title, AppTypeScale::stepTitle, QFont::Normal);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().textColor)));
    return title;
}

// Already names the new step while a slide runs, when the controller's tab index still names the
// old one.
int ForgetPassFlowWidget::currentStep() const
{
    return m_pages->currentIndex();
}

// QDialog calls this for Esc and for the window's close button, so both obey the same guard as the
// close glyph.
void ForgetPassFlowWidget::reject()
{
    closeUnlessLoading();
}

void ForgetPassFlowWidget::closeUnlessLoading()
{
    if (ForgetPassController::instance().isLoading())
        return;
    // Names the base class, since a plain reject() would come back here without end.
    QDialog::reject();
}
