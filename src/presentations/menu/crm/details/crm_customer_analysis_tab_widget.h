#pragma once

#include "data/models/remote/orders_analysis/order_other_tab_detail_analysis_model.h"
#include "presentations/menu/crm/crm_latest_load.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedWidget;
class QScrollArea;

// The "Analysis" tab of a customer's details page: the customer's sales analysis for the period
// of the CRM's analysis filter, a grand total over one block per dimension. Reloads when the
// filter changes and on every details refresh, and reports each reply's period caption (none
// while a request runs). A reply superseded by a newer request is dropped.
class CRMCustomerAnalysisTabWidget final : public QWidget {
    Q_OBJECT
public:
    enum class View { loading, failed, empty, blocks };

    struct Inputs {
        QString customerId;
        QString customerType;
        QString customerName;
        std::optional<QString> country;
        std::function<void(const std::optional<QString> &)> onDateRangeChanged;
    };

    explicit CRMCustomerAnalysisTabWidget(Inputs inputs, QWidget *parent = nullptr);
    ~CRMCustomerAnalysisTabWidget() override;

    // "TAG_" + customer id + "_" + customer type: the block states' controller.
    [[nodiscard]] static QString controllerTag(const QString &customerId, const QString &customerType);
    // The grand total as shown: two decimals, then formatted with the decimals it needs.
    [[nodiscard]] static QString grandTotalText(std::optional<double> total);

    [[nodiscard]] View view() const { return m_view; }
    [[nodiscard]] const std::optional<OrderOtherTabDetailAnalysisModel> &reply() const { return m_reply; }

private:
    void startLoad();
    void showView(View view);
    QWidget *buildBlocks();
    QWidget *buildEmpty();

    Inputs m_inputs;
    QString m_tag;
    View m_view = View::loading;
    CrmLatestLoad m_loads;
    std::optional<OrderOtherTabDetailAnalysisModel> m_reply;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loader = nullptr;
    QWidget *m_failure = nullptr;
    QWidget *m_content = nullptr;
};
