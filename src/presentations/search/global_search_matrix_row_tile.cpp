/*
 * Builds the two-line row of an order or quote, and the placeholder shown in place of such rows
 * while they load. The row puts title and amount on the first line, then flag, country, manager,
 * dot and date on the second. Title and country give way when space is short and are rewritten by
 * elide() from the stored row; the other texts are set once and keep their width. The loader
 * repeats this arrangement with shimmer bars.
 */
#include "global_search_matrix_row_tile.h"

#include "presentations/search/global_search_style.h"
#include "widgets/base/plain_label.h"
#include "constants/app_fonts.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "functions/build_highlighted_text.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// The loader's bars: the title and amount of line 1, the country and manager of line 2.

QLabel *matrixRowLabel(QWidget *parent, int size, int weight, const QColor &color, bool rich)
{
    // Rich text is for labels in which the query is marked. The amount and date are plain, so a
    // character such as "<" in them is shown as it is.
    return GlobalSearchTile::textLine(parent, size, weight, color, rich ? Qt::RichText : Qt::PlainText);
}
} // namespace

// Keeps a copy of the row and the query, because elide() needs the full title and country again
// after the constructor's arguments are gone.
GlobalSearchMatrixRowTile::GlobalSearchMatrixRowTile(const GlobalSearchMatrixRow &row, const QString &query,
                                                     QWidget *parent)
    : GlobalSearchTile(false, parent), m_row(row), m_query(query)
{
    setObjectName(QStringLiteral("searchMatrixRow"));
    // Move events then arrive without a pressed button, which Qt leaves out by default.
    setMouseTracking(true);
    const AppColors &colors = styles().colors();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppSpacing::cardPadding, AppSpacing::gap, AppSpacing::cardPadding, AppSpacing::gap);
    column->setSpacing(AppSpacing::inlineGap);

    auto *first = new QHBoxLayout;
    first->setSpacing(AppSpacing::controlPadding);
    m_title = matrixRowLabel(this, AppTypeScale::bodyLarge, 600, colors.textColor, true);
    m_title->setObjectName(QStringLiteral("searchMatrixTitle"));
    // With its width hint ignored and the only stretch in the line, the title takes what the
    // amount leaves over. A long title is therefore cut and never pushes the amount out.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    first->addWidget(m_title, 1);
    m_amount = matrixRowLabel(this, AppTypeScale::bodyLarge, 700, colors.textColor, false);
    m_amount->setObjectName(QStringLiteral("searchMatrixAmount"));
    m_amount->setText(row.amount);
    first->addWidget(m_amount);
    column->addLayout(first);

    auto *second = new QHBoxLayout;
    second->setSpacing(AppSpacing::itemGap);
    VDCountryFlagViewerParams flag;
    flag.size = GlobalSearchStyle::defaults().matrixFlag;
    // A row without a country name passes an empty one, so the flag widget is there in each row
    // and the texts after it stay aligned.
    flag.country = row.countryName.value_or(QString());
    auto *flagWidget = new VDCountryFlagViewerWidget(flag, this);
    // Keeps the pointer's events with the row when it is over the flag.
    flagWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The flag follows the shared countries list once it is in.
    connect(&VDCountriesSource::shared(), &VDCountriesSource::settled, flagWidget, &VDCountryFlagViewerWidget::refresh);
    second->addWidget(flagWidget);
    m_country = matrixRowLabel(this, AppTypeScale::note, 400, colors.textColor, true);
    m_country->setObjectName(QStringLiteral("searchMatrixCountry"));
    m_country->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    second->addWidget(m_country, 1);
    m_manager = matrixRowLabel(this, AppTypeScale::note, 400, colors.mutedTextColor, true);
    m_manager->setObjectName(QStringLiteral("searchMatrixManager"));
    // Marked once here and not in elide(), as the manager keeps its natural width; it is the
    // country beside it that shrinks.
    m_manager->setText(highlightedTextHtml(buildHighlightedText(row.manager, query)));
    second->addWidget(m_manager);
    auto *dot = new QWidget(this);
    dot->setFixedSize(GlobalSearchStyle::defaults().matrixDot, GlobalSearchStyle::defaults().matrixDot);
    dot->setStyleSheet(
        QStringLiteral("background: %1; border-radius: %2px;")
            .arg(AppColors::toCss(colors.accentColor), QString::number(GlobalSearchStyle::defaults().matrixDotRadius)));
    second->addWidget(dot);
    auto *date = matrixRowLabel(this, AppTypeScale::note, 400, colors.mutedTextColor, false);
    date->setObjectName(QStringLiteral("searchMatrixDate"));
    date->setText(row.date);
    second->addWidget(date);
    column->addLayout(second);
    // Comes after both labels exist, because this first call is what fills in the title and
    // country.
    elide();
}

