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
class OrderMatrixAddEditPoLoader;
class OrderMatrixOrderAddEditPODataWidget;

// The purchase-order editor over the whole window: a centred panel on a blurred backdrop that
// loads the order when only its id is given (placeholder, then the form or a failure view with
// Retry), covers itself while a save runs and asks before unsaved entries are thrown away.
// onDone(true) follows a save; onDone(false) every other way out.
class OrderMatrixAddEditPOWidget final : public QWidget {
    Q_OBJECT
public:
    // The one way in: a new PO (neither order nor id), an order to edit as it is, or an order
    // to load by its id. The editor covers `window` and deletes itself when it closes.
    static OrderMatrixAddEditPOWidget *open(QWidget *window, std::optional<OrderMatrixOrderRemoteModel> order,
                                            std::optional<QString> orderId, std::function<void(bool)> onDone);
    // Makes the order matrix's "new PO" and "edit PO" openers open this editor over the window of
    // their context; their onSaved runs after a save.
    static void provideOpeners();

    [[nodiscard]] QRect panelRect() const;
    [[nodiscard]] OrderMatrixOrderAddEditPODataWidget *form() const;
    [[nodiscard]] OrderMatrixAddEditPoLoader *loader() const { return m_loader; }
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
    OrderMatrixAddEditPOWidget(QWidget *window, std::optional<OrderMatrixOrderRemoteModel> order,
                               std::optional<QString> orderId, std::function<void(bool)> onDone);
    QCoro::Task<void> loadOrder();
    void showForm(std::optional<OrderMatrixOrderRemoteModel> order);
    void showFailure();
    void finish(bool saved);
    QCoro::Task<void> askDiscard();

    std::optional<QString> m_orderId;
    std::function<void(bool)> m_onDone;
    QProperty<bool> m_isLoading{false};
    bool m_failedToFetch = false;
    bool m_finished = false;
    bool m_asking = false;
    int m_orderRequests = 0;
    QPixmap m_backdrop;
    QWidget *m_panel;
    QStackedLayout *m_stack;
    OrderMatrixAddEditPoLoader *m_loader = nullptr;
    QWidget *m_failure = nullptr;
    QPointer<OrderMatrixOrderAddEditPODataWidget> m_form;
    AppLoadingScreen *m_busy = nullptr;
};
