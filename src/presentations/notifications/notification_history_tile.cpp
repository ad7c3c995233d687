/*
 * Builds one row of the history list from its own copy of a notification and answers clicks on it.
 * The constructor stacks title and age, message, rich message and buttons from top to bottom,
 * leaving out the bodies and buttons that the model lacks. Text is cut to a width worked out from
 * the panel's style, not from the layout. A left click starts a coroutine that works on copies,
 * because its first callback can take the tile away.
 */
#include "notification_history_tile.h"

#include "presentations/notifications/notification_list_view_widget.h"
#include "presentations/notifications/notifications_style.h"
#include "widgets/base/plain_label.h"
#include "constants/app_fonts.h"
#include "constants/app_type_scale.h"
#include "core/detached_task.h"
#include "constants/app_styles.h"
#include "functions/notification_utils.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "presentations/notifications/app_notification_time_widget.h"
#include "presentations/notifications/notification_viewer_dialog.h"
#include "presentations/notifications/notification_elided_lines.h"
#include "widgets/shared/centered_flow_layout.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QLabel *label(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *l = PlainLabel::make(text, parent);
    l->setTextFormat(Qt::PlainText); // server text is never markup; a rich body asks for it
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColors::toCss(color)));
    return l;
}

// The width of a tile's text: the panel's less the tile's side padding.
int tileTextWidth()
{
    // The inset counts on both sides: a panel 400 wide with an inset of 16 would leave 368.
    return NotificationsStyle::defaults().panelWidth - 2 * NotificationsStyle::defaults().tileInset;
}

// The rich message in a box of three lines, "show more" under it.
QWidget *richBodyBox(const QString &richText, QWidget *parent)
{
    const AppColors &colors = styles().colors();
    const NotificationsStyle &sizes = NotificationsStyle::defaults();
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(sizes.tileRichGap);
    auto *rich =
        label(richText, AppFonts::uiPixelFont(AppTypeScale::body), AppColors::withOpacity(colors.textColor, 0.85), box);
    rich->setObjectName(QStringLiteral("historyRichBody"));
    // Must come after label(), which has set the plain format.
    rich->setTextFormat(Qt::RichText);
    rich->setWordWrap(true);
    // QLabel centres its text vertically by default; held at the top, a message too long for the
    // box loses its end and not its beginning.
    rich->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    // The smaller limit wins: at a line spacing of 18 the three lines need 54, so a tileRichHeight
    // of 50 would decide and one of 60 would not.
    rich->setFixedHeight(
        std::min(sizes.tileRichHeight, QFontMetrics(rich->font()).lineSpacing() * NotificationHistoryTile::bodyLines));
    rich->setMaximumWidth(tileTextWidth());
    column->addWidget(rich);
    // This label has no handler of its own; the click is left to the tile, which opens the viewer.
    auto *more =
        label(Tr::constantShowMore().toLower(), AppFonts::uiPixelFont(AppTypeScale::caption), colors.accentColor, box);
    more->setObjectName(QStringLiteral("historyShowMore"));
    column->addWidget(more);
    return box;
}

} // namespace

