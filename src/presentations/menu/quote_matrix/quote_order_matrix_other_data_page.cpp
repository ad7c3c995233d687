/*
 * Keeps the views, the sort order and the request counters of an aggregate tab, while the typed
 * subclass loads and draws the rows. A rebuild starts a load, and a sort or search starts a new
 * presentation of rows already received. Each start takes a new generation number, which lets a
 * coroutine that resumes later see that it has been overtaken. The results end in one of the
 * stack's views: rows, failure or nothing found.
 */
#include "quote_order_matrix_other_data_page.h"

#include "core/detached_task.h"
#include "functions/format_text.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/quote_matrix/quote_matrix_texts.h"
#include "widgets/shared/list_page/list_page_result_stack.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

QuoteOrderMatrixOtherDataPage::QuoteOrderMatrixOtherDataPage(QString tab, Titles titles, QList<int> columns,
                                                             QString logName, QWidget *parent)
    : QWidget(parent), m_tab(std::move(tab)), m_titles(std::move(titles)), m_logName(std::move(logName))
{
    // No column has a direction yet, so the rows keep their received order until a tap. The list
    // must not be empty, because activeSort reads its first entry.
    for (int column : columns)
        m_sort.append({column, std::nullopt});
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    m_result = new ListPageResultStack(
        QuoteMatrixTexts::failureMessage(m_titles.failure), Tr::constantRetry(),
        [this] {
            // Looked up at the click, because setRetry supplies the callback after this
            // constructor has run.
            if (m_retry)
                m_retry();
        },
        this);
    m_model = new QStandardItemModel(this);
    m_list = new QListView(m_result);
    m_list->setModel(m_model);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_result->setContent(m_list);
    column->addWidget(m_result, 1);
}

QuoteOrderMatrixOtherDataPage::~QuoteOrderMatrixOtherDataPage() = default;

QString QuoteOrderMatrixOtherDataPage::quantityText(const std::optional<QString> &text)
{
    // Missing and blank texts both give the dash; " 1200 " is trimmed before it is formatted.
    if (!text || text->trimmed().isEmpty())
        return QStringLiteral("\u2013");
    FormatTextOptions options;
    options.isQuantity = true;
    return formatText(text->trimmed(), options);
}

QuoteOrderMatrixOtherDataPage::Titles QuoteOrderMatrixOtherDataPage::titlesFor(const QString &tab, Titles otherwise)
{
    struct Row {
        QLatin1String tab;
        QString (*failure)();
        QString (*empty)();
    };
    // The table holds functions instead of texts, so a title is fetched at each call and a static
    // table does not freeze the language.
    static const Row rows[] = {
        {QLatin1String("continent"), &Tr::constantFailedToLoadTheContinentsDetails, &Tr::constantNoContinentsFound},
        {QLatin1String("country"), &Tr::constantFailedToLoadTheCountriesDetails, &Tr::constantNoCountriesFound},
        {QLatin1String("company"), &Tr::constantFailedToLoadTheCompaniesDetails, &Tr::constantNoCompaniesFound},
        {QLatin1String("product"), &Tr::constantFailedToLoadTheProductsDetails, &Tr::constantNoProductsFound},
        {QLatin1String("am"), &Tr::constantFailedToLoadTheAMUsersDetails, &Tr::constantNoAMUsersFound},
    };
    for (const Row &row : rows)
        if (tab == row.tab)
            return {row.failure(), row.empty()};
    return otherwise;
}

bool QuoteOrderMatrixOtherDataPage::isShowingFailure() const
{
    return m_result->isShowingFailure();
}

QWidget *QuoteOrderMatrixOtherDataPage::retryButton() const
{
    return m_result->retryButton();
}

void QuoteOrderMatrixOtherDataPage::addHeader(QWidget *header)
{
    // Relies on the vertical layout set in the constructor. Index 0 puts a later header above an
    // earlier one.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, header);
}

void QuoteOrderMatrixOtherDataPage::setRetry(std::function<void()> retry)
{
    m_retry = std::move(retry);
}

void QuoteOrderMatrixOtherDataPage::rebuild()
{
    // Raising the counter makes a load still waiting for its reply drop the result when it
    // resumes.
    const quint64 generation = ++m_generation;
    launch(load(generation), QStringLiteral("load"));
}

void QuoteOrderMatrixOtherDataPage::launch(QCoro::Task<void> task, const QString &what)
{
    launchDetached(std::move(task), m_logName, what);
}

void QuoteOrderMatrixOtherDataPage::showLoaders(int count)
{
    // The loading rows are empty items, so only their number matters.
    m_model->clear();
    for (int i = 0; i < count; ++i)
        m_model->appendRow(new QStandardItem);
    m_result->showContent();
}

void QuoteOrderMatrixOtherDataPage::sortBy(int column)
{
    const auto found =
        std::find_if(m_sort.begin(), m_sort.end(), [column](const auto &e) { return e.first == column; });
    // A column that is not in the sort list is ignored.
    if (found == m_sort.end())
        return;
    // Copied, because erasing invalidates the iterator. From columns 1, 2, 3, tapping 3 gives 3
    // ascending, 1, 2; tapping it again makes it descending. Tapping 1 then puts 1 ascending in
    // front, and 3 keeps its descending mark, so its next tap sorts ascending.
    auto entry = *found;
    entry.second = !(entry.second && *entry.second); // none or descending: ascending (true)
    m_sort.erase(found);
    m_sort.prepend(entry);
    presentAgain(QStringLiteral("sort"));
}

void QuoteOrderMatrixOtherDataPage::presentAgain(const QString &why)
{
    // Counted apart from the loads, so a new sort or search overtakes an older presentation
    // without cancelling a running load.
    const quint64 generation = ++m_presentGeneration;
    launch(present(generation), why);
}

void QuoteOrderMatrixOtherDataPage::showFailure(const std::exception_ptr &failure)
{
    // The text is rebuilt for each failure, since it depends on the error and replaces the one set
    // at construction.
    m_result->setFailureMessage(QuoteMatrixTexts::failureMessage(m_titles.failure, failure));
    m_result->showFailure();
}

void QuoteOrderMatrixOtherDataPage::showNothing(const QString &query, const QString &typed)
{
    // The converted query decides, not the typed text: input that converts to an empty query shows
    // the tab's own empty message.
    if (query.isEmpty())
        m_result->showEmpty(QuoteMatrixTexts::sentenceCase(m_titles.empty), std::nullopt);
    else
        m_result->showEmpty(QString(), typed);
}

void QuoteOrderMatrixOtherDataPage::showRows()
{
    m_result->showContent();
}
