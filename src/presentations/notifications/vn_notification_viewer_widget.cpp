/*
 * Builds the panel that shows one notification whole: a tinted header, a divider, the message in a
 * scroll area and, if there are any, the action buttons. The constructor stacks these parts once
 * from the stored model, and nothing is rebuilt later. The panel doesn't close itself; the close
 * button and the action buttons call the m_onClose callback given by its owner. The message area
 * measures its text in advance, so a short notification gives a low panel and a long one scrolls.
 */
#include "vn_notification_viewer_widget.h"

#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/notifications/notifications_controller.h"
#include "functions/notification_utils.h"
#include "l10n/text_accessors.h"
#include "presentations/notifications/app_notification_time_widget.h"
#include "presentations/notifications/notifications_style.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/vd_horizontal_divider_widget.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Text here can be selected with the mouse, for copying. It is plain by default, and buildMessage
// turns the rich body to RichText afterwards.
QLabel *textLabel(const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setTextFormat(Qt::PlainText); // server text is never markup; a rich body asks for it
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(AppColors::toCss(styles().colors().textColor)));
    return label;
}

} // namespace

// The arguments are moved into members first, so the code below reads the members and not the
// emptied parameters.
VNNotificationViewerWidget::VNNotificationViewerWidget(NotificationModel notification, std::function<void()> onClose,
                                                       QWidget *parent)
    : QFrame(parent), m_notification(std::move(notification)), m_onClose(std::move(onClose))
{
    const AppColors &colors = styles().colors();
    const NotificationUtils look = getNotificationUtils(m_notification);
    setObjectName(QStringLiteral("VNNotificationViewerWidget"));
    setFixedWidth(NotificationsStyle::defaults().viewerWidth);
    setAttribute(Qt::WA_StyledBackground);
    const NotificationsStyle &sizes = NotificationsStyle::defaults();
    // The rules match by object name, so renaming this widget or the header loses their
    // background. The header repeats the radius on its top corners because it paints over the
    // panel's own rounded corners and would otherwise show square ones.
    setStyleSheet(QStringLiteral("#VNNotificationViewerWidget { background: %1; border-radius: %3px; }"
                                 "#viewerHeader { background: %2; border-top-left-radius: %3px;"
                                 " border-top-right-radius: %3px; }")
                      .arg(AppColors::toCss(colors.backgroundColor),
                           AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.125)),
                           QString::number(sizes.viewerRadius)));
    sizes.viewerShadow.apply(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, sizes.viewerEnd);
    column->setSpacing(0);
    column->addWidget(buildHeader(look));
    column->addWidget(new VDHorizontalDividerWidget(this));
    // The message is the one part with a stretch, so it takes up changes in height while the
    // header and the buttons keep theirs.
    column->addWidget(buildMessage(), 1);
    // buildButtons dereferences the optional button list, so this check has to come first.
    if (m_notification.hasButtons()) {
        column->addSpacing(sizes.viewerButtonsTop);
        column->addLayout(buildButtons());
    }
}

QWidget *VNNotificationViewerWidget::buildHeader(const NotificationUtils &look)
{
    const AppColors &colors = styles().colors();
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("viewerHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    const NotificationsStyle &sizes = NotificationsStyle::defaults();
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(sizes.viewerHeaderPadding);
    headerRow->setSpacing(0);
    auto *icon = PlainLabel::make(look.icon.glyph(), header);
    icon->setObjectName(QStringLiteral("viewerIcon"));
    icon->setFont(AppFonts::iconFont(NotificationsStyle::defaults().viewerGlyph));
    icon->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColors::toCss(look.color)));
    headerRow->addWidget(icon, 0, Qt::AlignVCenter);
    headerRow->addSpacing(sizes.viewerIconGap);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(sizes.viewerTitleGap);
    // A notification without a title of its own gets the one that belongs to its look.
    auto *title = textLabel(m_notification.title().value_or(look.title),
                            AppFonts::uiPixelFont(AppTypeScale::dialogTitle, 500, 0.85), header);
    title->setObjectName(QStringLiteral("viewerTitle"));
    titles->addWidget(title);
    auto *age = new AppNotificationTimeWidget(m_notification.createdAt(), header);
    age->setFont(AppFonts::uiPixelFont(AppTypeScale::note, 400, 0.35));
    age->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColors::toCss(colors.textColor)));
    titles->addWidget(age);
    // The titles take all spare width, which keeps the close button at the trailing edge and makes
    // a long title wrap.
    headerRow->addLayout(titles, 1);
    m_close = new QToolButton(header);
    m_close->setObjectName(QStringLiteral("viewerClose"));
    m_close->setText(styles().icons().close.glyph());
    m_close->setFont(AppFonts::iconFont(NotificationsStyle::defaults().viewerCloseIcon));
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setToolTip(Tr::buttonTooltipCloseWithEsc());
    m_close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; color: %1; }")
                               .arg(AppColors::toCss(colors.textColor)));
    // Hands the request to the owner; with no callback the click has no effect.
    connect(m_close, &QToolButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    headerRow->addWidget(m_close, 0, Qt::AlignVCenter);
    return header;
}

