/*
 * Lays a form out as titled sections, each a heading over a grid of captioned cells. A section is
 * added first, and the fields added after it go into that last section. The column count follows
 * the widget's width unless a section fixes its own, and the cells are placed again only when the
 * count changes or a field is added. The empty share at a row's end depends on exact pixels, so it
 * is worked out at every resize and when the layout direction changes. The tab bar scrolls to
 * sections by their index.
 */
#include "vd_form_grid.h"

#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include "widgets/base/app_tab_bar_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/base/shared/vd_value.h"

#include <QGridLayout>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QVBoxLayout>

VDFormGrid::VDFormGrid(QWidget *parent, const VDFormStyle &style) : QWidget(parent), m_style(style)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(
        style.padding.value_or(QMargins(style.pagePadding, style.pagePadding, style.pagePadding, style.pagePadding)));
    m_column->setSpacing(rowGap());
    // This stretch stays the last item and keeps the sections at the top; addSection() inserts
    // before it, at count() - 1.
    m_column->addStretch(1);
}

VDFormGrid::~VDFormGrid() = default;

void VDFormGrid::addSection(const QString &title, std::optional<int> columns, int spare)
{
    const VDFormStyle &style = m_style;
    auto *heading = PlainLabel::make(title, this);
    QFont font = heading->font();
    font.setPixelSize(style.sectionTextSize);
    font.setWeight(style.sectionTextWeight);
    heading->setFont(style.sectionUiFont ? VDKitPalette::font(style.sectionTextSize, style.sectionTextWeight) : font);
    if (style.sectionColor) {
        VDKitPalette::setTextColor(heading, *style.sectionColor);
    }
    // An untitled section still has a heading, only hidden, because makeTabBar() and showSection()
    // read it for every section.
    heading->setVisible(!title.isEmpty());
    m_column->insertWidget(m_column->count() - 1, heading);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(style.fieldGap);
    grid->setVerticalSpacing(rowGap());
    m_column->insertLayout(m_column->count() - 1, grid);
    Section section{heading, grid, {}, columns};
    section.spare = spare;
    m_sections.append(section);
}

QWidget *VDFormGrid::makeCell(const QString &label, QWidget *field)
{
    const VDFormStyle &style = m_style;
    auto *cell = new QWidget(this);
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(style.labelGap);
    auto *caption = PlainLabel::make(label, cell);
    QFont font = caption->font();
    font.setPixelSize(style.labelTextSize);
    caption->setFont(style.labelUiFont ? VDKitPalette::font(style.labelTextSize) : font);
    VDKitPalette::setTextColor(caption, style.labelColor);
    column->addWidget(caption);
    caption->setVisible(!label.isEmpty());
    caption->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    field->setParent(cell);
    column->addWidget(field);
    return cell;
}

QWidget *VDFormGrid::addField(const QString &label, QWidget *field, bool wide, int stretch)
{
    VDFormFieldStyle style = VDFormFieldStyle::defaults();
    style.wide = wide;
    style.stretch = stretch;
    return addField(label, field, style);
}

// Needs a section to exist already. A paired field opens a shared cell that the next field joins:
// with A paired and B not, A gets the wrapper, B is stacked under it, and the pair closes. If B
// were paired too, a third field would join as well. The cell returned is the field's own, not the
// wrapper.
QWidget *VDFormGrid::addField(const QString &label, QWidget *field, const VDFormFieldStyle &style)
{
    QWidget *cell = makeCell(label, field);
    if (style.narrow)
        cell->setFixedWidth(m_style.narrowWidth);
    Section &section = m_sections.last();
    // A joining field's wide and stretch settings have no effect, as the grid knows only the first
    // field's cell.
    if (section.pairOpen && !section.cells.isEmpty()) {
        // The field joins the paired one before it, in its cell.
        section.cells.last().cell->layout()->addWidget(cell);
        section.pairOpen = style.paired;
        return cell;
    }
    QWidget *placed = cell;
    if (style.paired) {
        placed = new QWidget(this);
        auto *pair = new QVBoxLayout(placed);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(m_style.pairGap.value_or(rowGap()));
        pair->addWidget(cell);
    }
    section.pairOpen = style.paired;
    section.cells.append(Cell{placed, style.wide, style.stretch, style.narrow});
    // relayout() computes at least 1, so a zero here can never match and the new cell gets placed.
    m_columns = 0;
    relayout();
    return cell;
}

