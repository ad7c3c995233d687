#include "order_matrix_add_edit_po_loader.h"

#include "constants/app_styles.h"
#include "controllers/settings/settings_controller.h"
#include "widgets/base/vd_divider_widget.h"
#include "widgets/base/vd_shimmer_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr qreal kPoLoaderPill = 1000;

QWidget *poLoaderBlock(int width, int height, QWidget *parent, qreal radius = kPoLoaderPill)
{
    auto *box = new VDShimmerBox(radius, parent);
    // A block narrower than asked when its cell is.
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (width > 0) {
        box->setMinimumWidth(std::min(width, 12));
        box->setMaximumWidth(width);
    }
    box->setFixedHeight(height);
    return box;
}

// A grid of skeleton cells with thin lines around and between them; a curved bottom corner
// on the reading direction's end side when asked.
class PoLoaderGrid final : public QWidget {
public:
    PoLoaderGrid(QList<int> stretches, int fixedFirst, bool curvedCorner, QWidget *parent)
        : QWidget(parent), m_stretches(std::move(stretches)), m_fixedFirst(fixedFirst), m_curved(curvedCorner)
    {
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(0);
        for (int c = 0; c < m_stretches.size(); ++c)
            m_grid->setColumnStretch(c, m_stretches[c]);
        if (m_fixedFirst > 0)
            m_grid->setColumnMinimumWidth(0, m_fixedFirst);
    }
    QGridLayout *grid() const { return m_grid; }
    bool cornerOnLeft() const { return SettingsController::instance().isRtl(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(styles().colors().mutedTextColor, 0.275));
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath outline;
        const qreal r = m_curved ? 18 : 0;
        outline.moveTo(box.topLeft());
        outline.lineTo(box.topRight());
        if (r > 0 && cornerOnLeft()) {
            outline.lineTo(box.bottomRight());
            outline.lineTo(box.left() + r, box.bottom());
            outline.arcTo(QRectF(box.left(), box.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
        } else if (r > 0) {
            outline.lineTo(box.right(), box.bottom() - r);
            outline.arcTo(QRectF(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
            outline.lineTo(box.bottomLeft());
        } else {
            outline.lineTo(box.bottomRight());
            outline.lineTo(box.bottomLeft());
        }
        outline.closeSubpath();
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
    QList<int> m_stretches;
    int m_fixedFirst;
    bool m_curved;
    QGridLayout *m_grid;
};

QWidget *poLoaderCell(QWidget *block, QWidget *parent, Qt::Alignment align = Qt::AlignCenter)
{
    auto *cell = new QWidget(parent);
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(20, 10, 20, 10);
    layout->addWidget(block, 0, align);
    return cell;
}

QHBoxLayout *poLoaderCaptionRow(int inset, QWidget *parent, QVBoxLayout *into)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(inset, 0, inset, 0);
    row->addWidget(poLoaderBlock(100, 20, parent));
    row->addStretch();
    row->addWidget(poLoaderBlock(30, 30, parent));
    row->addSpacing(6);
    row->addWidget(poLoaderBlock(30, 30, parent));
    into->addLayout(row);
    return row;
}
} // namespace

OrderMatrixAddEditPoLoader::OrderMatrixAddEditPoLoader(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QWidget(this);
    header->setFixedHeight(60);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(22, 0, 22, 0);
    headerRow->setSpacing(0);
    headerRow->addWidget(poLoaderBlock(160, 38, header));
    headerRow->addSpacing(16);
    headerRow->addWidget(poLoaderBlock(230, 38, header));
    headerRow->addStretch();
    headerRow->addWidget(poLoaderBlock(200, 38, header));
    headerRow->addSpacing(16);
    headerRow->addWidget(poLoaderBlock(38, 38, header));
    column->addWidget(header);
    column->addWidget(new VDDividerWidget(Qt::Horizontal, this));

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    auto *side = new QWidget(this);
    side->setFixedWidth(260);
    auto *sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(16, 16, 16, 0);
    sideColumn->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
        sideColumn->addWidget(poLoaderBlock(100, 20, side));
        sideColumn->addSpacing(6);
        sideColumn->addWidget(poLoaderBlock(0, 34, side));
        sideColumn->addSpacing(18);
    }
    sideColumn->addWidget(poLoaderBlock(0, 34, side));
    sideColumn->addSpacing(18);
    sideColumn->addWidget(poLoaderBlock(0, 100, side, 20));
    sideColumn->addSpacing(18);
    sideColumn->addWidget(poLoaderBlock(0, 100, side, 20));
    sideColumn->addSpacing(60);
    sideColumn->addStretch();
    body->addWidget(side);
    body->addWidget(new VDDividerWidget(Qt::Vertical, this));

    auto *main = new QWidget(this);
    auto *mainColumn = new QVBoxLayout(main);
    mainColumn->setContentsMargins(0, 6, 0, 0);
    mainColumn->setSpacing(0);
    poLoaderCaptionRow(14, main, mainColumn);
    auto *band = new QHBoxLayout;
    band->setContentsMargins(12, 17, 12, 17);
    band->setSpacing(16);
    band->addWidget(poLoaderBlock(0, 36, main));
    band->addWidget(poLoaderBlock(0, 36, main));
    mainColumn->addLayout(band);
    mainColumn->addSpacing(14);
    mainColumn->addWidget(new VDDividerWidget(Qt::Horizontal, main));
    mainColumn->addSpacing(8);
    poLoaderCaptionRow(12, main, mainColumn);
    mainColumn->addSpacing(8);

    auto *lines = new PoLoaderGrid({0, 3, 2, 2, 2}, 80, false, main);
    for (int row = 0; row < 5; ++row) {
        lines->grid()->addWidget(poLoaderCell(poLoaderBlock(22, 22, lines), lines), row, 0);
        for (int c = 1; c < 5; ++c)
            lines->grid()->addWidget(poLoaderCell(poLoaderBlock(0, 22, lines), lines), row, c);
    }
    auto *linesBox = new QHBoxLayout;
    linesBox->setContentsMargins(12, 0, 12, 0);
    linesBox->addWidget(lines);
    mainColumn->addLayout(linesBox);
    mainColumn->addSpacing(10);
    mainColumn->addStretch();

    auto *totals = new PoLoaderGrid({1, 1, 1, 1}, 0, true, main);
    for (int c = 0; c < 4; ++c)
        totals->grid()->addWidget(poLoaderCell(poLoaderBlock(140, 22, totals), totals), 0, c);
    const int second[] = {100, 60, 100};
    for (int c = 0; c < 3; ++c)
        totals->grid()->addWidget(poLoaderCell(poLoaderBlock(second[c], 22, totals), totals), 1, c);
    totals->grid()->addWidget(poLoaderCell(poLoaderBlock(0, 22, totals), totals), 1, 3);
    m_totals = totals;
    mainColumn->addWidget(totals);
    body->addWidget(main, 1);
    column->addLayout(body, 1);
}

bool OrderMatrixAddEditPoLoader::totalsCornerOnLeft() const
{
    return static_cast<PoLoaderGrid *>(m_totals)->cornerOnLeft();
}
