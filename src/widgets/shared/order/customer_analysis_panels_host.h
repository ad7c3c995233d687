#pragma once

#include "constants/app_enumerations.h"
#include "data/models/entities/analysis/customer_analysis_params_entity.h"
#include "data/models/entities/analysis/order_other_analysis_tab_params_entity.h"
#include "widgets/shared/order/customer_analysis_panel_widget.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

// A page's slide-in analysis panels: while the page lives it follows the subjects of the
// analysis controllers (only changes made after it was created count), shows the matching panel
// over the window, under the notifications, when a subject is set, and takes it out when the
// subject returns to none. A customer panel and the aggregate panel replace each other. Hiding
// waits for the slide-out, removes the panel, gives the page the focus back and then clears the
// subject.
class CustomerAnalysisPanelsHost final : public QObject {
    Q_OBJECT
public:
    enum Panel { quotesPanel = 1, ordersPanel = 2, otherTabPanel = 4 };

    // `panels`: the Panel values the page shows. With both customer panels, they carry the
    // switch between the orders and the quotes analysis.
    CustomerAnalysisPanelsHost(QWidget *page, int panels);
    // Takes every panel out at once and clears their subjects after the current event.
    ~CustomerAnalysisPanelsHost() override;

    // The rows' way in: a customer's orders or quotes analysis (recorded as the customer kind,
    // which the switch reads), or an aggregate entry's orders analysis as a new history step.
    static void openCustomer(const CustomerAnalysisParamsEntity &customer, CustomerAnalysisTypeEnum kind);
    static void openOtherTabEntry(const OrderOtherAnalysisTabParamsEntity &entry);

    [[nodiscard]] CustomerAnalysisPanelWidget *panel(Panel which) const;
    // Escape, a reload: every shown panel slides out and goes.
    QCoro::Task<void> hideAll();
    QCoro::Task<void> hide(Panel which);

private:
    struct PanelSlot {
        QPointer<CustomerAnalysisPanelWidget> widget;
        CustomerAnalysisPanelWidget::SlideOut slideOut;
        // Sliding out; the subject was set again meanwhile (a dialog over the panel closed).
        bool hiding = false;
        bool reshow = false;
    };
    void onSubject(Panel which, bool set);
    void show(Panel which);
    [[nodiscard]] PanelSlot &slot(Panel which);
    [[nodiscard]] const PanelSlot &slot(Panel which) const;
    static void clearSubject(Panel which);
    [[nodiscard]] static bool subjectSet(Panel which);

    QPointer<QWidget> m_page;
    int m_panels = 0;
    PanelSlot m_quotes;
    PanelSlot m_orders;
    PanelSlot m_otherTab;
};
