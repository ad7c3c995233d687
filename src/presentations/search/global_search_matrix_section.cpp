/*
 * Runs one area of the search results, from loading its list to following a click. The whole list
 * is held here and each query filters that copy, so typing asks for nothing new; showCurrent then
 * rebuilds the area from the query, the load state and the hits. Hovering goes through two timers:
 * entering a row starts the wait that opens the details card, and leaving the rows starts the one
 * that closes it, unless the pointer has reached the card. The card is a child of the window
 * rather than of the section, so the section has to remove it itself.
 */
#include "global_search_matrix_section.h"

#include "presentations/search/global_search_style.h"
#include "widgets/base/vd_fade_effect.h"
#include "widgets/base/vd_hover_flag.h"
#include "widgets/base/plain_label.h"
#include "app_searched_page_header_widget.h"
#include "global_search_matrix_row_tile.h"
#include "global_search_navigation.h"

#include "constants/app_fonts.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "functions/global_search/global_search_info_content.h"
#include "functions/text_case.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kCardShowMs = 200;
constexpr int kCardHideMs = 140;

// Fades the card in (or out) while it slides the last few pixels towards the middle of the
// window; `done` runs at the end.
void animateSearchCard(QWidget *frame, bool in, std::function<void()> done)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(frame->graphicsEffect());
    if (!effect) {
        effect = new VDFadeEffect(frame);
        frame->setGraphicsEffect(effect);
    }
    // The resting place comes from placeCard, which must have run before; without the property
    // this would be (0, 0) and the card would slide to the window's corner.
    const QPoint home = frame->property("cardHome").toPoint();
    // The offset at progress 0. Left to right it is negative, so at progress 0.25 the card stands
    // three quarters of the slide left of its resting place, and at 1 exactly on it.
    const int shift = SettingsController::instance().isRtl() ? GlobalSearchStyle::defaults().cardSlide
                                                             : -GlobalSearchStyle::defaults().cardSlide;
    auto *animation = new QVariantAnimation(frame);
    animation->setDuration(in ? kCardShowMs : kCardHideMs);
    animation->setStartValue(in ? 0.0 : effect->opacity());
    animation->setEndValue(in ? 1.0 : 0.0);
    QObject::connect(animation, &QVariantAnimation::valueChanged, frame,
                     [frame, effect, home, shift](const QVariant &value) {
                         const double progress = value.toDouble();
                         effect->setOpacity(progress);
                         frame->move(home + QPoint(int(shift * (1 - progress)), 0));
                     });
    // The frame is the receiver and also the animation's parent, so if the window deletes it
    // during the fade, `done` does not run.
    QObject::connect(animation, &QVariantAnimation::finished, frame, [done = std::move(done)] {
        if (done)
            done();
    });
    effect->setOpacity(in ? 0.0 : effect->opacity());
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// The frame of the card: takes its own clicks, so they never reach the dialog behind.
class GlobalSearchCardFrame final : public QWidget {
public:
    GlobalSearchCardFrame(QWidget *parent, std::function<void(bool)> hovered) : QWidget(parent)
    {
        setObjectName(QStringLiteral("searchInfoCardFrame"));
        new VDHoverFlag(this, std::move(hovered));
    }

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
};
} // namespace

// One set of waits shared by all sections and handed out by reference. A changed value counts from
// the next start of a timer; a running one keeps its old length.
GlobalSearchMatrixSection::Waits &GlobalSearchMatrixSection::waits()
{
    static Waits value;
    return value;
}

GlobalSearchMatrixSection::GlobalSearchMatrixSection(SideBarEnum page, qreal dialogWidth, Source source,
                                                     QWidget *parent)
    : GlobalSearchResultSection(parent), m_page(page), m_source(std::move(source)), m_dialogWidth(dialogWidth)
{
    setObjectName(QStringLiteral("searchSection_") + SideBarSections::name(page));
    m_showTimer = new QTimer(this);
    m_showTimer->setSingleShot(true);
    connect(m_showTimer, &QTimer::timeout, this, &GlobalSearchMatrixSection::showInfo);
    m_exitTimer = new QTimer(this);
    m_exitTimer->setSingleShot(true);
    // The exit wait is over. Clearing the key sends onHoveredKey down its empty branch, which
    // hides the card. With the pointer on the card nothing changes, so the card and its key stay.
    connect(m_exitTimer, &QTimer::timeout, this, [this] {
        if (!m_cardHovered) {
            m_hoveredKey.reset();
            onHoveredKey();
        }
    });
    // The rows' flags need the countries list.
    VDCountriesSource::shared().ensureLoaded();
    // The list is asked for at once, so hits are ready while the user types.
    QTimer::singleShot(0, this, [this] {
        // Started from the event loop, so the constructor has finished before loadOrders first
        // draws the section.
        launchDetached(loadOrders(), QStringLiteral("global_search"), QStringLiteral("matrix list"));
    });
}

