#pragma once

#include "data/models/remote/quote_matrix/quote_matrix_other_data_remote_model.h"
#include "functions/quote_order_matrix/date_bucket_engine.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QListView;
class ListPageResultStack;
class QStandardItemModel;

// One aggregate tab ("product", "company", "country", "am"): the server's totals, in date
// sections under a date selection (sections without rows left out), searched by the section's
// search text, sorted by the column labels (a tap turns a column ascending, a second descending;
// the sort runs off the UI thread), with placeholder, failure-with-Retry and no-result views.
class QuoteMatrixOtherDataPage final : public QWidget {
    Q_OBJECT
public:
    enum class SortColumn { name, quantity, price, frequency };

    explicit QuoteMatrixOtherDataPage(QString tab, QWidget *parent = nullptr);

    void rebuild();
    // Taps a column label.
    void tapSort(SortColumn column);
    [[nodiscard]] QListView *listView() const { return m_list; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    // The rows as shown: the section captions and, per row, its number and name.
    [[nodiscard]] QStringList shownRows() const;

    // The sort key of a row's column text: lower-cased and trimmed; numbers read as decimals with
    // a missing or unreadable one as 0.
    [[nodiscard]] static double numericKey(const std::optional<QString> &text);

private:
    struct Entry {
        int position = 0;
        QuoteMatrixOtherDataRemoteModel row;
    };
    using Sections = QList<QPair<std::optional<DateRange>, QList<Entry>>>;

    QCoro::Task<void> load(quint64 generation);
    QCoro::Task<void> present(quint64 generation);
    void fill(const Sections &sections);

    QString m_tab;
    ListPageResultStack *m_result = nullptr;
    QWidget *m_header = nullptr;
    QListView *m_list = nullptr;
    QStandardItemModel *m_model = nullptr;
    std::optional<Sections> m_data;
    // The columns in their tap order; the first is the active sort, with its direction (none
    // until tapped: the received order).
    QList<QPair<SortColumn, std::optional<bool>>> m_sort;
    quint64 m_generation = 0;
    quint64 m_presentGeneration = 0;
    bool m_loading = false;
};