int VDFormGrid::rowGap() const
{
    return m_style.rowGap.value_or(m_style.fieldGap);
}

AppTabBarWidget *VDFormGrid::makeTabBar(QScrollArea *scroll, QWidget *parent)
{
    // One title per section, in order, so a tab's index is its section's index. Sections added
    // after this call get no tab.
    QStringList titles;
    for (const Section &section : std::as_const(m_sections))
        titles.append(section.heading->text());
    auto *controller = new VDTabController(int(titles.size()), 0, parent);
    // The bar may outlive the scroll area; a tap then only moves the selected tab.
    QPointer<QScrollArea> area(scroll);
    auto *bar = new AppTabBarWidget(
        controller,
        [this, controller, area](int index) {
            controller->setIndex(index);
            if (area)
                showSection(area, index);
        },
        titles, {}, parent);
    bar->setObjectName(QStringLiteral("formSectionTabs"));
    return bar;
}

void VDFormGrid::showSection(QScrollArea *scroll, int index)
{
    if (index < 0 || index >= m_sections.size())
        return;
    QScrollBar *bar = scroll->verticalScrollBar();
    // Aims a tenth of the viewport above the heading, within the bar's range. A heading at 900 in
    // a viewport 600 high gives 900 - 60 = 840, or 700 if the bar ends there. The position is
    // measured from the top of this grid.
    const int target = qBound(
        bar->minimum(), m_sections.at(index).heading->mapTo(this, QPoint(0, 0)).y() - scroll->viewport()->height() / 10,
        bar->maximum());
    auto *animation = new QPropertyAnimation(bar, "value", bar);
    animation->setDuration(m_style.sectionScrollMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void VDFormGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
    updateSpares();
}

void VDFormGrid::relayout()
{
    // Whole columns that fit: a width of 1000 with columns of 320 gives 3, and a width under 320
    // still gives 1.
    const int columns = qMax(1, width() / m_style.columnWidth);
    if (!VDValue::replaced(m_columns, columns))
        return;
    for (Section &section : m_sections)
        layOut(section, section.columns.value_or(columns));
}

// Fills rows from the start; a wide cell begins a fresh row and takes all of it. With 3 columns
// and the cells a, b (wide), c, a lands in row 0, b spans row 1 and c opens row 2. Only the first
// row's cells that are not wide set the column stretches, the others staying at 1.
void VDFormGrid::layOut(Section &section, int columns)
{
    for (const Cell &cell : section.cells)
        section.grid->removeWidget(cell.cell);
    QList<int> stretches(columns, 1);
    int row = 0;
    int column = 0;
    for (const Cell &cell : section.cells) {
        if (cell.wide && column > 0) {
            ++row;
            column = 0;
        }
        section.grid->addWidget(cell.cell, row, column, 1, cell.wide ? columns : 1);
        if (row == 0 && !cell.wide)
            stretches[column] = cell.narrow ? 0 : cell.stretch;
        column = cell.wide ? columns : column + 1;
        if (column >= columns) {
            ++row;
            column = 0;
        }
    }
    for (int c = 0; c < columns; ++c)
        section.grid->setColumnStretch(c, stretches.at(c));
}

void VDFormGrid::updateSpares()
{
    // The spare share is kept empty at the row's end, as if it were one more field's share
    // without a gap before it.
    const QMargins padding = m_column->contentsMargins();
    const int room = width() - padding.left() - padding.right();
    for (Section &section : m_sections) {
        if (section.spare <= 0)
            continue;
        // The shares and gaps are added up as if all the cells stood in one row.
        int shares = 0;
        for (const Cell &cell : std::as_const(section.cells))
            shares += cell.stretch;
        const int fields = int(section.cells.size());
        const int free = qMax(0, room - qMax(0, fields - 1) * m_style.fieldGap);
        // Rounded up: the fields take whole pixels of what is left.
        const int whole = shares + section.spare;
        // With a room of 1001, three fields of share 1, gaps of 20 and a spare of 1, free is 961
        // and end is (961 + 3) / 4 = 241, which leaves 720, or 240 for each field.
        const int end = (free * section.spare + whole - 1) / whole;
        section.grid->setContentsMargins(isRightToLeft() ? end : 0, 0, isRightToLeft() ? 0 : end, 0);
    }
}

// A change of direction need not bring a resize, so the empty margin is moved to the other side
// here.
void VDFormGrid::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        updateSpares();
}
