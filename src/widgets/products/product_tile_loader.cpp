/*
 * Shows a placeholder made of shimmering blocks, arranged like a tile or row that is still to
 * come. The kind given at construction decides everything: the fixed height, the one build method
 * that lays out the blocks, and the background that paintEvent() draws behind them. The blocks are
 * child widgets in layouts, so the placeholder adapts to its width without further code.
 */
#include "product_tile_loader.h"

#include "constants/app_styles.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/products/product_tile_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
// A width of 0 leaves the width to the layout, so the block stretches with the tile; the height is
// fixed in either case.
VDShimmerBox *block(QWidget *parent, int width, int height, qreal radius)
{
    auto *box = new VDShimmerBox(radius, parent);
    if (width > 0)
        box->setFixedWidth(width);
    box->setFixedHeight(height);
    return box;
}

// A list row's placeholder: the picture, then two lines centred beside it (a width of 0 takes the
// rest of the row). The row, for what follows the lines.
QHBoxLayout *listRow(QWidget *loader, QSize picture, QSize title, QSize subtitle)
{
    using namespace ProductTileStyle;
    auto *row = new QHBoxLayout(loader);
    // The 12 pixels above and below belong to the heights in heightOf(): 12 + 140 + 12 = 164 for
    // the card list and 12 + 120 + 12 = 144 for the documents list.
    row->setContentsMargins(rowPaddingX, 12, rowPaddingX, 12);
    row->setSpacing(cardListGap);
    row->addWidget(block(loader, picture.width(), picture.height(), 6));
    auto *column = new QVBoxLayout;
    column->setSpacing(10);
    column->addStretch(1);
    column->addWidget(block(loader, title.width(), title.height(), 8));
    column->addWidget(block(loader, subtitle.width(), subtitle.height(), 8));
    column->addStretch(1);
    // The stretch factor gives the spare width to the text column, so blocks added to the row
    // afterwards end up at its far end.
    row->addLayout(column, 1);
    return row;
}

void paintFrame(QWidget *widget, qreal radius)
{
    const AppColors &colors = styles().colors();
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset keeps the outline inside the widget: the 0.75 wide pen reaches 0.375 to
    // each side of the path, less than the 0.5 left free.
    path.addRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(path, AppColors::withOpacity(colors.mutedTextColor, ProductTileStyle::restingTint));
    QPen pen(AppColors::withOpacity(colors.mutedTextColor, 0.35));
    pen.setWidthF(0.75);
    painter.setPen(pen);
    painter.drawPath(path);
}
} // namespace

ProductTileLoader::ProductTileLoader(Kind kind, QWidget *parent, int width) : QWidget(parent), m_kind(kind)
{
    // Only this kind uses the width argument, which gives it a full size without a parent layout;
    // the other kinds ignore it.
    if (kind == Kind::documentsGrid)
        resize(width, heightOf(kind));
    setFixedHeight(heightOf(kind));
    switch (kind) {
    case Kind::productGrid: buildProductGrid(); break;
    case Kind::cardList: buildCardList(); break;
    case Kind::cardGrid: buildCardGrid(); break;
    case Kind::documentsGrid: buildDocumentsGrid(); break;
    case Kind::documentsList: buildDocumentsList(); break;
    }
}

int ProductTileLoader::heightOf(Kind kind)
{
    switch (kind) {
    case Kind::productGrid: return 160;
    case Kind::cardList: return 164;
    case Kind::cardGrid: return 260;
    case Kind::documentsGrid: return 240;
    case Kind::documentsList: return 144;
    }
    // Reached only with a value outside the listed kinds; a new kind needs its own case here, in
    // the constructor and in paintEvent().
    return 0;
}

