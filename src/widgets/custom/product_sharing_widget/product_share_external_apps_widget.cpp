/*
 * Offers one composed text to three share targets as a row of square tiles, and can show that row
 * in a modal dialog. The text is fixed at construction and each tile carries its own target. A
 * click first accepts the dialog around the panel and then passes the share to launchDetached, in
 * that order.
 */
#include "product_share_external_apps_widget.h"

#include "constants/app_enumerations.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "core/detached_task.h"
#include "widgets/base/shared/shell_modal_dialog.h"
#include "widgets/shared/product_actions.h"
#include "widgets/shared/card_ground.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

ProductShareExternalAppsWidget::ProductShareExternalAppsWidget(QString text, QWidget *parent)
    : QWidget(parent), m_text(std::move(text))
{
    setObjectName(QStringLiteral("ProductShareExternalAppsWidget"));
    CardGround::fill(this, styles().colors().lightTextColor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppSpacing::blockGap, AppSpacing::blockGap, AppSpacing::blockGap, AppSpacing::blockGap);
    row->setSpacing(AppSpacing::controlPadding);
    row->addWidget(tile(styles().icons().whatsapp, QStringLiteral("WhatsApp"), int(ShareTypeEnum::whatsapp)));
    row->addWidget(tile(styles().icons().twitter, QStringLiteral("Twitter"), int(ShareTypeEnum::twitter)));
    row->addWidget(tile(styles().icons().more, QStringLiteral("More"), int(ShareTypeEnum::more)));
}

// The target travels as an int, which keeps the enum out of this class's header; the click handler
// casts it back to ShareTypeEnum.
QWidget *ProductShareExternalAppsWidget::tile(const AppIcon &image, const QString &label, int type)
{
    auto *button = new QToolButton(this);
    button->setObjectName(label);
    button->setFixedSize(120, 120);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(image.icon(100, styles().colors().textColor));
    button->setIconSize(QSize(80, 80));
    button->setText(label);
    connect(button, &QToolButton::clicked, this, [this, button, type] {
        // Copied before the dialog closes, so the share does not read this panel's member
        // afterwards.
        const QString shared = m_text;
        // window() gives the top-level widget. If that is no QDialog the cast yields null, nothing
        // is closed and the share still starts.
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->accept();
        launchDetached(shareText(button, shared, ShareTypeEnum(type)),
                       QStringLiteral("product_share_external_apps_widget"), QStringLiteral("share"));
    });
    return button;
}

void ProductShareExternalAppsWidget::open(QWidget *context, const QString &text)
{
    auto *dialog = new ShellModalDialog(new ProductShareExternalAppsWidget(text), context);
    dialog->open();
}
