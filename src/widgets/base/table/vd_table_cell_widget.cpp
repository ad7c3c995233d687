/*
 * A table cell that wraps one child and sizes itself around it. Its padding, centring, text style
 * and vertical alignment are resolved from its options, the enclosing table's scope and built-in
 * defaults, with an order of precedence that differs by property. applyScope() pushes the results
 * into the font, the palette and the child's position, and has to run again when the scope
 * changes. The size hints and the placement share the same outer margins, so they agree on the
 * room left for the child.
 */
#include "widgets/base/table/vd_table_cell_widget.h"

#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/table/vd_table_widget.h"
#include "constants/app_styles.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using namespace VDKitPalette;

VDTableCellWidget::VDTableCellWidget(bool isHeader, QWidget *child, Options options, QWidget *parent)
    : QWidget(parent), m_isHeader(isHeader), m_child(child), m_options(std::move(options))
{
    setObjectName(QStringLiteral("VDTableCellWidget"));
    // Qt sends hover events to widgets with this attribute; event() depends on them to track the
    // hovered state.
    setAttribute(Qt::WA_Hover);
    if (child) {
        child->setParent(this);
        // Changing a widget's parent hides it, so the child has to be shown again.
        child->show();
    }
    setCursor(m_options.onTap ? Qt::PointingHandCursor : Qt::IBeamCursor);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    applyScope();
}

VDTableCellWidget::VDTableCellWidget(bool isHeader, const QString &text, Options options, QWidget *parent)
    : VDTableCellWidget(isHeader, nullptr, std::move(options), parent)
{
    auto *label = PlainLabel::make(text, this);
    label->setWordWrap(true);
    // Clicks on the text go to the cell, which handles the tap.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_child = label;
    label->show();
    // The delegated constructor applied the scope while there was no child; this second run aligns
    // and places the label.
    applyScope();
}

VDTableTextStyle VDTableCellWidget::kTableValueStyle()
{
    return {styles().colors().textColor, 13.75, 500, 0.45};
}

VDTableTextStyle VDTableCellWidget::kTableHeaderStyle()
{
    return {AppColors::withOpacity(styles().colors().textColor, 0.75), 13.5, 400, 0.45};
}

QMargins VDTableCellWidget::kTablePadding()
{
    return {4, 8, 4, 7};
}

QMargins VDTableCellWidget::effectivePadding() const
{
    // The cell's full padding wins, then the table's, and the cell's horizontal padding counts
    // when neither is set. A horizontal padding of 12.6 gives 13 at both sides, with 8 above and 7
    // below.
    if (m_options.padding)
        return *m_options.padding;
    const VDTableInherited *scope = VDTableWidget::of(this);
    if (scope && scope->cellPadding)
        return *scope->cellPadding;
    if (m_options.horizontalPadding) {
        const int h = qRound(*m_options.horizontalPadding);
        return {h, 8, h, 7};
    }
    return kTablePadding();
}

bool VDTableCellWidget::isCentered() const
{
    const VDTableInherited *scope = VDTableWidget::of(this);
    // The table's choice overrides the cell's here, the reverse of the order used for padding and
    // vertical alignment.
    if (scope && scope->centerCells)
        return *scope->centerCells;
    return m_options.center;
}

VDTableTextStyle VDTableCellWidget::effectiveTextStyle() const
{
    const VDTableInherited *scope = VDTableWidget::of(this);
    if (m_isHeader)
        return scope && scope->headerTextStyle ? *scope->headerTextStyle : kTableHeaderStyle();
    return scope && scope->valueTextStyle ? *scope->valueTextStyle : kTableValueStyle();
}

VDTableVerticalAlignment VDTableCellWidget::effectiveVerticalAlignment() const
{
    if (m_options.verticalAlignment)
        return *m_options.verticalAlignment;
    const VDTableInherited *scope = VDTableWidget::of(this);
    return scope ? scope->verticalAlignment : VDTableVerticalAlignment::middle;
}

