#include "vd_form_grid.h"

#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include "widgets/base/app_tab_bar_widget.h"
#include "widgets/base/vd_tab_controller.h"

#include <QGridLayout>
#include <QHBoxLayout>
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
    m_column->addStretch(1);
}

VDFormGrid::~VDFormGrid() = default;

void VDFormGrid::addSection(const QString &title, std::optional<int> columns, const QList<VDFormRow> &rows)
{
    const VDFormStyle &style = m_style;
    auto *heading = PlainLabel::make(title, this);
    QFont font = heading->font();
    font.setPixelSize(style.sectionTextSize);
    font.setWeight(style.sectionTextWeight);
    heading->setFont(style.sectionUiFont ? VDKitPalette::font(style.sectionTextSize, style.sectionTextWeight) : font);
    if (style.sectionColor) {
        QPalette palette = heading->palette();
        palette.setColor(QPalette::WindowText, *style.sectionColor);
        heading->setPalette(palette);
    }
    heading->setVisible(!title.isEmpty());
    m_column->insertWidget(m_column->count() - 1, heading);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(style.fieldGap);
    grid->setVerticalSpacing(rowGap());
    Section section{heading, grid, {}, columns};
    section.rows = rows;
    if (rows.isEmpty()) {
        m_column->insertLayout(m_column->count() - 1, grid);
    } else {
        delete grid;
        section.grid = nullptr;
        section.rowColumn = new QVBoxLayout;
        section.rowColumn->setSpacing(rowGap());
        m_column->insertLayout(m_column->count() - 1, section.rowColumn);
    }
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
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, style.labelColor);
    caption->setPalette(palette);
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

QWidget *VDFormGrid::addField(const QString &label, QWidget *field, const VDFormFieldStyle &style)
{
    QWidget *cell = makeCell(label, field);
    Section &section = m_sections.last();
    if (section.rowColumn) {
        placeInRow(section, cell, style);
        return cell;
    }
    section.cells.append(Cell{cell, style.wide, style.stretch});
    m_columns = 0;
    relayout();
    return cell;
}

void VDFormGrid::placeInRow(Section &section, QWidget *cell, const VDFormFieldStyle &style)
{
    // A row is full once it holds its fields; fields past the given rows have a row each.
    const auto capacity = [&section](int index) { return section.rows.value(index, VDFormRow{}).fields; };
    if (!section.row || section.inRow >= capacity(section.rowIndex)) {
        section.row = new QHBoxLayout;
        section.row->setSpacing(m_style.fieldGap);
        if (!section.pairOpen) {
            section.group = new QVBoxLayout;
            section.group->setSpacing(m_style.pairGap.value_or(rowGap()));
            section.rowColumn->addLayout(section.group);
        }
        section.group->addLayout(section.row);
        ++section.rowIndex;
        section.inRow = 0;
    }
    section.pairOpen = style.paired;
    if (style.narrow)
        cell->setFixedWidth(m_style.narrowWidth);
    section.row->addWidget(cell, style.narrow ? 0 : style.stretch);
    ++section.inRow;
    const VDFormRow row = section.rows.value(section.rowIndex, VDFormRow{});
    if (section.inRow == row.fields && row.spare > 0)
        section.row->addStretch(row.spare);
}

int VDFormGrid::rowGap() const
{
    return m_style.rowGap.value_or(m_style.fieldGap);
}

AppTabBarWidget *VDFormGrid::makeTabBar(QScrollArea *scroll, QWidget *parent)
{
    QStringList titles;
    for (const Section &section : std::as_const(m_sections))
        titles.append(section.heading->text());
    auto *controller = new VDTabController(int(titles.size()), 0, parent);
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
}

void VDFormGrid::relayout()
{
    const int columns = qMax(1, width() / m_style.columnWidth);
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (Section &section : m_sections)
        layOut(section, section.columns.value_or(columns));
}

void VDFormGrid::layOut(Section &section, int columns)
{
    // A section laid out in rows keeps them at every width.
    if (!section.grid)
        return;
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
            stretches[column] = cell.stretch;
        column = cell.wide ? columns : column + 1;
        if (column >= columns) {
            ++row;
            column = 0;
        }
    }
    for (int c = 0; c < columns; ++c)
        section.grid->setColumnStretch(c, stretches.at(c));
}
