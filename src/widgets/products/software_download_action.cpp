/*
 * Turns a software catalog entry into what a card shows and does: its title and subtitle, a list
 * of document tiles and a list of file tiles. The tiles carry their actions as closures, so no
 * document or address is looked up until one is pressed. A view press finds the catalog product
 * that matches the entry and launches the opener for that kind of document; a download press puts
 * one file through the queue named by queueTag. Both run detached, so their failures reach the
 * user as notifications and not as results.
 */
#include "software_download_action.h"

#include "constants/app_styles.h"
#include "controllers/catalog/downloader_controller.h"
#include "controllers/products_controller.h"
#include "core/web_address.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "functions/file_operations.h"
#include "functions/show_notification.h"
#include "functions/string_advanced_contains.h"
#include "l10n/pre_catalog_texts.h"
#include "l10n/text_accessors.h"
#include "widgets/products/guides_navigation_function.h"

#include <QPointer>
#include <QWidget>

namespace SoftwareDownloadAction {

namespace {
void softwareNotice(NotificationType type, const QString &message)
{
    showNotification(NotificationModel(type, {.body = message}));
}

// Only an absent name gets the fallback; a name that is present but empty stays empty.
QString nameOr(const std::optional<QString> &name)
{
    return name.value_or(QStringLiteral("Product"));
}

bool productHasDocument(const ProductLocalModelV2 &product, DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::datasheet: return product.hasDatasheet;
    case DocumentKind::cli: return product.hasCLI;
    case DocumentKind::gui: return product.hasGUI;
    }
    return false;
}

// Resolves the product when the tile is pressed, so the answer follows the catalog as it stands
// then and not as it was when the tile was made.
void viewEntryDocument(QPointer<QWidget> context, const SoftwaresRemoteModel &entry, DocumentKind kind)
{
    const std::optional<QString> modelId = documentModelId(entry, kind);
    if (!modelId) {
        const QString notFound = kind == DocumentKind::datasheet ? Tr::messageBannerDataSheetNotFound()
                                 : kind == DocumentKind::cli     ? Tr::messageBannerCLIGuideNotFound()
                                                                 : Tr::messageBannerGUIGuideNotFound();
        softwareNotice(NotificationType::error, notFound);
        return;
    }
    const std::optional<ProductLocalModelV2> found = ProductsController::instance().products().value(*modelId);
    if (!found)
        return;
    const ProductLocalModelV2 &product = *found;
    // Null when the widget the tiles were made for has been destroyed in the meantime.
    QWidget *parent = context.data();
    switch (kind) {
    case DocumentKind::datasheet:
        launchDetached(onTapDatasheet(parent, product.modelId, product.partcode), QStringLiteral("downloads"),
                       QStringLiteral("view"));
        break;
    case DocumentKind::cli:
        launchDetached(onTapCLIGuide(parent, product.modelId, product.partcode), QStringLiteral("downloads"),
                       QStringLiteral("view"));
        break;
    case DocumentKind::gui:
        launchDetached(onTapGUIGuide(parent, product.modelId, product.partcode), QStringLiteral("downloads"),
                       QStringLiteral("view"));
        break;
    }
}
} // namespace

// For a "Switches" entry with series "S" and product "P" the title is "S" and the subtitle "P";
// any other category, an absent one included, gives "P" over "S".
QString titleOf(const SoftwaresRemoteModel &entry)
{
    return entry.category == std::optional<QString>(QStringLiteral("Switches")) ? nameOr(entry.series)
                                                                                : nameOr(entry.product);
}

// The mirror of titleOf: both must test the same category, or a card would show one name twice.
QString subtitleOf(const SoftwaresRemoteModel &entry)
{
    return entry.category == std::optional<QString>(QStringLiteral("Switches")) ? nameOr(entry.product)
                                                                                : nameOr(entry.series);
}

QString subtitleNameOf(const SoftwaresRemoteModel &entry)
{
    // Must pick the same field as subtitleOf, so that the name given here belongs to the subtitle
    // shown. Both branches are members of the entry, so the reference stays valid for the whole
    // call.
    const std::optional<QString> &name =
        entry.category == std::optional<QString>(QStringLiteral("Switches")) ? entry.product : entry.series;
    return name.value_or(QString());
}

// A list that is present but empty counts as no software, just like an absent one.
bool hasSoftware(const SoftwaresRemoteModel &entry)
{
    return entry.software && !entry.software->isEmpty();
}

