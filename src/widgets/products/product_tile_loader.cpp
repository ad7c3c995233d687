#include "product_tile_loaders.h"

#include "constants/app_styles.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/products/product_tile_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
VDShimmerBox *block(QWidget *parent, int width, int height, qreal radius)
{
    auto *box = new VDShimmerBox(radius, parent);
    if (width > 0)
        box->setFixedWidth(width);
    box->setFixedHeight(height);
    return box;
}

void paintFrame(QWidget *widget, qreal radius)
{
    const AppColors &colors = styles().colors();
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(path, AppColors::withOpacity(colors.mutedTextColor, ProductTileStyle::restingTint));
    QPen pen(AppColors::withOpacity(colors.mutedTextColor, 0.35));
    pen.setWidthF(0.75);
    painter.setPen(pen);
    painter.drawPath(path);
}
} // namespace

ShimmerProductGridTileLoader::ShimmerProductGridTileLoader(QWidget *parent) : QWidget(parent)
{
    using namespace ProductTileStyle;
    setFixedHeight(loaderHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(gridTileMargin, gridTileMargin, gridTileMargin, gridTileMargin);
    row->setSpacing(gridImageGap);
    row->addWidget(block(this, gridImageWidth, gridImageHeight, 14), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(10);
    auto *line = new QHBoxLayout;
    line->addWidget(block(this, 140, 34, 17));
    line->addStretch(1);
    line->addWidget(block(this, 34, 34, 17));
    column->addLayout(line);
    column->addWidget(block(this, 0, 26, 8));
    column->addWidget(block(this, 200, 26, 8));
    column->addStretch(1);
    row->addLayout(column, 1);
}

void ShimmerProductGridTileLoader::paintEvent(QPaintEvent *)
{
    paintFrame(this, ProductTileStyle::gridTileRadius);
}

ShimmerProductsCardListTileLoader::ShimmerProductsCardListTileLoader(QWidget *parent) : QWidget(parent)
{
    using namespace ProductTileStyle;
    setFixedHeight(loaderHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(rowPaddingX, 12, rowPaddingX, 12);
    row->setSpacing(cardListGap);
    row->addWidget(block(this, 120, 140, 6));
    auto *column = new QVBoxLayout;
    column->setSpacing(10);
    column->addStretch(1);
    column->addWidget(block(this, 200, 34, 8));
    column->addWidget(block(this, 0, 26, 8));
    column->addStretch(1);
    row->addLayout(column, 1);
}

ShimmerProductsCardGridTileLoader::ShimmerProductsCardGridTileLoader(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(loaderHeight);
    auto *column = new QVBoxLayout(this);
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

void ShimmerProductsCardGridTileLoader::paintEvent(QPaintEvent *)
{
    paintFrame(this, ProductTileStyle::cardRadius);
}

ShimmerProductDocumentsGridTileLoader::ShimmerProductDocumentsGridTileLoader(int width, QWidget *parent)
    : QWidget(parent)
{
    using namespace ProductTileStyle;
    resize(width, loaderHeight);
    setFixedHeight(loaderHeight);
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
    for (int i = 0; i < 3; ++i)
        pills->addWidget(block(this, 120, 40, 20));
    pills->addStretch(1);
    outer->addLayout(pills);
}

void ShimmerProductDocumentsGridTileLoader::paintEvent(QPaintEvent *)
{
    paintFrame(this, ProductTileStyle::gridTileRadius);
}

ShimmerProductDocumentsCardListTileLoader::ShimmerProductDocumentsCardListTileLoader(QWidget *parent) : QWidget(parent)
{
    using namespace ProductTileStyle;
    setFixedHeight(loaderHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(rowPaddingX, 12, rowPaddingX, 12);
    row->setSpacing(cardListGap);
    row->addWidget(block(this, 120, 120, 6));
    auto *column = new QVBoxLayout;
    column->setSpacing(10);
    column->addStretch(1);
    column->addWidget(block(this, 200, 32, 8));
    column->addWidget(block(this, 360, 24, 8));
    column->addStretch(1);
    row->addLayout(column, 1);
    // The full and the compact document buttons of the documents row.
    const QWidget *top = parent ? parent->window() : nullptr;
    const int pill = top && top->width() >= 1200 ? 140 : 40;
    for (int i = 0; i < 3; ++i)
        row->addWidget(block(this, pill, 42, 21));
}

void ShimmerProductDocumentsCardListTileLoader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(),
                     AppColors::withOpacity(styles().colors().mutedTextColor, ProductTileStyle::restingTint / 2));
}
