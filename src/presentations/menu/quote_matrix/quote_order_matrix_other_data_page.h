#pragma once

#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "core/app_workers.h"
#include "core/coalesced_change_watch.h"
#include "functions/quote_order_matrix/date_bucket_engine.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QCoroTimer>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class ListPageResultStack;
class QListView;
class QStandardItemModel;

// One aggregate tab of a matrix: the server's rows for the tab, in date sections under a date
// selection (sections without rows left out), searched by the section's search text, sorted by
// the column labels (a tap turns a column ascending, a second descending; the sort runs off the UI
// thread), with placeholder, failure-with-Retry and no-result views. The untyped half: the views,
// the requests' generations and the sort order; QuoteOrderMatrixOtherDataPageOf adds the rows.
class QuoteOrderMatrixOtherDataPage : public QWidget {
    Q_OBJECT
public:
    ~QuoteOrderMatrixOtherDataPage() override;

    // The loading rows a load shows.
    static constexpr int loaderRows = 14;

    void rebuild();
    [[nodiscard]] QListView *listView() const { return m_list; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isShowingFailure() const;
    [[nodiscard]] QWidget *retryButton() const;

protected:
    // The tab's texts: the title of its failure and of its empty list.
    struct Titles {
        QString failure;
        QString empty;
    };
    // The titles of the continent, country, company, product and AM tabs; `otherwise` those of
    // any other tab.
    [[nodiscard]] static Titles titlesFor(const QString &tab, Titles otherwise);
    // A quantity cell: the trimmed text formatted as a quantity, a dash when there is none.
    [[nodiscard]] static QString quantityText(const std::optional<QString> &text);
    // `columns` are the sort columns in their first tap order; `logName` names the page in
    // failure reports.
    QuoteOrderMatrixOtherDataPage(QString tab, Titles titles, QList<int> columns, QString logName, QWidget *parent);

    [[nodiscard]] const QString &tab() const { return m_tab; }
    [[nodiscard]] QStandardItemModel *model() const { return m_model; }
    // A widget over the rows (column labels, say).
    void addHeader(QWidget *header);
    // The failure view's Retry.
    void setRetry(std::function<void()> retry);
    // That many loading rows in place of the list.
    void showLoaders(int count);
    // Taps a column label: it becomes the active sort, ascending unless it was.
    void sortBy(int column);
    // Shows the rows again, searched and sorted as they are now; `why` names it in failure reports.
    void presentAgain(const QString &why);
    void launch(QCoro::Task<void> task, const QString &what);

    virtual QCoro::Task<void> load(quint64 generation) = 0;
    virtual QCoro::Task<void> present(quint64 generation) = 0;
    void showFailure(const std::exception_ptr &failure);
    // The search found nothing (`typed`, as typed), or the tab has no rows (`typed` empty).
    void showNothing(const QString &query, const QString &typed);
    void showRows();

    // The active sort: a column and its direction (none until tapped: the received order).
    [[nodiscard]] QPair<int, std::optional<bool>> activeSort() const { return m_sort.first(); }

    quint64 m_generation = 0;
    quint64 m_presentGeneration = 0;
    bool m_loading = false;

private:
    QString m_tab;
    Titles m_titles;
    QString m_logName;
    std::function<void()> m_retry;
    ListPageResultStack *m_result = nullptr;
    QListView *m_list = nullptr;
    QStandardItemModel *m_model = nullptr;
    // The columns in their tap order; the first is the active sort.
    QList<QPair<int, std::optional<bool>>> m_sort;
};

// The rows of one matrix's aggregate tabs, loaded through its controller and drawn by the tab's
// own configuration: what a search keeps, how a column sorts, the rows it makes.
template<typename Controller>
class QuoteOrderMatrixOtherDataPageOf : public QuoteOrderMatrixOtherDataPage {
public:
    using Row = typename Controller::OtherRows::value_type;
    struct Entry {
        int position = 0;
        Row row;
    };
    using Entries = QList<Entry>;
    using Sections = QList<QPair<std::optional<DateRange>, Entries>>;
    // Sorts one section's entries: a pure function, run on a worker.
    using Sorter = std::function<Entries(const Entries &)>;

protected:
    QuoteOrderMatrixOtherDataPageOf(QString tab, Titles titles, QList<int> columns, QString logName,
                                    FiltersController &filters, QWidget *parent)
        : QuoteOrderMatrixOtherDataPage(std::move(tab), std::move(titles), std::move(columns), std::move(logName),
                                        parent),
          m_filters(filters)
    {
        setRetry([this] {
            Controller &matrix = Controller::instance();
            if (matrix.filters().isFilteringDates())
                matrix.setFilteredOtherTabData(this->tab(), std::nullopt);
            else
                matrix.setOtherTabData(this->tab(), std::nullopt);
            matrix.invertRefresh();
        });
        (new CoalescedChangeWatch(this, [this] { rebuild(); }))
            ->watch(Controller::instance().bindableRefresh())
            .watch(AuthController::instance().bindableLoginModel());
        (new CoalescedChangeWatch(this, [this] {
            searchChanged(m_filters.searchText().value_or(QString()));
            presentAgain(QStringLiteral("search"));
        }))->watch(QBindable<std::optional<QString>>(m_filters.bindableSearchText()));
    }

