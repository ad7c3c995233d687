/*
 * Builds the drop-down menu of one quote line and carries out its entries. setPosition looks the
 * line up in the quote controller and hands it to entriesFor, which picks the entries from the
 * access rights, the table on view and the line itself. The entries call static methods, so an
 * action does not need this widget to be alive. Copy, Edit and Highlights work on a copy of the
 * line taken when the entries were built, while the price levels, Reset and Remove keep just its
 * position and read the current lines again when they run. Changed lines go back as a whole list
 * through setProducts.
 */
#include "qt_product_action_drop_down_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/products_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/quote_tool/quote_line_menu_actions.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "presentations/quotes/product_highlight_popup_widget.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/products/edit_vtx_products_widgets/edit_vtx_products_dialog.h"
#include "presentations/quotes/quote_tool_style.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The wait between taking a line out of the quote and flipping the products editor's refresh in
// removeLine.
constexpr int kLineMenuRemoveRefreshMs = 150;

// Reads the pricing state afresh at each call, so an action works with the settings in force when
// it runs and not those from when the menu was built. The values are matched by position, so their
// order must follow QuoteBulkPricing.
QuoteBulkPricing lineMenuPricing(const QuoteToolController &quote)
{
    return {quote.currency().code, quote.exwork().code, quote.priceFormat(), quote.priceAccess()};
}

// The price case leaves the switch for the final return, which also serves a value outside the
// three named tables.
EditProductViewTabEnum lineMenuEditorTab()
{
    switch (QuoteToolManagerController::instance().productsDataTable()) {
    case QTProductDataTableEnum::stock: return EditProductViewTabEnum::stock;
    case QTProductDataTableEnum::carton: return EditProductViewTabEnum::carton;
    case QTProductDataTableEnum::price: break;
    }
    return EditProductViewTabEnum::price;
}

// A level of the Price sub-menu: the check box, the title and the amount at the right.
VDDropDownTileDataEntity lineMenuLevelEntry(const QString &title, ProductPriceFormatEnum level, bool checked,
                                            const QString &amount, int position)
{
    VDDropDownTileDataEntity entry;
    entry.title = title;
    entry.value = int(level);
    const QColor tick = styles().colors().accentColor;
    // The menu runs this factory after the function has returned, so the state and the colour are
    // captured by value. The box keeps its fixed size when unchecked, which keeps the titles of
    // ticked and unticked rows in line.
    entry.iconWidget = [checked, tick](QWidget *parent) -> QWidget * {
        auto *box = PlainLabel::make(parent);
        const int size = QuoteToolStyle::defaults().levelTick;
        box->setFixedSize(size, size);
        if (checked)
            box->setPixmap(styles().icons().tickCircle.icon(size, tick).pixmap(size, size));
        return box;
    };
    entry.suffix.append([amount](QWidget *parent) -> QWidget * {
        auto *label = PlainLabel::make(amount, parent);
        label->setObjectName(QStringLiteral("lineMenuLevelAmount"));
        VDKitPalette::setPixelSize(label, AppTypeScale::caption);
        label->setContentsMargins(QuoteToolStyle::defaults().levelAmountGap, 0, 0, 0);
        return label;
    });
    // The level is applied directly in the tap, without the timer that lineMenuEntry puts in
    // between.
    entry.onTap = [position, level](const QVariant &) { QTProductActionDropDownWidget::applyLevel(position, level); };
    return entry;
}

VDDropDownTileDataEntity lineMenuEntry(const QString &title, const QString &glyph, std::optional<Qt::Key> key,
                                       std::function<void()> action)
{
    VDDropDownTileDataEntity entry;
    entry.title = title;
    entry.iconGlyph = glyph;
    // Without a key the shortcut stays unset. A given key works bare, with no modifier held.
    if (key)
        entry.shortcut = QKeyCombination(Qt::NoModifier, *key);
    // The timer's context is the application, so the action still runs when the menu or its owner
    // is destroyed in between. An action must therefore own or guard whatever it captures.
    entry.onTap = [action = std::move(action)](const QVariant &) {
        // After the menu has closed.
        QTimer::singleShot(0, qApp, action);
    };
    return entry;
}

} // namespace

QTProductActionDropDownWidget::QTProductActionDropDownWidget(QWidget *child, VDDropDownController *controller,
                                                             QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_dropdown = new VDDropdownWidget(child, this);
    m_dropdown->setController(controller);
    if (child)
        m_dropdown->setContext(child);
    layout->addWidget(m_dropdown);
    connect(m_dropdown, &VDDropdownWidget::visibilityChanged, this, &QTProductActionDropDownWidget::visibilityChanged);
}

