#include "quote_matrix_quotes_page.h"

#include "quote_matrix_quote_actions.h"
#include "quote_matrix_quote_row_delegate.h"
#include "quote_matrix_quotes_list_model.h"
#include "quote_matrix_texts.h"
#include "quote_order_matrix_row_painting.h"

#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "functions/quote_matrix/quote_matrix_quote_search.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/shared/no_result_found_widget.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"

#include <QCoroTimer>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <chrono>

namespace {

constexpr int kQuoteLoaderRows = 20;
constexpr int kQuoteWideWidth = 1300;
constexpr auto kQuoteSearchWait = std::chrono::milliseconds(400);
constexpr auto kQuoteSearchSettle = std::chrono::milliseconds(200);

FiltersController &quoteMatrixFilters()
{
    return FiltersController::instance(SideBarSections::name(SideBarEnum::quoteMatrix));
}

} // namespace

QuoteMatrixQuotesPage::QuoteMatrixQuotesPage(QWidget *parent) : QWidget(parent)
{
    const AppColors &colors = styles().colors();
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_model = new QuoteMatrixQuotesListModel(this);
    m_delegate = new QuoteMatrixQuoteRowDelegate(this);
    m_list = new QListView(this);
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->viewport()->installEventFilter(this);
    m_stack->addWidget(m_list);

    m_pinned = QuoteOrderMatrixRowPainting::makePinnedHeader(
        m_list->viewport(),
        [this](QPainter *painter, const QRectF &rect, int row) {
            if (row < m_model->rowCount())
                m_delegate->paintHeader(painter, rect, row, m_model);
        },
        [this](int row) { m_list->scrollTo(m_model->index(row, 0), QAbstractItemView::PositionAtTop); });

    m_actionsButton = new VDTertiaryTextButton(QString());
    m_actionsButton->setIconGlyph(styles().icons().moreMenu.glyph());
    m_actionsButton->setIconSize(22);
    m_actionsButton->setFixedSize(50, 40);
    m_actions = new VDDropdownWidget(m_actionsButton, m_list->viewport());
    m_actions->hide();
    connect(m_actions, &VDDropdownWidget::visibilityChanged, this, [this](bool visible, bool) {
        m_delegate->setHoveredRow(m_actionsRow, visible);
        m_list->viewport()->update();
        if (!visible && !m_list->viewport()->underMouse())
            showActionsFor(-1);
    });

    m_failure = new QWidget(this);
    auto *failureColumn = new QVBoxLayout(m_failure);
    failureColumn->addStretch(1);
    NoResultFoundWidget::Options failed;
    failed.message = QuoteMatrixTexts::failureMessage(QuoteMatrixTexts::failedToLoadTheQuotes());
    failureColumn->addWidget(new NoResultFoundWidget(failed, m_failure), 0, Qt::AlignHCenter);
    failureColumn->addSpacing(40);
    auto *retry = new VDPrimaryTextButton(QuoteMatrixTexts::retry(), m_failure);
    retry->setOnPressed([] {
        QuoteMatrixController &matrix = QuoteMatrixController::instance();
        matrix.setAllQuotes(std::nullopt);
        matrix.setFilteredQuotesData(std::nullopt);
        matrix.invertRefresh();
    });
    failureColumn->addWidget(retry, 0, Qt::AlignHCenter);
    failureColumn->addStretch(1);
    m_stack->addWidget(m_failure);

    m_emptyHolder = new QWidget(this);
    m_stack->addWidget(m_emptyHolder);

    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        updatePinnedHeader();
        placeActionsButton();
    });
    connect(m_list, &QListView::entered, this, [this](const QModelIndex &index) { showActionsFor(index.row()); });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { openCustomerOf(index.row()); });

    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    SettingsController &settings = SettingsController::instance();
    (new CoalescedChangeWatch(this, [this] { rebuild(); }))
        ->watch(matrix.bindableRefresh())
        .watch(AuthController::instance().bindableLoginModel())
        .watch(AuthController::instance().bindableAccessLevel());
    (new CoalescedChangeWatch(this, [this] {
        updateLayoutFlags();
        m_list->viewport()->update();
        m_pinned->update();
    }))->watch(QBindable<bool>(&settings.presentationMode));
    (new CoalescedChangeWatch(this, [this] {
        const quint64 generation = ++m_searchGeneration;
        launchDetached(search(generation), QStringLiteral("QuoteMatrixQuotesPage"), QStringLiteral("search"));
    }))->watch(QBindable<std::optional<QString>>(&quoteMatrixFilters().searchText));
    Q_UNUSED(colors);
    rebuild();
}

QWidget *QuoteMatrixQuotesPage::actionsButton() const
{
    return m_actionsButton;
}

void QuoteMatrixQuotesPage::updateLayoutFlags()
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    QuoteMatrixQuoteRowDelegate::Layout layout;
    layout.wide = window()->width() >= kQuoteWideWidth;
    layout.showStatus = access.isAdmin || access.quoteTool;
    layout.presentationMode = SettingsController::instance().presentationMode.value();
    layout.rightToLeft = layoutDirection() == Qt::RightToLeft;
    m_delegate->setLayout(layout);
}

