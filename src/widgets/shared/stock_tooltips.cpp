/*
 * Turns stock figures and arrival notes into text, lays the text out on shadowed cards and
 * attaches those cards to a widget as hover tooltips. The two build functions are the entry
 * points: they hand the child back unchanged when there is nothing to show, else give a
 * HoverTooltip a callback that creates the card. Text and layout are kept apart, so the lines and
 * rows can be had without any widget.
 */
#include "stock_tooltips.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_spacing.h"
#include "functions/format_text.h"
#include "hover_tooltip.h"
#include "l10n/text_accessors.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kEtaDelayMs = 400;
constexpr int kOpenOrderOffset = 24;
const QString kNoQuantity = QStringLiteral("\u2013");

// Rounds to a whole number before formatting, halves away from zero: 2.5 gives 3. An absent value
// gives the dash, which keeps it apart from a real 0.
QString quantityText(std::optional<double> value)
{
    if (!value)
        return kNoQuantity;
    FormatTextOptions options;
    options.isQuantity = true;
    return formatText(QString::number(std::round(*value), 'f', 0), options);
}

QFrame *card(QWidget *parent, int radius, int elevation)
{
    const AppColors &colors = styles().colors();
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("stockTooltipCard"));
    // The selector names the object, so the background and the corners do not spread to the labels
    // inside.
    frame->setStyleSheet(QStringLiteral("#stockTooltipCard { background: %1; border-radius: %2px; }")
                             .arg(AppColors::toCss(colors.backgroundColor))
                             .arg(radius));
    auto *shadow = new QGraphicsDropShadowEffect(frame);
    // The shadow grows with the elevation, and the offset is an integer division: elevation 10
    // gives blur 20 and offset 3, elevation 14 gives 28 and 4.
    shadow->setBlurRadius(elevation * 2);
    shadow->setOffset(0, elevation / 3);
    shadow->setColor(AppColors::withOpacity(colors.textColor, 0.25));
    frame->setGraphicsEffect(shadow);
    return frame;
}

// The popup window around a card, with room for its shadow.
QWidget *popupAround(QWidget *cardWidget, QWidget *parent)
{
    auto *window = new QWidget(parent);
    auto *layout = new QVBoxLayout(window);
    // A window cannot paint outside itself, so without these margins the card's shadow would be
    // cut off at its edges.
    layout->setContentsMargins(AppSpacing::groupGap, AppSpacing::groupGap, AppSpacing::groupGap, AppSpacing::groupGap);
    cardWidget->setParent(window);
    layout->addWidget(cardWidget);
    return window;
}

} // namespace

QStringList StockTooltips::incomingEtaLines(const std::optional<QString> &notes)
{
    QStringList lines;
    if (!notes)
        return lines;
    // Empty parts are kept: "a| b" gives "a" and "b", "a||b" has an empty line in the middle, and
    // notes that are present but empty give one empty line.
    for (const QString &part : notes->split(QLatin1Char('|')))
        lines.append(part.trimmed());
    return lines;
}

StockTooltips::Rows StockTooltips::openOrderRows(bool showOpenOrder, std::optional<double> allocated, double stock,
                                                 std::optional<double> incoming, bool showIncoming)
{
    Rows rows;
    if (showOpenOrder) {
        rows.append({Tr::constantAllocated(), quantityText(allocated)});
        // Without an allocated figure the available one is unknown too and shows the dash, not the
        // whole stock. The difference may be negative: stock 5 with 8 allocated gives -3.
        rows.append({Tr::constantAvailable(),
                     allocated ? quantityText(stock - *allocated) : quantityText(std::optional<double>())});
    }
    if (showIncoming)
        rows.append({Tr::constantIncoming(), quantityText(incoming)});
    return rows;
}

QWidget *StockTooltips::createIncomingEtaCard(const QStringList &lines, QWidget *parent)
{
    const AppColors &colors = styles().colors();
    // Made without a parent; popupAround puts it into the popup window, which then owns it.
    QFrame *frame = card(nullptr, 6, 10);
    frame->setMaximumWidth(300);
    auto *outer = new QVBoxLayout(frame);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QFrame(frame);
    panel->setObjectName(QStringLiteral("etaPanel"));
    panel->setStyleSheet(QStringLiteral("#etaPanel { background: %1; border-radius: 6px; }")
                             .arg(AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.075))));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(AppSpacing::cardPadding, AppSpacing::gap, AppSpacing::cardPadding, AppSpacing::gap);
    column->setSpacing(AppSpacing::textGap);
    for (const QString &line : lines) {
        auto *label = PlainLabel::make(line, panel);
        label->setWordWrap(true);
        // Wrap only what does not fit the card's 300 (less the panel's padding).
        label->setMinimumWidth(std::min(label->fontMetrics().horizontalAdvance(line) + 2, 300 - 28));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.textColor)));
        column->addWidget(label);
    }
    outer->addWidget(panel);
    return popupAround(frame, parent);
}

QWidget *StockTooltips::createOpenOrderCard(const Rows &rows, QWidget *parent)
{
    const AppColors &colors = styles().colors();
    QFrame *frame = card(nullptr, 10, 14);
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(AppSpacing::itemGap, AppSpacing::itemGap, AppSpacing::itemGap, AppSpacing::itemGap);
    // The grid adds no spacing of its own; the distances between texts come from the margins of
    // each cell.
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < rows.size(); ++i) {
        for (int column = 0; column < 2; ++column) {
            auto *cell = PlainLabel::make(column == 0 ? rows.at(i).first : rows.at(i).second, frame);
            cell->setContentsMargins(AppSpacing::controlPadding, AppSpacing::itemGap, AppSpacing::controlPadding,
                                     AppSpacing::itemGap);
            cell->setAlignment(Qt::AlignVCenter | (column == 0 ? Qt::AlignLeft : Qt::AlignRight));
            cell->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.textColor)));
            grid->addWidget(cell, i, column);
        }
    }
    return popupAround(frame, parent);
}

QWidget *StockTooltips::buildIncomingETATooltip(QWidget *child, const std::optional<QString> &notes, bool show)
{
    if (!show || !child)
        return child;
    const QStringList lines = incomingEtaLines(notes);
    // The notes are split now and captured by value, so later changes to them do not reach the
    // tooltip. Absent notes with `show` set still attach one, with an empty card.
    new HoverTooltip(
        child, [lines](QWidget *parent) { return createIncomingEtaCard(lines, parent); }, kEtaDelayMs, 0);
    return child;
}

QWidget *StockTooltips::buildOpenOrderTooltip(QWidget *child, bool showOpenOrder, std::optional<double> allocated,
                                              double stock, std::optional<double> incomingStock, bool showIncoming)
{
    if ((!showOpenOrder && !showIncoming) || !child)
        return child;
    // The texts are read when the tooltip opens, so a language change is followed.
    auto make = [=](QWidget *parent) {
        // The quantities are copies taken when the tooltip was attached; only the captions and the
        // formatting are fresh at each call.
        const Rows rows = openOrderRows(showOpenOrder, allocated, stock, incomingStock, showIncoming);
        return createOpenOrderCard(rows, parent);
    };
    new HoverTooltip(child, make, 0, kOpenOrderOffset);
    return child;
}
