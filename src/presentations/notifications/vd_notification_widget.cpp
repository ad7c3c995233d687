/*
 * Builds and paints one notification card from a NotificationModel. The constructor lays out the
 * icon beside a text column, and the title, message and buttons are added to that column from top
 * to bottom. The card doesn't remove itself: the close button and the action buttons call
 * m_onClose, and a tap on the card is emitted as a signal for its owner to act on. The countdown
 * is driven from outside through setProgress, which stores a fraction that paintEvent turns into
 * the bar along the bottom edge.
 */
#include "vd_notification_widget.h"

#include "presentations/notifications/notifications_style.h"
#include "widgets/base/plain_label.h"
#include "constants/app_fonts.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "functions/notification_utils.h"
#include "l10n/text_accessors.h"
#include "presentations/notifications/notification_elided_lines.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/shared/centered_flow_layout.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives both message labels the same wrapping, font and colour. The label starts as plain text, so
// markup in a body is shown literally; addMessage switches the rich body to RichText afterwards.
QLabel *messageLabel(QWidget *parent, const QColor &color)
{
    auto *label = PlainLabel::make(parent);
    label->setTextFormat(Qt::PlainText); // server text is never markup; a rich body asks for it
    label->setWordWrap(true);
    label->setFont(AppFonts::uiFont(10.5));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColors::toCss(color)));
    return label;
}

} // namespace

// Both arguments are moved into members first, so everything below must read m_notification and
// m_onClose, not the emptied parameters.
VDNotificationWidget::VDNotificationWidget(NotificationModel notification, std::function<void()> onClose,
                                           QWidget *parent)
    : QFrame(parent), m_notification(std::move(notification)), m_onClose(std::move(onClose))
{
    const NotificationUtils look = getNotificationUtils(m_notification);
    setObjectName(QStringLiteral("VDNotificationWidget"));
    const NotificationsStyle &sizes = NotificationsStyle::defaults();
    // The width is fixed because messageWidth computes the text's room from cardWidth before any
    // layout has run. Letting the card stretch would leave the shortened title and body measured
    // for the wrong width.
    setFixedWidth(NotificationsStyle::defaults().cardWidth);
    setMinimumHeight(sizes.cardMinHeight);
    setCursor(Qt::PointingHandCursor);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, sizes.cardInsetEnd, 0);
    row->setSpacing(0);
    row->addLayout(buildIcon(look));

    auto *text = new QVBoxLayout;
    text->setContentsMargins(0, sizes.cardPadding, 0, sizes.cardPadding);
    text->setSpacing(sizes.cardLineGap);
    addTitleRow(text, look);
    addMessage(text);
    // addButtons dereferences the optional button list, so it may be called only after this check.
    if (m_notification.hasButtons())
        addButtons(text);
    // The stretch of 1 gives the text column all the width that the icon's column leaves.
    row->addLayout(text, 1);
}

// Returns a layout without a parent; the constructor's addLayout takes it over. The label itself
// already belongs to the card.
QLayout *VDNotificationWidget::buildIcon(const NotificationUtils &look)
{
    const AppColors &colors = styles().colors();
    const NotificationsStyle &sizes = NotificationsStyle::defaults();
    auto *icon = PlainLabel::make(look.icon.glyph(), this);
    icon->setObjectName(QStringLiteral("notificationIcon"));
    icon->setFont(AppFonts::iconFont(NotificationsStyle::defaults().cardGlyph));
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(sizes.cardIcon, sizes.cardIcon);
    icon->setStyleSheet(QStringLiteral("color: %1; background: %2; border: 1px solid %1; border-radius: %3px;")
                            .arg(AppColors::toCss(look.color), AppColors::toCss(colors.backgroundColor),
                                 QString::number(sizes.cardIconRadius)));
    auto *iconBox = new QVBoxLayout;
    iconBox->setContentsMargins(sizes.cardIconInset, sizes.cardIconInset, sizes.cardIconInset, sizes.cardIconInset);
    iconBox->addWidget(icon);
    // The stretch under the icon keeps it level with the title when the text column grows taller
    // than the icon.
    iconBox->addStretch();
    return iconBox;
}