// The card's parent is the window, so deleting the section would leave it behind. The pointer is
// null if the window deleted the card first, and a card already fading out is no longer held here
// and deletes itself.
GlobalSearchMatrixSection::~GlobalSearchMatrixSection()
{
    qApp->removeEventFilter(this);
    delete m_cardFrame.data();
}

// A window of 1400 beside a dialog of 760 leaves 640, so 320 for the card. A window narrower than
// the dialog gives a negative number, which ends at the minimum.
int GlobalSearchMatrixSection::cardWidthFor(int windowWidth, qreal dialogWidth)
{
    return std::clamp(int((windowWidth - dialogWidth) / 2), GlobalSearchStyle::defaults().cardMinimumWidth,
                      GlobalSearchStyle::defaults().cardMaximumWidth);
}

QHash<QString, QString> GlobalSearchMatrixSection::managerNames()
{
    QHash<QString, QString> names;
    for (const auto &[id, name] : SettingsController::instance().vtxAndChangeAms())
        names.insert(id, name);
    return names;
}

QCoro::Task<void> GlobalSearchMatrixSection::loadOrders()
{
    // Each load takes the next number. If Retry starts load 2 while load 1 still waits, load 1
    // finds 2 here when it resumes and leaves without touching the newer state.
    const quint64 request = ++m_loadRequest;
    QPointer self(this);
    m_load = Load::loading;
    showCurrent();
    QList<GlobalSearchMatrixRow> rows;
    bool failed = false;
    try {
        rows = co_await m_source.loadRows();
    } catch (...) {
        failed = true;
    }
    // The section may be deleted during the wait, so `self` is tested first: reading m_loadRequest
    // already needs a living section.
    if (!self || request != m_loadRequest)
        co_return;
    m_rows = failed ? QList<GlobalSearchMatrixRow>{} : rows;
    m_load = failed ? Load::failed : Load::loaded;
    // Filters again with the query typed while the list was loading; this also draws the rows or
    // the failure.
    search(m_query);
}

// The cache is dropped before loading, because loadRows awaits whatever list the cache holds and
// could get the failed one again.
void GlobalSearchMatrixSection::pressRetry()
{
    m_source.dropCachedList();
    launchDetached(loadOrders(), QStringLiteral("global_search"), QStringLiteral("matrix retry"));
}

// Keeps all matches, not just those that fit, since the header shows their full count. A query of
// spaces alone trims to empty and so finds nothing. The query is folded once, ahead of the loop
// over the rows.
void GlobalSearchMatrixSection::search(const QString &query)
{
    m_query = query.trimmed();
    m_hits.clear();
    const GlobalSearchMatrixQuery folded = GlobalSearchMatrixRows::query(m_query);
    if (!m_query.isEmpty()) {
        for (const GlobalSearchMatrixRow &row : std::as_const(m_rows))
            if (GlobalSearchMatrixRows::matches(row, folded))
                m_hits.append(row);
    } else {
        hideInfo();
    }
    showCurrent();
}

