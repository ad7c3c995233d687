/*
 * Shows the customers of one CRM tab and replaces the whole list whenever what it is asked to show
 * changes. The outer widget watches the controllers, gathers their state into
 * CrmCustomerListInputs and makes an inner list from it; the inner list keeps those inputs for
 * life. The inner list assembles the sub-tab bar, header, rows and totals around a paged source,
 * and copies the source's total and counts after each page. Chips, labels and sort captions don't
 * touch the rows directly: they set controller state, and the outer widget's watch brings the new
 * list.
 */
#include "crm_customer_list_list_view_widget.h"

#include "widgets/shared/card_ground.h"
#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/crm/crm_controller.h"
#include "controllers/root_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/home/crm_home_style.h"
#include "widgets/shared/headed_column.h"
#include "presentations/menu/crm/home/crm_customer_list_header.h"
#include "presentations/menu/crm/home/crm_customer_rows_delegate.h"
#include "presentations/menu/crm/home/crm_customer_rows_view.h"
#include "presentations/menu/crm/home/crm_sub_tab_extras.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/vd_chip_widget.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/shared/list_page/list_page_rows_model.h"
#include "widgets/shared/card_ground.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

FiltersController &crmListFilters()
{
    return FiltersController::instance(SideBarSections::name(SideBarEnum::crm));
}

// Accepts a count sent as text or as a number: a non-empty string is shown as it is, 12.0 becomes
// "12", and a missing key, null or empty string becomes "0".
QString crmCountText(const QJsonObject &counts, const char *key)
{
    const QJsonValue v = counts.value(QLatin1String(key));
    if (v.isString() && !v.toString().isEmpty())
        return v.toString();
    if (v.isDouble())
        return QString::number(qint64(v.toDouble()));
    return QStringLiteral("0");
}

CrmCustomerListColumns crmListColumns(const CrmCustomerListInputs &inputs, int width)
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    return CrmCustomerListColumns::forTab(inputs.tabValue, inputs.subTab.value, inputs.subTab.isLabel, access.isAdmin,
                                          access.crmEdit, width);
}

} // namespace

CrmCustomerListInnerList::CrmCustomerListInnerList(const CrmCustomerListInputs &inputs, QWidget *parent)
    : CrmCustomerListInnerList(inputs, CrmCustomerListSource::Fetching(), parent)
{
}

// The source has to be held by a shared_ptr: its load() calls shared_from_this() to stay alive
// while a page is on its way, even if the list is gone by then.
CrmCustomerListInnerList::CrmCustomerListInnerList(const CrmCustomerListInputs &inputs,
                                                   CrmCustomerListSource::Fetching fetching, QWidget *parent)
    : CrmCustomerRowsPage(std::make_shared<CrmCustomerListSource>(inputs, std::move(fetching)),
                          crmListColumns(inputs, initialWidth(parent)), parent),
      m_inputs(inputs)
{
    const AppColors &colors = styles().colors();
    buildSubTabBar();
    buildHeader();

    auto *foot = new QWidget(this);
    auto *footColumn = VDLayoutItems::tight(new QVBoxLayout(foot));
    footColumn->addWidget(new VDHorizontalDividerWidget(foot));
    auto *totals = new QWidget(foot);
    CardGround::fill(totals, AppColors::withOpacity(colors.accentColor, 0.05));
    auto *totalsRow = new QHBoxLayout(totals);
    totalsRow->setContentsMargins(AppSpacing::blockGap, AppSpacing::gap, AppSpacing::blockGap, AppSpacing::gap);
    // updateTotals() writes to indexes 0 to 4 without a check, so these five labels must exist
    // before it first runs.
    for (int i = 0; i < 5; ++i) {
        auto *label = PlainLabel::make(totals);
        label->setFont(AppTextStyle{colors.textColor, 500, AppTypeScale::tableHeader}.font());
        totalsRow->addWidget(label, 1);
        m_totals.append(label);
    }
    footColumn->addWidget(totals);
    setFootBar(foot);

    buildTiles();
    // Before the first reply the counts are empty, so the status figures start as "0".
    updateTotals();
    // The label chooser follows the stored labels.
    (new CoalescedChangeWatch(this, [this] {
        buildSubTabBar();
    }))->watch(CRMController::instance().bindableCrmLocalModel());
    // Comes last, when the bars, the tiles and the totals that a shown page updates are in place.
    rebuild();
}

