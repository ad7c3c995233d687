#include "crm_customer_list_list_view_widget.h"

#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/crm/crm_controller.h"
#include "controllers/root_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "data/models/remote/params/crm_params_models.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/home/crm_customer_rows_view.h"
#include "presentations/menu/crm/home/crm_sub_tab_extras.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/vd_chip_widget.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/vd_sort_icon_widget.h"
#include "widgets/base/no_result_found_widget.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

namespace {

using Kind = CrmCustomerListColumns::Kind;

FiltersController &crmListFilters()
{
    return FiltersController::instance(SideBarSections::name(SideBarEnum::crm));
}

QString crmColumnLabel(Kind kind)
{
    switch (kind) {
    case Kind::number: return QStringLiteral("#");
    case Kind::company: return Tr::constantCompanyName();
    case Kind::country: return Tr::constantCountry();
    case Kind::accountManager: return Tr::crmAmColumn();
    case Kind::status: return Tr::constantStatus();
    case Kind::lastStatus: return Tr::constantLastStatus();
    case Kind::followUp: return Tr::constantFollowUp();
    case Kind::lastContact: return Tr::constantLastContact();
    case Kind::lock:
    case Kind::reminder: return {};
    }
    return {};
}

std::optional<Sort> crmSortOf(const QString &key)
{
    const std::optional<CrmSortEntry> sort = crmListFilters().crmSort();
    if (!sort || sort->col != key)
        return std::nullopt;
    return sort->sort == CrmSortDirection::ascending ? Sort::asc : Sort::desc;
}

// The column header: each cell a label, a sortable one with its sort mark, tapping it sorts.
class CrmCustomerListHeader final : public QWidget {
public:
    CrmCustomerListHeader(const CrmCustomerListColumns *columns, QWidget *parent) : QWidget(parent), m_columns(columns)
    {
        setFixedHeight(40);
        setAutoFillBackground(true);
        const AppColors &colors = styles().colors();
        for (const CrmCustomerListColumns::Column &column : m_columns->columns()) {
            auto *cell = new QWidget(this);
            cell->setObjectName(column.sortKey.isEmpty() ? QString() : QStringLiteral("sort:") + column.sortKey);
            auto *row = new QHBoxLayout(cell);
            row->setContentsMargins(2, 0, 2, 0);
            row->setSpacing(6);
            auto *label = new QLabel(crmColumnLabel(column.kind), cell);
            label->setFont(AppTextStyle{colors.mutedTextColor, 400, 15}.font());
            label->setStyleSheet(QStringLiteral("color: %1").arg(AppColors::toCss(colors.mutedTextColor)));
            const bool centred = column.kind == Kind::country && !m_columns->wide;
            if (centred)
                row->addStretch(1);
            row->addWidget(label);
            if (!column.sortKey.isEmpty()) {
                row->addWidget(new VDSortIconWidget(crmSortOf(column.sortKey), cell));
                cell->setCursor(Qt::PointingHandCursor);
                cell->installEventFilter(this);
            }
            row->addStretch(1);
            m_cells.append({column.kind, cell});
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const QString name = watched->objectName();
            if (name.startsWith(QLatin1String("sort:")))
                crmListFilters().updateCrmSort(name.mid(5));
        }
        return QWidget::eventFilter(watched, event);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const int pad = CrmCustomerListColumns::sidePadding;
        const QList<CrmCustomerListColumns::Cell> cells = m_columns->cells(width() - 2 * pad);
        for (int i = 0; i < cells.size() && i < m_cells.size(); ++i) {
            QRect r(pad + cells[i].x, 0, cells[i].width, height());
            if (layoutDirection() == Qt::RightToLeft)
                r.moveLeft(width() - r.right() - 1);
            m_cells[i].second->setGeometry(r);
        }
    }

private:
    const CrmCustomerListColumns *m_columns;
    QList<std::pair<Kind, QWidget *>> m_cells;
};

QString crmCountText(const QJsonObject &counts, const char *key)
{
    const QJsonValue v = counts.value(QLatin1String(key));
    if (v.isString() && !v.toString().isEmpty())
        return v.toString();
    if (v.isDouble())
        return QString::number(qint64(v.toDouble()));
    return QStringLiteral("0");
}

} // namespace