void GlobalSearchMatrixSection::showCurrent()
{
    // No hits hide the area only once the list is loaded; while loading or after a failure it
    // stays, to show the loader or Retry. The timers stop too, so a wait begun over the old rows
    // cannot open a card later.
    if (m_query.isEmpty() || (m_load == Load::loaded && m_hits.isEmpty())) {
        m_showTimer->stop();
        m_exitTimer->stop();
        m_listHovered = false;
        hideInfo();
        showNothing();
        return;
    }
    const int count = int(m_hits.size());
    const QString lowerQuery = m_query.toLower();
    const auto makeBody = [this, lowerQuery](int, QWidget *parent) -> QWidget * {
        auto *host = new QWidget(parent);
        host->setObjectName(QStringLiteral("searchMatrixBody"));
        // Watching the host gives one Enter and one Leave for the whole body, as Qt sends the
        // parent no Leave when the pointer moves on to a child.
        host->installEventFilter(this);
        m_bodyHost = host;
        auto *column = VDLayoutItems::tight(new QVBoxLayout(host));
        if (m_load == Load::loading) {
            column->addWidget(new OrdersQuotesTileLoaderWidget(host));
            return host;
        }
        if (m_load == Load::failed) {
            auto *message = PlainLabel::make(TextCase::sentenceCase(m_source.failureText()), host);
            message->setObjectName(QStringLiteral("searchMatrixFailure"));
            message->setAlignment(Qt::AlignCenter);
            message->setFont(AppFonts::uiPixelFont(AppTypeScale::control));
            column->addSpacing(AppSpacing::sectionGap);
            column->addWidget(message);
            auto *retry = new VDPrimaryTextButton(Tr::constantRetry(), host);
            retry->setObjectName(QStringLiteral("searchMatrixRetry"));
            retry->setOnPressed([this] { pressRetry(); });
            column->addSpacing(AppSpacing::gap);
            column->addWidget(retry, 0, Qt::AlignCenter);
            column->addSpacing(AppSpacing::sectionGap);
            return host;
        }
        // Eight hits give five rows with four dividers between them.
        for (int i = 0; i < std::min<int>(int(m_hits.size()), limit); ++i) {
            if (i > 0) {
                auto *divider = new QWidget(host);
                divider->setFixedHeight(AppSpacing::hairline);
                divider->setStyleSheet(
                    QStringLiteral("background: %1;").arg(AppColors::toCss(styles().colors().themeDividerColor)));
                column->addWidget(divider);
            }
            const GlobalSearchMatrixRow row = m_hits.at(i);
            auto *tile = new GlobalSearchMatrixRowTile(row, lowerQuery, host);
            tile->setOnEntered([this, key = row.key] {
                m_hoveredKey = key;
                onHoveredKey();
            });
            // The tile keeps its own copy of the row, as the next search clears m_hits.
            tile->setOnPressed([this, row] { pick(row); });
            column->addWidget(tile);
        }
        return host;
    };
    // Forgotten before the rebuild, so a late Enter or Leave of the outgoing body is not taken for
    // the new one's.
    m_bodyHost = nullptr;
    // One body holds the rows, the loader or the failure.
    showResult(
        countedTitle(m_source.title(), count), std::nullopt, 1, 1, [this] { showMorePressed(); }, makeBody, 1);
    // The header's count and "Show more" follow the hits.
    header()->setContent(countedTitle(m_source.title(), count), std::nullopt, count > limit,
                         [this] { showMorePressed(); });
}

// Serves two filters: the one on the body, which follows the pointer, and the one on the
// application, set only while a card is open. It consumes nothing itself; the base class decides
// the result.
bool GlobalSearchMatrixSection::eventFilter(QObject *watched, QEvent *event)
{
    if (m_bodyHost && watched == m_bodyHost.data()) {
        if (event->type() == QEvent::Enter) {
            m_listHovered = true;
            // Back on the rows before the exit wait ended: the card stays.
            m_exitTimer->stop();
        } else if (event->type() == QEvent::Leave)
            leaveRows();
    } else if (event->type() == QEvent::MouseButtonPress && m_cardFrame && m_cardFrame->isVisible()) {
        // A press anywhere but on the card closes the search, unless it is on the rows; the card
        // goes either way.
        auto *target = qobject_cast<QWidget *>(watched);
        // Qt also passes window objects that are not widgets through an application filter, and
        // the cast gives null for those. Presses in other top-level windows do not count. A widget
        // is not its own ancestor, so the frame is compared separately.
        if (target && target->window() == window() && !m_cardFrame->isAncestorOf(target) && target != m_cardFrame) {
            if (!m_listHovered)
                GlobalSearchNavigation::closeSearch(this);
            // Put off until the press has been delivered, since hideInfo removes this very filter
            // from the application. It is dropped if the section is deleted first.
            QTimer::singleShot(0, this, [this] { hideInfo(); });
        }
    }
    return GlobalSearchResultSection::eventFilter(watched, event);
}

bool GlobalSearchMatrixSection::isCardPending() const
{
    return m_showTimer->isActive();
}

bool GlobalSearchMatrixSection::isLeavePending() const
{
    return m_exitTimer->isActive();
}

// The wait gives the pointer time to cross from the rows to the card.
void GlobalSearchMatrixSection::leaveRows()
{
    m_listHovered = false;
    m_exitTimer->start(waits().exit);
}

