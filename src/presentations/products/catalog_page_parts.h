#pragma once

#include "widgets/search_bar/vd_search_suggestion_hits.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class ProductActionIconButton;
class QEvent;
class QHBoxLayout;
class QLabel;
class QMargins;
class QVBoxLayout;

// Pieces the catalog pages share: the title bar, the body that a rebuild replaces, the column
// count and the empty-result view.
namespace CatalogPageParts {

// The page's title bar: the title (large, in the given weight), the actions at its end, a thin
// divider under it.
[[nodiscard]] QWidget *titleBar(const QString &title, int weight, const QList<QWidget *> &actions, QWidget *parent,
                                QLabel **titleLabel = nullptr);
// A bar's row, `padding` inside and `gap` between its items (the style's spacing without one),
// over a thin divider: both go into `column`, a column without spacing, for the caller to fill
// the row.
QHBoxLayout *rowOverDivider(QVBoxLayout *column, const QMargins &padding, std::optional<int> gap);
// The title of a page bar that holds the in-page search: large and semi-bold, in the text colour.
[[nodiscard]] QLabel *barTitle(const QString &title, QWidget *bar);
// A page bar's refresh button, its tooltip naming the page's Ctrl+R.
[[nodiscard]] ProductActionIconButton *refreshButton(std::function<void()> onPressed, QWidget *bar);
// Every catalog product by its part code, as the pages' in-page search bars suggest them.
[[nodiscard]] QList<VDSearchSuggestion> catalogSuggestions();
// Whole columns of `cellWidth` in the window's width beside the 320-wide category sidebar, at
// least one.
[[nodiscard]] int columnsFor(int windowWidth, int cellWidth);
// The centred empty-result view with a message and no search terms.
[[nodiscard]] QWidget *emptyView(const QString &message, QWidget *parent);
// Makes the whole page one text selection over a column without margins or spacing, which
// `fill` lays out before the selection is made; returns the column.
QVBoxLayout *selectablePage(QWidget *page, const std::function<void(QVBoxLayout *)> &fill = {});
// For a page that filters the application's events: a press released inside the page gives the
// page the focus back, unless the focus is on a control of the page that takes it by click, so
// the page's keys keep working after a click in a list.
void takeFocusBackAfterPress(QWidget *page, QObject *watched, QEvent *event);

} // namespace CatalogPageParts

// The part of a page that a rebuild replaces; the previous content is deleted.
class CatalogBody final : public QWidget {
    Q_OBJECT
public:
    explicit CatalogBody(QWidget *parent = nullptr);
    void setContent(QWidget *content);
    [[nodiscard]] QWidget *content() const { return m_content; }

private:
    QPointer<QWidget> m_content;
};
