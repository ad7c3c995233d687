#pragma once

#include "data/models/remote/order_matrix/order_matrix_other_data_remote_model.h"
#include "functions/quote_order_matrix/date_bucket_engine.h"

#include <QCoroTask>
#include <QWidget>

class QHBoxLayout;
class QListView;
class ListPageResultStack;
class QStandardItemModel;

// One aggregate tab of the order matrix ("continent", "country", "company", "product", "am"):
// the server's value and volume shares, amount and shipped quantity, in date sections under a
// date selection, searched by name with the search text as typed, sorted by the column labels
// (a tap turns a column ascending, a second descending; the sort runs off the UI thread), with
// placeholder, failure-with-Retry and no-result views. Presentation mode drops the amount and
// quantity. A tap on a row opens that entry's orders analysis.
class OrderMatrixOtherDataPage final : public QWidget {
    Q_OBJECT
public:
    enum class SortColumn { name, value, volume, price, quantity };

    explicit OrderMatrixOtherDataPage(QString tab, QWidget *parent = nullptr);

    void rebuild();
    void tapSort(SortColumn column);
    // A tap on the row at that position of the list.
    void tapRow(int row);
    [[nodiscard]] QListView *listView() const { return m_list; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isShowingFailure() const;
    [[nodiscard]] QWidget *retryButton() const;
    // The rows as shown: the section captions and, per row, its cells joined by " | ".
    [[nodiscard]] QStringList shownRows() const;
    // The captions of the header's labels as shown now.
    [[nodiscard]] QStringList headerLabels() const;
    // "#", "Name", "Value", "Volume", and with money shown "Amount" and "Quantity".
    [[nodiscard]] static QStringList columnCaptions(bool money);

    // The positions of `rows` in sorted order: names lower-cased and trimmed, figures as numbers
    // (missing or unreadable: 0); each key is read once.
    [[nodiscard]] static QList<int> sortOrder(const QList<OrderMatrixOtherDataRemoteModel> &rows, SortColumn by,
                                              bool ascending);
    // The value and volume cell: the share with the decimals the app keeps, then "%"; "–" when blank.
    [[nodiscard]] static QString shareText(const std::optional<QString> &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry {
        int position = 0;
        OrderMatrixOtherDataRemoteModel row;
    };
    using Sections = QList<QPair<std::optional<DateRange>, QList<Entry>>>;

    QCoro::Task<void> load(quint64 generation);
    QCoro::Task<void> present(quint64 generation);
    void fill(const Sections &sections);
    void showLoaders(int count);

    QString m_tab;
    ListPageResultStack *m_result = nullptr;
    QListView *m_list = nullptr;
    QStandardItemModel *m_model = nullptr;
    std::optional<Sections> m_data;
    QList<QPair<SortColumn, std::optional<bool>>> m_sort;
    quint64 m_generation = 0;
    quint64 m_presentGeneration = 0;
    bool m_loading = false;
};