void QuoteMatrixQuotesPage::rebuild()
{
    updateLayoutFlags();
    const quint64 generation = ++m_generation;
    launchDetached(load(generation), QStringLiteral("QuoteMatrixQuotesPage"), QStringLiteral("load"));
}

QCoro::Task<void> QuoteMatrixQuotesPage::load(quint64 generation)
{
    QPointer<QuoteMatrixQuotesPage> self(this);
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    const QuoteOrderMatrixFiltersParamsEntity filters = matrix.filters();
    const std::optional<QuoteMatrixSubTabEntity> chip = matrix.selectedSubTab();
    const bool dates = filters.isFilteringDates();
    const bool narrowed = filters.isFiltering() || chip.has_value();
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    const std::optional<LoginProfileLocalModel> profile = record ? record->profile : std::nullopt;
    using ListResult = QuoteMatrixController::QuoteListResult;
    using GroupedResult = QuoteMatrixController::QuoteGroupedResult;

    if (!dates && !matrix.allQuotes()) {
        if (profile) {
            const LoginProfileLocalModel who = *profile;
            const ListResult::Body body = [who] { return QuoteMatrixController::instance().getAllQuotes(who); };
            matrix.setAllQuotes(ListResult::start(body));
        } else {
            matrix.setAllQuotes(ListResult::ready({}));
        }
    }
    if ((dates || narrowed) && !matrix.filteredQuotesData()) {
        if (dates && profile) {
            const LoginProfileLocalModel who = *profile;
            const GroupedResult::Body body = [filters, who] {
                return QuoteMatrixController::instance().getFilteredQuotesData(filters, who);
            };
            matrix.setFilteredQuotesData(GroupedResult::start(body));
        } else if (dates) {
            matrix.setFilteredQuotesData(GroupedResult::ready({}));
        } else {
            const GroupedResult::Body body = [filters, chip] {
                return QuoteMatrixController::instance().getInternallyFilteredQuotes(filters, chip);
            };
            matrix.setFilteredQuotesData(GroupedResult::start(body));
        }
    }

    m_loading = true;
    m_model->setLoaders(kQuoteLoaderRows);
    m_stack->setCurrentWidget(m_list);
    m_pinned->hide();
    showActionsFor(-1);

    std::optional<Shown> shown;
    bool failed = false;
    try {
        if (!dates && !narrowed) {
            const ListResult pending = *matrix.allQuotes();
            shown = co_await pending.wait();
        } else if (!(dates && narrowed)) {
            const GroupedResult pending = *matrix.filteredQuotesData();
            shown = co_await pending.wait();
        } else {
            const GroupedResult pending = *matrix.filteredQuotesData();
            co_await pending.wait();
            if (self) {
                DateGrouped<QuoteMatrixQuoteRef> regrouped =
                    co_await QuoteMatrixController::instance().getInternallyFilteredQuotes(filters, chip);
                shown = std::move(regrouped);
            }
        }
    } catch (...) {
        failed = true;
    }
    if (!self || generation != self->m_generation)
        co_return;
    if (failed) {
        m_loading = false;
        m_result.reset();
        showFailure();
        co_return;
    }
    // One bucket without a date selection shows as a plain list, without a date caption.
    if (auto *grouped = std::get_if<DateGrouped<QuoteMatrixQuoteRef>>(&*shown); grouped && !dates && grouped->size() == 1) {
        QuoteMatrixQuoteList flat = grouped->first().records; // a copy: assigning replaces what `grouped` points at
        shown = std::move(flat);
    }
    m_result = shown;
    const quint64 searchGeneration = ++m_searchGeneration;
    co_await search(searchGeneration);
}

QCoro::Task<void> QuoteMatrixQuotesPage::search(quint64 generation)
{
    QPointer<QuoteMatrixQuotesPage> self(this);
    if (!m_result)
        co_return;
    const std::optional<QString> text = quoteMatrixFilters().searchText.value();
    const std::optional<QString> query = text ? std::optional(text->trimmed()) : std::nullopt;
    if (query) {
        m_loading = true;
        m_model->setLoaders(kQuoteLoaderRows);
        m_stack->setCurrentWidget(m_list);
        m_pinned->hide();
        co_await QCoro::sleepFor(kQuoteSearchWait);
        if (!self || generation != self->m_searchGeneration || !self->m_result)
            co_return;
    }
    Shown filtered = *m_result;
    bool empty = false;
    m_delegate->setSearchText(query.value_or(QString()));
    if (auto *flat = std::get_if<QuoteMatrixQuoteList>(&filtered)) {
        if (query)
            flat->removeIf([&query](const QuoteMatrixQuoteRef &q) { return !QuoteMatrixQuoteSearch::matches(*q, *query); });
        empty = flat->isEmpty();
        if (!empty)
            m_model->setFlat(*flat);
    } else {
        auto &grouped = std::get<DateGrouped<QuoteMatrixQuoteRef>>(filtered);
        if (query) {
            for (auto &bucket : grouped)
                bucket.records.removeIf(
                    [&query](const QuoteMatrixQuoteRef &q) { return !QuoteMatrixQuoteSearch::matches(*q, *query); });
            grouped.removeIf([](const auto &bucket) { return bucket.records.isEmpty(); });
        }
        empty = grouped.isEmpty();
        if (!empty)
            m_model->setGrouped(grouped);
    }
    if (query) {
        co_await QCoro::sleepFor(kQuoteSearchSettle);
        if (!self || generation != self->m_searchGeneration)
            co_return;
    }
    m_loading = false;
    if (empty || m_model->quoteCount() == 0) {
        showEmpty(text && !text->isEmpty() ? text : std::nullopt);
        co_return;
    }
    showRows();
}

