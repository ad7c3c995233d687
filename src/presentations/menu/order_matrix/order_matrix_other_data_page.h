#pragma once

#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "data/models/remote/order_matrix/order_matrix_other_data_remote_model.h"
#include "presentations/menu/quote_matrix/quote_order_matrix_other_data_page.h"

// One aggregate tab of the order matrix ("continent", "country", "company", "product", "am"):
// the server's value and volume shares, amount and shipped quantity, in date sections under a
// date selection, searched by name with the search text as typed, sorted by the column labels
// (a tap turns a column ascending, a second descending; the sort runs off the UI thread), with
// placeholder, failure-with-Retry and no-result views. Presentation mode drops the amount and
// quantity. A tap on a row opens that entry's orders analysis.
class OrderMatrixOtherDataPage final : public QuoteOrderMatrixOtherDataPageOf<OrderMatrixController> {
    Q_OBJECT
public:
    enum class SortColumn { name, value, volume, price, quantity };

    explicit OrderMatrixOtherDataPage(QString tab, QWidget *parent = nullptr);

    void tapSort(SortColumn column);
    // A tap on the row at that position of the list.
    void tapRow(int row);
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
    [[nodiscard]] bool knownTab() const override;
    [[nodiscard]] QString searchQuery(const QString &typed) const override { return typed; }
    [[nodiscard]] bool matches(const Row &row, const QString &query) const override;
    [[nodiscard]] Sorter sorter(int column, bool ascending) const override;
    void fill(const Sections &sections) override;
    void searchChanged(const QString &typed) override;
    void showSearching() override;
    void showSorting(int rows) override;
};
