/*
 * Shows a popup list of codes and hands the chosen one to the callback given at construction.
 * setRows() replaces the list and focuses its first row. Tiles are made in steps by buildUpTo(),
 * which setFocused() calls before it marks a row, so the row to be lit has a tile. Hovering and
 * the arrow keys both end in setFocused(). A code, its tile and its place in the layout share one
 * index, and the methods rely on that.
 */
#include "bulk_products_suggestions_widget.h"

#include "constants/app_styles.h"
#include "functions/tile_auto_scroll.h"
#include "presentations/quotes/quote_tool_style.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int kSuggestionsBuiltAhead = 500;
} // namespace

BulkProductsSuggestionsWidget::BulkProductsSuggestionsWidget(std::function<void(const QString &)> onChosen,
                                                             QWidget *parent)
    : QFrame(parent), m_onChosen(std::move(onChosen))
{
    setObjectName(QStringLiteral("bulkProductsSuggestions"));
    const AppColors &colors = styles().colors();
    setStyleSheet(QStringLiteral("#bulkProductsSuggestions { background: %1; border-radius: %2px; }")
                      .arg(AppColors::toCss(colors.backgroundColor),
                           QString::number(QuoteToolStyle::defaults().suggestionsRadius)));
    QuoteToolStyle::defaults().suggestionsShadow.apply(this);
    setFixedWidth(QuoteToolStyle::defaults().suggestionsWidth);
    // The frame, the scroll area and the tiles all refuse keyboard focus, so typing goes on in the
    // editor while the list is open.
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, QuoteToolStyle::defaults().suggestionsInset, 0,
                               QuoteToolStyle::defaults().suggestionsInset);
    m_scroll = BareScrollArea::make(this, BareScrollArea::Trait::noSideways);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_rowsHost = new QWidget(m_scroll);
    m_rowsHost->setStyleSheet(QStringLiteral("background: transparent;"));
    m_rows = new QVBoxLayout(m_rowsHost);
    VDLayoutItems::setTight(m_rows);
    // The stretch stays last and takes up spare height; buildUpTo() inserts the tiles before it.
    m_rows->addStretch(1);
    m_scroll->setWidget(m_rowsHost);
    layout->addWidget(m_scroll);
}

void BulkProductsSuggestionsWidget::setRows(QStringList codes, QString filter)
{
    // A tapped row may be the one being replaced: rows go after the current event.
    for (VDDropDownTile *tile : std::as_const(m_tiles)) {
        m_rows->removeWidget(tile);
        VDLayoutItems::hideThenDeleteLater(tile);
    }
    m_tiles.clear();
    m_codes = std::move(codes);
    m_filter = std::move(filter);
    m_focused = 0;
    buildUpTo(0);
    setFocused(0, false);
    // Every row is taken to be as high as the first. Three rows of 30 with an inset of 4 give 3 *
    // 30 + 2 * 4 = 98, capped at the style's maximum, beyond which the list scrolls.
    const int rowHeight = m_tiles.isEmpty() ? 0 : m_tiles.first()->sizeHint().height();
    setFixedHeight(std::min(QuoteToolStyle::defaults().suggestionsMaxHeight,
                            int(m_codes.size()) * rowHeight + 2 * QuoteToolStyle::defaults().suggestionsInset));
    setVisible(!m_codes.isEmpty());
}

void BulkProductsSuggestionsWidget::buildUpTo(int index)
{
    // Continues from the tiles that exist. With 1200 codes, index 0 builds rows 0 to 499, index 1
    // adds row 500, and a jump to 1199 builds the rest.
    const int until = std::min(int(m_codes.size()), index + kSuggestionsBuiltAhead);
    for (int i = int(m_tiles.size()); i < until; ++i) {
        VDDropDownTileDataEntity entity;
        entity.title = m_codes.at(i);
        entity.value = m_codes.at(i);
        entity.onTap = [this](const QVariant &value) {
            const QString code = value.toString();
            // Queued, because the callback may replace the rows while this tile is still handling
            // the tap.
            QMetaObject::invokeMethod(
                this,
                [this, code] {
                    if (m_onChosen)
                        m_onChosen(code);
                },
                Qt::QueuedConnection);
        };
        entity.onHover = [this, i](bool hovered) {
            if (hovered)
                setFocused(i, false);
        };
        auto *tile = new VDDropDownTile(entity, m_rowsHost);
        tile->setFocusPolicy(Qt::NoFocus);
        tile->setSearchText(m_filter);
        m_rows->insertWidget(i, tile);
        m_tiles.append(tile);
    }
}

void BulkProductsSuggestionsWidget::setFocused(int index, bool byArrow)
{
    if (m_codes.isEmpty())
        return;
    buildUpTo(index);
    m_focused = index;
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles.at(i)->setHighlighted(i == index);
    if (byArrow && index < m_tiles.size()) {
        if (index == 0)
            m_scroll->verticalScrollBar()->setValue(0);
        else if (index == m_codes.size() - 1)
            m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
        else
            TileAutoScroll::autoScrollTileInParentBox(m_scroll, m_tiles.at(index), 8);
    }
}

void BulkProductsSuggestionsWidget::moveFocus(int step)
{
    if (m_codes.isEmpty())
        return;
    const int count = int(m_codes.size());
    // The second addition is needed because % keeps the sign in C++: from row 0 of 5, a step of -1
    // gives (-1 % 5 + 5) % 5 = 4, the last row.
    setFocused(((m_focused + step) % count + count) % count, true);
}

void BulkProductsSuggestionsWidget::chooseFocused()
{
    if (!m_codes.isEmpty() && m_onChosen)
        m_onChosen(focusedCode());
}
