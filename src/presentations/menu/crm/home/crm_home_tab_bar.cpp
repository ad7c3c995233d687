/*
 * Builds a row of tabs with count chips, marks the current one and fills the chips from the CRM
 * controller. Construction fills parallel lists of tabs, titles and chips, so one index reaches
 * all three and the entry behind them. A refresh runs fetchCounts(), whose reply passes through
 * applyCounts() and out as countsChanged(). A click only reports the tab's index to the callback;
 * the highlight moves when setCurrentIndex() is called.
 */
#include "crm_home_tab_bar.h"

#include "widgets/base/plain_label.h"
#include "constants/app_shortcuts.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "data/models/remote/params/crm_params_models.h"
#include "presentations/menu/crm/home/crm_home_style.h"
#include "widgets/base/vd_count_chip_widget.h"
#include "presentations/menu/crm/crm_signed_in.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

CrmHomeTabBar::CrmHomeTabBar(QList<CRMTabEntity> tabs, std::function<void(int)> onTap, QWidget *parent)
    : QWidget(parent), m_entries(std::move(tabs)), m_onTap(std::move(onTap))
{
    const CRMHomeStyle &style = CRMHomeStyle::defaults();
    setFixedHeight(style.tabBarHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppSpacing::controlPadding, 0, 0, 0);
    row->setSpacing(AppSpacing::inlineGap);
    for (int i = 0; i < m_entries.size(); ++i) {
        auto *tab = new QWidget(this);
        tab->setFixedHeight(style.tabHeight);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setToolTip(PlainLabel::toolTip(AppShortcuts().generateShortcut(QString::number(i + 1), false, true)));
        auto *inner = new QHBoxLayout(tab);
        inner->setContentsMargins(style.tabPadding);
        inner->setSpacing(0);
        auto *title = PlainLabel::make(m_entries[i].title, tab);
        inner->addWidget(title);
        auto *chip = new VDCountChipWidget(QString(), tab);
        // "(452)" holds no letter of its own: left to right, so its brackets stay the right way
        // round beside an Arabic title.
        chip->setLayoutDirection(Qt::LeftToRight);
        chip->hide();
        inner->addWidget(chip);
        // The tabs are plain widgets with no click signal, so the bar watches their mouse events
        // in eventFilter().
        tab->installEventFilter(this);
        row->addWidget(tab);
        m_tabs.append(tab);
        m_titles.append(title);
        m_chips.append(chip);
    }
    row->addStretch(1);
    // Must follow the loop, since it restyles the titles and chips appended there.
    setCurrentIndex(0);
    CRMController &crm = CRMController::instance();
    (new CoalescedChangeWatch(
         this, [this] { launchDetached(fetchCounts(), QStringLiteral("CRM"), QStringLiteral("tab counts")); }))
        ->watch(crm.bindableRefreshLists())
        .watch(crm.bindableRefreshTabCounts());
    launchDetached(fetchCounts(), QStringLiteral("CRM"), QStringLiteral("tab counts"));
}

CrmHomeTabBar::~CrmHomeTabBar()
{
    // A reply that resumes while the bar is being torn down finds another request number and
    // touches no chip.
    ++m_request;
}

void CrmHomeTabBar::setCurrentIndex(int index)
{
    m_index = index;
    const AppColors &colors = styles().colors();
    for (int i = 0; i < m_titles.size(); ++i) {
        const QColor color = i == index ? colors.accentColor : colors.textColor;
        m_titles[i]->setFont(AppTextStyle{color, i == index ? 600 : 400, AppTypeScale::body}.font());
        m_titles[i]->setStyleSheet(QStringLiteral("color: %1").arg(AppColors::toCss(color)));
        m_chips[i]->setStyleSheet(QStringLiteral("color: %1").arg(AppColors::toCss(color)));
    }
    // The underline is painted by the bar itself, so moving it needs a repaint.
    update();
}

QString CrmHomeTabBar::countText(int index) const
{
    // value() gives null for an index out of range. isHidden() asks about the chip's own state;
    // isVisible() would also be false while the bar's window is not shown.
    return m_chips.value(index) && !m_chips[index]->isHidden() ? m_chips[index]->shownText() : QString();
}

QCoro::Task<void> CrmHomeTabBar::fetchCounts()
{
    AuthController &auth = AuthController::instance();
    // Signed out (the sign-out itself toggles the lists): no request without a caller.
    if (!auth.isLoggedIn())
        co_return;
    const CrmStatusCountsApiParamsModel params = CrmSignedIn::identity();
    // Numbered before the wait: if requests 1 and 2 overlap and 1 answers last, m_request is
    // already 2 and the older reply is dropped.
    const int request = ++m_request;
    QPointer<CrmHomeTabBar> self(this);
    QJsonObject counts;
    try {
        counts = co_await CRMController::instance().getStatusCounts(params);
    } catch (...) {
        // The chips keep the last counts; nothing is said.
        co_return;
    }
    // The pointer is tested first, because reading m_request needs a living bar.
    if (!self || m_request != request)
        co_return;
    m_counts = counts;
    applyCounts();
}

void CrmHomeTabBar::applyCounts()
{
    for (int i = 0; i < m_entries.size(); ++i) {
        // A count may come as a string or a number; a missing key leaves the text empty and hides
        // the chip. Fifteen digits keep 1234567 as it is, where the default six would give
        // 1.23457e+06.
        const QJsonValue v = m_counts.value(m_entries[i].value);
        QString text;
        if (v.isString())
            text = v.toString();
        else if (v.isDouble())
            text = QString::number(v.toDouble(), 'g', 15);
        m_chips[i]->setCount(text);
        m_chips[i]->setVisible(!text.isEmpty());
    }
    emit countsChanged();
}

bool CrmHomeTabBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // indexOf() gives -1 for an object that is not a tab. The event is passed on, not
        // consumed.
        const int i = int(m_tabs.indexOf(static_cast<QWidget *>(watched)));
        if (i >= 0 && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_onTap)
            m_onTap(i);
    }
    return QWidget::eventFilter(watched, event);
}

void CrmHomeTabBar::paintEvent(QPaintEvent *)
{
    // setCurrentIndex() does not clamp, and a bar without tabs still has index 0.
    if (m_index < 0 || m_index >= m_tabs.size())
        return;
    QPainter p(this);
    const QRect r = m_tabs[m_index]->geometry();
    const int inset = CRMHomeStyle::defaults().tabUnderlineInset;
    const int line = CRMHomeStyle::defaults().tabUnderline;
    // With an inset of 8 and a thickness of 3, a tab at x 200 and 100 wide in a bar 30 high gets a
    // line from x 208, 84 wide, starting at y 27.
    p.fillRect(QRect(r.left() + inset, height() - line, r.width() - 2 * inset, line), styles().colors().accentColor);
}
