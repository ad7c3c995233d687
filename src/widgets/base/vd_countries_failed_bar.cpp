/*
 * Lays out a failure message and a Retry button in one rounded frame. The message text comes from
 * failureText both at construction and in setFailure, so the two agree for the same error. The bar
 * does not load or hide anything itself; a press on Retry just runs the function it was given.
 */
#include "vd_countries_failed_bar.h"

#include "buttons/vd_buttons.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "functions/failure_reason.h"
#include "l10n/text_accessors.h"
#include "shared/vd_kit_palette.h"
#include "widgets/base/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>

VDCountriesFailedBar::VDCountriesFailedBar(std::function<void()> onRetry, QWidget *parent) : QFrame(parent)
{
    // The style sheet below selects by this name, which keeps the border and background off the
    // label and button inside; change both together.
    setObjectName(QStringLiteral("countriesFailedBar"));
    setStyleSheet(QStringLiteral("#countriesFailedBar { background: %1; border: 0.5px solid %2; border-radius: 20px; }")
                      .arg(AppColors::toCss(AppColors::withOpacity(styles().colors().mutedTextColor, 0.05)),
                           AppColors::toCss(AppColors::withOpacity(styles().colors().textColor, 0.1))));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppSpacing::itemGap, AppSpacing::inlineGap, AppSpacing::itemGap, AppSpacing::inlineGap);
    // No error is known yet, so the bar starts with the text for a null one until setFailure
    // replaces it.
    m_message = PlainLabel::make(failureText(nullptr), this);
    m_message->setObjectName(QStringLiteral("countriesFailedMessage"));
    m_message->setWordWrap(true);
    m_message->setFont(VDKitPalette::font(AppTypeScale::bodyLarge));
    m_message->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().errorColor)));
    // Leaves room for two lines and 2 pixels more: a line spacing of 20 gives 42. The font must be
    // set before this, as its metrics are read here.
    m_message->setMaximumHeight(m_message->fontMetrics().lineSpacing() * 2 + 2);
    row->addWidget(m_message, 1);
    auto *retryButton = new VDPrimaryTextButton(Tr::constantRetry(), this);
    retryButton->setObjectName(QStringLiteral("countriesRetry"));
    auto look = VDPrimaryTextButtonStyle::danger();
    look.foreground = styles().colors().lightTextColor;
    retryButton->setStyle(look);
    retryButton->setFontSize(16);
    retryButton->setFontWeight(400);
    // The function moves into the button's handler, which keeps it for later presses; an empty one
    // makes a press do nothing.
    retryButton->setOnPressed([onRetry = std::move(onRetry)] {
        if (onRetry)
            onRetry();
    });
    row->addWidget(retryButton);
}

QString VDCountriesFailedBar::failureText(const std::exception_ptr &error)
{
    return FailureReason::textFor(error, Tr::constantSomethingWentWrongPleaseCheckYourInternetConnectionAndRetry());
}

void VDCountriesFailedBar::setFailure(const std::exception_ptr &error)
{
    m_message->setText(failureText(error));
}

QString VDCountriesFailedBar::message() const
{
    return m_message->text();
}
