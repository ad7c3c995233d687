#pragma once

#include "presentations/menu/quote_matrix/quote_order_matrix_page_base.h"

class OrderMatrixOrdersPage;
class VDPrimaryTextButton;

// The Order Matrix section's screen on the matrices' shared page: the Orders, Continent,
// Country, Company, Products and AM tabs (Ctrl+1 to Ctrl+6); "Create PO" for administrators and
// order-matrix editors outside presentation mode; the status chips above the orders for every
// user, hidden in presentation mode; the customer orders panel and the aggregate entry's panel,
// one at a time. Opening it loads the companies a purchase order can be written for, the
// countries and the CHANGE-group partners.
class OrderMatrixPage final : public QuoteOrderMatrixPageBase {
    Q_OBJECT
public:
    explicit OrderMatrixPage(QWidget *parent = nullptr);

    [[nodiscard]] OrderMatrixOrdersPage *ordersPage() const { return m_orders; }
    [[nodiscard]] QWidget *createPOButton() const;

protected:
    void reloadTab(int index) override;
    [[nodiscard]] bool chipsAllowed() const override;
    void updatePresentation() override;

private:
    static void startPreloads();
    static void loadCustomersAndPartners();

    OrderMatrixOrdersPage *m_orders = nullptr;
    VDPrimaryTextButton *m_createPO = nullptr;
};
