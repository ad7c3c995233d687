/*
 * Turns changes of the search field into searches of the areas and keeps the panel's height and
 * headers in step with what they show. A change restarts a timer; when it ends, the cleaned text
 * is stored in a property, whose notifier searches each section, refits the panel, pins the
 * headers and then announces the query. A section whose result changes on its own triggers the
 * same refit through a coalescing watch.
 */
#include "app_searched_data_widget.h"

#include "app_search_bar_my_order_matrix_data_widget.h"
#include "app_search_bar_my_price_list_data_widget.h"
#include "app_search_bar_order_matrix_data_widget.h"
#include "app_search_bar_products_data_widget.h"
#include "app_search_bar_quote_matrix_data_widget.h"
#include "global_search_gallery_sections.h"
#include "global_search_result_section.h"
#include "widgets/base/bare_scroll_area.h"

#include "controllers/global_search/global_search_pages.h"
#include "core/coalesced_change_watch.h"
#include "functions/text_folding.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

AppSearchedDataWidget::AppSearchedDataWidget(VDTextController *query, qreal dialogWidth, QWidget *parent)
    : QWidget(parent), m_query(query), m_dialogWidth(dialogWidth)
{
    setObjectName(QStringLiteral("searchResults"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = BareScrollArea::make(this, BareScrollArea::Trait::noSideways);
    m_scroll->setObjectName(QStringLiteral("searchResultsScroll"));
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("searchResultsContent"));
    m_column = new QVBoxLayout(m_content);
    VDLayoutItems::setTight(m_column);
    m_column->setSizeConstraint(QLayout::SetMinAndMaxSize);
    m_scroll->setWidget(m_content);
    outer->addWidget(m_scroll);

    // An area that changes by itself (a matrix list that arrived) refits the panel once.
    m_refit = new CoalescedChangeWatch(this, [this] {
        fitHeight();
        pinHeaders();
    });
    // The areas are fixed for this opening: later changes of rights apply at the next one.
    m_pages = GlobalSearchPages::current();
    // Needs the column and the refit watch made above, as each section is put into the one and
    // connected to the other.
    for (SideBarEnum page : std::as_const(m_pages))
        addSectionsOf(page);
    m_column->addStretch(1);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &AppSearchedDataWidget::applyQuery);
    if (query)
        connect(query, &VDTextController::textChanged, this, &AppSearchedDataWidget::onQueryChanged);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &AppSearchedDataWidget::pinHeaders);
    // The notifier must be kept in a member, since dropping it would end the subscription. It runs
    // within the assignment in `applyQuery`, so all sections have been searched when that returns.
    m_searchNotifier = m_searchText.addNotifier([this] {
        const QString q = m_searchText.value();
        for (GlobalSearchResultSection *section : std::as_const(m_sections))
            section->search(q);
        fitHeight();
        pinHeaders();
        Q_EMIT searched(q);
    });
    fitHeight();
}

AppSearchedDataWidget::~AppSearchedDataWidget()
{
    // The field may be gone before this panel, hence the check of the guarded pointer.
    m_timer->stop();
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
}

std::chrono::milliseconds &AppSearchedDataWidget::queryPause()
{
    // One value shared by all panels; a change applies from the next start of a timer.
    static std::chrono::milliseconds pause{250};
    return pause;
}

bool AppSearchedDataWidget::isQueryPending() const
{
    return m_timer->isActive();
}

QWidget *AppSearchedDataWidget::placeholderFor(QWidget *parent)
{
    auto *placeholder = new QWidget(parent);
    placeholder->setObjectName(QStringLiteral("searchSectionPlaceholder"));
    // Zero height, so a page without an area takes no room and doesn't keep the panel visible.
    placeholder->setFixedHeight(0);
    return placeholder;
}

void AppSearchedDataWidget::addSectionsOf(SideBarEnum page)
{
    QList<GlobalSearchResultSection *> made;
    switch (page) {
    case SideBarEnum::products:
    case SideBarEnum::documents:
    case SideBarEnum::priceList:
    case SideBarEnum::downloadPrice:
    case SideBarEnum::favorites: made.append(new AppSearchBarProductsDataWidget(page, m_content)); break;
    case SideBarEnum::myPriceList: made.append(new AppSearchBarMyPriceListDataWidget(m_content)); break;
    case SideBarEnum::orderMatrix:
        made.append(new GlobalSearchMatrixSection(page, m_dialogWidth, orderMatrixSearchSource(), m_content));
        break;
    case SideBarEnum::myOrderMatrix:
        made.append(new GlobalSearchMatrixSection(page, m_dialogWidth, myOrderMatrixSearchSource(), m_content));
        break;
    case SideBarEnum::quoteMatrix:
        made.append(new GlobalSearchMatrixSection(page, m_dialogWidth, quoteMatrixSearchSource(), m_content));
        break;
    case SideBarEnum::gallery: made = makeGallerySections(m_dialogWidth, m_content); break;
    // The placeholder isn't added to `m_sections`, so it is neither searched nor pinned.
    default: m_column->addWidget(placeholderFor(m_content)); return;
    }
    for (GlobalSearchResultSection *section : std::as_const(made)) {
        m_column->addWidget(section);
        m_sections.append(section);
        connect(section, &GlobalSearchResultSection::resultShown, m_refit, &CoalescedChangeWatch::runOnNextTurn);
    }
}

void AppSearchedDataWidget::onQueryChanged()
{
    // Starting a running timer begins the pause anew: changes at 0, 100 and 200 ms lead to one
    // search at about 450 ms.
    m_timer->start(queryPause());
}

void AppSearchedDataWidget::applyQuery()
{
    // Read when the pause ends, so the latest text counts; a field that is gone gives an empty
    // query. " Café " becomes "Cafe", and typing "Cafe" after it starts no new search.
    const QString text = m_query ? m_query->text() : QString();
    // An unchanged value notifies nobody.
    m_searchText = TextFolding::removeAccents(text.trimmed());
}

void AppSearchedDataWidget::setMaximumPanelHeight(int height)
{
    m_maximumHeight = std::max(0, height);
    fitHeight();
}

void AppSearchedDataWidget::fitHeight()
{
    // The layout must be brought up to date first, or the hint below could still describe the
    // previous results.
    m_column->activate();
    m_content->adjustSize();
    const int wanted = m_column->sizeHint().height();
    // Content of 900 under a maximum of 600 gives a panel of 600 that scrolls; content of 300
    // gives 300. Without content the panel hides.
    setFixedHeight(std::min(wanted, m_maximumHeight));
    setVisible(wanted > 0);
    Q_EMIT contentFitted(wanted > 0);
}

void AppSearchedDataWidget::pinHeaders()
{
    // The scroll value is the content position at the panel's top edge, so the difference tells
    // how far a section has moved past it. At 250, a section starting at 200 gets 50 and one at
    // 480 gets -230. Fitting has to come first because it settles positions and visibility.
    const int top = m_scroll->verticalScrollBar()->value();
    for (GlobalSearchResultSection *section : std::as_const(m_sections))
        if (section->isVisible())
            section->pinHeader(top - section->y());
}
