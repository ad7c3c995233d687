#pragma once

#include "data/models/entities/crm/crm_label_customer_entity.h"
#include "presentations/menu/crm/home/crm_customer_list_columns.h"
#include "presentations/menu/crm/home/crm_customer_list_source.h"
#include "widgets/shared/list_page/list_page.h"

#include <functional>
#include <memory>
#include <optional>

class CrmCustomerRowsDelegate;
class CrmCustomerRowsView;
template<typename Ref>
class ListPageRowsModel;

// The customers list under the label editor, a configuration of the list page over the CRM's
// customer list (status "All"): in the Label view the customers carrying the label, in the All
// view every customer, searched. Each row is a customer row in label selection, its round mark
// ticked while the customer carries the label or a pending change adds it; a tap records or
// replaces the customer's pending change and hands the changes to `onLabelChanged`. In the Label
// view customers with a pending "remove" are left out (the total one lower for each) and those
// added from the All view follow the last page. Pages of 200, each total handed to
// `onRecordsFound`. A new list for every view, search or label.
class BuildLabelCustomersListViewWidget final : public ListPage {
    Q_OBJECT
public:
    static constexpr int pageSize = 200;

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
    // The customers listed, in order.
    [[nodiscard]] QList<CrmLeadRemoteModel> leads() const;
    [[nodiscard]] bool isSelected(const CrmLeadRemoteModel &lead) const;
    [[nodiscard]] std::optional<double> total() const { return m_total; }
    [[nodiscard]] CrmCustomerRowsView *rows() const;
    [[nodiscard]] QWidget *header() const { return m_header; }
    [[nodiscard]] bool isElevated() const;
    // What a tap on the customer's row does.
    void toggle(const CrmLeadRemoteModel &lead);
    void openRow(int row) override;

signals:
    void pageLoaded();
    void pageFailed();

protected:
    [[nodiscard]] bool menuAllowed() const override { return false; }
    void setMenuFor(int) override {}
    void updateLayoutFlags() override;
    [[nodiscard]] QRectF actionsCell(const QRectF &row) const override { return row; }
    void afterPageShown(const ListPageRequest &request) override;
    void afterPageFailed(const ListPageRequest &request) override;

private:
    struct State;
    BuildLabelCustomersListViewWidget(std::shared_ptr<State> state, CrmCustomerListSource::Fetching fetching,
                                      QWidget *parent);
    BuildLabelCustomersListViewWidget(std::shared_ptr<State> state, std::shared_ptr<CrmCustomerListSource> source,
                                      ListPageRowsModel<CrmLeadRef> *model, CrmCustomerRowsDelegate *delegate,
                                      QWidget *parent);
    [[nodiscard]] static std::shared_ptr<CrmCustomerListSource> makeSource(const std::shared_ptr<State> &state,
                                                                           CrmCustomerListSource::Fetching fetching);
    void buildHeader();
    void buildTiles();

    std::shared_ptr<State> m_state;
    std::shared_ptr<CrmCustomerListSource> m_source;
    ListPageRowsModel<CrmLeadRef> *m_model;
    CrmCustomerRowsDelegate *m_delegate;
    CrmCustomerListColumns m_columns;
    std::optional<double> m_total;
    QWidget *m_header = nullptr;
};