void QuoteMatrixQuotesPage::showRows()
{
    m_stack->setCurrentWidget(m_list);
    m_list->scrollToTop();
    updatePinnedHeader();
}

void QuoteMatrixQuotesPage::showFailure()
{
    m_stack->setCurrentWidget(m_failure);
}

void QuoteMatrixQuotesPage::showEmpty(const std::optional<QString> &searchText)
{
    delete m_empty;
    NoResultFoundWidget::Options options;
    options.message = QuoteMatrixTexts::sentenceCase(QuoteMatrixTexts::noQuotesFound());
    if (searchText) {
        options.searchTerms = {*searchText};
        options.upperCaseTerms = false;
    }
    m_empty = new NoResultFoundWidget(options, m_emptyHolder);
    if (!m_emptyHolder->layout())
        new QVBoxLayout(m_emptyHolder);
    m_emptyHolder->layout()->addWidget(m_empty);
    m_emptyHolder->layout()->setAlignment(m_empty, Qt::AlignCenter);
    m_stack->setCurrentWidget(m_emptyHolder);
}

void QuoteMatrixQuotesPage::updatePinnedHeader()
{
    if (m_loading || m_model->rowCount() == 0) {
        m_pinned->hide();
        return;
    }
    const QModelIndex top = m_list->indexAt(QPoint(2, 1));
    if (!top.isValid()) {
        m_pinned->hide();
        return;
    }
    const int header = m_model->row(top.row()).headerRow;
    const QRect headerRect = m_list->visualRect(m_model->index(header, 0));
    if (headerRect.top() >= 0) {
        m_pinned->hide();
        return;
    }
    QuoteOrderMatrixRowPainting::setPinnedHeaderRow(m_pinned, header, m_list->viewport()->width(), headerRect.height());
}

void QuoteMatrixQuotesPage::showActionsFor(int row)
{
    const bool presentation = SettingsController::instance().presentationMode.value();
    if (m_actions->isOpen())
        return;
    if (presentation || row < 0 || row >= m_model->rowCount() || m_model->row(row).kind != QuoteMatrixQuotesListModel::Kind::record) {
        m_actionsRow = -1;
        m_actions->hide();
        return;
    }
    m_actionsRow = row;
    const QuoteMatrixQuoteRef quote = m_model->row(row).record;
    QPointer<QListView> list(m_list);
    m_actions->setEntries(QuoteMatrixQuoteActions::menu(window(), quote, [list] {
        if (list)
            list->viewport()->update();
    }));
    placeActionsButton();
}

void QuoteMatrixQuotesPage::openCustomerOf(int row)
{
    if (m_loading || row < 0 || row >= m_model->rowCount() || m_model->row(row).kind != QuoteMatrixQuotesListModel::Kind::record)
        return;
    const QuoteMatrixQuoteRef quote = m_model->row(row).record;
    if (!quote)
        return;
    CustomerAnalysisParamsEntity customer;
    if (quote->customer) {
        customer.customerId = quote->customer->id;
        customer.customerName = quote->customer->name;
        customer.customerType = quote->customer->type;
    }
    customer.country = quote->country;
    CustomerAnalysisPanelsHost::openCustomer(customer, CustomerAnalysisTypeEnum::quote);
}

void QuoteMatrixQuotesPage::placeActionsButton()
{
    if (m_actionsRow < 0) {
        m_actions->hide();
        return;
    }
    const QRect rowRect = m_list->visualRect(m_model->index(m_actionsRow, 0));
    const auto cells = QuoteMatrixQuoteRowDelegate::columns(QRectF(rowRect), m_delegate->layout());
    const QRectF date = cells[QuoteMatrixQuoteRowDelegate::date];
    const QSize size(50, 40);
    const int x = m_delegate->layout().rightToLeft ? int(date.left()) : int(date.right()) - size.width();
    m_actions->setGeometry(QRect(QPoint(x, rowRect.center().y() - size.height() / 2), size));
    m_actions->show();
    m_actions->raise();
}

void QuoteMatrixQuotesPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateLayoutFlags();
    updatePinnedHeader();
    placeActionsButton();
}

bool QuoteMatrixQuotesPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::Leave && !m_actions->isOpen())
            showActionsFor(-1);
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton && !SettingsController::instance().presentationMode.value()) {
                const QModelIndex index = m_list->indexAt(mouse->position().toPoint());
                if (index.isValid() && m_model->row(index.row()).kind == QuoteMatrixQuotesListModel::Kind::record) {
                    showActionsFor(index.row());
                    m_actions->open();
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