    // Whether the tab is one the server answers; another shows as empty, with no request.
    [[nodiscard]] virtual bool knownTab() const { return true; }
    // The query of a search text as typed.
    [[nodiscard]] virtual QString searchQuery(const QString &typed) const = 0;
    [[nodiscard]] virtual bool matches(const Row &row, const QString &query) const = 0;
    [[nodiscard]] virtual Sorter sorter(int column, bool ascending) const = 0;
    virtual void fill(const Sections &sections) = 0;
    // The search text changed (as typed).
    virtual void searchChanged(const QString &typed) { Q_UNUSED(typed) }
    // A search or a sort is running over that many rows.
    virtual void showSearching() {}
    virtual void showSorting(int rows) { Q_UNUSED(rows) }
    // The rows are about to show for that query.
    virtual void presenting(const QString &query) { Q_UNUSED(query) }

    QCoro::Task<void> load(quint64 generation) override;
    QCoro::Task<void> present(quint64 generation) override;

private:
    void startRequests(const QuoteOrderMatrixFiltersParamsEntity &filters);
    QCoro::Task<Sections> received(bool dated);

    FiltersController &m_filters;
    std::optional<Sections> m_data;
};

template<typename Controller>
void QuoteOrderMatrixOtherDataPageOf<Controller>::startRequests(const QuoteOrderMatrixFiltersParamsEntity &filters)
{
    using Rows = typename Controller::OtherRowsResult;
    using Grouped = typename Controller::OtherGroupedResult;
    Controller &matrix = Controller::instance();
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    const std::optional<LoginProfileLocalModel> profile = record ? record->profile : std::nullopt;
    const QString tab = this->tab();
    const bool dated = filters.isFilteringDates();
    if (!dated && !matrix.otherTabData(tab)) {
        if (profile) {
            const LoginProfileLocalModel who = *profile;
            const typename Rows::Body body = [tab, who] { return Controller::instance().getOtherTabData(tab, who); };
            matrix.setOtherTabData(tab, Rows::start(body));
        } else {
            matrix.setOtherTabData(tab, Rows::ready({}));
        }
    }
    if (dated && !matrix.filteredOtherTabData(tab)) {
        if (profile) {
            const LoginProfileLocalModel who = *profile;
            const typename Grouped::Body body = [tab, filters, who] {
                return Controller::instance().getFilteredOtherTabData(tab, filters, who);
            };
            matrix.setFilteredOtherTabData(tab, Grouped::start(body));
        } else {
            matrix.setFilteredOtherTabData(tab, Grouped::ready({}));
        }
    }
}

template<typename Controller>
QCoro::Task<typename QuoteOrderMatrixOtherDataPageOf<Controller>::Sections>
QuoteOrderMatrixOtherDataPageOf<Controller>::received(bool dated)
{
    Controller &matrix = Controller::instance();
    Sections sections;
    if (dated) {
        const typename Controller::OtherGroupedResult pending = *matrix.filteredOtherTabData(tab());
        const auto grouped = co_await pending.wait();
        for (const auto &bucket : grouped) {
            if (bucket.records.isEmpty())
                continue;
            Entries entries;
            for (int i = 0; i < bucket.records.size(); ++i)
                entries.append({i, bucket.records.at(i)});
            sections.append({bucket.range, entries});
        }
        co_return sections;
    }
    const typename Controller::OtherRowsResult pending = *matrix.otherTabData(tab());
    const auto rows = co_await pending.wait();
    Entries entries;
    for (int i = 0; i < rows.size(); ++i)
        entries.append({i, rows.at(i)});
    if (!entries.isEmpty())
        sections.append({std::nullopt, entries});
    co_return sections;
}

template<typename Controller>
QCoro::Task<void> QuoteOrderMatrixOtherDataPageOf<Controller>::load(quint64 generation)
{
    QPointer<QuoteOrderMatrixOtherDataPage> self(this);
    if (!knownTab()) {
        m_data = Sections{};
        co_await present(++m_presentGeneration);
        co_return;
    }
    const QuoteOrderMatrixFiltersParamsEntity filters = Controller::instance().filters();
    startRequests(filters);
    m_loading = true;
    showLoaders(loaderRows);
    Sections sections;
    std::exception_ptr failure;
    try {
        sections = co_await received(filters.isFilteringDates());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != m_generation)
        co_return;
    if (failure) {
        m_loading = false;
        m_data.reset();
        showFailure(failure);
        co_return;
    }
    m_data = sections;
    co_await present(++m_presentGeneration);
}

template<typename Controller>
QCoro::Task<void> QuoteOrderMatrixOtherDataPageOf<Controller>::present(quint64 generation)
{
    QPointer<QuoteOrderMatrixOtherDataPage> self(this);
    if (!m_data)
        co_return;
    const QString typed = m_filters.searchText().value_or(QString());
    const QString query = searchQuery(typed);
    Sections sections = *m_data;
    if (!query.isEmpty()) {
        showSearching();
        for (auto &section : sections)
            section.second.removeIf([&](const Entry &e) { return !matches(e.row, query); });
        sections.removeIf([](const auto &section) { return section.second.isEmpty(); });
        co_await QCoro::sleepFor(std::chrono::milliseconds(200));
        if (!self || generation != m_presentGeneration)
            co_return;
    }
    const auto [column, direction] = activeSort();
    if (direction) {
        int count = 0;
        for (const auto &section : sections)
            count += int(section.second.size());
        showSorting(count);
        const auto sortAll = [sort = sorter(column, *direction)](Sections input) {
            for (auto &section : input)
                section.second = sort(section.second);
            return input;
        };
        QFuture<Sections> sorting = AppWorkers::run(sortAll, sections);
        sections = co_await sorting;
        co_await QCoro::sleepFor(std::chrono::milliseconds(200));
        if (!self || generation != m_presentGeneration)
            co_return;
    }
    m_loading = false;
    presenting(query);
    if (sections.isEmpty()) {
        showNothing(query, typed);
        co_return;
    }
    fill(sections);
    showRows();
}
