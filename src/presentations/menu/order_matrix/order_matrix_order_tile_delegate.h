#pragma once

#include <QStyledItemDelegate>

#include <array>

// Paints the Orders tab's rows over OrderMatrixOrdersListModel: section headers (the bucket's
// dates and the column captions), order rows with the search marked, and placeholder rows.
class OrderMatrixOrderTileDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum Column { serial, company, country, manager, status, quantity, amount, date, columnCount };
    using Columns = std::array<QRectF, columnCount>;

    struct Layout {
        bool wide = false;
        bool presentationMode = false;
        bool rightToLeft = false;
        // The search text without accents, trimmed.
        QString query;
        // The account managers' names by id.
        QList<QPair<QString, QString>> managers;
    };

    using QStyledItemDelegate::QStyledItemDelegate;

    void setLayout(Layout layout) { m_layout = std::move(layout); }
    [[nodiscard]] const Layout &layout() const { return m_layout; }
    void setHoveredRow(int row, bool menuOpen)
    {
        m_hoveredRow = row;
        m_menuOpen = menuOpen;
    }

    // Company 7 shares when wide (5 otherwise), country 5 shares when wide (80 otherwise), AM 4,
    // and outside presentation mode status 4, quantity 2, amount 3; "#" 60 and the date 107.5.
    [[nodiscard]] static Columns columns(const QRectF &row, const Layout &layout);
    void paintHeader(QPainter *painter, const QRectF &rect, int row, const QAbstractItemModel *model) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    Layout m_layout;
    int m_hoveredRow = -1;
    bool m_menuOpen = false;
};