CrmCustomerListInnerList::CrmCustomerListInnerList(CrmCustomerListInputs inputs, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
    const AppColors &colors = styles().colors();
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    m_isAdmin = access.isAdmin;
    QWidget *window = parent ? parent->window() : nullptr;
    m_columns = CrmCustomerListColumns::forTab(m_inputs.tabValue, m_inputs.subTab.value, m_inputs.subTab.isLabel,
                                               m_isAdmin, access.crmEdit, window ? window->width() : 1280);
    m_wait = new QTimer(this);
    m_debounce = new QTimer(this);
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(debounceMs);
    connect(m_debounce, &QTimer::timeout, this, [this] {
        launchDetached(loadPage(m_pendingAfterFailure), QStringLiteral("CRM"), QStringLiteral("customer list"));
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildSubTabBar();
    column->addWidget(m_subTabBar);
    buildHeader();
    column->addWidget(m_header);

    m_body = new QStackedWidget(this);
    CrmCustomerListTileWidget::Config tile;
    tile.tabValue = m_inputs.tabValue;
    tile.searchText = m_inputs.searchText;
    tile.columns = m_columns;
    tile.onLabelPressed = [](const CrmLabelRemoteModel &label) {
        CRMController::instance().setSubTab({label.labelName, label.labelName, true});
    };
    QPointer<CrmCustomerListInnerList> self(this);
    tile.onLeadRemoved = [self](const CrmLeadRemoteModel &lead) {
        if (self)
            self->onLeadRemoved(lead);
    };
    tile.onLeadUpdated = [self](const CrmLeadRemoteModel &lead) {
        if (!self)
            return;
        for (CrmLeadRemoteModel &row : self->m_leads)
            if (row.customerId == lead.customerId && row.customerType == lead.customerType)
                row = lead;
    };
    m_rows = new CrmCustomerRowsView(
        tile, [this] { loadLeads(); }, m_body);
    m_rows->setLeads(&m_leads);
    connect(m_rows, &CrmCustomerRowsView::scrolled, this, &CrmCustomerListInnerList::onScrolled);
    m_body->addWidget(m_rows);

    m_errorPanel = new QWidget(m_body);
    auto *errorBox = new QVBoxLayout(m_errorPanel);
    errorBox->addStretch(1);
    NoResultFoundWidget::Options failed;
    failed.message = Tr::messageBannerSomethingWentWrong();
    errorBox->addWidget(new NoResultFoundWidget(failed, m_errorPanel), 0, Qt::AlignHCenter);
    errorBox->addSpacing(50);
    m_emptyRetry = new VDPrimaryTextButton(Tr::constantRetry(), m_errorPanel);
    m_emptyRetry->setOnPressed([this] { resetAndLoad(); });
    errorBox->addWidget(m_emptyRetry, 0, Qt::AlignHCenter);
    errorBox->addStretch(1);
    m_body->addWidget(m_errorPanel);

    NoResultFoundWidget::Options empty;
    empty.message = Tr::noResultFoundNoDataAvailable();
    m_emptyPanel = new NoResultFoundWidget(empty, m_body);
    m_body->addWidget(m_emptyPanel);
    column->addWidget(m_body, 1);

    column->addWidget(new VDHorizontalDividerWidget(this));
    auto *totals = new QWidget(this);
    totals->setAutoFillBackground(true);
    QPalette palette = totals->palette();
    palette.setColor(QPalette::Window, AppColors::withOpacity(colors.accentColor, 0.05));
    totals->setPalette(palette);
    auto *totalsRow = new QHBoxLayout(totals);
    totalsRow->setContentsMargins(20, 8, 20, 8);
    for (int i = 0; i < 5; ++i) {
        auto *label = new QLabel(totals);
        label->setFont(AppTextStyle{colors.textColor, 500, 13.5}.font());
        totalsRow->addWidget(label, 1);
        m_totals.append(label);
    }
    column->addWidget(totals);

    showState();
    // The label chooser follows the stored labels.
    (new CoalescedChangeWatch(this, [this] {
        QWidget *old = m_subTabBar;
        buildSubTabBar();
        m_subTabBar->setVisible(m_subTabShown);
        static_cast<QVBoxLayout *>(layout())->replaceWidget(old, m_subTabBar);
        old->deleteLater();
    }))->watch(CRMController::instance().bindableCrmLocalModel());
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->loadLeads();
    });
}

CrmCustomerListInnerList::~CrmCustomerListInnerList()
{
    // A reply still on its way finds no list.
    ++m_request;
}

