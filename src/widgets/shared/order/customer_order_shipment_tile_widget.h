#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"

#include <QFrame>
#include <QPointer>

#include <optional>

class QTimer;
class QVBoxLayout;

// One shipment of an order in the customer orders panel: its number, actions and total, date
// and account manager, its shipped lines with their serial numbers, discount, VAT, shipping,
// billing address and remarks.
class CustomerOrderShipmentTileWidget final : public QFrame {
    Q_OBJECT
public:
    CustomerOrderShipmentTileWidget(OrderMatrixShipmentRemoteModel shipment,
                                    std::optional<OrderMatrixAMRemoteModel> manager, bool withActions,
                                    QWidget *parent = nullptr);
    ~CustomerOrderShipmentTileWidget() override;

    [[nodiscard]] const OrderMatrixShipmentRemoteModel &shipment() const { return m_shipment; }
    [[nodiscard]] QString totalText() const { return m_total; }
    // Number, product code, quantity, serial, unit price, line total of one line.
    [[nodiscard]] QStringList lineTexts(int line) const { return m_lineTexts.value(line); }
    // The serial cell of a list: "–", the one number, or the first and "+" the others' count.
    [[nodiscard]] static QString serialCellText(const QStringList &serials);
    [[nodiscard]] QWidget *actionsRow() const { return m_actions; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The tile's parts, top to bottom.
    void addTitleRow(QVBoxLayout *column, bool withActions);
    void addPeopleRow(QVBoxLayout *column);
    void addLinesTable(QVBoxLayout *column);
    void addFigures(QVBoxLayout *column);
    // The account manager's card under the manager's block, once the pointer rested on it.
    void showManagerCard();

    OrderMatrixShipmentRemoteModel m_shipment;
    std::optional<OrderMatrixAMRemoteModel> m_manager;
    QString m_total;
    QList<QStringList> m_lineTexts;
    QWidget *m_actions = nullptr;
    QWidget *m_managerBlock = nullptr;
    QPointer<QWidget> m_card;
    QTimer *m_cardTimer = nullptr;
};
