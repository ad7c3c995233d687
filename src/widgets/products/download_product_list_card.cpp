/*
 * Builds a software entry's row of fixed height, with highlighted title and subtitle on the left
 * and drop-down menus on the right. Everything happens in the constructor, which reads the current
 * page's search text once, so the highlighting stays as it was when the row was made. The text
 * accessors go back to the stored entry and not to the labels, whose text is HTML.
 */
#include "download_product_list_card.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "functions/build_highlighted_text.h"
#include "l10n/text_accessors.h"
#include "widgets/products/drop_down_widget.h"
#include "widgets/products/product_tile_style.h"
#include "widgets/products/software_download_action.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

DownloadProductListCard::DownloadProductListCard(const SoftwaresRemoteModel &entry, QWidget *parent)
    : QWidget(parent), m_entry(entry)
{
    const AppColors &colors = styles().colors();
    const QString page = FiltersManagerController::instance().currentPage();
    // No search on the page gives an empty query.
    const QString query = FiltersController::instance(page).searchText().value_or(QString());
    setFixedHeight(rowHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(24, 8, 24, 8);
    row->setSpacing(12);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    // This stretch and the one after the subtitle share the spare height, which centres the two
    // lines vertically.
    column->addStretch(1);
    m_title = PlainLabel::make(this);
    m_title->setObjectName(QStringLiteral("softwareRowTitle"));
    m_title->setFont(ProductTileStyle::tileFont(AppTypeScale::panelTitle, 500));
    m_title->setTextFormat(Qt::RichText);
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.textColor)));
    // The label is set to rich text because the highlighting is HTML. Unlike the subtitle, the
    // title gets no tooltip.
    m_title->setText(highlightedTextHtml(buildHighlightedText(SoftwareDownloadAction::titleOf(entry), query)));
    column->addWidget(m_title);
    m_subtitle = PlainLabel::make(this);
    m_subtitle->setObjectName(QStringLiteral("softwareRowSubtitle"));
    m_subtitle->setFont(ProductTileStyle::tileFont(AppTypeScale::subtitle));
    m_subtitle->setTextFormat(Qt::RichText);
    m_subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.mutedTextColor)));
    m_subtitle->setText(highlightedTextHtml(buildHighlightedText(SoftwareDownloadAction::subtitleOf(entry), query)));
    m_subtitle->setToolTip(PlainLabel::toolTip(SoftwareDownloadAction::subtitleNameOf(entry)));
    column->addWidget(m_subtitle);
    column->addStretch(1);
    // The text column takes all the width the menus leave, which pushes them to the right edge.
    row->addLayout(column, 1);
    // Without software no menu is created and the text gains its width. Adding this menu first
    // keeps documentation rightmost in each row, whether or not there is software.
    if (SoftwareDownloadAction::hasSoftware(entry)) {
        m_software = new DropDownWidget(Tr::downloadsPageButtonTextSoftware(),
                                        SoftwareDownloadAction::softwareItems(entry, true), this);
        m_software->setObjectName(QStringLiteral("softwareMenu"));
        row->addWidget(m_software);
    }
    m_documentation = new DropDownWidget(Tr::downloadsPageButtonTextDocumentation(),
                                         SoftwareDownloadAction::documentationItems(entry, this, true), this);
    m_documentation->setObjectName(QStringLiteral("documentationMenu"));
    row->addWidget(m_documentation);
}

QString DownloadProductListCard::titleText() const
{
    // Returns the plain title, without the highlighting markup that m_title holds.
    return SoftwareDownloadAction::titleOf(m_entry);
}

QString DownloadProductListCard::subtitleText() const
{
    return SoftwareDownloadAction::subtitleOf(m_entry);
}