void CrmCustomerListInnerList::buildSubTabBar()
{
    m_subTabBar = new QWidget(this);
    auto *column = new QVBoxLayout(m_subTabBar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *line = new QWidget(m_subTabBar);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(20, 10, 20, 10);
    row->setSpacing(8);
    const bool openTab = m_inputs.tabValue == QLatin1String("Open");
    const bool reminderTab = m_inputs.tabValue == QLatin1String("Reminder");
    for (const CRMSubTabLabelEntity &chip : CRMController::getCrmCustomerStatusTabsList(openTab, reminderTab)) {
        const bool selected = chip.value == m_inputs.subTab.value && !m_inputs.subTab.isLabel;
        row->addWidget(new VDChipWidget(
            selected,
            [chip] {
                CRMController::instance().setSubTab({chip.title, chip.value, false});
            },
            chip.title, line));
    }
    if (AuthController::instance().accessLevel().crmEdit) {
        const std::optional<CRMLocalModel> record = CRMController::instance().crmLocalModel();
        row->addSpacing(2);
        if (QWidget *labels =
                CrmSubTabExtras::labelSelector(record ? record->labels : QList<CRMLabelLocalModel>(), line))
            row->addWidget(labels);
        if (QWidget *add = CrmSubTabExtras::addLabelsButton(line))
            row->addWidget(add);
    }
    row->addStretch(1);
    if (reminderTab)
        row->addWidget(CrmSubTabExtras::reminderSelector(line));
    column->addWidget(line);
    column->addWidget(new VDHorizontalDividerWidget(m_subTabBar));
}

void CrmCustomerListInnerList::buildHeader()
{
    m_header = new CrmCustomerListHeader(&m_columns, this);
    auto *shadow = new QGraphicsDropShadowEffect(m_header);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 2);
    shadow->setColor(AppColors::withOpacity(styles().colors().black, 0.15));
    shadow->setEnabled(false);
    m_header->setGraphicsEffect(shadow);
}

QWidget *CrmCustomerListInnerList::emptyPanel() const
{
    return m_body->currentWidget() == m_rows ? nullptr : m_body->currentWidget();
}

void CrmCustomerListInnerList::showState()
{
    if (!m_leads.isEmpty()) {
        m_body->setCurrentWidget(m_rows);
        m_rows->setPlaceholdersOnly(0);
        m_rows->setTrailer(m_isLoading  ? CrmCustomerRowsView::Trailer::loading
                           : m_hasError ? CrmCustomerRowsView::Trailer::retry
                                        : CrmCustomerRowsView::Trailer::none);
    } else if (m_isLoading) {
        m_body->setCurrentWidget(m_rows);
        m_rows->setTrailer(CrmCustomerRowsView::Trailer::none);
        m_rows->setPlaceholdersOnly(20);
    } else {
        m_rows->setPlaceholdersOnly(0);
        m_rows->setTrailer(CrmCustomerRowsView::Trailer::none);
        m_body->setCurrentWidget(m_hasError ? m_errorPanel : m_emptyPanel);
    }
    m_totals[0]->setText(Tr::constantTotal() + QStringLiteral(": ") + QString::number(qint64(m_total.value_or(0))));
    m_totals[1]->setText(Tr::crmTotalsPo() + QStringLiteral(": ") + crmCountText(m_counts, "PO"));
    m_totals[2]->setText(Tr::crmTotalsQuoted() + QStringLiteral(": ") + crmCountText(m_counts, "Quoted"));
    m_totals[3]->setText(Tr::crmTotalsProspects() + QStringLiteral(": ") + crmCountText(m_counts, "Prospect"));
    m_totals[4]->setText(Tr::crmTotalsDnc() + QStringLiteral(": ") + crmCountText(m_counts, "DNC"));
}

void CrmCustomerListInnerList::loadLeads()
{
    QPointer<CrmCustomerListInnerList> self(this);
    QTimer::singleShot(firstWaitMs, this, [self] {
        if (!self)
            return;
        CrmCustomerListInnerList &list = *self;
        if (!(list.m_leads.isEmpty() || !list.m_isLoading))
            return;
        if (list.m_total && list.m_leads.size() >= *list.m_total)
            return;
        list.m_pendingAfterFailure = list.m_hasError;
        list.m_hasError = false;
        list.m_isLoading = true;
        list.showState();
        list.m_debounce->start();
    });
}

QCoro::Task<void> CrmCustomerListInnerList::loadPage(bool afterFailure)
{
    if (!afterFailure)
        m_skip = qMax(0, m_skip - m_removedCount);
    AuthController &auth = AuthController::instance();
    if (!auth.isLoggedIn())
        co_return;
    const std::optional<LoginLocalModel> record = auth.loginModel();
    CrmCustomerListApiParamsModel params;
    params.identity = CrmIdentityParams::fromProfile(record ? record->profile : std::nullopt);
    params.skip = m_skip;
    params.limit = pageSize;
    if (m_inputs.searchText)
        params.search = m_inputs.searchText->trimmed();
    if (m_inputs.tabValue == QLatin1String("Reminder") && m_inputs.reminderRange
        && !m_inputs.reminderRange->value.isEmpty())
        params.reminderStatus = m_inputs.reminderRange->value;
    params.sort = m_inputs.sort;
    params.customerStatus = m_inputs.tabValue;
    if (m_inputs.subTab.isLabel)
        params.labelStatus = {m_inputs.subTab.value};
    else
        params.subCustomerStatus = {m_inputs.subTab.value};
    params.filter.releaseLockAlert = m_inputs.filters.showReleasingCustomers;
    const int request = ++m_request;
    QPointer<CrmCustomerListInnerList> self(this);
    CrmCustomerListResult result;
    try {
        result = co_await CRMController::instance().getCustomerList(params);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (self && self->m_request == request) {
            self->m_isLoading = false;
            self->m_hasError = true;
            self->showState();
            emit self->pageFailed();
        }
        reportUnexpectedError(error, QStringLiteral("CRM"), QStringLiteral("customer list page"));
        co_return;
    }
    if (!self || m_request != request)
        co_return;
    m_removedCount = 0;
    m_skip += pageSize;
    m_total = result.total;
    m_counts = result.counts;
    m_isLoading = false;
    m_leads.append(result.leads);
    m_rows->leadsChanged();
    showState();
    emit pageLoaded();
}

