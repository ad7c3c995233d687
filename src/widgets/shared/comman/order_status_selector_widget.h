#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class VDDropdownWidget;
class VDSecondaryTextButton;

// The stand-alone general-status control of one order: an outlined button naming the status in
// its colour (or "Select") that opens the four general statuses. A pick is handed to the owner at
// once and sent to the back-end; on a refusal the order's former general status goes back to the
// owner (an absent one is not handed on). It changes neither the order nor the matrix's lists:
// the owner stores what it is told and passes the status back in.
class OrderStatusSelectorWidget final : public QWidget {
    Q_OBJECT
public:
    OrderStatusSelectorWidget(std::optional<QString> status, OrderMatrixOrderRemoteModel order,
                              std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);

    // The owner's status; shown when it differs from the previous one.
    void setStatus(const std::optional<QString> &status);
    [[nodiscard]] std::optional<QString> shownStatus() const { return m_status; }
    [[nodiscard]] VDSecondaryTextButton *button() const { return m_button; }
    [[nodiscard]] VDDropdownWidget *menu() const { return m_menu; }
    // Picks a status as the menu does.
    QCoro::Task<void> pick(QString status);

    // A status's 10 x 10 dot for a menu row.
    [[nodiscard]] static VDWidgetFactory dotFactory(const QColor &colour);

private:
    void refresh();

    std::optional<QString> m_status;
    OrderMatrixOrderRemoteModel m_order;
    std::function<void(const QString &)> m_onChanged;
    VDSecondaryTextButton *m_button = nullptr;
    VDDropdownWidget *m_menu = nullptr;
};
