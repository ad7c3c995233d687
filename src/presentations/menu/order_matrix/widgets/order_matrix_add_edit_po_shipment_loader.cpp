#include "order_matrix_add_edit_po_shipment_loader.h"

#include "constants/app_styles.h"
#include "controllers/settings/settings_controller.h"
#include "widgets/base/vd_divider_widget.h"
#include "widgets/base/vd_shimmer_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr qreal kShipmentLoaderPill = 1000;

QWidget *shipmentLoaderBlock(int width, int height, QWidget *parent, qreal radius = kShipmentLoaderPill)
{
    auto *box = new VDShimmerBox(radius, parent);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (width > 0) {
        box->setMinimumWidth(std::min(width, 12));
        box->setMaximumWidth(width);
    }
    box->setFixedHeight(height);
    if (width == height)
        box->setFixedWidth(width);   // a circle keeps its size
    return box;
}

// A grid of skeleton cells; lines on the sides, at the bottom and between cells (none on top),
// and for the totals a curved bottom corner on the reading direction's end side.
class ShipmentLoaderGrid final : public QWidget {
public:
    ShipmentLoaderGrid(const QList<int> &stretches, int fixedFirst, bool curvedCorner, QWidget *parent)
        : QWidget(parent), m_curved(curvedCorner), m_grid(new QGridLayout(this))
    {
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(0);
        for (int c = 0; c < stretches.size(); ++c)
            m_grid->setColumnStretch(c, stretches[c]);
        if (fixedFirst > 0)
            m_grid->setColumnMinimumWidth(0, fixedFirst);
    }
    QGridLayout *grid() const { return m_grid; }
    bool cornerOnLeft() const { return SettingsController::instance().isRtl(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(AppColors::withOpacity(styles().colors().textColor, 0.55), 0.275));
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal r = m_curved ? 18 : 0;
        QPainterPath outline;
        outline.moveTo(box.topLeft());
        if (r > 0 && cornerOnLeft()) {
            outline.lineTo(box.left(), box.bottom() - r);
            outline.arcTo(QRectF(box.left(), box.bottom() - 2 * r, 2 * r, 2 * r), 180, 90);
            outline.lineTo(box.bottomRight());
            outline.lineTo(box.topRight());
        } else {
            outline.lineTo(box.bottomLeft());
            if (r > 0) {
                outline.lineTo(box.right() - r, box.bottom());
                outline.arcTo(QRectF(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r), 270, 90);
            } else {
                outline.lineTo(box.bottomRight());
            }
            outline.lineTo(box.topRight());
        }
        painter.drawPath(outline);
        for (int row = 1; row < m_grid->rowCount(); ++row) {
            const qreal y = m_grid->cellRect(row, 0).top();
            painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
        }
        for (int c = 1; c < m_grid->columnCount(); ++c) {
            const qreal x = m_grid->cellRect(0, c).left();
            painter.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
        }
    }

private:
    bool m_curved;
    QGridLayout *m_grid;
};

// A cell holding one block: a fixed circle in its middle, any other block as wide as the cell
// lets it be (up to its own width).
QWidget *shipmentLoaderCell(QWidget *block, QWidget *parent, bool centred = false)
{
    auto *cell = new QWidget(parent);
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(20, 8, 20, 8);
    if (centred)
        layout->addWidget(block, 0, Qt::AlignCenter);
    else
        layout->addWidget(block, 1, Qt::AlignVCenter);
    return cell;
}
} // namespace

OrderMatrixAddEditPoShipmentLoader::OrderMatrixAddEditPoShipmentLoader(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QWidget(this);
    header->setFixedHeight(60);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(22, 0, 22, 0);
    headerRow->setSpacing(0);
    headerRow->addWidget(shipmentLoaderBlock(160, 38, header));
    headerRow->addSpacing(16);
    headerRow->addWidget(shipmentLoaderBlock(230, 38, header));
    headerRow->addStretch();
    headerRow->addWidget(shipmentLoaderBlock(200, 38, header));
    headerRow->addSpacing(16);
    headerRow->addWidget(shipmentLoaderBlock(38, 38, header));
    column->addWidget(header);
    column->addWidget(new VDDividerWidget(Qt::Horizontal, this));

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    auto *side = new QWidget(this);
    side->setFixedWidth(260);
    auto *sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(16, 16, 16, 0);
    sideColumn->setSpacing(0);
    for (int i = 0; i < 2; ++i) {
        sideColumn->addWidget(shipmentLoaderBlock(100, 20, side));
        sideColumn->addSpacing(6);
        sideColumn->addWidget(shipmentLoaderBlock(0, 34, side));
        sideColumn->addSpacing(18);
    }
    sideColumn->addWidget(shipmentLoaderBlock(0, 34, side));
    sideColumn->addSpacing(18);
    sideColumn->addWidget(shipmentLoaderBlock(0, 100, side, 20));
    sideColumn->addSpacing(18);
    sideColumn->addWidget(shipmentLoaderBlock(0, 100, side, 20));
    sideColumn->addSpacing(60);
    sideColumn->addStretch();
    body->addWidget(side);
    body->addWidget(new VDDividerWidget(Qt::Vertical, this));

    auto *main = new QWidget(this);
    auto *mainColumn = new QVBoxLayout(main);
    mainColumn->setContentsMargins(0, 6, 0, 0);
    mainColumn->setSpacing(0);
    auto *caption = new QHBoxLayout;
    caption->setContentsMargins(12, 0, 12, 0);
    caption->addWidget(shipmentLoaderBlock(100, 20, main));
    caption->addStretch();
    caption->addWidget(shipmentLoaderBlock(30, 30, main));
    mainColumn->addLayout(caption);
    mainColumn->addSpacing(8);
    mainColumn->addWidget(new VDDividerWidget(Qt::Horizontal, main));

    auto *lines = new ShipmentLoaderGrid({0, 3, 2, 2, 2, 2, 2}, 80, false, main);
    for (int row = 0; row < 5; ++row) {
        lines->grid()->addWidget(shipmentLoaderCell(shipmentLoaderBlock(22, 22, lines), lines, true), row, 0);
        for (int c = 1; c < 7; ++c)
            lines->grid()->addWidget(shipmentLoaderCell(shipmentLoaderBlock(c < 5 ? 0 : 240, 22, lines), lines), row, c);
    }
    mainColumn->addWidget(lines);
    mainColumn->addSpacing(10);
    mainColumn->addStretch();

    auto *totals = new ShipmentLoaderGrid({1, 1, 1, 1}, 0, true, main);
    for (int c = 0; c < 4; ++c)
        totals->grid()->addWidget(shipmentLoaderCell(shipmentLoaderBlock(140, 22, totals), totals), 0, c);
    const int second[] = {100, 60, 100, 0};
    for (int c = 0; c < 4; ++c)
        totals->grid()->addWidget(shipmentLoaderCell(shipmentLoaderBlock(second[c], 22, totals), totals), 1, c);
    m_totals = totals;
    mainColumn->addWidget(totals);
    body->addWidget(main, 1);
    column->addLayout(body, 1);
}

bool OrderMatrixAddEditPoShipmentLoader::totalsCornerOnLeft() const
{
    return static_cast<ShipmentLoaderGrid *>(m_totals)->cornerOnLeft();
}