void GlobalSearchMatrixSection::setCardHovered(bool hovered)
{
    m_cardHovered = hovered;
}

// Each newly entered row restarts the show wait: with 200 ms, entering a second row 150 ms after
// the first opens the card 350 ms after the first. A card already open switches to the new key at
// once, and the timer then ends without effect, because showInfo returns when there is a card.
void GlobalSearchMatrixSection::onHoveredKey()
{
    m_showTimer->stop();
    if (!m_hoveredKey) {
        hideInfo();
        return;
    }
    if (m_card)
        m_card->setKey(m_hoveredKey);
    m_showTimer->start(waits().show);
}

void GlobalSearchMatrixSection::showInfo()
{
    if (m_cardFrame || !m_hoveredKey)
        return;
    QWidget *top = window();
    // The frame can outlive the section's interest in it while it fades, so the callback holds a
    // guarded pointer.
    auto *frame = new GlobalSearchCardFrame(top, [self = QPointer(this)](bool hovered) {
        if (self)
            self->setCardHovered(hovered);
    });
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(AppSpacing::controlPadding, 0, AppSpacing::controlPadding, 0);
    auto *card = new GlobalSearchInfoCard(
        m_source.cardLoader,
        [quotes = m_source.quotes](const std::exception_ptr &error) {
            return GlobalSearchInfoContents::failureText(quotes, error);
        },
        m_query.toLower(), frame);
    column->addWidget(card);
    m_cardFrame = frame;
    m_card = card;
    // Needs m_cardFrame to be set, and must come before the animation, which reads the resting
    // place stored here.
    placeCard();
    frame->show();
    frame->raise();
    animateSearchCard(frame, true, {});
    card->setKey(m_hoveredKey);
    qApp->installEventFilter(this);
}

// The card stands at the window's trailing edge: in a window of 1400 a card of 320 starts at x
// 1080 left to right and at 0 right to left.
void GlobalSearchMatrixSection::placeCard()
{
    if (!m_cardFrame)
        return;
    QWidget *top = m_cardFrame->parentWidget();
    const int width = cardWidthFor(top->width(), m_dialogWidth);
    const int height = std::max(0, top->height() - 2 * GlobalSearchStyle::defaults().cardVerticalMargin);
    const bool rtl = SettingsController::instance().isRtl();
    m_cardFrame->setGeometry(rtl ? 0 : top->width() - width, GlobalSearchStyle::defaults().cardVerticalMargin, width,
                             height);
    m_cardFrame->setProperty("cardHome", m_cardFrame->pos());
}

void GlobalSearchMatrixSection::hideInfo()
{
    if (!m_cardFrame)
        return;
    qApp->removeEventFilter(this);
    // The card fades out on its own; a new one may open meanwhile.
    QPointer<QWidget> frame = m_cardFrame;
    // Clicks during the fade pass to what lies beneath.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    animateSearchCard(frame, false, [frame] {
        if (frame)
            frame->deleteLater();
    });
    // Cleared at once rather than after the fade, so showInfo can build a new card and a second
    // hideInfo does nothing.
    m_cardFrame = nullptr;
    m_card = nullptr;
    m_cardHovered = false;
}

void GlobalSearchMatrixSection::pick(const GlobalSearchMatrixRow &row)
{
    // Read before goToPage, after which the page would count as current every time. afterPick
    // needs the earlier answer to choose between opening the detail at once and waiting for the
    // page.
    const bool wasCurrent = RootController::instance().sideBarEnum() == m_page;
    hideInfo();
    GlobalSearchNavigation::closeSearch(this);
    GlobalSearchNavigation::goToPage(m_page);
    m_source.afterPick(row, wasCurrent);
}

void GlobalSearchMatrixSection::showMorePressed()
{
    const QString tag = SideBarSections::name(m_page);
    FiltersController &filters = FiltersController::instance(tag);
    // The filters are set before the page is opened, so it finds the mark and the text in place.
    filters.setFromGlobalSearch(true);
    filters.setSearchText(m_query);
    hideInfo();
    GlobalSearchNavigation::closeSearch(this);
    GlobalSearchNavigation::goToPage(m_page);
    // Bound to the application and holding only the tag, so the mark is cleared even when the
    // section has gone with the dialog.
    QTimer::singleShot(GlobalSearchNavigation::waits().fromGlobalSearchMark, qApp,
                       [tag] { FiltersController::instance(tag).setFromGlobalSearch(false); });
}
