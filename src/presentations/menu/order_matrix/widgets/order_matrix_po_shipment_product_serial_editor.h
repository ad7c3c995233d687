#pragma once

#include "data/models/entities/order_matrix/order_matrix_po_shipment_product_data_entity.h"

#include <QPixmap>
#include <QWidget>

#include <memory>

class QAbstractListModel;
class QListView;
class QToolButton;
class VDPrimaryTextButton;
class VDSecondaryTextButton;

// The serial numbers of one shipment line, one entry per unit of its quantity, in a card over
// the blurred window. Entries are rows of a list view with one editor at a time, so that a line
// of thousands of units opens at once; every keystroke is stored in the line straight away.
// "Clear All" empties the entries, "Fill NA" fills the empty ones with NA; "Update", the close
// button and a tap outside the card close it, keeping every entry.
class OrderMatrixPoShipmentProductSerialEditor final : public QWidget {
    Q_OBJECT
public:
    // Covers `window` and deletes itself when it closes.
    static OrderMatrixPoShipmentProductSerialEditor *open(QWidget *window,
                                                          std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> line);

    [[nodiscard]] QListView *list() const { return m_list; }
    [[nodiscard]] int unitCount() const { return m_count; }
    [[nodiscard]] QRect cardRect() const;
    [[nodiscard]] VDPrimaryTextButton *clearAllButton() const { return m_clearAll; }
    [[nodiscard]] VDSecondaryTextButton *fillNAButton() const { return m_fillNA; }
    [[nodiscard]] VDPrimaryTextButton *updateButton() const { return m_update; }
    [[nodiscard]] QToolButton *closeButton() const { return m_close; }

    void clearAll();
    void fillNA();
    void closeEditor();

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    OrderMatrixPoShipmentProductSerialEditor(QWidget *window,
                                             std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> line);

    std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> m_line;
    int m_count = 0;
    bool m_closed = false;
    QPixmap m_backdrop;
    QWidget *m_card;
    QListView *m_list = nullptr;
    QAbstractListModel *m_model = nullptr;
    QToolButton *m_close = nullptr;
    VDPrimaryTextButton *m_clearAll = nullptr;
    VDSecondaryTextButton *m_fillNA = nullptr;
    VDPrimaryTextButton *m_update = nullptr;
};
