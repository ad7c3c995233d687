/*
 * Builds a one-line banner that repeats the search query beside a clear button, with a divider
 * below. The whole sentence is kept apart from the label, which shows as much of it as fits and is
 * shortened again on every resize.
 */
#include "general_search_result_tile_widget.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "l10n/text_accessors.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/vd_horizontal_divider_widget.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

GeneralSearchResultTileWidget::GeneralSearchResultTileWidget(const QString &query, std::function<void()> onClear,
                                                             QWidget *parent)
    : QWidget(parent)
{
    const AppColors &colors = styles().colors();
    const QString lead = Tr::constantSearchedResultsFor();
    // Kept in full because the label may hold a shortened form; text() also answers from here.
    m_fullText = lead + QStringLiteral(": \"") + query + QLatin1Char('"');
    setFixedHeight(bannerHeight);
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(24, 0, 16, 0);
    m_label = PlainLabel::make(this);
    m_label->setObjectName(QStringLiteral("searchResultText"));
    VDKitPalette::setPixelSize(m_label, AppTypeScale::control);
    m_label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.textColor)));
    // The stretch gives the label the width that the button leaves over.
    row->addWidget(m_label, 1);
    m_clear = new QPushButton(Tr::buttonClear(), this);
    m_clear->setObjectName(QStringLiteral("searchResultClear"));
    m_clear->setFlat(true);
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; background: transparent; %2 }")
            .arg(AppColors::toCss(colors.errorColor), AppTypeScale::fontSizeCss(AppTypeScale::bodyLarge)));
    // Calling an empty std::function throws, so a banner made without a callback ignores the
    // click.
    connect(m_clear, &QPushButton::clicked, this, [onClear = std::move(onClear)] {
        if (onClear)
            onClear();
    });
    row->addWidget(m_clear);
    column->addLayout(row, 1);
    column->addWidget(new VDHorizontalDividerWidget(this));
    m_label->setText(m_fullText);
}

void GeneralSearchResultTileWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Shortened from the full text and not from what the label shows, so a banner that grows wider
    // gets its lost characters back.
    m_label->setText(
        QFontMetrics(m_label->font()).elidedText(m_fullText, Qt::ElideRight, std::max(0, m_label->width())));
}
