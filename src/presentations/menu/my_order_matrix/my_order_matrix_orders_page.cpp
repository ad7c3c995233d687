/*
 * Fits the partner's orders into the shared list page by giving the base class the order source,
 * the row model, the row delegate and the texts. updateLayoutFlags() collects the text direction,
 * search text and managers into one layout for the delegate, and searchApplied() runs it again for
 * a new search. Clicked rows go through openRow() to the details widget.
 */
#include "my_order_matrix_orders_page.h"

#include "my_order_matrix_order_tile_delegate.h"
#include "my_order_matrix_orders_list_model.h"
#include "widgets/my_order_matrix_order_details_widget.h"

#include "controllers/catalog/filters_controller.h"
#include "controllers/my_order_matrix/my_order_matrix_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "functions/text_folding.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/order_matrix_texts.h"

#include <QListView>

namespace {

ListPage::Config myOrderListPageConfig()
{
    ListPage::Config config;
    config.failureMessage = OrderMatrixTexts::failureMessage(Tr::constantFailedToLoadTheOrders());
    config.failureText = [](std::exception_ptr error) { return MyOrderMatrixOrdersPage::failureText(error); };
    config.retryCaption = Tr::constantRetry();
    config.emptyMessage = OrderMatrixTexts::sentenceCase(Tr::constantNoOrdersFound());
    config.loaderRows = 20;
    return config;
}

// Passed to the base class as a function, so the controller is looked up when the function is
// called.
ListPageSource<MyOrderMatrixOrderDetailsRef> &myOrderListSource()
{
    return MyOrderMatrixController::instance();
}

} // namespace

QString MyOrderMatrixOrdersPage::failureText(const std::exception_ptr &error)
{
    return OrderMatrixTexts::failureMessage(Tr::constantFailedToLoadTheOrders(), error);
}

MyOrderMatrixOrdersPage::MyOrderMatrixOrdersPage(QWidget *parent)
    : TypedListPage(&myOrderListSource, new MyOrderMatrixOrdersListModel, new MyOrderMatrixOrderTileDelegate,
                    myOrderListPageConfig(), parent)
{
    setObjectName(QStringLiteral("MyOrderMatrixOrdersPage"));
    // Virtual calls made while the base constructor runs would not reach this class's overrides;
    // from here they do.
    rebuild();
}

void MyOrderMatrixOrdersPage::updateLayoutFlags()
{
    MyOrderMatrixOrderTileDelegate::Layout layout;
    layout.rightToLeft = layoutDirection() == Qt::RightToLeft;
    const std::optional<QString> text =
        FiltersController::instance(SideBarSections::name(SideBarEnum::myOrderMatrix)).searchText();
    // Accents and outer blanks are dropped, so " Café " becomes "Cafe". Without a search text the
    // query is empty and nothing is marked.
    layout.query = text ? TextFolding::removeAccents(*text).trimmed() : QString();
    layout.managers = SettingsController::instance().vtxAndChangeAms();
    delegate()->setLayout(std::move(layout));
}

void MyOrderMatrixOrdersPage::searchApplied(const std::optional<QString> &)
{
    // The argument is not used: the text is read back from the section's filters controller, which
    // must already hold the new search.
    updateLayoutFlags();
}

QRectF MyOrderMatrixOrdersPage::actionsCell(const QRectF &row) const
{
    // Taken from the delegate's own columns and text direction, so the cell matches the painted
    // creation date.
    return MyOrderMatrixOrderTileDelegate::columns(
        row, delegate()->layout().rightToLeft)[MyOrderMatrixOrderTileDelegate::created];
}

void MyOrderMatrixOrdersPage::openRow(int row)
{
    // A row that yields no order opens nothing.
    if (const std::optional<MyOrderMatrixOrderDetailsRef> order = clickedRecord(row))
        MyOrderMatrixOrderDetailsWidget::open(window(), (*order)->orderId);
}
