/*
 * Builds a row of flat push buttons, one per title, inside a scroll area and marks the current one
 * through its style sheet. A click only hands the index to the callback; the mark moves when the
 * owner calls setCurrentIndex. The titles are read once, in the constructor.
 */
#include "price_list_category_tabs.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "presentations/menu/pricelist/price_list_tabs_style.h"
#include "widgets/shared/widgets/single_category_pinned_products_length_label_widget.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>

PriceListCategoryTabs::PriceListCategoryTabs(QStringList titles, std::function<void(int)> onTap, QWidget *parent)
    : QWidget(parent)
{
    const PriceListTabsStyle &style = PriceListTabsStyle::defaults();
    setFixedHeight(style.stripHeight);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // With both bars off, a strip wider than the page can still scroll, and no bar takes height
    // from the fixed strip.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto *strip = new QWidget(scroll);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(AppSpacing::sectionGap, 0, AppSpacing::sectionGap, 0);
    row->setSpacing(style.tabGap);
    for (int i = 0; i < titles.size(); ++i) {
        auto *cell = new QWidget(strip);
        auto *cellRow = VDLayoutItems::tight(new QHBoxLayout(cell));
        auto *tab = new QPushButton(titles.at(i), cell);
        tab->setFlat(true);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setFixedHeight(style.tabHeight);
        tab->setFont(AppTextStyle{styles().colors().textColor, 500, AppTypeScale::bodyLarge}.font());
        // The callback and the index are copied, since both locals are gone by the time of a
        // click.
        connect(tab, &QPushButton::clicked, this, [onTap, i] { onTap(i); });
        cellRow->addWidget(tab);
        cellRow->addWidget(new SingleCategoryPinnedProductsLengthLabelWidget(i, titles.at(i), cell));
        row->addWidget(cell);
        m_tabs.append(tab);
    }
    // Takes the spare width, so the tabs stay together at the start of the row.
    row->addStretch();
    scroll->setWidget(strip);
    outer->addWidget(scroll);
    // Gives every tab its first style; until then they have the platform's look.
    setCurrentIndex(0);
}

void PriceListCategoryTabs::setCurrentIndex(int index)
{
    m_current = index;
    const AppColors &colors = styles().colors();
    const PriceListTabsStyle &style = PriceListTabsStyle::defaults();
    for (int i = 0; i < m_tabs.size(); ++i) {
        const bool on = i == index;
        // All tabs are styled again, so the one marked before loses its mark. With index 1 of
        // three tabs, tabs 0 and 2 get a border of 0 px and the plain text colour.
        m_tabs[i]->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: none; border-bottom: %2px solid %3; padding: 0 %4px; }")
                .arg(AppColors::toCss(on ? colors.accentColor : colors.textColor),
                     QString::number(on ? style.underline : 0), AppColors::toCss(colors.accentColor),
                     QString::number(style.tabInset)));
    }
}
