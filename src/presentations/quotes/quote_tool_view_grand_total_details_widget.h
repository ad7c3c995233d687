#pragma once

#include "functions/quote_tool/quote_totals.h"

#include <QWidget>

#include <optional>

class QLabel;

// The quote's totals under the products tables: total weight (kilograms and pounds), quote
// discount, tax, shipping and grand total, computed off the UI thread after each change. It
// leaves the tax, discount and grand-total texts in the working quote for the export.
class QuoteToolViewGrandTotalDetailsWidget final : public QWidget {
    Q_OBJECT
public:
    explicit QuoteToolViewGrandTotalDetailsWidget(QWidget *parent = nullptr);

    [[nodiscard]] std::optional<QuoteTotals> shownTotals() const { return m_shown; }
    // The texts of the value row, left to right.
    [[nodiscard]] QStringList valueTexts() const;

Q_SIGNALS:
    void totalsShown();

private:
    void recompute();
    void show(const std::optional<QuoteTotals> &totals);

    QList<QLabel *> m_headers;
    QList<QLabel *> m_values;
    std::optional<QuoteTotals> m_shown;
    quint64 m_request = 0;
};