void QTProductActionDropDownWidget::setPosition(int position)
{
    // The position is stored before the range check, so position() also returns one that lies
    // outside the quote.
    m_position = position;
    const QList<QuoteSingleProductModel> lines = QuoteToolController::instance().products();
    // With three lines the positions 0 to 2 pass; -1 or 3 empties the menu and disables it, so no
    // entries of an earlier line stay behind.
    if (position < 0 || position >= lines.size()) {
        m_dropdown->setEntries({});
        m_dropdown->setMenuEnabled(false);
        return;
    }
    m_dropdown->setMenuEnabled(true);
    // The entries are built at this call and keep their own copy of the line. After the line
    // changes, call setPosition again, or Copy, Edit and Highlights go on using the old copy.
    m_dropdown->setEntries(entriesFor(position, lines.at(position), window()));
}

VDDropDownEntries QTProductActionDropDownWidget::entriesFor(int position, const QuoteSingleProductModel &line,
                                                            QWidget *host)
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    QuoteToolController &quote = QuoteToolController::instance();
    const QuoteBulkPricing pricing = lineMenuPricing(quote);
    const AppIcons &icons = styles().icons();
    // The entries can outlast the screen they were built for, so the callbacks hold a pointer that
    // turns null with it.
    QPointer<QWidget> guardedHost(host);
    VDDropDownEntries entries;
    entries.append(lineMenuEntry(Tr::buttonCopy(), icons.copy.glyph(), Qt::Key_C, [line] { copyLine(line); }));
    if (access.productMatrixEdit)
        entries.append(lineMenuEntry(Tr::constantEdit(), icons.edit.glyph(), Qt::Key_E,
                                     [line, guardedHost] { editLine(line, guardedHost); }));
    // The sub-menu needs the price table on view, the right to see prices and at least one of the
    // three level rights. Volume alone does not bring it up.
    const bool priceMenu = QuoteToolManagerController::instance().productsDataTable() == QTProductDataTableEnum::price
                           && access.priceView && (access.showL1price || access.showL2price || access.showL3price);
    if (priceMenu) {
        // An empty result does not stop the menu: it is passed on as it is to the function that
        // makes the amount texts.
        const std::optional<ProductLocalModelV2> product =
            ProductsController::instance().products().value(line.modelId);
        // The level in force is worked out once and compared with each row, so at most one row is
        // ticked. When it is a level the user may not see, no row carries the tick.
        const ProductPriceFormatEnum checked = QuoteLineMenuActions::effectiveLevel(line, pricing.format);
        VDDropDownEntries levels;
        // The order of this list is the order in the menu. With rights to L3 and L1 the rows are
        // L3, L1, a separator and Volume.
        const QList<std::pair<bool, ProductPriceFormatEnum>> shown{{access.showL3price, ProductPriceFormatEnum::l3},
                                                                   {access.showL2price, ProductPriceFormatEnum::l2},
                                                                   {access.showL1price, ProductPriceFormatEnum::l1}};
        for (const auto &[allowed, level] : shown) {
            if (!allowed)
                continue;
            const QString title = level == ProductPriceFormatEnum::l3   ? QStringLiteral("L3")
                                  : level == ProductPriceFormatEnum::l2 ? QStringLiteral("L2")
                                                                        : QStringLiteral("L1");
            levels.append(lineMenuLevelEntry(title, level, checked == level,
                                             QuoteLineMenuActions::levelPriceText(line, product, level, pricing),
                                             position));
        }
        levels.append(VDDropDownSeparatorEntity());
        levels.append(lineMenuLevelEntry(
            Tr::constantVolume(), ProductPriceFormatEnum::volume, checked == ProductPriceFormatEnum::volume,
            QuoteLineMenuActions::levelPriceText(line, product, ProductPriceFormatEnum::volume, pricing), position));
        VDDropDownTileDataEntity price;
        price.title = Tr::constantPrice();
        price.iconGlyph = icons.downloadPrice.glyph();
        price.items = levels;
        // The parent row does nothing of its own when tapped; the work lies in its items.
        price.onTap = [](const QVariant &) {};
        entries.append(VDDropDownSeparatorEntity());
        entries.append(price);
        entries.append(VDDropDownSeparatorEntity());
    }
    // Filled in by hand and not through lineMenuEntry, so the tap calls showHighlights at once
    // instead of on a later turn of the event loop.
    VDDropDownTileDataEntity highlights;
    highlights.title = Tr::constantHighlights();
    highlights.iconGlyph = icons.checklist.glyph();
    highlights.shortcut = QKeyCombination(Qt::NoModifier, Qt::Key_H);
    highlights.onTap = [line, guardedHost](const QVariant &) { showHighlights(line, guardedHost); };
    entries.append(highlights);
    // Decided from the line as it is now; the action itself gets the position and works on the
    // lines of that later moment.
    if (QuoteLineMenuActions::canReset(line))
        entries.append(
            lineMenuEntry(Tr::constantReset(), icons.refresh.glyph(), Qt::Key_R, [position] { resetLine(position); }));
    VDDropDownTileDataEntity remove = lineMenuEntry(Tr::constantRemove(), icons.deleteIcon.glyph(), std::nullopt,
                                                    [position] { removeLine(position); });
    // The colours are set before the append because the list takes a copy of the entry.
    remove.useErrorColor(0.1, 0.2);
    entries.append(remove);
    return entries;
}

