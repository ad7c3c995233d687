#pragma once

#include "data/models/remote/my_order_matrix/my_order_matrix_order_remote_model.h"

#include <QCoroTask>
#include <QWidget>

#include <exception>

class MyOrderMatrixOrderDetailsOrderDataWidget;
class MyOrderMatrixOrderDetailsShipmentsDataWidget;
class QStackedWidget;
class NoResultFoundWidget;
class VDPrimaryTextButton;
class VDTabController;

// One of the partner's orders in full, given nothing but its id: it fetches the order at once
// (and again on Retry) and shows a placeholder while waiting, the failure view with Retry when
// the request failed, else the order's number and date over the "Order Details" and "Shipments"
// tabs. Nothing fetched is kept once it closes. The close button and Escape close it.
class MyOrderMatrixOrderDetailsWidget final : public QWidget {
    Q_OBJECT
public:
    enum class View { loading, failed, data };

    explicit MyOrderMatrixOrderDetailsWidget(QString orderId, QWidget *parent = nullptr);

    // Shows the order's details in the overlay over `anchor`'s window and waits until it closes.
    static QCoro::Task<void> openAndWait(QWidget *anchor, QString orderId);
    // The same, without waiting.
    static void open(QWidget *anchor, QString orderId);

    [[nodiscard]] const QString &orderId() const { return m_orderId; }
    [[nodiscard]] View view() const { return m_view; }
    [[nodiscard]] VDPrimaryTextButton *retryButton() const { return m_retry; }
    [[nodiscard]] NoResultFoundWidget *failureText() const { return m_failureText; }
    // The failure view's message after `error`: the title, then the connection tip only for a
    // lost connection, else the refusal's own words or "Something went wrong".
    [[nodiscard]] static QString failureMessage(const std::exception_ptr &error);
    [[nodiscard]] VDTabController *tabs() const { return m_tabs; }
    // Null until the order is shown.
    [[nodiscard]] MyOrderMatrixOrderDetailsOrderDataWidget *orderTab() const { return m_orderTab; }
    [[nodiscard]] MyOrderMatrixOrderDetailsShipmentsDataWidget *shipmentsTab() const { return m_shipmentsTab; }
    // Asks again for the order (the failure view's Retry).
    void retry();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> load(quint64 generation);
    void showData(const MyOrderMatrixOrderRemoteModel &order);
    [[nodiscard]] QWidget *closeButton(QWidget *parent);
    // Closes the dialog it is shown in.
    void closeOverlay();

    QString m_orderId;
    View m_view = View::loading;
    quint64 m_generation = 0;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loader = nullptr;
    QWidget *m_failure = nullptr;
    NoResultFoundWidget *m_failureText = nullptr;
    QWidget *m_data = nullptr;
    VDPrimaryTextButton *m_retry = nullptr;
    VDTabController *m_tabs = nullptr;
    MyOrderMatrixOrderDetailsOrderDataWidget *m_orderTab = nullptr;
    MyOrderMatrixOrderDetailsShipmentsDataWidget *m_shipmentsTab = nullptr;
};
