#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_po_form_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QLabel;
class QTimer;

// The quantity cell of a PO line: whole grouped digits written into the line without ",".
// A stock icon shows once the line has a Dubai or China stock text (checked every 400 ms);
// hovering it shows stock, quantity and remaining per warehouse.
class OrderMatrixPOProductQuantityWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int stockCheckMs = 400;

    OrderMatrixPOProductQuantityWidget(std::shared_ptr<OrderMatrixPOProductDataEntity> line,
                                       std::function<void()> lineChanged, OrderMatrixPOFormState *state,
                                       QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *input() const { return m_input; }
    [[nodiscard]] bool stockIconShown() const;

    // "–" unless the warehouse is the ex-works one; then the quantity ("0" when none).
    [[nodiscard]] static QString getQty(OrderMatrixPOExworkEnum warehouse, OrderMatrixPOExworkEnum exworks,
                                        const OrderMatrixPOProductDataEntity &line);
    // The stock text for other warehouses ("–" when none); stock − quantity, whole, for the ex-works one.
    [[nodiscard]] static QString getRemaining(OrderMatrixPOExworkEnum warehouse, OrderMatrixPOExworkEnum exworks,
                                              const std::optional<QString> &stock,
                                              const OrderMatrixPOProductDataEntity &line);
    // The rows of the stock tooltip: caption, then Dubai, China, India (4 texts each).
    [[nodiscard]] static QList<QStringList> stockRows(OrderMatrixPOExworkEnum exworks,
                                                      const OrderMatrixPOProductDataEntity &line);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkStock();

    std::shared_ptr<OrderMatrixPOProductDataEntity> m_line;
    std::function<void()> m_lineChanged;
    QPointer<OrderMatrixPOFormState> m_state;
    QLineEdit *m_input;
    QLabel *m_icon;
    QWidget *m_endSpace;
    QTimer *m_timer;
    std::optional<QString> m_seenUae;
    std::optional<QString> m_seenChina;
    bool m_seen = false;
};
