/*
 * Lays out a product's code over two tables: the first holds the heading and the first row and
 * stays in view, the second holds the other rows and is opened and closed by limiting its maximum
 * height. The button calls toggle(), which records the new state in the caller's map and runs the
 * animation in the matching direction. The button, second table and animation exist only when
 * there is more than one row.
 */
#include "customer_product_log_tile_widget.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "functions/build_highlighted_text.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/shared/order/customer_order_tile_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int kLogTileExpandTime = 300;

// A table of rows (the heading first when given) with the tiles' column shares.
QWidget *logTileTable(const QList<CustomerProductLogs::Column> &columns, const QList<QStringList> &rows,
                      int firstNumber, bool heading, QWidget *parent)
{
    const AppColors &colors = styles().colors();
    auto *table = new QWidget(parent);
    auto *grid = VDLayoutItems::tight(new QGridLayout(table));
    int r = 0;
    if (heading) {
        for (int c = 0; c < columns.size(); ++c) {
            QLabel *label = CustomerOrderTileParts::label(columns.at(c).heading, colors.mutedTextColor, 400,
                                                          AppTypeScale::bodyLarge, table);
            grid->addWidget(CustomerOrderTileParts::lineCell(label, CustomerOrderTileParts::headingFill(), table), r,
                            c);
        }
        ++r;
    }
    for (int i = 0; i < rows.size(); ++i, ++r) {
        const int number = firstNumber + i;
        // The number fills column 0, so the first text of a row stands under columns.at(1).
        const QStringList cells = QStringList{CaptionWordOrder::rowNumber(number)} + rows.at(i);
        // Goes by the row's number in the whole tile, not its place in this table: the second
        // table starts at number 2 and so at lineFill(1), following the lineFill(0) of the first.
        const QColor fill = CustomerOrderTileParts::lineFill(number - 1);
        for (int c = 0; c < cells.size(); ++c) {
            QLabel *label =
                CustomerOrderTileParts::label(cells.at(c), colors.textColor, 400, AppTypeScale::bodyLarge, table);
            grid->addWidget(CustomerOrderTileParts::lineCell(label, fill, table), r, c);
        }
    }
    // Both tables get the same shares, which helps the columns of two separate grids to line up.
    for (int c = 0; c < columns.size(); ++c) {
        if (columns.at(c).flex > 0)
            grid->setColumnStretch(c, columns.at(c).flex);
        else
            grid->setColumnMinimumWidth(c, 50);
    }
    return table;
}

} // namespace

// `expanded` is not owned and may be null; when given, it has to outlive the tile, as toggle()
// writes to it.
CustomerProductLogTileWidget::CustomerProductLogTileWidget(CustomerProductLogs::Tile tile,
                                                           const QList<CustomerProductLogs::Column> &columns,
                                                           QHash<QString, bool> *expanded, const QString &search,
                                                           QWidget *parent)
    : QFrame(parent), m_tile(std::move(tile)), m_expandedMap(expanded)
{
    setObjectName(QStringLiteral("customerProductLogTile"));
    const AppColors &colors = styles().colors();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 14);
    column->setSpacing(0);
    auto *title = new QHBoxLayout();
    auto *code = PlainLabel::make(this);
    code->setTextFormat(Qt::RichText);
    code->setText(highlightedTextHtml(buildHighlightedText(m_tile.code, search.trimmed())));
    code->setFont(AppTextStyle{colors.textColor, 500, AppTypeScale::subtitle}.font());
    code->setMinimumHeight(36);
    // The code at the start edge of the reading direction, the button at the far one.
    title->addWidget(code);
    title->addStretch(1);
    if (m_tile.rows.size() > 1) {
        m_button = new VDTertiaryTextButton(Tr::constantExpand(), this);
        m_button->setColorProperty([](const VDButtonState &) { return styles().colors().accentColor; });
        m_button->setOnPressed([this] { toggle(); });
        title->addWidget(m_button);
    }
    column->addLayout(title);
    const QList<QStringList> &rows = m_tile.rows;
    // mid() on an empty list gives an empty list, so a tile without rows shows the heading alone.
    column->addWidget(logTileTable(columns, rows.mid(0, 1), 1, true, this));
    if (rows.size() > 1) {
        m_more = logTileTable(columns, rows.mid(1), 2, false, this);
        column->addWidget(m_more);
        m_animation = new QVariantAnimation(this);
        m_animation->setDuration(kLogTileExpandTime);
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            // Read at each step, so the animation follows a change in the rows' natural height:
            // with 240 and a value of 0.5 the limit is 120.
            const int full = m_more->sizeHint().height();
            m_more->setMaximumHeight(int(full * value.toDouble()));
        });
        // Only an explicit "open" opens the tile, at once.
        m_expanded = m_expandedMap && m_expandedMap->value(m_tile.expandKey, false);
        m_more->setMaximumHeight(m_expanded ? QWIDGETSIZE_MAX : 0);
        m_button->setText(m_expanded ? Tr::constantCollapse() : Tr::constantExpand());
    }
}

void CustomerProductLogTileWidget::toggle()
{
    if (!m_more)
        return;
    m_expanded = !m_expanded;
    if (m_expandedMap)
        m_expandedMap->insert(m_tile.expandKey, m_expanded);
    m_button->setText(m_expanded ? Tr::constantCollapse() : Tr::constantExpand());
    // Stopping first makes start() begin at the end the direction asks for: 0.0 for opening, 1.0
    // for closing.
    m_animation->stop();
    m_animation->setDirection(m_expanded ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    if (m_expanded)
        connect(
            m_animation, &QVariantAnimation::finished, m_more,
            [this] {
                // An opening stopped midway leaves its connection behind, and the closing that
                // follows would then fire it; the check keeps the limit at 0 in that case. After a
                // full opening the limit is lifted so the table can grow.
                if (m_expanded)
                    m_more->setMaximumHeight(QWIDGETSIZE_MAX);
            },
            Qt::SingleShotConnection);
    m_animation->start();
}