CrmCustomerListInnerList::~CrmCustomerListInnerList() = default;

bool CrmCustomerListInnerList::hasError() const
{
    return isShowingFailure() || rows()->trailer() == CrmCustomerRowsView::Trailer::retry;
}

// Finds a customer by id and type together, as a row with the same id but another type does not
// match. Rows that hold no record are passed over, and -1 means the customer is not listed.
int CrmCustomerListInnerList::rowOf(const CrmLeadRemoteModel &lead) const
{
    for (int i = 0; i < model()->rowCount(); ++i) {
        if (!model()->isRecord(i))
            continue;
        const CrmLeadRemoteModel &row = *model()->row(i).record;
        if (row.customerId == lead.customerId && row.customerType == lead.customerType)
            return i;
    }
    return -1;
}

void CrmCustomerListInnerList::buildTiles()
{
    CrmCustomerListTileWidget::Config tile;
    tile.tabValue = m_inputs.tabValue;
    tile.searchText = m_inputs.searchText;
    tile.columns = m_columns;
    // A label serves as both title and value of the sub-tab, and the `true` marks it as a label,
    // so the source sends it as a label status rather than a customer status.
    tile.onLabelPressed = [](const CrmLabelRemoteModel &label) {
        CRMController::instance().setSubTab({label.labelName, label.labelName, true});
    };
    // The tile callbacks may run after a rebuild has deleted this list; the guarded pointer turns
    // them into no-ops then.
    QPointer<CrmCustomerListInnerList> self(this);
    tile.onLeadRemoved = [self](const CrmLeadRemoteModel &lead) {
        if (self)
            self->onLeadRemoved(lead);
    };
    tile.onLeadUpdated = [self](const CrmLeadRemoteModel &lead) {
        if (!self)
            return;
        // Assigns into the shared record instead of replacing the pointer, so other holders of the
        // same lead see the change too.
        if (const int row = self->rowOf(lead); row >= 0)
            *self->model()->row(row).record = lead;
    };
    setTiles(tile);
}

// Runs again whenever the stored labels change, so it builds a whole new bar from the current
// state and points m_subTabBar at it.
void CrmCustomerListInnerList::buildSubTabBar()
{
    auto *bar = new QWidget(this);
    const auto [column, line, row] = HeadedColumn::on(
        bar, {AppSpacing::blockGap, AppSpacing::controlPadding, AppSpacing::blockGap, AppSpacing::controlPadding});
    row->setSpacing(AppSpacing::gap);
    const bool openTab = m_inputs.tabValue == QLatin1String("Open");
    const bool reminderTab = m_inputs.tabValue == QLatin1String("Reminder");
    for (const CRMSubTabLabelEntity &chip : CRMController::getCrmCustomerStatusTabsList(openTab, reminderTab)) {
        // The isLabel test keeps a status chip unselected when the chosen label happens to have
        // the same value, such as a label named "Open".
        const bool selected = chip.value == m_inputs.subTab.value && !m_inputs.subTab.isLabel;
        row->addWidget(new VDChipWidget(
            selected,
            [chip] {
                // The chip is captured by copy, because the loop's reference is gone by the time
                // the user presses it.
                CRMController::instance().setSubTab({chip.title, chip.value, false});
            },
            chip.title, line));
    }
    if (AuthController::instance().accessLevel().crmEdit) {
        const std::optional<CRMLocalModel> record = CRMController::instance().crmLocalModel();
        row->addSpacing(CRMHomeStyle::defaults().labelsLead);
        if (QWidget *labels =
                CrmSubTabExtras::labelSelector(record ? record->labels : QList<CRMLabelLocalModel>(), line))
            row->addWidget(labels);
        if (QWidget *add = CrmSubTabExtras::addLabelsButton(line))
            row->addWidget(add);
    }
    row->addStretch(1);
    // Added after the stretch, so the reminder choice sits at the far end of the row.
    if (reminderTab)
        row->addWidget(CrmSubTabExtras::reminderSelector(line));
    column->addWidget(new VDHorizontalDividerWidget(bar));
    m_subTabBar = bar;
    setFoldingBar(bar);
}

void CrmCustomerListInnerList::buildHeader()
{
    // The header keeps this pointer and reads the columns again on each resize, so it must be
    // given the member itself and not a temporary copy.
    setColumnHeader(new CrmCustomerListHeader(&m_columns, true, this));
}

