/*
 * Builds the hover card for one stock cell from the texts the cell carries. create() decides
 * whether there is anything to show and gives back a null pointer if not; the constructor then
 * stacks the stock colour's meaning, the open-order rows and the arrival lines from top to bottom.
 * While it adds labels it records the same texts in m_lines, so lines() reports what the card
 * shows, in the same order.
 */
#include "price_table_tooltip_card.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PriceTableTooltipCard *PriceTableTooltipCard::create(const PriceTableStockCell &cell, QWidget *parent)
{
    // A dot without a text has nothing to say, so it does not justify a card; the constructor
    // repeats this test before adding the label.
    const bool dot = cell.dot && !cell.dotTooltip.isEmpty();
    if (!dot && cell.openOrderRows.isEmpty() && cell.etaLines.isEmpty())
        return nullptr;
    return new PriceTableTooltipCard(cell, parent);
}

PriceTableTooltipCard::PriceTableTooltipCard(const PriceTableStockCell &cell, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("priceTableTooltipCard"));
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMaximumWidth(maxWidth);
    const AppColors &colors = styles().colors();
    setStyleSheet(
        QStringLiteral("#priceTableTooltipCard { background: %1; border: 1px solid %2; border-radius: 10px; }")
            .arg(AppColors::toCss(colors.backgroundColor),
                 AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.2))));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    const QFont plain = AppTextStyle{colors.textColor, 400, AppTypeScale::body}.font();
    const QFont strong = AppTextStyle{colors.textColor, 600, AppTypeScale::body}.font();
    if (cell.dot && !cell.dotTooltip.isEmpty()) {
        auto *label = PlainLabel::make(cell.dotTooltip, this);
        label->setFont(strong);
        column->addWidget(label);
        m_lines << cell.dotTooltip;
    }
    for (const auto &[name, value] : cell.openOrderRows) {
        auto *row = new QHBoxLayout;
        auto *caption = PlainLabel::make(name, this);
        caption->setFont(plain);
        auto *figure = PlainLabel::make(value, this);
        figure->setFont(strong);
        // The stretch goes to the caption, which pushes the figure to the row's end edge.
        row->addWidget(caption, 1);
        row->addSpacing(16);
        row->addWidget(figure);
        column->addLayout(row);
        m_lines << name + QStringLiteral(": ") + value;
    }
    for (const QString &line : cell.etaLines) {
        auto *label = PlainLabel::make(line, this);
        label->setFont(plain);
        label->setWordWrap(true);
        column->addWidget(label);
        m_lines << line;
    }
    adjustSize();
}
