#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"

#include <QCoroTask>
#include <QPixmap>
#include <QProperty>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class AppLoadingScreen;
class QStackedLayout;

// The frame the order matrix's editors share, over the whole window: a centred panel on a
// blurred backdrop showing a placeholder while the order loads, then the form or a failure
// view with Retry; a busy overlay while a save runs; a question before unsaved entries are
// thrown away. Every way out ends in exactly one onDone: true after a save, false otherwise.
class OrderMatrixEditorFrame : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] QRect panelRect() const;
    [[nodiscard]] QWidget *failureView() const { return m_failure; }
    // The failed fetch's text: the connection tip only for a lost connection.
    [[nodiscard]] static QString failureText(const std::exception_ptr &error);
    // An onDone that calls `onSaved` (when given) after a save only.
    [[nodiscard]] static std::function<void(bool)> afterSave(std::function<void()> onSaved);
    [[nodiscard]] bool isBusy() const { return m_isLoading.value(); }
    [[nodiscard]] int orderRequests() const { return m_orderRequests; }

    // A tap outside the panel.
    void tapOutside();
    // The form's title-bar close: asks first when something was changed.
    void requestClose();
    // Escape: the close of what is shown (nothing while a save runs).
    void escape();
    void retry();

protected:
    // The discard question of one editor.
    struct DiscardQuestion {
        QString title;
        QString message;
    };

    // `objectPrefix` names the panel ("<prefix>Panel") and the failure view's buttons; `logName`
    // names the editor's order load in failure reports.
    OrderMatrixEditorFrame(QWidget *window, const QString &objectPrefix, QString logName,
                           std::function<void(bool)> onDone);

    // The editor's placeholder, its form's unsaved changes, its question, whether Retry loads
    // again and the load of its order.
    [[nodiscard]] virtual QWidget *makeLoader(QWidget *panel) = 0;
    [[nodiscard]] virtual bool formHasChanges() const = 0;
    [[nodiscard]] virtual DiscardQuestion discardQuestion() const = 0;
    [[nodiscard]] virtual bool canReload() const { return true; }
    virtual QCoro::Task<void> loadOrder() = 0;
    // Starts loadOrder; `why` names it in failure reports.
    void startLoad(const QString &why);

    [[nodiscard]] QWidget *panel() const { return m_panel; }
    [[nodiscard]] QWidget *loaderWidget() const { return m_loader; }
    [[nodiscard]] QProperty<bool> *busyFlag() { return &m_isLoading; }
    [[nodiscard]] bool isFinished() const { return m_finished; }
    // The form's callbacks: its answer, and its title-bar close.
    [[nodiscard]] std::function<void(bool)> finishCallback();
    [[nodiscard]] std::function<void()> closeCallback();

    void showLoader();
    // Shows the form in the panel in place of the placeholder.
    void showContent(QWidget *content);
    void showFailure();
    // The order's details; none on any failure (unexpected ones were reported on the way).
    QCoro::Task<std::optional<OrderMatrixOrderRemoteModel>> fetchOrder(QString orderId);
    void finish(bool saved);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> askDiscard();
    void dropLoader();

    QString m_objectPrefix;
    QString m_logName;
    std::function<void(bool)> m_onDone;
    QProperty<bool> m_isLoading{false};
    bool m_failedToFetch = false;
    std::exception_ptr m_fetchFailure;
    bool m_finished = false;
    bool m_asking = false;
    int m_orderRequests = 0;
    QPixmap m_backdrop;
    QWidget *m_panel;
    QStackedLayout *m_stack;
    QWidget *m_loader = nullptr;
    QWidget *m_failure = nullptr;
    AppLoadingScreen *m_busy = nullptr;
};
