/*
 * Builds the history panel: a header made once, and below it a body that is thrown away and made
 * anew from the controller's list. The buttons and tiles never edit the body themselves; they
 * change the list in the controller, and the watch set up in the constructor answers with a
 * rebuild. Closing and reopening belong to the owner, which passes in two callbacks. An
 * application-wide event filter turns Escape and presses outside the panel into the close
 * callback.
 */
#include "notification_list_view_widget.h"

#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/notifications/notifications_controller.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "presentations/notifications/notification_history_tile.h"
#include "presentations/notifications/notifications_style.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/shared/headed_column.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Where the list stood when a panel last scrolled; the next panel starts there.
int &scrollOffset()
{
    // One value for the whole process, shared by all panels and starting at 0 on each run.
    static int offset = 0;
    return offset;
}

QToolButton *iconButton(const QString &glyph, const QString &tooltip, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(glyph);
    button->setFont(AppFonts::iconFont(NotificationsStyle::defaults().headerIcon));
    button->setToolTip(PlainLabel::toolTip(tooltip));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; color: %1; }")
                              .arg(AppColors::toCss(AppColors::withOpacity(styles().colors().textColor, 0.75))));
    return button;
}

// Shared end of the sync, clear and mark actions: an exception is reported here and goes no
// further.
void reportPanelFailure(const std::exception_ptr &error, const QString &what)
{
    reportUnexpectedError(error, QStringLiteral("notifications"), what);
}

} // namespace

NotificationListViewWidget::NotificationListViewWidget(std::function<void()> onClose, std::function<void()> onOpen,
                                                       QWidget *parent)
    : QFrame(parent), m_onClose(std::move(onClose)), m_onOpen(std::move(onOpen))
{
    const AppColors &colors = styles().colors();
    const NotificationsStyle &sizes = NotificationsStyle::defaults();
    setObjectName(QStringLiteral("NotificationListViewWidget"));
    setFixedWidth(NotificationsStyle::defaults().panelWidth);
    setAttribute(Qt::WA_StyledBackground);
    // The id selectors match the object names set on the panel, header and footer, so the names
    // must change together. The last rule reaches through the scroll area's viewport to the widget
    // that holds the tiles, letting the panel's background show. One arg() call fills all the
    // places, including the repeated %6.
    setStyleSheet(
        QStringLiteral(
            "#NotificationListViewWidget { background: %1; border: %5px solid %2; border-radius: %6px; }"
            "#historyHeader { background: %3; border-top-left-radius: %6px; border-top-right-radius: %6px; }"
            "#historyFooter { background: %4; border-bottom-left-radius: %6px; border-bottom-right-radius: %6px; }"
            "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }")
            .arg(AppColors::toCss(colors.backgroundColor), AppColors::toCss(colors.textColor),
                 AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.125)),
                 AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.1)),
                 QString::number(sizes.panelBorder), QString::number(sizes.panelRadius)));
    sizes.panelShadow.apply(this);

    const auto [column, header, headerRow] = HeadedColumn::on(this, sizes.headerPadding);
    // Kept because rebuild() appends the body to this column, below the header and divider.
    m_content = column;
    header->setObjectName(QStringLiteral("historyHeader"));
    // A plain QWidget paints a style sheet background only with this attribute.
    header->setAttribute(Qt::WA_StyledBackground);
    headerRow->setSpacing(sizes.headerGap);
    auto *title = PlainLabel::make(Tr::constantNotifications(), header);
    QFont titleFont = AppFonts::uiFont(10, 500);
    titleFont.setPixelSize(AppTypeScale::dialogTitle);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, NotificationsStyle::defaults().panelTitleLetterSpacing);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColors::toCss(colors.textColor)));
    headerRow->addWidget(title, 1);
    m_sync = iconButton(styles().icons().refresh.glyph(), Tr::constantSync(), QStringLiteral("historySync"), header);
    connect(m_sync, &QToolButton::clicked, this, [this] {
        launchDetached(onNotificationSyncPressed(), QStringLiteral("NotificationListViewWidget"),
                       QStringLiteral("sync"));
    });
    headerRow->addWidget(m_sync);
    const QString closeTooltip = Tr::buttonTooltipCloseWithEsc();
    // Takes the text up to the first space, so "Close (Esc)" gives "Close".
    m_close = iconButton(styles().icons().close.glyph(), closeTooltip.section(QLatin1Char(' '), 0, 0),
                         QStringLiteral("historyClose"), header);
    connect(m_close, &QToolButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    headerRow->addWidget(m_close);
    m_content->addWidget(new VDHorizontalDividerWidget(this));

    auto &controller = NotificationsController::instance();
    // The only place that calls rebuild(), so the body comes from here alone. It is set up after
    // the header and divider are in the column, which puts the body beneath them.
    Reactive::watch<QList<NotificationModel>>(
        this, [&controller] { return controller.notifications(); },
        [this](const QList<NotificationModel> &) { rebuild(); });
    // Installed on the application because the keys and presses of interest go to widgets outside
    // the panel.
    qApp->installEventFilter(this);
}

