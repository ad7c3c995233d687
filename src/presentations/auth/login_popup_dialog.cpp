/*
 * Fills the backdrop dialog's card with a title, a rich-text message and the continue button. The
 * reject override in the header does nothing, so the button is this class's own way to close the
 * dialog: it runs the callback and then accepts.
 */
#include "login_popup_dialog.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_texts.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

LoginPopupDialog::LoginPopupDialog(const QString &title, const QString &richMessage, std::function<void()> onContinue,
                                   QWidget *parent)
    : AuthBackdropDialog(parent), m_title(title)
{
    const auto &colors = styles().colors();
    QVBoxLayout *layout =
        addCard(QStringLiteral("loginPopupCard"), 500,
                {AppSpacing::panelPadding, AppSpacing::panelPadding, AppSpacing::panelPadding, AppSpacing::sectionGap},
                AppSpacing::sectionGap);

    auto *titleLabel = PlainLabel::make(title, card());
    VDKitPalette::setPixelFont(titleLabel, AppTypeScale::dialogTitle, QFont::Medium);
    layout->addWidget(titleLabel);

    auto *message = PlainLabel::make(card());
    message->setObjectName(QStringLiteral("message"));
    message->setTextFormat(Qt::RichText);
    message->setWordWrap(true);
    // Taken as markup, so a caller that inserts plain text must escape it first.
    message->setText(richMessage);
    VDKitPalette::setPixelSize(message, AppTypeScale::control);
    message->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.mutedTextColor)));
    layout->addWidget(message);

    auto *row = new QHBoxLayout;
    row->addStretch();
    m_continue = new VDTertiaryTextButton(Tr::constantContinue(), card());
    m_continue->setColor(colors.accentColor);
    // The callback is moved into the button's handler and may be empty. It runs before accept, so
    // the dialog is still open while it works.
    m_continue->setOnPressed([this, onContinue = std::move(onContinue)] {
        if (onContinue)
            onContinue();
        accept();
    });
    row->addWidget(m_continue);
    layout->addLayout(row);
}
