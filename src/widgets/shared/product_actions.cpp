/*
 * Runs the copy, share and quote actions for products and hands text to an outside share target.
 * Copying and link sharing report failure through a notification, so a caller awaiting the task
 * learns only that it has ended. The product share and quote actions put a content widget in a
 * modal dialog and stay suspended until it is done. Share links join a base address from the
 * environment with the encoded text, and an unset base is handled like a target that can't be
 * opened.
 */
#include "product_actions.h"

#include "l10n/text_accessors.h"
#include "widgets/base/dialog_completion.h"
#include "core/detached_task.h"

#include "constants/app_styles.h"
#include "core/env.h"
#include "data/models/general/notification_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/show_notification.h"
#include "platform/desktop_launcher.h"
#include "platform/system_share_sheet.h"
#include "widgets/base/shared/shell_modal_dialog.h"
#include "widgets/custom/add_products_to_quote_widget.h"
#include "widgets/custom/product_sharing_widget/product_share_dialog.h"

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

namespace {

void notifyError(const QString &body)
{
    showNotification(NotificationModel(NotificationType::error, {.body = body}));
}

// The text as one URL component: letters, digits and - _ . ! ~ * ' ( ) stay, everything else is
// the percent-escaped UTF-8.
QString encodeComponent(const QString &value)
{
    // For example, "A1 & B" becomes "A1%20%26%20B". The escaped result is pure ASCII, so reading
    // it as Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("!~*'()")));
}

// Expects text that is already encoded. An unset key returns an empty QUrl, and strict parsing
// turns a malformed address into an invalid one, so callers need just isValid() for both cases.
QUrl shareAddress(const char *key, const QString &encoded, const QString &extra = {})
{
    const QString base = Env::value(QString::fromLatin1(key));
    if (base.isEmpty())
        return {};
    return QUrl(base + encoded + extra, QUrl::StrictMode);
}

} // namespace

QCoro::Task<void> onProductCopyIconPress(QString title, QString description)
{
    QClipboard *clipboard = QApplication::clipboard();
    const QString copied = title + QLatin1Char('\n') + description + QLatin1Char('\n');
    if (!clipboard) {
        notifyError(Tr::constantFailedToCopy());
        co_return;
    }
    clipboard->setText(copied);
    // setText() returns nothing, so reading the clipboard back is how a refused write is noticed.
    if (clipboard->text() != copied) {
        notifyError(Tr::constantFailedToCopy());
        co_return;
    }
    showNotification(NotificationModel(NotificationType::success, {.body = Tr::messageBannerCopied()}));
}

QCoro::Task<void> onProductShareIconPress(QWidget *context, ProductLocalModelV2 product)
{
    QPointer<ShellModalDialog> dialog = new ShellModalDialog(new ProductShareDialog(product), context);
    co_await openDialogAndWait(dialog);
}

QCoro::Task<void> onProductQuoteIconPress(QWidget *context, ProductLocalModelV2 product)
{
    return onProductsQuoteIconPress(context, QList<ProductLocalModelV2>{std::move(product)});
}

QCoro::Task<void> onProductsQuoteIconPress(QWidget *context, QList<ProductLocalModelV2> products)
{
    // The widget needs its close callback before the dialog that contains it exists. The holder is
    // filled after construction; a call before then, or after the dialog is destroyed, finds a
    // null pointer and does nothing.
    auto holder = std::make_shared<QPointer<ShellModalDialog>>();
    auto close = [holder] {
        if (*holder)
            (*holder)->close();
    };
    QPointer<ShellModalDialog> dialog = new ShellModalDialog(new AddProductsToQuoteWidget(products, close), context);
    *holder = dialog;
    co_await openDialogAndWait(dialog);
}

QCoro::Task<void> shareText(QWidget *context, QString value, ShareTypeEnum type)
{
    const QString encoded = encodeComponent(value);
    switch (type) {
    case ShareTypeEnum::whatsapp: {
        const QUrl app = shareAddress("VTX_SHARE_MESSAGE_APP_URL", encoded);
        const QUrl web = shareAddress("VTX_SHARE_MESSAGE_URL", encoded);
        // The app's address is tried first and the web one is the fallback; the error appears only
        // when neither can be launched.
        if (app.isValid() && DesktopLauncher::canLaunch(app))
            DesktopLauncher::launch(app);
        else if (web.isValid() && DesktopLauncher::canLaunch(web))
            DesktopLauncher::launch(web);
        else
            notifyError(Tr::messageBannerUnableToLaunchWhatsApp());
        co_return;
    }
    case ShareTypeEnum::twitter: {
        const QUrl address = shareAddress("VTX_SHARE_MICROBLOG_URL", encoded);
        if (address.isValid() && DesktopLauncher::canLaunch(address))
            DesktopLauncher::launch(address);
        else
            notifyError(Tr::messageBannerUnableToLaunchTwitter());
        co_return;
    }
    case ShareTypeEnum::telegram: {
        // The extra part is added after encoding so that its & and = still separate query
        // parameters: the text "a b" ends the address as "a%20b&url=%20".
        const QUrl address = shareAddress("VTX_SHARE_CHAT_URL", encoded, QStringLiteral("&url=%20"));
        if (address.isValid() && DesktopLauncher::canLaunch(address))
            DesktopLauncher::launch(address);
        else
            notifyError(Tr::messageBannerUnableToLaunchTelegram());
        co_return;
    }
    case ShareTypeEnum::facebook: co_return;
    case ShareTypeEnum::more: {
        // Without a context the anchor stays a null rectangle; otherwise it is the widget's area
        // in global screen coordinates.
        QRect anchor;
        if (context)
            anchor = QRect(context->mapToGlobal(QPoint(0, 0)), context->size());
        co_await SystemShareSheet::shareText(value, anchor);
        co_return;
    }
    }
}
