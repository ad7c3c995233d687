/*
 * Lists customers for editing a label, with a check mark on each row that reflects changes not yet
 * saved. One shared State holds those changes: the source's adjust hook reads them to correct each
 * reply, the rows read them for their marks, and toggle() replaces them and reports them to the
 * editor. Pages come in through the source, pass through adjust, are shown by the base class and
 * end in afterPageShown(), which reports the total. The hook and the row callbacks hold only weak
 * references, so they do nothing once the widget is gone.
 */
#include "build_label_customers_list_view_widget.h"

#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "data/models/remote/params/crm_params_models.h"
#include "functions/crm/crm_label_customer_rules.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/home/crm_customer_list_header.h"
#include "presentations/menu/crm/home/crm_customer_list_tile_widget.h"
#include "presentations/menu/crm/home/crm_customer_rows_delegate.h"
#include "presentations/menu/crm/home/crm_customer_rows_view.h"
#include "widgets/shared/list_page/list_page_rows_model.h"
#include "widgets/base/shared/vd_value.h"
#include "widgets/shared/card_ground.h"

#include <QPointer>
#include <QListView>
#include <QScrollBar>

#include <algorithm>

namespace {

// Only the Label view passes the label's statuses on; the other view gets an empty list of them.
CrmCustomerListInputs labelCustomersInputs(const BuildLabelCustomersListViewWidget::Inputs &inputs)
{
    CrmCustomerListInputs list;
    list.tabValue = QStringLiteral("All");
    list.subTab = CRMController::getDefaultSubTabLabel();
    list.searchText = inputs.search;
    list.labelStatuses = inputs.view == LabelCustomersViewEnum::label ? inputs.labelStatuses : QStringList();
    return list;
}

} // namespace

// What the list, its rows and its source share: the label's pending changes (the rows' marks
// read them, a reply is weighed against them), how many rows the replies so far dropped, and the
// editor's callbacks.
struct BuildLabelCustomersListViewWidget::State {
    Inputs inputs;
    int dropped = 0;
    std::function<void(const QList<CRMLabelCustomerEntity> &)> onLabelChanged;
    std::function<void(double)> onRecordsFound;
};

BuildLabelCustomersListViewWidget::BuildLabelCustomersListViewWidget(
    Inputs inputs, std::function<void(const QList<CRMLabelCustomerEntity> &)> onLabelChanged,
    std::function<void(double)> onRecordsFound, QWidget *parent)
    : BuildLabelCustomersListViewWidget(std::move(inputs), std::move(onLabelChanged), std::move(onRecordsFound),
                                        CrmCustomerListSource::Fetching(), parent)
{
}

BuildLabelCustomersListViewWidget::BuildLabelCustomersListViewWidget(
    Inputs inputs, std::function<void(const QList<CRMLabelCustomerEntity> &)> onLabelChanged,
    std::function<void(double)> onRecordsFound, CrmCustomerListSource::Fetching fetching, QWidget *parent)
    : BuildLabelCustomersListViewWidget(
        std::make_shared<State>(State{std::move(inputs), 0, std::move(onLabelChanged), std::move(onRecordsFound)}),
        std::move(fetching), parent)
{
}

// The state comes in as a parameter because the base class needs a source built from it before the
// members exist. Bases are initialised before members, so makeSource() reads the state before it
// is moved into m_state.
BuildLabelCustomersListViewWidget::BuildLabelCustomersListViewWidget(std::shared_ptr<State> state,
                                                                     CrmCustomerListSource::Fetching fetching,
                                                                     QWidget *parent)
    : CrmCustomerRowsPage(makeSource(state, std::move(fetching)),
                          CrmCustomerListColumns::forTab(QStringLiteral("All"), QStringLiteral("All"), false, false,
                                                         AuthController::instance().accessLevel().crmEdit,
                                                         initialWidth(parent)),
                          parent),
      m_state(std::move(state))
{
    setObjectName(QStringLiteral("BuildLabelCustomersListViewWidget"));
    buildHeader();
    buildTiles();
    rebuild();
}

BuildLabelCustomersListViewWidget::~BuildLabelCustomersListViewWidget() = default;