NotificationHistoryTile::NotificationHistoryTile(NotificationModel notification, Actions actions, QWidget *parent)
    : QWidget(parent), m_notification(std::move(notification)), m_actions(std::move(actions))
{
    const AppColors &colors = styles().colors();
    // Reads the member, since the parameter has already been moved from.
    const NotificationUtils look = getNotificationUtils(m_notification);
    setObjectName(QStringLiteral("NotificationHistoryTile"));
    setCursor(Qt::PointingHandCursor);
    // Has Qt repaint the tile when the mouse enters or leaves, so that paintEvent can draw or drop
    // the tint.
    setAttribute(Qt::WA_Hover);

    const NotificationsStyle &sizes = NotificationsStyle::defaults();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(sizes.tileInset, sizes.tilePadding, sizes.tileInset, sizes.tilePadding);
    column->setSpacing(sizes.tileGap);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(sizes.tileTitleGap);
    // Keeps tileAgeRoom free beside the title: of a text width of 368, a room of 80 would leave
    // 288.
    const int titleWidth = tileTextWidth() - sizes.tileAgeRoom;
    const QFont titleFont = AppFonts::uiPixelFont(AppTypeScale::control, 500);
    // The fallback title stands in only when the model has none; a title that is present but empty
    // stays empty.
    auto *title = label(
        QFontMetrics(titleFont).elidedText(m_notification.title().value_or(look.title), Qt::ElideRight, titleWidth),
        titleFont, colors.textColor, this);
    title->setObjectName(QStringLiteral("historyTitle"));
    titleRow->addWidget(title, 1);
    auto *age = new AppNotificationTimeWidget(m_notification.createdAt(), this);
    age->setFont(AppFonts::uiPixelFont(AppTypeScale::caption));
    age->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColors::toCss(colors.textColor)));
    titleRow->addWidget(age);
    column->addLayout(titleRow);

    if (m_notification.body()) {
        const QFont font = AppFonts::uiPixelFont(AppTypeScale::body);
        // Measured with the same font the label draws with; a different one would break the lines
        // in the wrong places.
        auto *body = label(notificationElidedLines(*m_notification.body(), font, tileTextWidth(), bodyLines), font,
                           AppColors::withOpacity(colors.textColor, 0.85), this);
        body->setObjectName(QStringLiteral("historyBody"));
        column->addWidget(body);
    }
    if (m_notification.richBody())
        column->addWidget(richBodyBox(*m_notification.richBody(), this));

    // The dereference of buttons() below relies on this check.
    if (m_notification.hasButtons()) {
        auto *row = new QWidget(this);
        auto *flow = new CenteredFlowLayout(10, 10, row);
        flow->setContentsMargins(0, sizes.tileButtonsPadding, 0, sizes.tileButtonsPadding);
        const auto &list = *m_notification.buttons();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const bool primary = m_notification.isPrimaryButton(i);
            // The casts give both branches one type, as pointers to two different derived classes
            // have no common type of their own.
            VDTextButton *button = primary
                                       ? static_cast<VDTextButton *>(new VDPrimaryTextButton(list.at(i).label, row))
                                       : static_cast<VDTextButton *>(new VDSecondaryTextButton(list.at(i).label, row));
            button->setObjectName(primary ? QStringLiteral("primaryButton") : QStringLiteral("secondaryButton"));
            button->setVisualDensity(VDVisualDensity{-2, -2.25});
            button->setFontSize(AppTypeScale::note);
            const auto action = list.at(i).onPressed;
            // The panel stays open: only the button's own action runs.
            button->setOnPressed([this, action] {
                const NotificationModel model = m_notification;
                if (action)
                    action(model);
            });
            flow->addWidget(button);
        }
        column->addWidget(row, 0, Qt::AlignLeading);
    }
}

// Counts as a click only if the left button is let go inside the tile, so dragging off it cancels.
// The coroutine is started without waiting for it.
void NotificationHistoryTile::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        launchDetached(openInViewer(), QStringLiteral("NotificationHistoryTile"), QStringLiteral("open"));
}

// After the copies no member may be used, as the tile can be gone once onClosePanel has run. The
// copies live in the coroutine's frame and so last across the wait for the viewer.
QCoro::Task<void> NotificationHistoryTile::openInViewer()
{
    // Everything the steps need is copied first: closing the panel removes this tile.
    const NotificationModel model = m_notification;
    const Actions actions = m_actions;
    // Looked up while the tile is still in its window. If a callback destroys that window the
    // pointer turns null, and the viewer opens without a parent.
    QPointer<QWidget> window(this->window());
    if (actions.onClosePanel)
        actions.onClosePanel();
    if (model.onTap())
        model.onTap()();
    if (actions.onRemove)
        actions.onRemove(model.id());
    co_await showNotificationViewerDialog(window.data(), model);
    if (actions.onOpenPanel)
        actions.onOpenPanel();
}

// The tint lies under the labels and shows through because their style sheets make them
// transparent.
void NotificationHistoryTile::paintEvent(QPaintEvent *)
{
    if (!m_hover->isOn())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::withOpacity(styles().colors().mutedTextColor, 0.08));
}
