/*
 * Paints a table header whose level-price columns are grouped under shared currency and region
 * cells. cells() works out the geometry from the current section positions, and paintEvent draws
 * what it returns, so no rectangles are stored that a resize or scroll could make stale.
 * Descriptions and sections are matched by index: entry i of m_columns describes section i.
 * Grouping compares neighbours only, so the columns of one region or currency must stand next to
 * each other to share a cell.
 */
#include "edit_product_level_price_header_view.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/table/vd_table_widget.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kLevelHeaderFlagWidth = 26;
constexpr int kLevelHeaderFlagHeight = 16;
constexpr int kLevelHeaderFlagGap = 8;
constexpr int kLevelHeaderTintAlpha = 19;  // 7.5 %
constexpr int kLevelHeaderStripAlpha = 13; // 5 %
constexpr double kLevelHeaderRegionOpacity = 0.75;
constexpr qreal kLevelHeaderRegionFontSize = AppTypeScale::tableHeader;
constexpr qreal kLevelHeaderRegionSpacing = 0.45;

// Levels 1 and 2 have their own base colour; any other value takes the accent colour.
QColor levelHeaderTint(int level)
{
    const AppColors &colors = styles().colors();
    const QColor base = level == 1 ? colors.errorColor : level == 2 ? colors.warningColor : colors.accentColor;
    return VDKitPalette::withAlpha(base, kLevelHeaderTintAlpha);
}

} // namespace

EditProductLevelPriceHeaderView::EditProductLevelPriceHeaderView(QList<EditProductColumn> columns, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), m_columns(std::move(columns))
{
    setFixedHeight(kHeight);
    setSectionsClickable(false);
    setHighlightSections(false);
}

QSize EditProductLevelPriceHeaderView::sizeHint() const
{
    return {QHeaderView::sizeHint().width(), kHeight};
}

// Collects each tier in its own list and joins them at the end: full-height cells, regions,
// currencies, then levels. The rectangles are in viewport coordinates and follow the scroll
// offset.
QList<EditProductLevelPriceHeaderView::Cell> EditProductLevelPriceHeaderView::cells() const
{
    // The header may have more or fewer sections than there are descriptions, for instance none
    // before a model is set; only indexes valid in both are used.
    const int count = std::min<int>(m_columns.size(), this->count());
    const int tier = height() / 3;
    // Only y and height matter here. The last tier takes the rounding remainder: a height of 103
    // gives tiers of 34, 34 and 35.
    const QRect rows[] = {QRect(0, 0, 0, tier), QRect(0, tier, 0, tier), QRect(0, 2 * tier, 0, height() - 2 * tier)};
    // Takes the outer edges of both end sections because in a right-to-left layout the first one
    // stands on the right. With sections 80 wide, first at 200 and last at 40, left is 40 and
    // right is 280, so the width is 240.
    const auto span = [this](int first, int last) {
        const int a = sectionViewportPosition(first);
        const int b = sectionViewportPosition(last);
        const int left = std::min(a, b);
        const int right = std::max(a + sectionSize(first), b + sectionSize(last));
        return std::pair(left, right - left);
    };
    QList<Cell> full, regions, currencies, levels;
    for (int c = 0; c < count; ++c) {
        const EditProductColumn &column = m_columns.at(c);
        if (column.level == 0) {
            const auto [x, w] = span(c, c);
            full.append({Cell::Tier::full, QRect(x, 0, w, height()), column.heading, {}, 0});
            continue;
        }
        const auto [lx, lw] = span(c, c);
        levels.append(
            {Cell::Tier::level, QRect(lx, rows[2].y(), lw, rows[2].height()), column.heading, {}, column.level});
        // A level of 0 ends a group. Only the upper bound is tested, so callers must rule out
        // column 0 before asking about c - 1.
        const auto sameRegion = [&](int other) {
            return other < count && m_columns.at(other).level > 0 && m_columns.at(other).flagIso2 == column.flagIso2
                   && m_columns.at(other).regionTitle == column.regionTitle;
        };
        // The region is part of the test, so the same currency in two adjacent regions gives two
        // cells.
        const auto sameCurrency = [&](int other) {
            return sameRegion(other) && m_columns.at(other).currencyTitle == column.currencyTitle;
        };
        // Only the first column of a run adds the shared cell, then looks ahead for its end. With
        // USD in columns 3 to 5 and EUR in 6 to 8 of one region, column 3 adds the USD cell,
        // column 6 the EUR cell, and column 3 also adds the region cell over 3 to 8.
        if (c == 0 || !sameCurrency(c - 1)) {
            int last = c;
            while (sameCurrency(last + 1))
                ++last;
            const auto [x, w] = span(c, last);
            currencies.append(
                {Cell::Tier::currency, QRect(x, rows[1].y(), w, rows[1].height()), column.currencyTitle, {}, 0});
        }
        if (c == 0 || !sameRegion(c - 1)) {
            int last = c;
            while (sameRegion(last + 1))
                ++last;
            const auto [x, w] = span(c, last);
            regions.append({Cell::Tier::region, QRect(x, rows[0].y(), w, rows[0].height()), column.regionTitle,
                            column.flagIso2, 0});
        }
    }
    return full + regions + currencies + levels;
}

