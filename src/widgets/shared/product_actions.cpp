#include "product_actions.h"

#include "core/detached_task.h"

#include "constants/app_styles.h"
#include "core/env.h"
#include "data/models/general/notification_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/show_notification.h"
#include "l10n/app_localizations.h"
#include "platform/desktop_launcher.h"
#include "platform/system_share_sheet.h"
#include "presentations/root/shell_modal_dialog.h"
#include "widgets/custom/add_products_to_quote_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <QCoroSignal>

namespace {

QString text(const AppLocalizations *l10n, QString (AppLocalizations::*key)() const, const char *english)
{
    return l10n ? (l10n->*key)() : QString::fromUtf8(english);
}

void notifyError(const QString &body)
{
    showNotification(NotificationModel(NotificationType::error, {.body = body}));
}

// The text as one URL component: letters, digits and - _ . ! ~ * ' ( ) stay, everything else is
// the percent-escaped UTF-8.
QString encodeComponent(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("!~*'()")));
}

QUrl shareAddress(const char *key, const QString &encoded, const QString &extra = {})
{
    const QString base = Env::value(QString::fromLatin1(key));
    if (base.isEmpty())
        return {};
    return QUrl(base + encoded + extra, QUrl::StrictMode);
}

// The product's share sheet until the product pages bring their own: its code, its description
// and the three offered targets.
QWidget *shareContent(const ProductLocalModelV2 &product)
{
    const AppColors &colors = styles().colors();
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("ProductShareContent"));
    box->setAutoFillBackground(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, colors.backgroundColor);
    box->setPalette(p);
    box->setMinimumWidth(360);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(20, 20, 20, 20);
    const QString code = product.partcode.isEmpty() ? text(AppLocalizations::current(), &AppLocalizations::constantProduct, "Product")
                                                    : product.partcode;
    const QString description = product.onelineDescription.value_or(QString());
    auto *title = new QLabel(code, box);
    QFont f = title->font();
    f.setPixelSize(20);
    f.setWeight(QFont::Medium);
    title->setFont(f);
    auto *body = new QLabel(description, box);
    body->setWordWrap(true);
    column->addWidget(title);
    column->addWidget(body);
    auto *row = new QHBoxLayout;
    const QString shared = description.isEmpty() ? code : code + QLatin1Char('\n') + description;
    const struct {
        const AppIcon &icon;
        ShareTypeEnum type;
        QString tooltip;
    } targets[] = {
        {styles().icons().whatsapp, ShareTypeEnum::whatsapp, QString()},
        {styles().icons().twitter, ShareTypeEnum::twitter,
         text(AppLocalizations::current(), &AppLocalizations::constantTwitter, "Twitter")},
        {styles().icons().more, ShareTypeEnum::more, text(AppLocalizations::current(), &AppLocalizations::constantMore, "More")},
    };
    for (const auto &target : targets) {
        auto *button = new QToolButton(box);
        button->setIcon(target.icon.icon(28, colors.textColor));
        button->setIconSize(QSize(28, 28));
        button->setAutoRaise(true);
        button->setToolTip(target.tooltip);
        button->setCursor(Qt::PointingHandCursor);
        button->setProperty("shareType", int(target.type));
        const ShareTypeEnum type = target.type;
        QObject::connect(button, &QToolButton::clicked, box, [box, button, shared, type] {
            launchDetached(shareText(button, shared, type), QStringLiteral("product_actions"), QStringLiteral("shareText"));
            if (auto *dialog = qobject_cast<QDialog *>(box->window()); dialog && type != ShareTypeEnum::more)
                dialog->accept();
        });
        row->addWidget(button);
    }
    row->addStretch(1);
    column->addLayout(row);
    return box;
}

} // namespace

QCoro::Task<void> onProductCopyIconPress(const AppLocalizations *l10n, QString title, QString description)
{
    QClipboard *clipboard = QApplication::clipboard();
    const QString copied = title + QLatin1Char('\n') + description + QLatin1Char('\n');
    if (!clipboard) {
        notifyError(text(l10n, &AppLocalizations::constantFailedToCopy, "Failed to Copy"));
        co_return;
    }
    clipboard->setText(copied);
    if (clipboard->text() != copied) {
        notifyError(text(l10n, &AppLocalizations::constantFailedToCopy, "Failed to Copy"));
        co_return;
    }
    showNotification(NotificationModel(NotificationType::success,
                                       {.body = text(l10n, &AppLocalizations::messageBannerCopied, "Copied")}));
}

QCoro::Task<void> onProductShareIconPress(QWidget *context, ProductLocalModelV2 product)
{
    QPointer<ShellModalDialog> dialog = new ShellModalDialog(shareContent(product), context);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
}

QCoro::Task<void> onProductQuoteIconPress(QWidget *context, ProductLocalModelV2 product)
{
    auto holder = std::make_shared<QPointer<ShellModalDialog>>();
    auto close = [holder] {
        if (*holder)
            (*holder)->close();
    };
    const QList<ProductLocalModelV2> products{product};
    QPointer<ShellModalDialog> dialog = new ShellModalDialog(new AddProductsToQuoteWidget(products, close), context);
    *holder = dialog;
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
}

QCoro::Task<void> shareText(QWidget *context, QString value, ShareTypeEnum type)
{
    const AppLocalizations *l10n = AppLocalizations::current();
    const QString encoded = encodeComponent(value);
    switch (type) {
    case ShareTypeEnum::whatsapp: {
        const QUrl app = shareAddress("VTX_SHARE_MESSAGE_APP_URL", encoded);
        const QUrl web = shareAddress("VTX_SHARE_MESSAGE_URL", encoded);
        if (app.isValid() && DesktopLauncher::canLaunch(app))
            DesktopLauncher::launch(app);
        else if (web.isValid() && DesktopLauncher::canLaunch(web))
            DesktopLauncher::launch(web);
        else
            notifyError(text(l10n, &AppLocalizations::messageBannerUnableToLaunchWhatsApp, "Unable to launch WhatsApp"));
        co_return;
    }
    case ShareTypeEnum::twitter: {
        const QUrl address = shareAddress("VTX_SHARE_MICROBLOG_URL", encoded);
        if (address.isValid() && DesktopLauncher::canLaunch(address))
            DesktopLauncher::launch(address);
        else
            notifyError(text(l10n, &AppLocalizations::messageBannerUnableToLaunchTwitter, "Unable to launch Twitter"));
        co_return;
    }
    case ShareTypeEnum::telegram: {
        const QUrl address = shareAddress("VTX_SHARE_CHAT_URL", encoded, QStringLiteral("&url=%20"));
        if (address.isValid() && DesktopLauncher::canLaunch(address))
            DesktopLauncher::launch(address);
        else
            notifyError(text(l10n, &AppLocalizations::messageBannerUnableToLaunchTelegram, "Unable to launch Telegram"));
        co_return;
    }
    case ShareTypeEnum::facebook:
        co_return;
    case ShareTypeEnum::more: {
        QRect anchor;
        if (context)
            anchor = QRect(context->mapToGlobal(QPoint(0, 0)), context->size());
        co_await SystemShareSheet::shareText(value, anchor);
        co_return;
    }
    }
}