QString GlobalSearchMatrixRowTile::amountText() const
{
    return m_amount->text();
}

// The callback is optional; without one, entering the row does nothing here.
void GlobalSearchMatrixRowTile::enter()
{
    if (m_onEntered)
        m_onEntered();
}

// Starts from the stored texts each time and not from the labels, so a title cut in a narrow
// dialog can grow back when there is more room.
void GlobalSearchMatrixRowTile::elide()
{
    showMarked(m_title, m_row.title, m_query);
    showMarked(m_country, m_row.country, m_query);
}

// Draws a fixed number of placeholder rows, each shaped like a real one. It ignores the mouse, so
// the pointer cannot pick or enter a row that has no data yet.
OrdersQuotesTileLoaderWidget::OrdersQuotesTileLoaderWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ordersQuotesTileLoader"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    // The fixed size matters, since a bar has no text to give it a width of its own.
    const auto bar = [](QWidget *parent, int width, int height) {
        auto *box = new VDShimmerBox(AppSpacing::inlineGap, parent);
        box->setFixedSize(width, height);
        return box;
    };
    for (int i = 0; i < rows; ++i) {
        // Dividers go between rows only: four rows would get three, with none above the first.
        if (i > 0)
            column->addWidget(new VDHorizontalDividerWidget(this));
        auto *row = new QWidget(this);
        auto *lines = new QVBoxLayout(row);
        lines->setContentsMargins(AppSpacing::cardPadding, AppSpacing::controlPadding, AppSpacing::cardPadding,
                                  AppSpacing::controlPadding);
        lines->setSpacing(AppSpacing::itemGap);
        auto *first = new QHBoxLayout;
        first->addWidget(bar(row, GlobalSearchStyle::defaults().loaderTitleBar, AppSpacing::cardPadding));
        // The stretch pushes the two bars to opposite edges, where the title begins and the amount
        // ends.
        first->addStretch(1);
        first->addWidget(bar(row, GlobalSearchStyle::defaults().loaderAmountBar, AppSpacing::cardPadding));
        lines->addLayout(first);
        auto *second = new QHBoxLayout;
        second->setSpacing(AppSpacing::itemGap);
        // The flag and the dot take their sizes from the same style values as in the real row, so
        // these parts keep their size when the results replace the loader.
        second->addWidget(
            bar(row, GlobalSearchStyle::defaults().matrixFlag.width, GlobalSearchStyle::defaults().matrixFlag.height));
        second->addWidget(bar(row, GlobalSearchStyle::defaults().loaderCountryBar, AppSpacing::groupGap));
        second->addStretch(1);
        second->addWidget(bar(row, GlobalSearchStyle::defaults().loaderManagerBar, AppSpacing::groupGap));
        second->addWidget(bar(row, GlobalSearchStyle::defaults().matrixDot, GlobalSearchStyle::defaults().matrixDot));
        // Stands for the date and borrows the amount bar's width, as there is no separate measure
        // for it here.
        second->addWidget(bar(row, GlobalSearchStyle::defaults().loaderAmountBar, AppSpacing::groupGap));
        lines->addLayout(second);
        column->addWidget(row);
    }
}
