#include "quote_matrix_quotes_page.h"

#include "l10n/text_accessors.h"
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
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"

#include <QCoroTimer>
#include <QListView>
#include <QPointer>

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

QuoteOrderMatrixListPage::Config quoteListPageConfig()
{
    QuoteOrderMatrixListPage::Config config;
    config.failureMessage = QuoteMatrixTexts::failureMessage(Tr::constantFailedToLoadTheQuotes());
    config.retryCaption = Tr::constantRetry();
    config.onRetry = [] {
        QuoteMatrixController &matrix = QuoteMatrixController::instance();
        matrix.setAllQuotes(std::nullopt);
        matrix.setFilteredQuotesData(std::nullopt);
        matrix.invertRefresh();
    };
    config.actionsIconSize = 22;
    return config;
}

} // namespace

QuoteMatrixQuotesPage::QuoteMatrixQuotesPage(QWidget *parent)
    : QuoteOrderMatrixListPage(new QuoteMatrixQuotesListModel, new QuoteMatrixQuoteRowDelegate, quoteListPageConfig(), parent)
{
    m_model = static_cast<QuoteMatrixQuotesListModel *>(listView()->model());
    m_delegate = static_cast<QuoteMatrixQuoteRowDelegate *>(listView()->itemDelegate());
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    SettingsController &settings = SettingsController::instance();
    (new CoalescedChangeWatch(this, [this] { rebuild(); }))
        ->watch(matrix.bindableRefresh())
        .watch(AuthController::instance().bindableLoginModel())
        .watch(AuthController::instance().bindableAccessLevel());
    (new CoalescedChangeWatch(this, [this] {
        updateLayoutFlags();
        listView()->viewport()->update();
        pinnedHeader()->update();
    }))->watch(QBindable<bool>(&settings.presentationMode));
    (new CoalescedChangeWatch(this, [this] {
        const quint64 generation = ++m_searchGeneration;
        launchDetached(search(generation), QStringLiteral("QuoteMatrixQuotesPage"), QStringLiteral("search"));
    }))->watch(QBindable<std::optional<QString>>(&quoteMatrixFilters().searchText));
    rebuild();
}

bool QuoteMatrixQuotesPage::menuAllowed() const
{
    return !SettingsController::instance().presentationMode.value();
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

    showLoading(kQuoteLoaderRows);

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
        showLoading(kQuoteLoaderRows);
        co_await QCoro::sleepFor(kQuoteSearchWait);
        if (!self || generation != self->m_searchGeneration || !self->m_result)
            co_return;
    }
    m_delegate->setSearchText(query.value_or(QString()));
    std::function<bool(const QuoteMatrixQuoteRef &)> keep;
    if (query)
        keep = [query = *query](const QuoteMatrixQuoteRef &q) { return QuoteMatrixQuoteSearch::matches(*q, query); };
    const bool empty = !m_model->setShown(*m_result, keep);
    if (query) {
        co_await QCoro::sleepFor(kQuoteSearchSettle);
        if (!self || generation != self->m_searchGeneration)
            co_return;
    }
    setLoading(false);
    if (empty || m_model->quoteCount() == 0) {
        showEmpty(QuoteMatrixTexts::sentenceCase(Tr::constantNoQuotesFound()), text && !text->isEmpty() ? text : std::nullopt);
        co_return;
    }
    showRows();
}

void QuoteMatrixQuotesPage::setMenuFor(int row)
{
    const QuoteMatrixQuoteRef quote = m_model->row(row).record;
    QPointer<QListView> list(listView());
    actionsMenu()->setEntries(QuoteMatrixQuoteActions::menu(window(), quote, [list] {
        if (list)
            list->viewport()->update();
    }));
}

void QuoteMatrixQuotesPage::openCustomerOf(int row)
{
    if (isLoading() || !m_model->isRecord(row))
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

QRectF QuoteMatrixQuotesPage::actionsCell(const QRectF &row) const
{
    return QuoteMatrixQuoteRowDelegate::columns(row, m_delegate->layout())[QuoteMatrixQuoteRowDelegate::date];
}