void EditProductLevelPriceHeaderView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const AppColors &colors = styles().colors();
    const VDTableBorderSide line = VDTableWidget::kBorderSide();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The strip colour is translucent, so an opaque background has to be laid under it first.
    painter.fillRect(viewport()->rect(), colors.backgroundColor);
    painter.fillRect(viewport()->rect(), VDKitPalette::withAlpha(colors.mutedTextColor, kLevelHeaderStripAlpha));
    const QFont regular = font();
    const QFont regionFont = VDKitPalette::font(kLevelHeaderRegionFontSize, 400, kLevelHeaderRegionSpacing);
    QPen pen(line.color, line.width);
    for (const Cell &cell : cells()) {
        const QRect r = cell.rect;
        if (cell.tier == Cell::Tier::level)
            painter.fillRect(r, levelHeaderTint(cell.level));
        painter.setPen(colors.textColor);
        painter.setFont(regular);
        if (cell.tier == Cell::Tier::region) {
            painter.setFont(regionFont);
            QColor text = colors.textColor;
            text.setAlphaF(kLevelHeaderRegionOpacity);
            painter.setPen(text);
            const int textWidth = painter.fontMetrics().horizontalAdvance(cell.text);
            const int total = textWidth + kLevelHeaderFlagGap + kLevelHeaderFlagWidth;
            // Text, gap and flag are centred as one block: a 60-wide name makes 60 + 8 + 26 = 94,
            // starting 47 left of the centre.
            const int start = r.center().x() - total / 2;
            // Name then flag in reading order.
            const int textX = rtl ? start + kLevelHeaderFlagWidth + kLevelHeaderFlagGap : start;
            const int flagX = rtl ? start : start + textWidth + kLevelHeaderFlagGap;
            painter.drawText(QRect(textX, r.y(), textWidth, r.height()), Qt::AlignCenter, cell.text);
            const QRect flagRect(flagX, r.center().y() - kLevelHeaderFlagHeight / 2, kLevelHeaderFlagWidth,
                                 kLevelHeaderFlagHeight);
            QPixmap flag;
            const std::optional<QString> path = VDCountryFlagViewerWidget::flagAssetPath(cell.flagIso2);
            QPainterPath rounded;
            rounded.addRoundedRect(flagRect, 2, 2);
            // Save and restore keep the rounded clip and the antialiasing from reaching the lines
            // and the cells drawn after this one.
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setClipPath(rounded);
            // A region without a flag path, or whose image fails to load, gets a plain muted box
            // of the same size.
            if (path && flag.load(*path))
                painter.drawPixmap(
                    flagRect, flag.scaled(flagRect.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
            else
                painter.fillRect(flagRect, colors.mutedTextColor);
            painter.restore();
        } else {
            painter.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, cell.text);
        }
        // Lines on the start side, and below every tier cell.
        painter.setPen(pen);
        const int startX = rtl ? r.right() : r.left();
        painter.drawLine(startX, r.top(), startX, r.bottom());
        if (cell.tier != Cell::Tier::full)
            painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    }
    // The strip's own bottom and outer edge.
    painter.setPen(pen);
    // These lines follow the viewport, not the cells, so the bottom line also runs on past the
    // last section.
    const QRect all = viewport()->rect();
    painter.drawLine(all.left(), all.bottom(), all.right(), all.bottom());
    const int edge = rtl ? all.right() : all.left();
    painter.drawLine(edge, all.top(), edge, all.bottom());
}