QList<DownloadTileItem> documentationItems(const SoftwaresRemoteModel &entry, QWidget *context, bool withIcons)
{
    const AppIcons &icons = styles().icons();
    QList<DownloadTileItem> items;
    // The closures below can outlive the widget, so they hold a guarded pointer that turns null
    // instead of dangling.
    const QPointer<QWidget> guard(context);
    // The flag only decides whether the tile exists: absent or empty skips it. Its text is neither
    // shown nor opened, since the document itself is found through the catalog.
    const auto add = [&](const std::optional<QString> &flag, const QString &title, const QString &glyph,
                         DocumentKind kind) {
        if (!flag || flag->isEmpty())
            return;
        DownloadTileItem item;
        item.title = title;
        item.iconGlyph = withIcons ? glyph : QString();
        // The entry is captured as a copy, because the caller's reference may be gone by the time
        // of the press.
        item.onView = [guard, entry, kind] { viewEntryDocument(guard, entry, kind); };
        items.append(item);
    };
    add(entry.datasheet, PreCatalogTexts::datasheet(), icons.document.glyph(), DocumentKind::datasheet);
    add(entry.cli, Tr::buttonCLIGuide(), icons.guide.glyph(), DocumentKind::cli);
    add(entry.gui, Tr::buttonGUIGuide(), icons.guide.glyph(), DocumentKind::gui);
    return items;
}

QList<DownloadTileItem> softwareItems(const SoftwaresRemoteModel &entry, bool withIcons)
{
    QList<DownloadTileItem> items;
    if (!entry.software)
        return items;
    for (const SoftwareRemoteModel &file : *entry.software) {
        DownloadTileItem item;
        item.title = file.model.value_or(QString());
        item.iconGlyph = withIcons ? styles().icons().download.glyph() : QString();
        // A file without a path still gets its tile; the empty string goes on to download(), which
        // deals with it when pressed.
        const QString path = file.path.value_or(QString());
        item.onDownload = [path] {
            launchDetached(download(path), QStringLiteral("downloads"), QStringLiteral("software"));
        };
        items.append(item);
    }
    return items;
}

// Searches in two passes, so that a part code match anywhere in the catalog wins over a series
// match. With products A (code "P1") and B (code "P2") in one series, both with the document, an
// entry named "P2 kit" gives B, although the series pass alone could have stopped at A.
std::optional<QString> documentModelId(const SoftwaresRemoteModel &entry, DocumentKind kind)
{
    const QList<ProductLocalModelV2> catalog = ProductsController::instance().products().values();
    const QString name = entry.product.value_or(QString());
    for (const ProductLocalModelV2 &product : catalog) {
        // An empty part code names no product, so it is left out before the text match.
        if (!product.partcode.isEmpty() && productHasDocument(product, kind)
            && StringAdvancedContains::containsQuery(name, product.partcode))
            return product.modelId;
    }
    // An entry without a series ends here with no result, so it can't be paired with a product
    // that has no series either.
    if (entry.series && !entry.series->isEmpty()) {
        for (const ProductLocalModelV2 &product : catalog) {
            if (productHasDocument(product, kind) && product.filter && product.filter->series == entry.series)
                return product.modelId;
        }
    }
    return std::nullopt;
}

// Goes through address, idle check, queueing and waiting in that order; each of the first three
// can end the call early with a notice.
QCoro::Task<void> download(QString path)
{
    const std::optional<QString> address = WebAddress::serverLocation(path);
    if (!address) {
        softwareNotice(NotificationType::error, Tr::messageBannerUnableToDownload());
        co_return;
    }
    // The tag is the one SoftwareDownloadsIcon uses for its queue, so a run started here is the
    // one that icon follows and can cancel.
    DownloaderController &controller = DownloaderController::instance(QString::fromLatin1(queueTag));
    if (controller.isDownloading()) {
        softwareNotice(NotificationType::warning, PreCatalogTexts::previousDownloadingInProgress());
        co_return;
    }
    QPointer<DownloaderController> queue(&controller);
    try {
        // The queue can still turn the file down after the check above, and the user then gets the
        // same notice.
        if (!queue->addFilesForDownload({*address})) {
            softwareNotice(NotificationType::warning, PreCatalogTexts::previousDownloadingInProgress());
            co_return;
        }
        const QStringList saved = co_await queue->startDownload();
        // A downloaded installer is shown in its folder, never run from here.
        showDownloadComplete([saved] {
            // This runs later, when the user takes up the offer, and so outside the surrounding
            // try block: it needs a handler of its own.
            try {
                FileOperations::showInFolder(saved);
            } catch (const AppException &failure) {
                softwareNotice(NotificationType::error, failure.message());
            }
        });
    } catch (const AppException &failure) {
        // An AppException brings its own message for the user, while anything else gets the
        // general text below. Both are reported first, and neither is passed on to the caller.
        reportUnexpectedError(std::current_exception(), QStringLiteral("downloads"),
                              QStringLiteral("software download"));
        softwareNotice(NotificationType::error, failure.message());
    } catch (...) {
        reportUnexpectedError(std::current_exception(), QStringLiteral("downloads"),
                              QStringLiteral("software download"));
        softwareNotice(NotificationType::error, Tr::messageBannerSomethingWentWrong());
    }
}

} // namespace SoftwareDownloadAction
