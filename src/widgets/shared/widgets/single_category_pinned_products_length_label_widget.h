#pragma once

#include <QWidget>

class HoverTooltip;
class FiltersController;

// The red badge beside a category tab's name with the number of products pinned in it; nothing
// while none is. Pointing at it opens a card listing the pinned part codes: a click on one
// switches the page to the category and searches for it, "Clear" unpins the category.
class SingleCategoryPinnedProductsLengthLabelWidget final : public QWidget {
    Q_OBJECT
public:
    SingleCategoryPinnedProductsLengthLabelWidget(int categoryIndex, QString categoryName, QWidget *parent = nullptr);

    [[nodiscard]] QString countText() const { return m_count; }
    [[nodiscard]] QSize sizeHint() const override;
    // The card the badge opens (also shown on hover).
    [[nodiscard]] QWidget *createCard(QWidget *parent);
    [[nodiscard]] HoverTooltip *tooltip() const { return m_tooltip; }

    // The page's filter state: the current page's.
    [[nodiscard]] static FiltersController &filters();
    // "Clear": the category's pinned list emptied and stored back.
    void clearPins();
    // A part code of the card: the search text and the category.
    void showPinned(const QString &partcode);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    int m_categoryIndex;
    QString m_categoryName;
    QString m_count;
    HoverTooltip *m_tooltip;
};