// Puts the row into the column first and fills in the title last, because the title's room depends
// on the close button's size.
void VDNotificationWidget::addTitleRow(QVBoxLayout *text, const NotificationUtils &look)
{
    const AppColors &colors = styles().colors();
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(AppSpacing::inlineGap);
    auto *title = PlainLabel::make(this);
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("notificationTitle"));
    title->setFont(AppFonts::uiFont(12.5, 500));
    title->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColors::toCss(colors.textColor)));
    titleRow->addWidget(title, 1);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("notificationClose"));
    close->setText(QString(QChar(0xE5CD))); // the icon font's close glyph
    close->setFont(AppFonts::iconFont(NotificationsStyle::defaults().cardCloseIcon));
    close->setAutoRaise(true);
    close->setStyleSheet(
        QStringLiteral("color: %1; border: none; background: transparent;").arg(AppColors::toCss(colors.textColor)));
    // Asks the owner to close the card. The callback may be empty, in which case the click does
    // nothing.
    connect(close, &QToolButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    titleRow->addWidget(close, 0, Qt::AlignTop);
    text->addLayout(titleRow);

    // A long title wraps at its words and, past two lines, ends in an ellipsis; never cut at the
    // card's edge. The whole title is its tooltip.
    const QString fullTitle = m_notification.title().value_or(look.title);
    // The title shares its line with the close button, so its room is the message width less the
    // button and the gap between them. The button's font and style must be set before this point,
    // as its size hint follows from them.
    const int titleWidth = messageWidth() - close->sizeHint().width() - titleRow->spacing();
    const QString shownTitle = notificationElidedLines(fullTitle, title->font(), titleWidth, titleLines);
    title->setWordWrap(true);
    title->setText(shownTitle);
    if (shownTitle.endsWith(QChar(0x2026)) && !fullTitle.endsWith(QChar(0x2026)))
        title->setToolTip(PlainLabel::toolTip(fullTitle));
}

// Adds the body, the rich body, both or neither, depending on what the model holds. Unless the
// model asks for the full message, the plain body is cut to bodyLines lines and the rich body is
// limited by height, since markup can't be shortened as text without breaking its tags.
void VDNotificationWidget::addMessage(QVBoxLayout *text)
{
    const AppColors &colors = styles().colors();
    if (m_notification.body()) {
        auto *body = messageLabel(this, colors.textColor);
        body->setObjectName(QStringLiteral("notificationBody"));
        body->setText(m_notification.showFullMessage()
                          ? *m_notification.body()
                          : notificationElidedLines(*m_notification.body(), body->font(), messageWidth(), bodyLines));
        text->addWidget(body);
    }
    if (m_notification.richBody()) {
        auto *rich = messageLabel(this, colors.textColor);
        rich->setObjectName(QStringLiteral("notificationRichBody"));
        rich->setTextFormat(Qt::RichText);
        rich->setText(*m_notification.richBody());
        if (!m_notification.showFullMessage()) {
            const int most = NotificationsStyle::defaults().cardRichHeight;
            rich->setMaximumHeight(most);
            // heightForWidth gives the height the whole text needs and isn't limited by the
            // maximum set above, so the two can be compared. With a limit of 70, a text needing
            // 120 is clipped and gets the "show more" line, while one needing 60 is shown whole
            // without it.
            if (rich->heightForWidth(messageWidth()) > most) {
                auto *more = PlainLabel::make(Tr::constantShowMore().toLower(), this);
                more->setObjectName(QStringLiteral("notificationShowMore"));
                QFont italic = AppFonts::uiFont(9.5);
                italic.setItalic(true);
                more->setFont(italic);
                more->setStyleSheet(
                    QStringLiteral("color: %1; background: transparent;").arg(AppColors::toCss(colors.accentColor)));
                text->addWidget(rich);
                text->addWidget(more);
                // Null marks the label as already placed above its "show more" line, so the check
                // below doesn't add it a second time.
                rich = nullptr;
            }
        }
        if (rich)
            text->addWidget(rich);
    }
}

