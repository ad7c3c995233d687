/*
 * Paints the captions of the products tables, in two tiers where the model names a group for the
 * section. paintSection gives the lower half to the stock header painting and draws over the upper
 * half a band as wide as the whole group, clipped to the section at hand, so that neighbours
 * painted in turn join into one band. The group code from the model's header roles both ties the
 * columns together and selects the flag.
 */
#include "quote_products_header_view.h"

#include "constants/app_styles.h"
#include "presentations/quotes/quote_products_table_model.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "presentations/quotes/quote_tool_style.h"

#include <QHash>
#include <QPainter>
#include <QStyleOptionHeader>

namespace {

// A code with no asset, or with one that fails to load, is cached as a null pixmap, so later
// paints don't look for the file again; callers must test isNull before drawing.
QPixmap headerFlag(const QString &iso2)
{
    static QHash<QString, QPixmap> cache;
    if (const auto found = cache.constFind(iso2); found != cache.constEnd())
        return *found;
    QPixmap flag;
    if (const std::optional<QString> path = VDCountryFlagViewerWidget::flagAssetPath(iso2)) {
        const QPixmap source(*path);
        if (!source.isNull())
            flag = source.scaled(QuoteToolStyle::defaults().flag.width, QuoteToolStyle::defaults().flag.height,
                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    cache.insert(iso2, flag);
    return flag;
}

} // namespace

QuoteProductsHeaderView::QuoteProductsHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

QString QuoteProductsHeaderView::groupOf(int logicalIndex) const
{
    return model()
               ? model()->headerData(logicalIndex, Qt::Horizontal, QuoteProductsTableModel::HeaderGroupRole).toString()
               : QString();
}

// Walks outwards while the neighbours carry the same group code, so a group's columns must stay
// side by side in logical order. With UAE columns at sections 3 to 6, asking for section 4 gives
// first 3 and last 6.
QRect QuoteProductsHeaderView::groupRect(int logicalIndex, const QRect &sectionRect) const
{
    const QString group = groupOf(logicalIndex);
    if (group.isEmpty())
        return sectionRect;
    int first = logicalIndex;
    while (first > 0 && groupOf(first - 1) == group)
        --first;
    int last = logicalIndex;
    while (last + 1 < count() && groupOf(last + 1) == group)
        ++last;
    // Viewport positions are mirrored already for right-to-left headers.
    const int shift = sectionRect.x() - sectionViewportPosition(logicalIndex);
    // The shift moves the neighbours' positions into the coordinates of the given rect; it is zero
    // when that rect already lies at the section's viewport position.
    QRect band = sectionRect;
    for (const int i : {first, last})
        band = band.united(
            QRect(sectionViewportPosition(i) + shift, sectionRect.y(), sectionSize(i), sectionRect.height()));
    return band;
}

void QuoteProductsHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const QString group = groupOf(logicalIndex);
    if (group.isEmpty()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The lower tier takes the odd pixel: a height of 45 splits into 22 and 23.
    const int half = rect.height() / 2;
    const QRect upper(rect.left(), rect.top(), rect.width(), half);
    const QRect lower(rect.left(), rect.top() + half, rect.width(), rect.height() - half);
    QHeaderView::paintSection(painter, lower, logicalIndex);

    // The band: drawn whole for every column of the group, each clipped to its own part.
    QRect band = groupRect(logicalIndex, rect);
    band.setTop(upper.top());
    band.setHeight(upper.height());
    painter->save();
    painter->setClipRect(upper);
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = band;
    option.section = logicalIndex;
    option.text.clear();
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    const QString name =
        model()->headerData(logicalIndex, Qt::Horizontal, QuoteProductsTableModel::HeaderGroupNameRole).toString();
    const QPixmap flag = headerFlag(group);
    const QFontMetrics metrics(font());
    const int width = (flag.isNull() ? 0 : QuoteToolStyle::defaults().flag.width + QuoteToolStyle::defaults().flagGap)
                      + metrics.horizontalAdvance(name);
    const bool mirrored = isRightToLeft();
    // Flag and name are centred as one block. If the flag were 20 wide, the gap 6 and the name 40,
    // the block would be 66 wide and the name would start 26 after x, or at x itself when
    // mirrored, with the flag at the right end.
    int x = band.center().x() - width / 2;
    if (!flag.isNull()) {
        const QRect flagRect(mirrored ? x + width - QuoteToolStyle::defaults().flag.width : x,
                             band.center().y() - QuoteToolStyle::defaults().flag.height / 2,
                             QuoteToolStyle::defaults().flag.width, QuoteToolStyle::defaults().flag.height);
        painter->drawPixmap(flagRect, flag);
        if (!mirrored)
            x += QuoteToolStyle::defaults().flag.width + QuoteToolStyle::defaults().flagGap;
    }
    painter->setPen(styles().colors().textColor);
    painter->drawText(QRect(x, band.top(), metrics.horizontalAdvance(name) + 1, band.height()), Qt::AlignCenter, name);
    // The line between the band and the captions.
    painter->setPen(AppColors::withOpacity(styles().colors().mutedTextColor, 0.5));
    painter->drawLine(upper.bottomLeft(), upper.bottomRight());
    painter->restore();
}
