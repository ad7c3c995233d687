#pragma once

#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "data/models/remote/quote_matrix/quote_matrix_other_data_remote_model.h"
#include "presentations/menu/quote_matrix/quote_order_matrix_other_data_page.h"

// One aggregate tab ("product", "company", "country", "am"): the server's totals, in date
// sections under a date selection (sections without rows left out), searched by the section's
// search text, sorted by the column labels (a tap turns a column ascending, a second descending;
// the sort runs off the UI thread), with placeholder, failure-with-Retry and no-result views.
class QuoteMatrixOtherDataPage final : public QuoteOrderMatrixOtherDataPageOf<QuoteMatrixController> {
    Q_OBJECT
public:
    enum class SortColumn { name, quantity, price, frequency };

    explicit QuoteMatrixOtherDataPage(QString tab, QWidget *parent = nullptr);

    // The cells of a row of that rectangle: "#", the name, the quantity (product tab only), the
    // amount and the frequency, from the right edge when right-to-left.
    [[nodiscard]] static QList<QRectF> columns(const QRectF &row, bool quantity, bool rightToLeft);

    // Taps a column label.
    void tapSort(SortColumn column);
    // The rows as shown: the section captions and, per row, its number and name.
    [[nodiscard]] QStringList shownRows() const;

    // The sort key of a row's column text: lower-cased and trimmed; numbers read as decimals with
    // a missing or unreadable one as 0.
    [[nodiscard]] static double numericKey(const std::optional<QString> &text);

protected:
    [[nodiscard]] QString searchQuery(const QString &typed) const override { return typed.trimmed(); }
    [[nodiscard]] bool matches(const Row &row, const QString &query) const override;
    [[nodiscard]] Sorter sorter(int column, bool ascending) const override;
    void fill(const Sections &sections) override;
    void presenting(const QString &query) override;
};