// Returns a scroll area whose height limits come from the text. Either body may be missing; with
// neither, just the padding is left.
QWidget *VNNotificationViewerWidget::buildMessage()
{
    // The message scrolls when it is long; short ones take only their own height.
    auto *message = new QWidget;
    message->setObjectName(QStringLiteral("viewerMessage"));
    const NotificationsStyle &sizes = NotificationsStyle::defaults();
    auto *lines = new QVBoxLayout(message);
    lines->setContentsMargins(sizes.viewerMessagePadding, sizes.viewerMessagePadding, sizes.viewerMessagePadding,
                              sizes.viewerMessagePadding);
    lines->setSpacing(sizes.viewerMessageGap);
    if (m_notification.body()) {
        auto *body = textLabel(*m_notification.body(), AppFonts::uiPixelFont(AppTypeScale::control), message);
        body->setObjectName(QStringLiteral("viewerBody"));
        lines->addWidget(body);
    }
    if (m_notification.richBody()) {
        auto *rich = textLabel(*m_notification.richBody(), AppFonts::uiPixelFont(AppTypeScale::control), message);
        rich->setObjectName(QStringLiteral("viewerRichBody"));
        rich->setTextFormat(Qt::RichText);
        lines->addWidget(rich);
    }
    // Takes any spare height, so the text stays at the top and its lines aren't spread apart.
    lines->addStretch(1);
    auto *scroll = BareScrollArea::make(this, BareScrollArea::Trait::noSideways);
    scroll->setObjectName(QStringLiteral("viewerScroll"));
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // The scroll area takes ownership of the message widget, which was created without a parent.
    scroll->setWidget(message);
    // Wrapped labels have a height that depends on their width, so the layout is asked for its
    // height at the panel's fixed width of 480, margins included. A layout with no such label
    // can't answer that, and the plain size hint is used instead.
    const int contentHeight = lines->hasHeightForWidth()
                                  ? lines->totalHeightForWidth(NotificationsStyle::defaults().viewerWidth)
                                  : message->sizeHint().height();
    // The maximum stops the area from growing past its text. Content 90 high gets 90 as both
    // limits and so a fixed height; content 600 high may shrink to 120 and scrolls when it gets
    // less than 600.
    scroll->setMaximumHeight(contentHeight);
    scroll->setMinimumHeight(std::min(contentHeight, NotificationsStyle::defaults().viewerMessageMinHeight));
    return scroll;
}

// Returns a layout without a parent, which the constructor's addLayout takes over.
QLayout *VNNotificationViewerWidget::buildButtons()
{
    const NotificationsStyle &sizes = NotificationsStyle::defaults();
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(sizes.viewerButtonsInset, 0, sizes.viewerButtonsInset, 0);
    buttons->setSpacing(sizes.viewerButtonsGap);
    // The leading stretch pushes the buttons to the trailing end of the row.
    buttons->addStretch(1);
    const auto &list = *m_notification.buttons();
    // Added from last to first, so the model's first button ends up outermost: a list of A, B is
    // laid out as B, A. The index still refers to the model's order, which isPrimaryButton
    // expects.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        const bool primary = m_notification.isPrimaryButton(i);
        // The casts give the two button classes the common type that the conditional needs.
        VDTextButton *button = primary ? static_cast<VDTextButton *>(new VDPrimaryTextButton(list.at(i).label, this))
                                       : static_cast<VDTextButton *>(new VDSecondaryTextButton(list.at(i).label, this));
        button->setObjectName(primary ? QStringLiteral("primaryButton") : QStringLiteral("secondaryButton"));
        const auto action = list.at(i).onPressed;
        // Unlike on the card, closing comes before the action, so the action starts when the
        // viewer has already been told to close. The model is copied first because the action
        // still needs it after that.
        button->setOnPressed([this, action] {
            const NotificationModel model = m_notification;
            const auto close = m_onClose;
            // Closing is skipped when the controller lists no open viewer; the button's action
            // runs either way.
            if (close && !NotificationsController::instance().openViewerIds().isEmpty())
                close();
            if (action)
                action(model);
        });
        buttons->addWidget(button);
    }
    return buttons;
}