// Stops the filter before the base classes begin to take the panel and its children apart.
NotificationListViewWidget::~NotificationListViewWidget()
{
    qApp->removeEventFilter(this);
}

// The fraction is cut off, not rounded: a window 501 high gives 450. One 600 high would give 540
// and is held to listHeight.
int NotificationListViewWidget::listAreaHeight(int windowHeight)
{
    return std::min(int(windowHeight * 0.9), NotificationsStyle::defaults().listHeight);
}

int NotificationListViewWidget::lastScrollOffset()
{
    return scrollOffset();
}

// Replaces the whole body instead of updating tiles one by one. The scroll position survives
// because it is kept outside the widgets.
void NotificationListViewWidget::rebuild()
{
    if (m_body) {
        m_content->removeWidget(m_body);
        // Deleted later and not at once, since a click on a button in the old body can lead here
        // while that button's handler is still running.
        m_body->deleteLater();
    }
    // Cleared first because the two views set different pointers: with an empty list there is no
    // scroll area and no footer button, with a filled one no empty view. Callers of the accessors
    // must expect null.
    m_scroll = nullptr;
    m_empty = nullptr;
    m_clearAll = nullptr;
    m_markAll = nullptr;
    const AppColors &colors = styles().colors();
    const QList<NotificationModel> list = NotificationsController::instance().notifications();

    m_body = new QWidget(this);
    auto *column = VDLayoutItems::tight(new QVBoxLayout(m_body));
    m_content->addWidget(m_body);

    // The empty view takes the full listHeight whatever the window's height, and returning here
    // leaves out the footer.
    if (list.isEmpty()) {
        NoResultFoundWidget::Options options;
        options.imageSize = NotificationsStyle::defaults().emptyImage;
        options.textSize = AppTypeScale::panelTitle;
        options.message = Tr::constantNoNotificationsAvailable();
        m_empty = new NoResultFoundWidget(options, m_body);
        m_empty->setObjectName(QStringLiteral("historyEmpty"));
        m_empty->setFixedHeight(NotificationsStyle::defaults().listHeight);
        column->addWidget(m_empty);
        return;
    }

    m_scroll = BareScrollArea::make(m_body, BareScrollArea::Trait::noSideways);
    m_scroll->setObjectName(QStringLiteral("historyList"));
    // A panel without a parent is its own window, and its own height says nothing about the room
    // it has; the fallback height is used then. In a window 500 high the area is 450 less
    // listChromeHeight.
    const QWidget *top = window();
    const NotificationsStyle &sizes = NotificationsStyle::defaults();
    m_scroll->setFixedHeight(listAreaHeight(top && top != this ? top->height() : sizes.listFallbackWindowHeight)
                             - sizes.listChromeHeight);
    // Made without a parent, as setWidget() below takes ownership.
    auto *tiles = new QWidget;
    auto *tileColumn = VDLayoutItems::tight(new QVBoxLayout(tiles));
    NotificationHistoryTile::Actions actions;
    // Captures nothing from the panel, because a tile calls it after asking for the panel to be
    // closed. The edited copy goes back through setNotifications, so the controller learns of the
    // change.
    actions.onRemove = [](qint64 id) {
        auto &controller = NotificationsController::instance();
        QList<NotificationModel> held = controller.notifications();
        held.removeIf([id](const NotificationModel &m) { return m.id() == id; });
        controller.setNotifications(held);
    };
    // The tiles hold copies of both callbacks, which stay usable after the panel has gone.
    actions.onClosePanel = m_onClose;
    actions.onOpenPanel = m_onOpen;
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Dividers go between tiles only: three tiles get two.
        if (i > 0)
            tileColumn->addWidget(new VDHorizontalDividerWidget(tiles));
        tileColumn->addWidget(new NotificationHistoryTile(list.at(i), actions, tiles));
    }
    // Takes up spare height, so that a few tiles stay at the top.
    tileColumn->addStretch(1);
    m_scroll->setWidget(tiles);
    column->addWidget(m_scroll);
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // The offset is restored when the range changes because setValue() clamps to the current
    // range, and before the layout has run the bar does not know its real length. With 300 stored
    // and a maximum of 120, the bar goes to 120 and the connection below then stores 120.
    connect(bar, &QScrollBar::rangeChanged, this, [bar](int, int) { bar->setValue(scrollOffset()); });
    connect(bar, &QScrollBar::valueChanged, this, [](int value) { scrollOffset() = value; });

    column->addWidget(new VDHorizontalDividerWidget(m_body));
    auto *footer = new QWidget(m_body);
    footer->setObjectName(QStringLiteral("historyFooter"));
    footer->setAttribute(Qt::WA_StyledBackground);
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(NotificationsStyle::defaults().footerPadding);
    m_clearAll = new VDTertiaryTextButton(Tr::buttonClearAll(), footer);
    m_clearAll->setObjectName(QStringLiteral("historyClearAll"));
    m_clearAll->setColor(colors.errorColor);
    m_clearAll->setOnPressed([this] { onClearAllPressed(); });
    footerRow->addWidget(m_clearAll);
    footerRow->addStretch(1);
    m_markAll = new VDTertiaryTextButton(Tr::constantMarkAllAsRead(), footer);
    m_markAll->setObjectName(QStringLiteral("historyMarkAllAsRead"));
    m_markAll->setColor(colors.accentColor);
    m_markAll->setOnPressed([this] {
        launchDetached(onMarkAsSeenPressed(), QStringLiteral("NotificationListViewWidget"),
                       QStringLiteral("mark all as read"));
    });
    footerRow->addWidget(m_markAll);
    column->addWidget(footer);
}

