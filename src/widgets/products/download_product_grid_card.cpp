/*
 * Builds a software entry's card with a highlighted title and subtitle above one or two expandable
 * sections, and keeps its owner informed of the height it needs. The height is computed in two
 * ways that must agree with the layout in the constructor: heightFor works from the entry alone,
 * before a card exists, and followSections adds up the live sections whenever one of them changes
 * height. Spacing constants are shared between them, so a change to the layout has to reach both
 * sums.
 */
#include "download_product_grid_card.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "functions/build_highlighted_text.h"
#include "l10n/text_accessors.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/products/expandable_container.h"
#include "widgets/products/product_tile_style.h"
#include "widgets/products/software_download_action.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int kGridCardPadding = 20;
constexpr int kGridTitleHeight = 30;
constexpr int kGridSubtitleHeight = 20;
constexpr int kGridDividerSpace = 21; // 10 above, the line, 10 below

// The search text belongs to the page that is current at the time of the call. The card reads it
// once while being built, so later typing does not change its highlighting; no search gives an
// empty string.
QString softwareSearchQuery()
{
    const QString page = FiltersManagerController::instance().currentPage();
    return FiltersController::instance(page).searchText().value_or(QString());
}

QString gridElided(const QString &text, const QFont &font, int width)
{
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}
} // namespace

DownloadProductGridCard::DownloadProductGridCard(const SoftwaresRemoteModel &entry, Expanded expanded, QWidget *parent)
    : QWidget(parent), m_entry(entry)
{
    const AppColors &colors = styles().colors();
    resize(cardWidth, heightFor(entry, expanded));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kGridCardPadding, kGridCardPadding, kGridCardPadding, kGridCardPadding);
    column->setSpacing(0);
    const QString query = softwareSearchQuery();
    // 340 - 2 * 20 = 300 pixels for the text.
    const int textWidth = cardWidth - 2 * kGridCardPadding;

    m_title = PlainLabel::make(this);
    m_title->setObjectName(QStringLiteral("softwareCardTitle"));
    m_title->setFont(ProductTileStyle::tileFont(AppTypeScale::panelTitle, 500));
    m_title->setFixedHeight(kGridTitleHeight);
    m_title->setTextFormat(Qt::RichText);
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.textColor)));
    // The plain text is shortened before it is highlighted, because the result is HTML and cutting
    // that could split a tag. A match in the part cut off is therefore not marked; the tooltip
    // carries the full title.
    const QString title = gridElided(SoftwareDownloadAction::titleOf(entry), m_title->font(), textWidth);
    m_title->setText(highlightedTextHtml(buildHighlightedText(title, query)));
    m_title->setToolTip(PlainLabel::toolTip(SoftwareDownloadAction::titleOf(entry)));
    column->addWidget(m_title);
    column->addSpacing(10);
    m_subtitle = PlainLabel::make(this);
    m_subtitle->setObjectName(QStringLiteral("softwareCardSubtitle"));
    m_subtitle->setFont(ProductTileStyle::tileFont(AppTypeScale::bodyLarge));
    m_subtitle->setFixedHeight(kGridSubtitleHeight);
    m_subtitle->setTextFormat(Qt::RichText);
    m_subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.mutedTextColor)));
    const QString subtitle = gridElided(SoftwareDownloadAction::subtitleOf(entry), m_subtitle->font(), textWidth);
    m_subtitle->setText(highlightedTextHtml(buildHighlightedText(subtitle, query)));
    column->addWidget(m_subtitle);

    // 10 + 1 + 10 pixels, the 21 of kGridDividerSpace that both height sums count for each
    // divider.
    const auto divider = [this, column] {
        column->addSpacing(10);
        auto *line = new VDHorizontalDividerWidget(this);
        line->setFixedHeight(1);
        column->addWidget(line);
        column->addSpacing(10);
    };
    divider();
    m_documentation = new ExpandableContainer(Tr::downloadsPageButtonTextDocumentation(),
                                              SoftwareDownloadAction::documentationItems(entry, this, false),
                                              expanded.documentation, this);
    m_documentation->setObjectName(QStringLiteral("documentationSection"));
    column->addWidget(m_documentation);
    connect(m_documentation, &ExpandableContainer::heightChanged, this, &DownloadProductGridCard::followSections);
    // Without software the section and its divider are both left out and m_software stays null,
    // which the other methods test for.
    if (SoftwareDownloadAction::hasSoftware(entry)) {
        divider();
        m_software =
            new ExpandableContainer(Tr::downloadsPageButtonTextSoftware(),
                                    SoftwareDownloadAction::softwareItems(entry, false), expanded.software, this);
        m_software->setObjectName(QStringLiteral("softwareSection"));
        column->addWidget(m_software);
        connect(m_software, &ExpandableContainer::heightChanged, this, &DownloadProductGridCard::followSections);
    }
    // Takes up any surplus height, so the sections stay at the top if the card is taller than its
    // content.
    column->addStretch(1);
}

int DownloadProductGridCard::heightFor(const SoftwaresRemoteModel &entry, Expanded expanded)
{
    // The fixed part is 40 + 30 + 10 + 20 + 21 = 121 pixels; a software section adds another 21
    // besides its own height.
    int height = 2 * kGridCardPadding + kGridTitleHeight + 10 + kGridSubtitleHeight + kGridDividerSpace;
    // The items are built only to be counted, so no parent widget is passed.
    const int documents = int(SoftwareDownloadAction::documentationItems(entry, nullptr, false).size());
    height += ExpandableContainer::heightFor(documents, expanded.documentation);
    // The software list is read only after hasSoftware has confirmed it.
    if (SoftwareDownloadAction::hasSoftware(entry))
        height += kGridDividerSpace + ExpandableContainer::heightFor(int(entry.software->size()), expanded.software);
    return height;
}

QString DownloadProductGridCard::titleText() const
{
    return SoftwareDownloadAction::titleOf(m_entry);
}

QString DownloadProductGridCard::subtitleText() const
{
    return SoftwareDownloadAction::subtitleOf(m_entry);
}

DownloadProductGridCard::Expanded DownloadProductGridCard::expanded() const
{
    // A missing software section counts as closed, so an entry without software reports false even
    // if the card was created with that flag set.
    return {m_documentation->isExpanded(), m_software && m_software->isExpanded()};
}

void DownloadProductGridCard::followSections()
{
    // The same sum as heightFor, but with the sections' current heights, so it also holds halfway
    // through opening or closing. The card only reports the result; resizing it is left to whoever
    // receives the signal.
    int height = 2 * kGridCardPadding + kGridTitleHeight + 10 + kGridSubtitleHeight + kGridDividerSpace
                 + m_documentation->height();
    if (m_software)
        height += kGridDividerSpace + m_software->height();
    Q_EMIT heightChanged(height);
}

void DownloadProductGridCard::paintEvent(QPaintEvent *)
{
    const AppColors &colors = styles().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The outline is centred on the path, so the half-pixel inset keeps its outer edge inside the
    // widget instead of being clipped.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    painter.fillPath(path, AppColors::withOpacity(colors.mutedTextColor, ProductTileStyle::restingTint));
    QPen pen(colors.mutedTextColor);
    pen.setWidthF(0.5);
    painter.setPen(pen);
    painter.drawPath(path);
}
