#pragma once

#include "price_table_delegate.h"
#include "price_table_row_menu.h"
#include "product_carton_weights_picker_header_widget.h"

#include "constants/app_text_style.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/remote/country_remote_model.h"
#include "widgets/base/table/vd_table_pointer.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>

#include <functional>

class PriceTableModel;
class QTableView;
class VDFrozenColumns;
class VDNavigatorKey;

// Sets up a view of a price table: no grid, selection, editing or focus; the pointer tracked;
// scrolled by the pixel; no row header and rows of one height; no frame, wrapping or corner button.
void setUpPriceTableView(QTableView *view, int rowHeight = PriceTableDelegate::rowHeight);
// Puts the room beside a price table (its holder's layout margins) at the table's end: on the
// left in right-to-left layouts. Called again when the holder's direction changes.
void applyPriceTableEndRoom(QWidget *holder);

// The price table of the Price List and Download Price pages: one category's products under
// its pinned ones, in the columns the user's rights and switches allow. The header row and the
// number and part-code columns stay in place while the rest scrolls (a second view over the same
// model lies on top). Rows and columns are highlighted as the pointer enters them; each row
// offers its actions: open the product, select it in edit mode, like, pin, copy and the row menu.
class ProductsListViewPPWidget final : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QList<ProductLocalModelV2> products;
        QList<ProductLocalModelV2> pinnedProducts;
        AppTextStyle headerTextStyle;
        AppTextStyle valueTextStyle;
        int categoryIndex = 0;
        VDNavigatorKey *pageNavigatorKey = nullptr;
        QString highlightRoute;
        bool editMode = false;
        QString searchText;
        std::function<void(QList<ProductLocalModelV2>)> onPinnedProductsChanged;
    };

    explicit ProductsListViewPPWidget(Params params, QWidget *parent = nullptr);
    ~ProductsListViewPPWidget() override;

    // New rows, pins, mode or search text from the page; the table keeps its state.
    void setParams(Params params);
    void setEditMode(bool editMode);

    // --- For the page and tests ---------------------------------------------------------------
    [[nodiscard]] PriceTableModel *model() const { return m_model; }
    [[nodiscard]] QTableView *view() const { return m_view; }
    [[nodiscard]] QTableView *frozenView() const { return m_frozen; }
    [[nodiscard]] const PriceTableDelegate *delegate() const { return m_delegate; }
    [[nodiscard]] const PriceTablePaintState &paintState() const { return m_state; }
    [[nodiscard]] QList<ProductDataColumnEnum> viewColumns() const;
    [[nodiscard]] QStringList headerTexts() const;
    [[nodiscard]] PriceTableRowMenu *rowMenu() const { return m_menu; }
    [[nodiscard]] ProductCartonWeightsPickerHeaderWidget *cartonHeader() const { return m_cartonHeader; }
    // The rectangle of a cell in the main view's viewport.
    [[nodiscard]] QRect cellRect(int row, ProductDataColumnEnum column) const;
    // The product shown in a row (none for label rows).
    [[nodiscard]] const ProductLocalModelV2 *hoveredProduct(int row) const;

    // The row and column under the pointer changed (a viewport position of the main view).
    void pointerMovedTo(const QPoint &viewportPos);
    void pointerLeft();
    // A left click and a right click at a viewport position of the main view.
    void clickAt(const QPoint &viewportPos);
    void secondaryClickAt(const QPoint &viewportPos);

signals:
    // A product was opened (after the navigator, when there is one, pushed its page).
    void productOpened(const ProductLocalModelV2 &product);

public:
    // The local-currency rates the table waited for are in, or failed: the prices repaint.
    void ratesArrived();
    // The signed-in user's country among the countries list (none: no list, no profile country
    // or no match); the price headers show its flag over converted dollar prices.
    void userCountryFound(std::optional<CountryRemoteModel> country);
    // The flag after a price level header: the chosen region's, or with prices converted from
    // dollars the user's country's; pending while the user's country is being looked up.
    struct HeaderFlag {
        QString iso2;
        QString name;
        bool pending = false;
        bool operator==(const HeaderFlag &) const = default;
    };
    [[nodiscard]] std::optional<HeaderFlag> priceHeaderFlag() const;
    // The stock card shown over a hovered figure, if any.
    [[nodiscard]] QWidget *tooltipCard() const { return m_tooltipCard; }
    void hideTooltipCard();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuildColumns();
    void refreshState();
    void applyContent();
    void placeCartonHeader();
    void repaintCells();
    void rowAction(int row);
    void viewProduct(const ProductLocalModelV2 &product);
    void toggleSelection(const ProductLocalModelV2 &product);
    void openMenuAtButton(int row);
    void openMenuAtPointer(int row, const QPoint &globalPos);
    [[nodiscard]] PriceTableRowMenu *makeMenu(int row);
    [[nodiscard]] bool cellToolTip(const QPoint &viewportPos, const QPoint &globalPos);

    Params m_params;
    PriceTableModel *m_model;
    PriceTablePaintState m_state;
    VDTablePointer m_pointer;
    PriceTableDelegate *m_delegate;
    QTableView *m_view;
    QTableView *m_frozen;
    VDFrozenColumns *m_frozenColumns = nullptr;
    QPointer<PriceTableRowMenu> m_menu;
    QPointer<ProductCartonWeightsPickerHeaderWidget> m_cartonHeader;
    QList<ProductDataColumnEnum> m_columns;
    bool m_awaitingRates = false;
    bool m_userCountryAsked = false;
    // Outer none: not looked up yet.
    std::optional<std::optional<CountryRemoteModel>> m_userCountry;
    QPointer<QWidget> m_tooltipCard;
    QPersistentModelIndex m_tooltipIndex;
};