std::shared_ptr<CrmCustomerListSource>
BuildLabelCustomersListViewWidget::makeSource(const std::shared_ptr<State> &state,
                                              CrmCustomerListSource::Fetching fetching)
{
    // The reply, before its rows are listed: in the Label view the customers about to be removed
    // leave it, and those added from the All view follow the last page.
    std::weak_ptr<State> weak = state;
    // The source is shared and can outlive the widget, so the hook holds the state weakly and
    // leaves a reply that comes too late as it is.
    fetching.adjust = [weak](const CrmCustomerListApiParamsModel &params, CrmCustomerListResult &result) {
        const std::shared_ptr<State> shared = weak.lock();
        if (!shared)
            return;
        // Skip 0 means the list starts again from its first page, so rows dropped from earlier
        // replies no longer count.
        if (params.skip == 0)
            shared->dropped = 0;
        if (shared->inputs.view != LabelCustomersViewEnum::label)
            return;
        const double serverTotal = result.total;
        // Must be worked out before rows are dropped. With a server total of 45, a skip of 40 and
        // 5 leads, 45 >= 45 marks the last page; after dropping 2 of them it would be 43, and the
        // added customers would never be appended.
        const bool last = params.skip + result.leads.size() >= serverTotal;
        // The count runs on over the pages, since the server's total still includes the dropped
        // rows: with 45 on the server, 3 dropped from the first page and 2 from the second, the
        // total goes from 42 to 40.
        shared->dropped += CrmLabelCustomerRules::dropRemoved(result.leads, shared->inputs.changes);
        result.total = std::max(0.0, serverTotal - shared->dropped);
        if (last)
            result.leads.append(CrmLabelCustomerRules::newCustomers(shared->inputs.changes));
    };
    return std::make_shared<CrmCustomerListSource>(labelCustomersInputs(state->inputs), std::move(fetching));
}

LabelCustomersViewEnum BuildLabelCustomersListViewWidget::view() const
{
    return m_state->inputs.view;
}

const QList<CRMLabelCustomerEntity> &BuildLabelCustomersListViewWidget::changes() const
{
    return m_state->inputs.changes;
}

bool BuildLabelCustomersListViewWidget::isSelected(const CrmLeadRemoteModel &lead) const
{
    return CrmLabelCustomerRules::isSelected(m_state->inputs.changes, lead, m_state->inputs.labelId);
}

// Works out the new list of changes with flip() and stops if it equals the old one, so neither a
// repaint nor a report follows. The new list is stored before both, as the marks and the editor
// read it from the state. Rows are not fetched again here, so a customer unticked in the Label
// view stays listed until the next load.
void BuildLabelCustomersListViewWidget::toggle(const CrmLeadRemoteModel &lead)
{
    Inputs &inputs = m_state->inputs;
    const QList<CRMLabelCustomerEntity> next =
        CrmLabelCustomerRules::flip(inputs.changes, lead, inputs.labelId, inputs.view);
    if (!VDValue::replaced(inputs.changes, next))
        return;
    for (QWidget *tile : rowWidgets())
        tile->update();
    if (m_state->onLabelChanged)
        m_state->onLabelChanged(inputs.changes);
}

void BuildLabelCustomersListViewWidget::buildTiles()
{
    CrmCustomerListTileWidget::Config tile;
    tile.tabValue = QStringLiteral("All");
    tile.searchText = m_state->inputs.search;
    tile.columns = m_columns;
    tile.labelSelection = true;
    std::weak_ptr<State> weak = m_state;
    // Asks the state each time instead of keeping a flag per row, so repainting is enough to show
    // a change; without a state the row counts as unchecked.
    tile.isChecked = [weak](const CrmLeadRemoteModel &lead) {
        const std::shared_ptr<State> state = weak.lock();
        return state && CrmLabelCustomerRules::isSelected(state->inputs.changes, lead, state->inputs.labelId);
    };
    QPointer<BuildLabelCustomersListViewWidget> self(this);
    // QPointer turns null when the widget is destroyed, so a late click on a row is ignored.
    tile.onToggled = [self](const CrmLeadRemoteModel &lead) {
        if (self)
            self->toggle(lead);
    };
    setTiles(tile);
}

void BuildLabelCustomersListViewWidget::buildHeader()
{
    auto *header = new CrmCustomerListHeader(&m_columns, false, this);
    header->setObjectName(QStringLiteral("labelCustomersHeader"));
    CardGround::fill(header, styles().colors().backgroundColor);
    setColumnHeader(header);
}

void BuildLabelCustomersListViewWidget::afterPageShown(const ListPageRequest &request)
{
    Q_UNUSED(request)
    m_total = m_source->total();
    if (m_state->onRecordsFound)
        m_state->onRecordsFound(*m_total);
    emit pageLoaded();
}
