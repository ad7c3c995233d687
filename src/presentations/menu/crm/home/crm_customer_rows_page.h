#pragma once

#include "presentations/menu/crm/home/crm_customer_list_columns.h"
#include "presentations/menu/crm/home/crm_customer_list_source.h"
#include "presentations/menu/crm/home/crm_customer_list_tile_widget.h"
#include "widgets/shared/list_page/typed_list_page.h"

#include <memory>
#include <optional>

class CrmCustomerRowsDelegate;
class CrmCustomerRowsView;

// What the CRM's customer lists share: the list page over a CrmCustomerListSource in pages of
// 200, its rows drawn by the customer rows delegate with a customer row widget for each row in
// view, a column header that casts a shadow once the rows scroll under it, and the columns
// following the window's width. A list adds its own bars, tiles and reading of each page.
class CrmCustomerRowsPage : public TypedListPage<ListPageRowsModel<CrmLeadRef>, CrmCustomerRowsDelegate> {
    Q_OBJECT
public:
    static constexpr int pageSize = 200;

    ~CrmCustomerRowsPage() override;

    // The customers loaded and still listed, in order.
    [[nodiscard]] QList<CrmLeadRemoteModel> leads() const;
    [[nodiscard]] std::optional<double> total() const { return m_total; }
    [[nodiscard]] const CrmCustomerListColumns &columns() const { return m_columns; }
    [[nodiscard]] CrmCustomerRowsView *rows() const;
    [[nodiscard]] QWidget *header() const { return m_header; }
    // The header casts its shadow.
    [[nodiscard]] bool isElevated() const;
    void openRow(int row) override;

signals:
    void pageLoaded();
    void pageFailed();

protected:
    CrmCustomerRowsPage(std::shared_ptr<CrmCustomerListSource> source, CrmCustomerListColumns columns, QWidget *parent);

    [[nodiscard]] bool menuAllowed() const override { return false; }
    void setMenuFor(int) override {}
    void updateLayoutFlags() override;
    [[nodiscard]] QRectF actionsCell(const QRectF &row) const override { return row; }
    void afterPageFailed(const ListPageRequest &request) override;

    virtual void buildHeader() = 0;
    virtual void buildTiles() = 0;
    // Makes `header` the column header, with the shadow it casts while the rows are scrolled.
    void setColumnHeader(QWidget *header);
    // One customer row widget of `tile` for each row in view, bound to the row's customer.
    void setTiles(const CrmCustomerListTileWidget::Config &tile);
    // The window width the columns are first laid out for.
    [[nodiscard]] static int initialWidth(const QWidget *parent);

    std::shared_ptr<CrmCustomerListSource> m_source;
    CrmCustomerListColumns m_columns;
    std::optional<double> m_total;

private:
    QWidget *m_header = nullptr;
};
