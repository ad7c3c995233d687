#pragma once

#include "data/models/remote/my_order_matrix/my_order_matrix_order_remote_model.h"

#include <QWidget>

class MyOrderMatrixDetailsTableWidget;
class QLabel;
class VDChipWidget;
class QVBoxLayout;

// The "Shipments" tab of the order details overlay: "No Shipments Found", or a column of the
// shipments' numbers (the selected one filled with the accent) beside the selected shipment's
// number, date, shipped lines with their serial numbers, extras and total, address and remarks.
// The selection starts at the first shipment each time the tab is made.
class MyOrderMatrixOrderDetailsShipmentsDataWidget final : public QWidget {
    Q_OBJECT
public:
    explicit MyOrderMatrixOrderDetailsShipmentsDataWidget(MyOrderMatrixOrderRemoteModel order,
                                                          QWidget *parent = nullptr);

    // -1 without shipments.
    [[nodiscard]] int selectedShipment() const { return m_selected; }
    // Clicking another shipment's entry; the selected one changes nothing.
    void selectShipment(int index);
    [[nodiscard]] QList<VDChipWidget *> shipmentButtons() const { return m_buttons; }
    [[nodiscard]] MyOrderMatrixDetailsTableWidget *linesTable() const { return m_lines; }
    [[nodiscard]] MyOrderMatrixDetailsTableWidget *totalsTable() const { return m_totals; }
    [[nodiscard]] QLabel *titleLabel() const { return m_title; }

    // The serial numbers joined with ", "; the tooltip lists two or more, one a line.
    [[nodiscard]] static QString serialText(const QStringList &serials);
    [[nodiscard]] static QString serialTooltip(const QStringList &serials);

private:
    void showSelected();
    void styleButtons();

    MyOrderMatrixOrderRemoteModel m_order;
    int m_selected = -1;
    QList<VDChipWidget *> m_buttons;
    QWidget *m_details = nullptr;
    QVBoxLayout *m_detailsColumn = nullptr;
    QLabel *m_title = nullptr;
    MyOrderMatrixDetailsTableWidget *m_lines = nullptr;
    MyOrderMatrixDetailsTableWidget *m_totals = nullptr;
};
