#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"

#include <QCoroTask>
#include <QPixmap>
#include <QPointer>
#include <QProperty>
#include <QWidget>

#include <functional>
#include <optional>

class AppLoadingScreen;
class QStackedLayout;
class OrderMatrixAddEditPoShipmentLoader;
class OrderMatrixOrderShipmentAddEditPODataWidget;

// The shipment editor over the whole window: a centred panel on a blurred backdrop that loads
// the order when only its id is given (placeholder, then the form or a failure view with
// Retry), covers itself while a save runs and asks before unsaved entries are thrown away.
// onDone(true) follows a save; onDone(false) every other way out, exactly once.
class OrderMatrixAddEditPOShipmentWidget final : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::optional<OrderMatrixShipmentRemoteModel> shipment;   // the shipment to edit
        std::optional<QString> orderId;                           // used when `order` is absent
        std::optional<OrderMatrixOrderRemoteModel> order;
        // With `orderId` alone: the shipment of the loaded order to edit.
        std::optional<QString> shipmentId;
        std::function<void(bool)> onDone;
    };

    // Covers `window` and deletes itself when it closes.
    static OrderMatrixAddEditPOShipmentWidget *open(QWidget *window, Params params);
    // Points the order matrix's Create Shipment and a shipment's Edit at this editor.
    static void installOpeners();

    [[nodiscard]] QRect panelRect() const;
    [[nodiscard]] OrderMatrixOrderShipmentAddEditPODataWidget *form() const;
    [[nodiscard]] OrderMatrixAddEditPoShipmentLoader *loader() const { return m_loader; }
    [[nodiscard]] QWidget *failureView() const { return m_failure; }
    [[nodiscard]] bool isBusy() const { return m_isLoading.value(); }
    [[nodiscard]] int orderRequests() const { return m_orderRequests; }

    // A tap outside the panel.
    void tapOutside();
    // The form's title-bar close: asks first when something was changed.
    void requestClose();
    void retry();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OrderMatrixAddEditPOShipmentWidget(QWidget *window, Params params);
    QCoro::Task<void> loadOrder();
    void showForm(OrderMatrixOrderRemoteModel order, std::optional<OrderMatrixShipmentRemoteModel> shipment);
    void showLoader();
    void showFailure();
    void finish(bool saved);
    QCoro::Task<void> askDiscard();

    Params m_params;
    QProperty<bool> m_isLoading{false};
    bool m_failedToFetch = false;
    bool m_finished = false;
    bool m_asking = false;
    int m_orderRequests = 0;
    QPixmap m_backdrop;
    QWidget *m_panel;
    QStackedLayout *m_stack;
    OrderMatrixAddEditPoShipmentLoader *m_loader = nullptr;
    QWidget *m_failure = nullptr;
    QPointer<OrderMatrixOrderShipmentAddEditPODataWidget> m_form;
    AppLoadingScreen *m_busy = nullptr;
};