void CrmCustomerListInnerList::updateTotals()
{
    m_totals[0]->setText(Tr::constantTotal() + QStringLiteral(": ") + QString::number(qint64(m_total.value_or(0))));
    m_totals[1]->setText(Tr::crmTotalsPo() + QStringLiteral(": ") + crmCountText(m_counts, "PO"));
    m_totals[2]->setText(Tr::crmTotalsQuoted() + QStringLiteral(": ") + crmCountText(m_counts, "Quoted"));
    m_totals[3]->setText(Tr::crmTotalsProspects() + QStringLiteral(": ") + crmCountText(m_counts, "Prospect"));
    m_totals[4]->setText(Tr::crmTotalsDnc() + QStringLiteral(": ") + crmCountText(m_counts, "DNC"));
}

// Takes over the figures of the page just shown and starts counting removals afresh. With an
// offset of 200 and pages of 200, m_skip becomes 400; the skip that is really sent is worked out
// by the source.
void CrmCustomerListInnerList::afterPageShown(const ListPageRequest &request)
{
    m_removedCount = 0;
    m_skip = request.offset + pageSize;
    m_total = m_source->total();
    m_counts = m_source->counts();
    updateTotals();
    emit pageLoaded();
}

// Takes a customer out without loading the list again; one that is not listed leaves the rows and
// figures untouched. The source makes up for the gap: if 3 of 200 rows are gone and the next load
// has offset 197, it asks for skip 197 rather than 200, so no customer is jumped over.
void CrmCustomerListInnerList::onLeadRemoved(const CrmLeadRemoteModel &lead)
{
    const int row = rowOf(lead);
    if (row < 0)
        return;
    ++m_removedCount;
    removeRow(row);
    if (m_total)
        *m_total -= 1;
    updateTotals();
}

CrmCustomerListListViewWidget::CrmCustomerListListViewWidget(QString tabValue, QWidget *parent)
    : QWidget(parent), m_tabValue(std::move(tabValue))
{
    m_box = new QVBoxLayout(this);
    m_box->setContentsMargins(0, 0, 0, 0);
    CRMController &crm = CRMController::instance();
    FiltersController &filters = crmListFilters();
    // Only the list in view loads again; a hidden one waits until it is shown.
    (new CoalescedChangeWatch(this,
                              [this] {
                                  // A hidden list only notes that it is out of date, which saves a
                                  // request for each tab not in view; showEvent() picks the note
                                  // up.
                                  if (isVisible())
                                      rebuild();
                                  else
                                      m_stale = true;
                              }))
        ->watch(crm.bindableRefreshLists())
        .watch(crm.bindableSubTab())
        .watch(crm.bindableReminderRange())
        .watch(filters.bindableSearchText())
        .watch(filters.bindableCrmSort())
        .watch(filters.bindableCrmFilters());
}

void CrmCustomerListListViewWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Coming back to a tab with nothing changed keeps the existing list and its loaded rows.
    if (m_inner && !m_stale)
        return;
    m_stale = false;
    rebuild();
}

CrmCustomerListInputs CrmCustomerListListViewWidget::readInputs() const
{
    CRMController &crm = CRMController::instance();
    FiltersController &filters = crmListFilters();
    CrmCustomerListInputs inputs;
    inputs.tabValue = m_tabValue;
    inputs.subTab = crm.subTab();
    inputs.reminderRange = crm.reminderRange();
    inputs.searchText = filters.searchText();
    // Joins column and direction into one word, so "country" ascending becomes "country_asc"; with
    // no sort set, inputs.sort stays empty.
    if (const std::optional<CrmSortEntry> sort = filters.crmSort())
        inputs.sort =
            sort->col + (sort->sort == CrmSortDirection::ascending ? QStringLiteral("_asc") : QStringLiteral("_desc"));
    inputs.filters = filters.crmFilters();
    return inputs;
}

void CrmCustomerListListViewWidget::rebuild()
{
    m_stale = false;
    if (m_inner) {
        m_box->removeWidget(m_inner);
        // The old list is hidden at once but deleted later, so any of its code still running can
        // finish before it goes.
        VDLayoutItems::hideThenDeleteLater(m_inner);
    }
    m_inner = new CrmCustomerListInnerList(readInputs(), this);
    m_box->addWidget(m_inner);
    // Sent after m_inner has been replaced, so a receiver that calls inner() gets the new list.
    emit rebuilt();
}
