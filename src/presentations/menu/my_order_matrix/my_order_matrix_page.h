#pragma once

#include <QProperty>
#include <QWidget>

class AppTabBarWidget;
class MyOrderMatrixOrdersPage;
class MyOrderMatrixSearchFieldWidget;
class VDTabController;

// The partner's My Order Matrix: the title with Refresh (Ctrl+R), the search field (Ctrl+K) with
// its time-view filter, the status tabs All, Open, Partial, Completed and Cancelled (opening on
// the tab last chosen) and the order list. The orders live in the controller, so leaving and
// coming back shows them again without a request. Opening it starts loading the countries and
// the CHANGE-group partners when they are not held.
class MyOrderMatrixPage final : public QWidget {
    Q_OBJECT
public:
    explicit MyOrderMatrixPage(QWidget *parent = nullptr);

    // "All" and the captions of the four statuses, in tab order.
    [[nodiscard]] static QStringList tabCaptions();

    [[nodiscard]] MyOrderMatrixOrdersPage *ordersPage() const { return m_orders; }
    [[nodiscard]] MyOrderMatrixSearchFieldWidget *searchField() const { return m_search; }
    [[nodiscard]] VDTabController *tabs() const { return m_tabs; }
    [[nodiscard]] QWidget *refreshButton() const { return m_refresh; }
    // The status tab at that position.
    void chooseTab(int index);
    // Drops the cached list and grouping; the list loads again.
    void handlePageReload();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    static void startPreloads();

    QProperty<bool> m_focusSearchfieldSignal{false};
    VDTabController *m_tabs = nullptr;
    MyOrderMatrixSearchFieldWidget *m_search = nullptr;
    MyOrderMatrixOrdersPage *m_orders = nullptr;
    QWidget *m_refresh = nullptr;
};
