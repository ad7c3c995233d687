/*
 * Shows a bell and a caption as one clickable button, and opens the notification list in a panel
 * that belongs to the button's window. The constructor ties the button to shared state: held
 * notifications drive the dot, while a change of section or a raised close flag hides the panel.
 * Opening and closing go through showEntry and hideEntry, which keep m_entry, the event filter on
 * the window and the controller's open flag in step. placeEntry works out the panel's geometry on
 * opening and again when the window changes.
 */
#include "notification_history_button.h"

#include "presentations/notifications/notifications_style.h"
#include "widgets/base/plain_label.h"
#include "core/reactive.h"
#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "controllers/notifications/notifications_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "presentations/notifications/notification_bell_dot.h"
#include "presentations/notifications/notification_list_view_widget.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QEvent>

#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

NotificationsHistoryButtonStyle NotificationsHistoryButtonStyle::defaults()
{
    NotificationsHistoryButtonStyle style;
    style.color = styles().colors().textColor;
    return style;
}

NotificationsHistoryButton::NotificationsHistoryButton(NotificationsHistoryButtonStyle style, QWidget *parent)
    : QWidget(parent), m_style(std::move(style))
{
    setObjectName(QStringLiteral("NotificationsHistoryButton"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto *row = new QHBoxLayout(this);
    const NotificationsStyle &sizes = NotificationsStyle::defaults();
    row->setContentsMargins(sizes.buttonInset, 0, sizes.buttonInset, 0);
    row->setSpacing(sizes.buttonGap);
    m_bell = PlainLabel::make(styles().icons().bell.glyph(), this);
    m_bell->setObjectName(QStringLiteral("historyBell"));
    m_bell->setFont(AppFonts::iconFont(sizes.bellGlyph));
    m_bell->setFixedSize(sizes.bellGlyph, sizes.bellGlyph);
    m_bell->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColors::toCss(m_style.color)));
    row->addWidget(m_bell, 0, Qt::AlignVCenter);
    auto *caption = PlainLabel::make(Tr::constantNotifications(), this);
    caption->setObjectName(QStringLiteral("caption"));
    QFont font = AppFonts::uiFont(10);
    font.setPixelSize(m_style.fontSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, m_style.letterSpacing);
    caption->setFont(font);
    caption->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColors::toCss(m_style.color)));
    row->addWidget(caption, 0, Qt::AlignVCenter);
    // The button lives as long as the window: its caption follows the interface's language.
    Reactive::watch<const AppLocalizations *>(
        this, [] { return AppLocalizations::current(); },
        [caption](const AppLocalizations *const &) { caption->setText(Tr::constantNotifications()); }, false);

    // Made after the bell and the caption, so it stacks above them, and before the watch below,
    // whose callback uses it.
    m_dot = new NotificationBellDot(m_bell, this);

    auto &controller = NotificationsController::instance();
    Reactive::watch<bool>(
        this, [&controller] { return !controller.notifications().isEmpty(); },
        [this](const bool &held) {
            m_badge = held;
            m_dot->setHeld(held);
        });
    // Another section closes the panel.
    Reactive::watch<SideBarEnum>(
        this, [] { return RootController::instance().sideBarEnum(); }, [this](const SideBarEnum &) { hideEntry(); },
        false);
    // The flag is a request served once: it is lowered after the panel hides so that it can be
    // raised again, and the change back to false is ignored.
    Reactive::watch<bool>(
        this, [&controller] { return controller.closeHistoryPanel(); },
        [this, &controller](const bool &raised) {
            if (!raised)
                return;
            hideEntry();
            controller.setCloseHistoryPanel(false);
        },
        false);
}

NotificationsHistoryButton::~NotificationsHistoryButton()
{
    // The panel is a child of the window, so it would outlive the button, and its callbacks hold a
    // pointer to this button.
    hideEntry();
}

NotificationListViewWidget *NotificationsHistoryButton::panel() const
{
    // Null while the panel is closed.
    return m_entry ? m_entry->findChild<NotificationListViewWidget *>() : nullptr;
}

void NotificationsHistoryButton::showEntry()
{
    if (m_entry)
        return;
    m_window = window();
    // A button that is its own window has nothing around it to hold the panel.
    if (!m_window || m_window == this)
        return;
    auto *entry = new QWidget(m_window);
    entry->setObjectName(QStringLiteral("notificationHistoryEntry"));
    auto *column = new QVBoxLayout(entry);
    const int margin = NotificationsStyle::defaults().panelMargin;
    column->setContentsMargins(margin, margin, margin, margin);
    // Made as a child of entry, which is how the next line and panel() find it.
    new NotificationListViewWidget([this] { hideEntry(); }, [this] { showEntry(); }, entry);
    column->addWidget(entry->findChild<NotificationListViewWidget *>());
    m_entry = entry;
    m_window->installEventFilter(this);
    NotificationsController::instance().setHistoryPanelOpen(true);
    placeEntry();
    entry->show();
    entry->raise();
}

void NotificationsHistoryButton::hideEntry()
{
    if (!m_entry)
        return;
    QWidget *entry = m_entry;
    // Cleared before the rest, so a nested call returns at once and showEntry can build a new
    // panel while the old one still waits for its deletion.
    m_entry = nullptr;
    if (m_window)
        m_window->removeEventFilter(this);
    // Later: the panel may be closing from inside one of its own tiles' events.
    VDLayoutItems::hideThenDeleteLater(entry);
    NotificationsController::instance().setHistoryPanelOpen(false);
}

void NotificationsHistoryButton::placeEntry()
{
    if (!m_entry || !m_window)
        return;
    // The panel's bottom corner sits on the button's top corner at the end side.
    const bool rtl = SettingsController::instance().isRtl();
    const QPoint buttonTop = mapTo(m_window, rtl ? QPoint(0, 0) : QPoint(width(), 0));
    const QSize hint = m_entry->sizeHint();
    // The panel grows upwards from the button and is cut to the room above it, less a band at the
    // window's top: with a hint of 600, the button at 500 and a band of 60, the height is 440 and
    // the panel spans 60 to 500.
    const int height =
        std::min(hint.height(), std::max(0, buttonTop.y() - NotificationsStyle::defaults().panelTopBand));
    const int x = rtl ? buttonTop.x() : buttonTop.x() - hint.width();
    // Kept inside the window when the button stands too close to its other edge.
    const int inside = std::clamp(x, 0, std::max(0, m_window->width() - hint.width()));
    // From left to right, a button ending at 200 with a panel 360 wide gives x = -160, which is
    // moved to 0. The inner max keeps the upper bound from falling below 0, as std::clamp
    // requires, when the window is narrower than the panel.
    m_entry->setGeometry(inside, buttonTop.y() - height, hint.width(), height);
}

void NotificationsHistoryButton::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // A press dragged off the button and released outside it does not count as a click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // A click while the panel is open replaces it with a newly built one, since showEntry does
    // nothing as long as m_entry is set.
    hideEntry();
    showEntry();
}

void NotificationsHistoryButton::paintEvent(QPaintEvent *)
{
    // The dot and its glow paint themselves (NotificationBellDot), over what this paints.
    if (!m_hover->isOn())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::withOpacity(styles().colors().mutedTextColor, 0.25));
}

bool NotificationsHistoryButton::eventFilter(QObject *watched, QEvent *event)
{
    // The panel is in no layout of the window, so it has to be placed again by hand.
    if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
        placeEntry();
    return QWidget::eventFilter(watched, event);
}