void CrmCustomerListInnerList::resetAndLoad()
{
    m_rows->verticalScrollBar()->setValue(0);
    m_isLoading = true;
    m_leads.clear();
    m_skip = 0;
    m_removedCount = 0;
    m_total.reset();
    m_hasError = false;
    m_rows->leadsChanged();
    showState();
    loadLeads();
}

void CrmCustomerListInnerList::onLeadRemoved(const CrmLeadRemoteModel &lead)
{
    ++m_removedCount;
    for (qsizetype i = 0; i < m_leads.size(); ++i) {
        if (m_leads[i].customerId == lead.customerId && m_leads[i].customerType == lead.customerType) {
            m_leads.removeAt(i);
            break;
        }
    }
    if (m_total)
        *m_total -= 1;
    m_rows->leadsChanged();
    showState();
    QScrollBar *bar = m_rows->verticalScrollBar();
    if (m_leads.size() >= pageSize && bar->value() >= bar->maximum() - 200 && bar->value() <= bar->maximum())
        loadLeads();
}

void CrmCustomerListInnerList::onScrolled(int offset, int maximum)
{
    if (auto *shadow = m_header->graphicsEffect())
        shadow->setEnabled(offset >= 5);
    if (!m_isLoading && !m_hasError && m_total && m_leads.size() < *m_total && offset >= maximum - 150)
        loadLeads();
    if (maximum == 0 || maximum <= window()->height() + 100) {
        setSubTabBarShown(true);
        return;
    }
    if (m_lastScrollOffset && offset > *m_lastScrollOffset)
        setSubTabBarShown(false);
    else if (m_lastScrollOffset && offset < *m_lastScrollOffset)
        setSubTabBarShown(true);
    m_lastScrollOffset = offset;
}

void CrmCustomerListInnerList::setSubTabBarShown(bool shown)
{
    if (m_subTabShown == shown)
        return;
    m_subTabShown = shown;
    m_subTabBar->setVisible(shown);
}

void CrmCustomerListInnerList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = window()->width() >= CrmCustomerListColumns::wideFrom;
    if (wide != m_columns.wide) {
        m_columns.wide = wide;
        m_rows->setColumns(m_columns);
        auto *old = m_header;
        buildHeader();
        static_cast<QVBoxLayout *>(layout())->replaceWidget(old, m_header);
        old->deleteLater();
    }
}

CrmCustomerListListViewWidget::CrmCustomerListListViewWidget(QString tabValue, QWidget *parent)
    : QWidget(parent), m_tabValue(std::move(tabValue))
{
    m_box = new QVBoxLayout(this);
    m_box->setContentsMargins(0, 0, 0, 0);
    CRMController &crm = CRMController::instance();
    FiltersController &filters = crmListFilters();
    (new CoalescedChangeWatch(this, [this] { rebuild(); }))
        ->watch(crm.bindableRefreshLists())
        .watch(crm.bindableSubTab())
        .watch(crm.bindableReminderRange())
        .watch(filters.bindableSearchText())
        .watch(filters.bindableCrmSort())
        .watch(filters.bindableCrmFilters());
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
    if (const std::optional<CrmSortEntry> sort = filters.crmSort())
        inputs.sort =
            sort->col + (sort->sort == CrmSortDirection::ascending ? QStringLiteral("_asc") : QStringLiteral("_desc"));
    inputs.filters = filters.crmFilters();
    return inputs;
}

void CrmCustomerListListViewWidget::rebuild()
{
    if (m_inner) {
        m_box->removeWidget(m_inner);
        m_inner->hide();
        m_inner->deleteLater();
    }
    m_inner = new CrmCustomerListInnerList(readInputs(), this);
    m_box->addWidget(m_inner);
    emit rebuilt();
}