void VDTableCellWidget::applyScope()
{
    // Font and text colour go on the cell, so the content inherits them unless it sets its own.
    const VDTableTextStyle style = effectiveTextStyle();
    setFont(style.font());
    // Starts from the current palette, so that the roles not set here keep their colours.
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, style.color);
    pal.setColor(QPalette::Text, style.color);
    setPalette(pal);
    if (auto *label = qobject_cast<QLabel *>(m_child.data()))
        label->setAlignment(isCentered() ? Qt::AlignCenter : (Qt::AlignLeading | Qt::AlignVCenter));
    // New padding or a new font can change the size hints, so the layout is told. The child is
    // placed here as well, because a cell that keeps its size gets no resize event.
    updateGeometry();
    placeChild();
}

QMargins VDTableCellWidget::outer() const
{
    return effectivePadding() + m_options.margin.value_or(QMargins());
}

QSize VDTableCellWidget::sizeHint() const
{
    const QMargins m = outer();
    const QSize c = m_child ? m_child->sizeHint() : QSize(0, 0);
    return {c.width() + m.left() + m.right(), c.height() + m.top() + m.bottom()};
}

QSize VDTableCellWidget::minimumSizeHint() const
{
    const QMargins m = outer();
    // A widget without a minimum hint reports -1 by -1; raising it to zero keeps that from eating
    // into the margins.
    const QSize c = m_child ? m_child->minimumSizeHint().expandedTo(QSize(0, 0)) : QSize(0, 0);
    return {c.width() + m.left() + m.right(), c.height() + m.top() + m.bottom()};
}

bool VDTableCellWidget::hasHeightForWidth() const
{
    return true;
}

int VDTableCellWidget::heightForWidth(int width) const
{
    const QMargins m = outer();
    if (!m_child)
        return m.top() + m.bottom();
    // A cell narrower than its margins asks the child about width 0 instead of a negative one.
    const int inner = std::max(0, width - m.left() - m.right());
    const int h = m_child->hasHeightForWidth() ? m_child->heightForWidth(inner) : m_child->sizeHint().height();
    return h + m.top() + m.bottom();
}

void VDTableCellWidget::placeChild()
{
    if (!m_child)
        return;
    const QRect area = rect().marginsRemoved(outer());
    // The child gets its preferred size, cut to the area inside the margins. Where its height
    // depends on its width, the height is measured at the area's full width and cut to the area
    // too.
    QSize s = m_child->sizeHint().boundedTo(area.size());
    if (m_child->hasHeightForWidth())
        s.setHeight(std::min(area.height(), m_child->heightForWidth(area.width())));
    if (!isCentered()) {
        // An uncentred child fills the width and aligns its content itself, as applyScope() sets
        // up for a label.
        s.setWidth(area.width());
    }
    int x = area.left() + (isCentered() ? (area.width() - s.width()) / 2 : 0);
    int y = area.top();
    // Centring works both ways, so a centred cell ignores its vertical alignment. In an area 60
    // high, a child 20 high moves down by 0 for top, 20 for middle and 40 for bottom.
    switch (isCentered() ? VDTableVerticalAlignment::middle : effectiveVerticalAlignment()) {
    case VDTableVerticalAlignment::top: break;
    case VDTableVerticalAlignment::middle: y += (area.height() - s.height()) / 2; break;
    case VDTableVerticalAlignment::bottom: y += area.height() - s.height(); break;
    }
    if (layoutDirection() == Qt::RightToLeft && !isCentered())
        x = area.right() + 1 - s.width();
    m_child->setGeometry(x, y, s.width(), s.height());
}

bool VDTableCellWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
        m_hovered = true;
        update();
        break;
    case QEvent::HoverLeave:
        m_hovered = false;
        update();
        break;
    // The table is looked up from the cell itself, so a new parent can bring other defaults.
    case QEvent::ParentChange: applyScope(); break;
    default: break;
    }
    return QWidget::event(event);
}

void VDTableCellWidget::paintEvent(QPaintEvent *)
{
    if (m_hovered && m_options.hoverColor) {
        QPainter p(this);
        p.fillRect(rect(), *m_options.hoverColor);
    }
}

void VDTableCellWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChild();
}

void VDTableCellWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // A press dragged out of the cell and released there is no tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_options.onTap)
        m_options.onTap();
}
