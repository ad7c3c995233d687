#pragma once

#include "data/models/entities/crm/crm_label_customer_entity.h"
#include "presentations/menu/crm/home/crm_customer_rows_page.h"

#include <functional>
#include <memory>
#include <optional>

// The customers list under the label editor, a configuration of the list page over the CRM's
// customer list (status "All"): in the Label view the customers carrying the label, in the All
// view every customer, searched. Each row is a customer row in label selection, its round mark
// ticked while the customer carries the label or a pending change adds it; a tap records or
// replaces the customer's pending change and hands the changes to `onLabelChanged`. In the Label
// view customers with a pending "remove" are left out (the total one lower for each) and those
// added from the All view follow the last page. Pages of 200, each total handed to
// `onRecordsFound`. A new list for every view, search or label.
class BuildLabelCustomersListViewWidget final : public CrmCustomerRowsPage {
    Q_OBJECT
public:
    struct Inputs {
        QString labelId;
        QList<CRMLabelCustomerEntity> changes;
        LabelCustomersViewEnum view = LabelCustomersViewEnum::label;
        std::optional<QString> search;
        // The Label view's label statuses (the stored name, or "N/A"); empty in the All view.
        QStringList labelStatuses;
    };

    BuildLabelCustomersListViewWidget(Inputs inputs,
                                      std::function<void(const QList<CRMLabelCustomerEntity> &)> onLabelChanged,
                                      std::function<void(double)> onRecordsFound, QWidget *parent);
    // The list over pages from `fetching` (its adjust is the list's own).
    BuildLabelCustomersListViewWidget(Inputs inputs,
                                      std::function<void(const QList<CRMLabelCustomerEntity> &)> onLabelChanged,
                                      std::function<void(double)> onRecordsFound,
                                      CrmCustomerListSource::Fetching fetching, QWidget *parent);
    ~BuildLabelCustomersListViewWidget() override;

    [[nodiscard]] LabelCustomersViewEnum view() const;
    [[nodiscard]] const QList<CRMLabelCustomerEntity> &changes() const;
    [[nodiscard]] bool isSelected(const CrmLeadRemoteModel &lead) const;
    // What a tap on the customer's row does.
    void toggle(const CrmLeadRemoteModel &lead);

protected:
    void afterPageShown(const ListPageRequest &request) override;

private:
    struct State;
    BuildLabelCustomersListViewWidget(std::shared_ptr<State> state, CrmCustomerListSource::Fetching fetching,
                                      QWidget *parent);
    [[nodiscard]] static std::shared_ptr<CrmCustomerListSource> makeSource(const std::shared_ptr<State> &state,
                                                                           CrmCustomerListSource::Fetching fetching);
    void buildHeader() override;
    void buildTiles() override;

    std::shared_ptr<State> m_state;
};
