#pragma once

#include <QHeaderView>

// The captions of the products tables. A column of a stock region is drawn in two tiers: over
// the region's columns one band with the region's flag and name, under it each column's own
// caption, so the region's figures read as one group.
class QuoteProductsHeaderView final : public QHeaderView {
    Q_OBJECT
public:
    explicit QuoteProductsHeaderView(QWidget *parent = nullptr);

    // The band of the section's group in the header's coordinates (its own rect when it has no group).
    [[nodiscard]] QRect groupRect(int logicalIndex, const QRect &sectionRect) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    [[nodiscard]] QString groupOf(int logicalIndex) const;
};
