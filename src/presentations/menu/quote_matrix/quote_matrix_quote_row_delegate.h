#pragma once

#include <QStyledItemDelegate>

#include <array>

// Paints the Quotes tab's rows over QuoteMatrixQuotesListModel: section headers (the bucket's
// dates and the column captions), quote rows and placeholder rows. No widget per row.
class QuoteMatrixQuoteRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum Column { serial, company, country, manager, status, quantity, total, date, columnCount };
    using Columns = std::array<QRectF, columnCount>;

    struct Layout {
        bool wide = false;
        bool showStatus = false;
        bool presentationMode = false;
        // Right-to-left: the columns run from the right edge.
        bool rightToLeft = false;
    };

    using QStyledItemDelegate::QStyledItemDelegate;

    void setLayout(const Layout &layout) { m_layout = layout; }
    [[nodiscard]] const Layout &layout() const { return m_layout; }
    // The row under the pointer and whether its menu is open (tinted).
    void setHoveredRow(int row, bool menuOpen)
    {
        m_hoveredRow = row;
        m_menuOpen = menuOpen;
    }

    // The page's search as the rows mark it in their texts (empty: nothing marked).
    void setSearchText(const QString &text);
    [[nodiscard]] QString searchText() const { return m_searchText; }

    // The cells of a row of that rectangle; hidden columns get an empty rectangle.
    [[nodiscard]] static Columns columns(const QRectF &row, const Layout &layout);
    // The status chip: the text in a tinted pill of its colour, or the plain text ("–" when none).
    static void paintStatusChip(QPainter *painter, const QRectF &cell, const std::optional<QString> &status,
                                const std::optional<QColor> &colour);
    void paintHeader(QPainter *painter, const QRectF &rect, int row, const QAbstractItemModel *model) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static constexpr int quoteRowHeight = 48;
    static constexpr int captionRowHeight = 32;
    static constexpr int dateCaptionHeight = 36;

private:
    Layout m_layout;
    int m_hoveredRow = -1;
    bool m_menuOpen = false;
    QString m_searchText;
};