void VDNotificationWidget::addButtons(QVBoxLayout *text)
{
    text->addSpacing(NotificationsStyle::defaults().cardButtonsTop);
    // A wrapping row: three buttons with long labels go onto a second row instead of
    // running past the card's edge.
    auto *buttons = new CenteredFlowLayout(10, 12);
    buttons->setRowAlignment(Qt::AlignLeading);
    const auto &list = *m_notification.buttons();
    for (qsizetype i = 0; i < list.size(); ++i) {
        // The casts give both branches of the conditional one common type, which two different
        // button classes don't have by themselves.
        VDTextButton *button = m_notification.isPrimaryButton(i)
                                   ? static_cast<VDTextButton *>(new VDPrimaryTextButton(list.at(i).label, this))
                                   : static_cast<VDTextButton *>(new VDSecondaryTextButton(list.at(i).label, this));
        button->setObjectName(m_notification.isPrimaryButton(i) ? QStringLiteral("primaryButton")
                                                                : QStringLiteral("secondaryButton"));
        const auto action = list.at(i).onPressed;
        // The action runs first and the card closes after it. The model and the close callback are
        // copied to the stack beforehand, so neither is read from the card once the action has
        // run, whatever the action did to it. A button without an action just closes the card.
        button->setOnPressed([this, action] {
            const NotificationModel model = m_notification;
            const auto closeCard = m_onClose;
            if (action)
                action(model);
            if (closeCard)
                closeCard();
        });
        buttons->addWidget(button);
    }
    text->addLayout(buttons);
    text->addSpacing(NotificationsStyle::defaults().cardButtonsEnd);
}

// Width left for text: 340 for the card less 55 for the icon's column, which is 285, less the end
// inset. It must agree with the margins set in the constructor, or texts are shortened too early
// or too late.
int VDNotificationWidget::messageWidth()
{
    const NotificationsStyle &sizes = NotificationsStyle::defaults();
    return sizes.cardWidth - sizes.cardIconColumn - sizes.cardInsetEnd;
}

// Values outside 0 to 1 are clamped, so the bar can't be drawn wider than its track or with a
// negative width.
void VDNotificationWidget::setProgress(double value)
{
    m_progress = qBound(0.0, value, 1.0);
    update();
}

// A left release counts as a tap only if the pointer is still inside the card, so dragging off it
// cancels. A slot may ask the column to remove this card; the column deletes it later from the
// event loop, which keeps the base call below valid.
void VDNotificationWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
    QFrame::mouseReleaseEvent(event);
}

void VDNotificationWidget::paintEvent(QPaintEvent *)
{
    const AppColors &colors = styles().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const NotificationsStyle &sizes = NotificationsStyle::defaults();
    // Half a pixel in on each side keeps the antialiased outline inside the widget, where it would
    // otherwise be cut at the edges.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), sizes.cardRadius, sizes.cardRadius);
    painter.fillPath(shape, colors.backgroundColor);
    // A 5 % tint laid over the opaque background sets the card slightly apart from what is behind
    // it.
    painter.fillPath(shape, AppColors::withOpacity(colors.mutedTextColor, 0.05));
    painter.setPen(QPen(AppColors::withOpacity(colors.textColor, 0.35), 0.5));
    painter.drawPath(shape);
    // The countdown bar along the bottom edge, a little in at the leading side.
    painter.setClipPath(shape);
    // The clip set above keeps the bar within the rounded corners. The bar shrinks towards the
    // leading side: its left end stays at the inset, or its right end for right-to-left. At
    // progress 1 it reaches the opposite edge; at 0.5 it covers half of the card's width less the
    // inset.
    const int inset = sizes.countdownInset;
    const int barWidth = int((width() - inset) * m_progress);
    const int x = layoutDirection() == Qt::RightToLeft ? width() - inset - barWidth : inset;
    painter.fillRect(QRect(x, height() - sizes.countdownHeight, barWidth, sizes.countdownHeight), colors.accentColor);
}
