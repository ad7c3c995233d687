#pragma once

#include "data/models/entities/quote_tool/customer_products_history_entity.h"
#include "data/models/entities/quote_tool/quote_single_product_model.h"

#include <QFrame>
#include <QPointer>

#include <optional>

class QGridLayout;
class QVBoxLayout;
class VDSelectionArea;

// The price history of one quote line with the quote's customer, as the rich tooltip of the
// line's code in the price table: the orders (left, "PO") and quotes (right) side by side, one
// past order and one past quote per row. Each entry opens its order or quote in the customer's
// panel, the code in the header opens the product's order analysis. While the history loads,
// after a failed load (with Retry) and for a product without history it says so instead. It
// follows the working quote's history and the presentation mode.
class BuildProductHistoryTooltip final : public QFrame {
    Q_OBJECT
public:
    enum class Content { loading, failed, empty, history };
    enum class Side { ordered = 0, quoted = 1 };
    enum class Cell { qty = 0, price = 1, date = 2 };

    explicit BuildProductHistoryTooltip(QuoteSingleProductModel line, QWidget *parent = nullptr);
    ~BuildProductHistoryTooltip() override;

    // Whether the code shows this panel: a history (loaded, loading or failed) outside
    // presentation mode, and prices the user may see. Otherwise the code's tooltip is the plain
    // description.
    [[nodiscard]] static bool isRich();
    // Hides and drops every shown panel (an entry was opened).
    static void dismissAll();

    // Shows the panel as a tooltip window 18 below the anchor (a global rectangle).
    void showNear(const QRect &anchor);

    [[nodiscard]] Content content() const { return m_content; }
    [[nodiscard]] int rowCount() const { return m_rows; }
    [[nodiscard]] QString cellText(int row, Side side, Cell cell) const;
    [[nodiscard]] const QuoteSingleProductModel &line() const { return m_line; }
    // What a press on the header's code or on an entry does.
    // What is selected of the panel's texts (a drag across them; the copy key copies it).
    [[nodiscard]] QString selectedText() const;
    [[nodiscard]] VDSelectionArea *selectionArea() const { return m_selection; }
    // The loading placeholder is shown and its shimmer runs.
    [[nodiscard]] bool isLoadingAnimated() const;
    void pressCode();
    void pressEntry(int row, Side side);
    void pressRetry();

    // The cell texts: a whole grouped quantity, the currency's symbol (its code when unknown,
    // nothing when blank or AED) before the amount, the short relative time; "–" for a text
    // that is missing or does not read as a number.
    [[nodiscard]] static QString quantityText(const std::optional<QString> &qty);
    [[nodiscard]] static QString priceText(const std::optional<QString> &currency,
                                           const std::optional<QString> &unitPrice);
    [[nodiscard]] static QString dateText(const std::optional<QDateTime> &date);

Q_SIGNALS:
    void pointerEntered();
    void pointerLeft();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void buildHistory(QVBoxLayout *column, const CustomerProductHistoryEntity *ordered,
                      const CustomerProductHistoryEntity *quoted);
    // The history's parts: the code and description, the side and column captions that stay
    // above the rows, and the rows (the i-th order beside the i-th quote).
    [[nodiscard]] QWidget *historyHeader();
    [[nodiscard]] QWidget *historyCaptions();
    [[nodiscard]] QWidget *historyRows();
    [[nodiscard]] const CustomerProductHistoryDataEntity *entryAt(int row, Side side) const;

    QuoteSingleProductModel m_line;
    VDSelectionArea *m_selection = nullptr;
    QWidget *m_contentHost = nullptr;
    QWidget *m_body = nullptr;
    Content m_content = Content::empty;
    int m_rows = 0;
    std::optional<CustomerProductHistoryEntity> m_ordered;
    std::optional<CustomerProductHistoryEntity> m_quoted;
};
