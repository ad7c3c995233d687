#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"
#include "widgets/shared/order/customer_tile_pulse.h"

#include <QFrame>
#include <QPointer>

#include <functional>
#include <optional>

class CustomerPanelLinkLabel;
class QHBoxLayout;
class QLabel;
class QTimer;

// One order of the customer orders panel: its status and actions, its totals, date and account
// manager, its lines, discount, VAT, shipping, billing address and remarks. The order's header
// is shared with the panel's list, so a change made by the actions shows in both. The account
// manager's name and a line's product code open their order analysis in the drill-down panel;
// resting the pointer on the manager shows the manager's contact card.
class CustomerOrderTileWidget final : public QFrame {
    Q_OBJECT
public:
    // Builds the actions row of the tile (none: the place stays empty).
    using ActionsFactory = std::function<QWidget *(CustomerOrderTileWidget *tile)>;

    CustomerOrderTileWidget(OrderMatrixOrderRemoteModel order, const ActionsFactory &actions,
                            QWidget *parent = nullptr);
    ~CustomerOrderTileWidget() override;

    [[nodiscard]] const OrderMatrixOrderRemoteModel &order() const { return m_order; }
    [[nodiscard]] QString orderId() const;
    [[nodiscard]] QString statusCaption() const;
    [[nodiscard]] QString totalPriceText() const;
    [[nodiscard]] QString totalQuantityText() const;
    [[nodiscard]] QWidget *actionsRow() const { return m_actions; }
    // The total price and quantity, beside the actions or on a line of their own below them.
    [[nodiscard]] QWidget *totalsBox() const { return m_totals; }
    [[nodiscard]] CustomerPanelLinkLabel *managerLink() const { return m_manager; }
    [[nodiscard]] QWidget *managerCard() const { return m_card; }
    // The texts of one line's cells: number, product code, quantity, unit price, line total, pending.
    [[nodiscard]] QStringList lineTexts(int line) const;
    [[nodiscard]] CustomerPanelLinkLabel *productLink(int line) const;
    // Discount, VAT and shipping: captions and values; then billing address and remarks.
    [[nodiscard]] QStringList summaryTexts() const;

    // The actions row's report: the payment and general status it set (or put back). The order
    // matrix's cached list and the stored analysis take them too.
    void onStatusChanged(std::optional<QString> newOrderGeneralStatus,
                         std::optional<OrderPaymentStatus> newPaymentStatus);
    // Shows the statuses the order's header now holds, where the tile stands.
    void showStatus();

    // Two soft flashes of the accent colour, then `done`.
    void pulse(std::function<void()> done) { m_pulse->start(std::move(done)); }
    [[nodiscard]] bool isPulsing() const { return m_pulse->isRunning(); }
    [[nodiscard]] double pulseOpacity() const { return m_pulse->opacity(); }
    // Shows the manager's contact card as a rest of the pointer would.
    void showManagerCard();

Q_SIGNALS:
    // The tile shows the header's statuses anew: its actions row follows them.
    void statusShown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildStatusRow(const ActionsFactory &actions);
    void buildDateAndManager();
    void buildLines();
    void buildSummary();
    void refreshStatusChip();
    void placeStatusParts();
    void hideManagerCard();

    OrderMatrixOrderRemoteModel m_order;
    QLabel *m_status = nullptr;
    QHBoxLayout *m_statusRow = nullptr;
    QHBoxLayout *m_actionsRow = nullptr;
    QHBoxLayout *m_totalsRow = nullptr;
    QWidget *m_totals = nullptr;
    QLabel *m_totalPrice = nullptr;
    QLabel *m_totalQuantity = nullptr;
    QWidget *m_actions = nullptr;
    QWidget *m_actionsBox = nullptr;
    QWidget *m_managerBlock = nullptr;
    CustomerPanelLinkLabel *m_manager = nullptr;
    QList<QStringList> m_lineTexts;
    QList<CustomerPanelLinkLabel *> m_productLinks;
    QStringList m_summary;
    QPointer<QWidget> m_card;
    QTimer *m_cardTimer = nullptr;
    CustomerTilePulse *m_pulse = nullptr;
};
