/*
 * Lays out the partner application as one scrolling column with Cancel and Apply beneath, and
 * drives the sending. Apply looks for the first finding in the shared PartnerFormController: a
 * finding becomes the form's error and a notification, otherwise a detached coroutine sends the
 * application and reports the outcome. m_applying blocks a second run from the press until the
 * finding is reported or the send returns. The controller is removed together with the body, after
 * the sections.
 */
#include "partner_page_body.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "presentations/auth/partner_form/partner_form_style.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "core/detached_task.h"
#include "controllers/auth_controller.h"
#include "controllers/partner_form_controller.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_fields.h"
#include "presentations/auth/auth_page.h"
#include "presentations/auth/auth_texts.h"
#include "presentations/auth/partner_form/company_details_form_page.h"
#include "presentations/auth/partner_form/contact_details_form_page.h"
#include "presentations/auth/partner_form/partner_form_checks.h"
#include "presentations/auth/partner_form/partnership_level_form_page.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel *heading(const QString &text)
{
    auto *label = PlainLabel::make(text);
    VDKitPalette::setPixelFont(label, AppTypeScale::dialogTitle, QFont::Medium);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().textColor)));
    label->setContentsMargins(AppSpacing::pagePadding, 0, AppSpacing::pagePadding, 0);
    return label;
}

// Adding the content to the box's layout also makes the box its parent, so the content is deleted
// with it.
QWidget *margined(QWidget *content)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(AppSpacing::pagePadding, 0, AppSpacing::pagePadding, 0);
    layout->addWidget(content);
    return box;
}

} // namespace

PartnerPageBody::PartnerPageBody(QWidget *parent) : QWidget(parent)
{
    // Fetched before any section is built; the destructor removes it again.
    PartnerFormController::instance();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = BareScrollArea::make(this);
    outer->addWidget(m_scroll);

    auto *content = new QWidget;
    auto *column = VDLayoutItems::tight(new QVBoxLayout(content));
    // A section: its heading, then its page within the page padding.
    const auto section = [column](const QString &title, auto *page) {
        column->addWidget(heading(title));
        column->addSpacing(AppSpacing::blockGap);
        column->addWidget(margined(page));
        // The generic `page` parameter keeps the concrete type, so each call can fill its own
        // member pointer without a cast.
        return page;
    };
    column->addSpacing(AppSpacing::blockGap);
    m_level = section(Tr::constantPartnershipLevel(), new PartnershipLevelFormPage);
    column->addWidget(new VDHorizontalDividerWidget);
    column->addSpacing(AppSpacing::blockGap);
    m_company = section(Tr::constantCompanyDetails(), new CompanyDetailsFormPage);
    column->addSpacing(AppSpacing::blockGap);
    column->addWidget(new VDHorizontalDividerWidget);
    column->addSpacing(AppSpacing::blockGap);
    m_contact = section(Tr::constantContactDetails(), new ContactDetailsFormPage);

    const auto &colors = styles().colors();
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(AppSpacing::pagePadding, 0, AppSpacing::pagePadding, 0);
    // The stretch takes the spare width and pushes both buttons to the end edge.
    buttons->addStretch(1);
    m_cancel = new VDSecondaryTextButton(Tr::buttonCancel());
    // A copy of the defaults, so the muted colours and the thin border stay with this one button.
    auto cancelStyle = VDSecondaryTextButtonStyle::defaults();
    cancelStyle.foreground = colors.mutedTextColor;
    cancelStyle.borderColor = colors.mutedTextColor;
    cancelStyle.borderWidth = PartnerFormStyle::defaults().cancelBorder;
    m_cancel->setStyle(cancelStyle);
    m_cancel->setFontSize(AppTypeScale::sectionTitle);
    m_cancel->setFixedButtonHeight(PartnerFormStyle::defaults().cancelHeight);
    m_cancel->setOnPressed([] { leavePage(); });
    buttons->addWidget(m_cancel);
    buttons->addSpacing(AppSpacing::controlPadding);
    m_apply = AuthFields::submitButton(AppTypeScale::sectionTitle, nullptr);
    m_apply->setText(Tr::constantApply());
    m_apply->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_apply->setOnPressed([this] { onApplyPressed(); });
    buttons->addWidget(m_apply);
    column->addLayout(buttons);
    column->addSpacing(AppSpacing::sectionBreak);
    // The content has its layout before it is handed over, as QScrollArea requires. From here the
    // scroll area owns the content and with it the sections, which lets the destructor drop them
    // all with one delete.
    m_scroll->setWidget(content);
}

// QWidget's own destructor would delete the children only after this body has run, and so after
// the controller was removed. Deleting the scroll area by hand turns that order round; it also
// leaves the parent's child list, so it is not deleted twice.
PartnerPageBody::~PartnerPageBody()
{
    // The sections read the answers until they go; the answers go after them.
    delete m_scroll;
    PartnerFormController::remove();
}

void PartnerPageBody::leavePage()
{
    AuthRoutes::goToPage(LoginPageEnum::home, QString::fromLatin1(AuthRoutes::loginRoute));
}

void PartnerPageBody::onApplyPressed()
{
    // Guarded from the first press: a second press while the checks or the send run does nothing.
    if (m_applying)
        return;
    // Both ways out have to clear this flag: the finding branch does so at once, send() after its
    // await. A new early return must clear it too, or Apply stops responding.
    m_applying = true;
    auto &form = PartnerFormController::instance();
    // One finding is handled per press. Its requirement becomes the form error that the glow
    // frames compare with, its message goes to the notification; with two gaps in the form, the
    // second comes up at a press after the first is filled.
    if (const auto finding = PartnerFormChecks::firstFinding(form)) {
        form.setFormError(std::nullopt); // the same finding again scrolls to it again
        form.setFormError(finding->requirement);
        AuthFields::notifyError(finding->message);
        m_applying = false;
        return;
    }
    launchDetached(send(QPointer<PartnerPageBody>(this)), QStringLiteral("PartnerPageBody"), QStringLiteral("send"));
}

// Static and given a QPointer, so the coroutine holds no plain `this` across the await. The
// pointer turns null once the body is destroyed.
QCoro::Task<void> PartnerPageBody::send(QPointer<PartnerPageBody> self)
{
    auto &form = PartnerFormController::instance();
    // The result is held by value, so the notifications below need neither the form nor the page.
    const PartnerApplicationResult result = co_await form.apply();
    // The applicant hears of the outcome even when the page closed meanwhile.
    switch (result.outcome) {
    case PartnerApplicationResult::Outcome::sent: AuthFields::notifySuccess(result.text); break;
    case PartnerApplicationResult::Outcome::unreadableFile:
        AuthFields::notifyError(AuthTexts::fileUnreadable(result.text));
        break;
    case PartnerApplicationResult::Outcome::refused: AuthFields::notifyError(result.text); break;
    case PartnerApplicationResult::Outcome::unexpected:
        AuthFields::notifyError(Tr::messageBannerSomethingWentWrong());
        break;
    // Nothing is announced for an abandoned application, yet the flag below is still cleared if
    // the body exists.
    case PartnerApplicationResult::Outcome::abandoned: break;
    }
    if (!self)
        co_return;
    // Cleared while the body is known to exist; leavePage comes last because the navigation may
    // destroy it. After any outcome but a sent one there is no navigation, and Apply can be
    // pressed again.
    self->m_applying = false;
    if (result.sent())
        leavePage();
}