// Uses no member after the wait, so the panel may be closed while the sync runs. Changes to the
// controller's list come back through the watch.
QCoro::Task<void> NotificationListViewWidget::onNotificationSyncPressed()
{
    try {
        co_await NotificationsController::instance().loadNotificaitonsFromServer();
    } catch (...) {
        reportPanelFailure(std::current_exception(), QStringLiteral("sync"));
    }
}

// Catches here because an exception must not escape into Qt's event handling. The emptied list
// brings up the empty view through the watch.
void NotificationListViewWidget::onClearAllPressed()
{
    try {
        NotificationsController::instance().clearAll();
    } catch (...) {
        reportPanelFailure(std::current_exception(), QStringLiteral("clear all"));
    }
}

// Collects the ids before waiting, and like the sync uses no member afterwards. A notification can
// add to both lists, to one or to neither: one with local id 7 and another with local id 8 and
// notification id "b" give 7 and 8 in the first list and "b" in the second.
QCoro::Task<void> NotificationListViewWidget::onMarkAsSeenPressed()
{
    try {
        QList<qint64> localIds;
        QStringList notificationIds;
        for (const NotificationModel &n : NotificationsController::instance().notifications()) {
            if (n.localId())
                localIds << *n.localId();
            if (n.notificationId())
                notificationIds << *n.notificationId();
        }
        // Reports its own failures; the list is cleared either way.
        co_await NotificationsController::instance().markAsSeen(localIds, notificationIds);
        NotificationsController::instance().clearAll();
    } catch (...) {
        reportPanelFailure(std::current_exception(), QStringLiteral("mark all as read"));
    }
}

// Sees the events of the whole application, so both cases first check that the receiver is a
// widget, which the cast needs, and that it is in the panel's window. Keys typed in another
// window, such as a dialog, pass through.
bool NotificationListViewWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Escape in the window closes it ("Close (Esc)"), before any Escape shortcut of the page.
    const bool escape = (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
                        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
    // Qt sends ShortcutOverride ahead of the key press. Accepting it makes Escape arrive as an
    // ordinary key press instead of setting off a shortcut, and the panel closes on that press, so
    // the callback runs once.
    if (escape && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == window() && m_onClose) {
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            // Called through a copy because the callback may destroy the panel, and m_onClose with
            // it, while it is still running.
            const auto close = m_onClose;
            close();
        }
        return true;
    }
    // A press anywhere in the window outside the panel closes it.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == window() && m_onClose) {
        // Compared in global coordinates, as the event's local position belongs to whichever
        // widget was pressed. A panel 300 wide at x 100 covers 100 to 399, so a press at 400
        // closes it. Unlike Escape, the press is not consumed.
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        if (!QRect(mapToGlobal(QPoint(0, 0)), size()).contains(at)) {
            const auto close = m_onClose;
            close();
        }
    }
    return QFrame::eventFilter(watched, event);
}