void QTProductActionDropDownWidget::copyLine(const QuoteSingleProductModel &line)
{
    QApplication::clipboard()->setText(QuoteLineMenuActions::copyText(line));
    showNotification(NotificationModel(NotificationType::success, {.body = Tr::messageBannerCopied()}));
}

void QTProductActionDropDownWidget::editLine(const QuoteSingleProductModel &line, QPointer<QWidget> host)
{
    ProductsController &products = ProductsController::instance();
    const std::optional<ProductLocalModelV2> product = products.products().value(line.modelId);
    // A line can name a product that the catalogue does not hold. That is logged and reported as
    // an unexpected error with code 404, and the editor stays closed.
    if (!product) {
        qDebug() << "Unable to locate the product";
        reportUnexpectedError(
            std::make_exception_ptr(AppUnknownException(Tr::messageBannerSomethingWentWrong(), 404,
                                                        QStringLiteral("Unable to locate the product"))),
            QStringLiteral("qt_product_action_drop_down_widget"), QStringLiteral("edit"));
        return;
    }
    // The call that opens the editor names no product, so the selection must be in the controller
    // first. It stays there even when the host check below ends the method.
    products.setSelectedProductsForEdit(QList<ProductLocalModelV2>{*product});
    if (!host || !host->isVisible())
        return;
    // The method returns without waiting for the editor. Saved records come back through
    // refreshLinesAfterEdit, which is static and so does not depend on this menu still existing.
    launchDetached(
        EditVTXProductsDialog::show(host, &QTProductActionDropDownWidget::refreshLinesAfterEdit, lineMenuEditorTab()),
        QStringLiteral("qt_product_action_drop_down_widget"), QStringLiteral("products editor"));
}

void QTProductActionDropDownWidget::applyLevel(int position, ProductPriceFormatEnum level)
{
    // Lines, catalogue and pricing are read at the tap, so the new list builds on the quote's
    // current state and keeps changes made since the menu was built.
    QuoteToolController &quote = QuoteToolController::instance();
    quote.setProducts(QuoteLineMenuActions::applyLevel(
        quote.products(), position, level, ProductsController::instance().products(), lineMenuPricing(quote)));
}

void QTProductActionDropDownWidget::showHighlights(const QuoteSingleProductModel &line, QWidget *host)
{
    const std::optional<ProductLocalModelV2> product = ProductsController::instance().products().value(line.modelId);
    // Unlike in editLine, a missing product is shown to the user as an error notification and not
    // reported.
    if (!product) {
        showNotification(
            NotificationModel(NotificationType::error, {.body = Tr::constantUnableToOpenHighlightsForTheProduct()}));
        return;
    }
    ProductHighlightPopupWidget::show(*product, host);
}

void QTProductActionDropDownWidget::resetLine(int position)
{
    // Same path as applyLevel: the helper makes a new list from the current one, and setProducts
    // puts it in place.
    QuoteToolController &quote = QuoteToolController::instance();
    quote.setProducts(QuoteLineMenuActions::reset(quote.products(), position, ProductsController::instance().products(),
                                                  lineMenuPricing(quote)));
}

void QTProductActionDropDownWidget::removeLine(int position)
{
    QuoteToolController &quote = QuoteToolController::instance();
    const QList<QuoteSingleProductModel> lines = quote.products();
    // The menu runs this action late, so the quote may have shrunk since. Position 2 of three
    // lines is out of range once one line has gone, and the call then does nothing.
    if (position < 0 || position >= lines.size())
        return;
    quote.setProducts(QuoteLineMenuActions::remove(lines, position));
    // The flip goes to the manager controller, but the quote controller is the one guarded: if it
    // is destroyed during the wait, the flip is dropped.
    QPointer<QuoteToolController> guard(&quote);
    QTimer::singleShot(kLineMenuRemoveRefreshMs, qApp, [guard] {
        if (guard)
            QuoteToolManagerController::instance().flipProductsEditorRefresh();
    });
}

void QTProductActionDropDownWidget::refreshLinesAfterEdit(const QList<ProductLocalModelV2> &edited)
{
    // Takes the lines as they stand after the edit, so lines added or removed while the editor was
    // open are respected.
    QuoteToolController &quote = QuoteToolController::instance();
    quote.setProducts(QuoteLineMenuActions::refreshAfterProductEdit(quote.products(), edited, lineMenuPricing(quote)));
}
