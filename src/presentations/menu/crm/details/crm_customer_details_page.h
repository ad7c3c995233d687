#pragma once

#include "data/models/entities/crm/crm_route_entities.h"

#include <QPointer>
#include <QProperty>
#include <QWidget>

#include <optional>

class CRMCustomerDetailsTabWidget;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class VDTabController;

// The full page of one CRM customer or lead on the CRM navigator: a header bar with the back
// button, refresh (Ctrl+R) and the customer actions, and the tabs "Customer Details" and
// "Analysis". Going back hands the opener the customer's newest list row and whether the row
// must leave its list.
class CRMCustomerDetailsPage final : public QWidget {
    Q_OBJECT
public:
    explicit CRMCustomerDetailsPage(CrmCustomerDetailPageArgumentsEntity arguments, QWidget *parent = nullptr);
    ~CRMCustomerDetailsPage() override;

    [[nodiscard]] const CrmCustomerDetailPageArgumentsEntity &arguments() const { return m_arguments; }
    // What the page closes with.
    [[nodiscard]] CrmDetailPageResponseEntity response() const { return {m_updatedLead, m_changed}; }
    [[nodiscard]] bool isAnalysisTab() const { return m_analysisTab.value(); }
    [[nodiscard]] CRMCustomerDetailsTabWidget *detailsTab() const { return m_detailsTab; }

    // The back button: hands the response on and pops the route.
    void goBack();
    // Ctrl+R and the refresh button: the card, follow-ups and analysis load again.
    void reload();
    void showTab(int index);

Q_SIGNALS:
    void closedWith(const CrmDetailPageResponseEntity &response);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildActions();
    void updateCaption();
    QWidget *analysisTab();

    CrmCustomerDetailPageArgumentsEntity m_arguments;
    std::optional<CrmLeadRemoteModel> m_updatedLead;
    bool m_changed = false;
    bool m_endCustomer = false;
    QProperty<bool> m_analysisTab{false};
    QProperty<std::optional<QString>> m_dateRange;
    VDTabController *m_tabs = nullptr;
    QStackedWidget *m_bodies = nullptr;
    CRMCustomerDetailsTabWidget *m_detailsTab = nullptr;
    QPointer<QWidget> m_analysis;
    QHBoxLayout *m_actions = nullptr;
    QWidget *m_actionsBox = nullptr;
    QLabel *m_caption = nullptr;
    QPropertyNotifier m_analysisWatch;
    QPropertyNotifier m_captionWatch;
};