void ProductTileLoader::paintEvent(QPaintEvent *)
{
    switch (m_kind) {
    case Kind::productGrid:
    case Kind::documentsGrid: paintFrame(this, ProductTileStyle::gridTileRadius); break;
    case Kind::cardGrid: paintFrame(this, ProductTileStyle::cardRadius); break;
    case Kind::documentsList: {
        QPainter painter(this);
        // Documents rows get a flat fill at half the tint of the framed tiles, with no outline or
        // rounded corners.
        painter.fillRect(rect(),
                         AppColors::withOpacity(styles().colors().mutedTextColor, ProductTileStyle::restingTint / 2));
        break;
    }
    // Card list rows draw no background, so the blocks stand on whatever lies behind the widget.
    case Kind::cardList: break;
    }
}

void ProductTileLoader::buildProductGrid()
{
    using namespace ProductTileStyle;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(gridTileMargin, gridTileMargin, gridTileMargin, gridTileMargin);
    row->setSpacing(gridImageGap);
    row->addWidget(block(this, gridImageWidth, gridImageHeight, 14), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(10);
    auto *line = new QHBoxLayout;
    line->addWidget(block(this, 140, 34, 17));
    // The stretch pushes the last block to the right edge. At 34 by 34 with radius 17 that block
    // is a circle, while the 140 wide one is a pill.
    line->addStretch(1);
    line->addWidget(block(this, 34, 34, 17));
    column->addLayout(line);
    column->addWidget(block(this, 0, 26, 8));
    column->addWidget(block(this, 200, 26, 8));
    column->addStretch(1);
    row->addLayout(column, 1);
}

void ProductTileLoader::buildCardList()
{
    listRow(this, {120, 140}, {200, 34}, {0, 26});
}

void ProductTileLoader::buildCardGrid()
{
    auto *column = new QVBoxLayout(this);
    // The bottom margin is 0 because the caption brings its own 18. The content takes 20 + 135 +
    // 18 + 26 + 12 + 22 + 18 = 251 of the 260 pixels, and the closing stretch takes the other 9.
    column->setContentsMargins(20, 20, 20, 0);
    column->setSpacing(0);
    column->addWidget(block(this, 0, 135, 10));
    auto *caption = new QVBoxLayout;
    caption->setContentsMargins(4, 18, 4, 18);
    caption->setSpacing(12);
    caption->addWidget(block(this, 0, 26, 8));
    caption->addWidget(block(this, 160, 22, 8), 0, Qt::AlignHCenter);
    column->addLayout(caption);
    column->addStretch(1);
}

void ProductTileLoader::buildDocumentsGrid()
{
    using namespace ProductTileStyle;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(gridTileMargin, gridTileMargin, gridTileMargin, gridTileMargin);
    outer->setSpacing(20);
    auto *row = new QHBoxLayout;
    row->setSpacing(gridImageGap);
    row->addWidget(block(this, gridImageWidth, gridImageHeight, 14), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(10);
    column->addWidget(block(this, 140, 32, 16));
    column->addWidget(block(this, 0, 24, 8));
    column->addWidget(block(this, 200, 24, 8));
    column->addStretch(1);
    row->addLayout(column, 1);
    outer->addLayout(row);
    auto *pills = new QHBoxLayout;
    pills->setSpacing(20);
    // Three pills and two gaps take 3 × 120 + 2 × 20 = 400 pixels; the stretch after them keeps
    // them to the left.
    for (int i = 0; i < 3; ++i)
        pills->addWidget(block(this, 120, 40, 20));
    pills->addStretch(1);
    outer->addLayout(pills);
}

void ProductTileLoader::buildDocumentsList()
{
    QHBoxLayout *row = listRow(this, {120, 120}, {200, 32}, {360, 24});
    // The full and the compact document buttons of the documents row.
    const QWidget *top = parentWidget() ? parentWidget()->window() : nullptr;
    // The window's width is read once, at construction: 1200 gives pills 140 wide, 1199 gives 40,
    // and a later resize does not change them. Without a parent there is no window to measure and
    // the compact 40 is used.
    const int pill = top && top->width() >= 1200 ? 140 : 40;
    for (int i = 0; i < 3; ++i)
        row->addWidget(block(this, pill, 42, 21));
}
