#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppSearchedPageHeaderWidget;
class QGridLayout;

// One result area of the app-wide search: a header that stays pinned at the top of the results
// while the area's tiles pass under it, and the first few hits. An area without hits, or with an
// empty query, is hidden and takes no room.
class GlobalSearchResultSection : public QWidget {
    Q_OBJECT
public:
    explicit GlobalSearchResultSection(QWidget *parent = nullptr);

    // Recomputes the hits for the query (trimmed, accents removed) and shows them.
    virtual void search(const QString &query) = 0;

    [[nodiscard]] AppSearchedPageHeaderWidget *header() const { return m_header; }
    // The hits of the last query, all of them (the header's count).
    [[nodiscard]] int hitCount() const { return m_count; }
    // The tiles shown.
    [[nodiscard]] QList<QWidget *> tiles() const;
    // Keeps the header at `visibleTop` (the top of the visible results, in this widget's
    // coordinates) as long as part of the area is below it.
    void pinHeader(int visibleTop);

Q_SIGNALS:
    // The area has shown a new result (its height may have changed).
    void resultShown();

protected:
    using TileMaker = std::function<QWidget *(int index, QWidget *parent)>;
    // The header "title (count)" with the subtitle, "Show more" above `limit` hits, and
    // min(count, limit) tiles: in one column with dividers between them, or in `columns`
    // columns, each tile under the column that ends highest. A maker may give no tile.
    void showResult(const QString &title, const std::optional<QString> &subtitle, int count, int limit,
                    std::function<void()> onShowMore, const TileMaker &makeTile, int columns = 1);
    void showNothing();
    void resizeEvent(QResizeEvent *event) override;

    // "title (count)".
    [[nodiscard]] static QString countedTitle(const QString &title, int count);
    // The width of one of `columns` columns of tiles in results laid out `dialogWidth` wide.
    [[nodiscard]] static int columnWidth(qreal dialogWidth, int columns);

private:
    void clearTiles();

    AppSearchedPageHeaderWidget *m_header = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<QPointer<QWidget>> m_tiles;
    QList<QPointer<QWidget>> m_dividers;
    QPointer<QWidget> m_columns;
    int m_count = 0;
};
