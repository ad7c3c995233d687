/*
 * Shows a custom popup for a hovered widget by filtering that widget's events. Enter starts a
 * delay timer, whose timeout calls showNow; leaving, hiding or pressing the target calls hide,
 * which stops the timer and closes the popup. At most one popup is held at a time, through a
 * guarded pointer, as closing deletes it. An interactive popup is filtered as well, so that its
 * own Leave event can end it.
 */
#include "hover_tooltip.h"

#include "constants/app_colors.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "widgets/base/plain_label.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
// The corners of the dark tooltip ground.
constexpr int kInstantTextRadius = 4;
} // namespace

HoverTooltip::HoverTooltip(QWidget *target, ContentFactory makeContent, int delayMs, int verticalOffset)
    : QObject(target), m_target(target), m_makeContent(std::move(makeContent)), m_verticalOffset(verticalOffset)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(delayMs);
    connect(&m_delay, &QTimer::timeout, this, &HoverTooltip::showNow);
    target->setAttribute(Qt::WA_Hover);
    target->installEventFilter(this);
}

HoverTooltip *HoverTooltip::instantText(QWidget *target, const QString &text)
{
    return new HoverTooltip(
        target,
        [text](QWidget *) {
            const AppColors &c = styles().colors();
            auto *label = PlainLabel::make(text);
            label->setContentsMargins(AppSpacing::gap, AppSpacing::inlineGap, AppSpacing::gap, AppSpacing::inlineGap);
            label->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: %3px;")
                                     .arg(AppColors::toCss(c.themeTooltipColor), AppColors::toCss(c.white),
                                          QString::number(kInstantTextRadius)));
            return label;
        },
        0, AppSpacing::sectionGap);
}

// The popup is made without a parent, so it would outlive the target if it were not closed here.
HoverTooltip::~HoverTooltip()
{
    hide();
}

void HoverTooltip::showNow()
{
    hide();
    // The factory gets no parent, since the content becomes a window of its own. It may return
    // null to show nothing.
    QWidget *content = m_makeContent(nullptr);
    if (!content)
        return;
    content->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    content->setAttribute(Qt::WA_TranslucentBackground);
    content->setAttribute(Qt::WA_DeleteOnClose);
    // The size must be settled before the clamping below, which uses the width and height.
    content->adjustSize();
    QPoint at = QCursor::pos() + QPoint(0, m_verticalOffset);
    if (const QScreen *screen = QGuiApplication::screenAt(QCursor::pos())) {
        const QRect area = screen->availableGeometry();
        // On an area from 0 to 1919, a popup 300 wide with the pointer at 1800 moves left to 1619.
        // The inner max keeps the upper bound from falling below the lower one when the popup is
        // wider than the screen, which std::clamp does not allow.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - content->width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - content->height())));
    }
    content->move(at);
    if (m_interactive) {
        // An interactive popup becomes a tool window that takes presses but not the focus, and
        // gets this filter so that its Leave event is seen.
        content->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        content->setAttribute(Qt::WA_ShowWithoutActivating);
        content->setAttribute(Qt::WA_Hover);
        content->installEventFilter(this);
        content->move(at);
    }
    content->show();
    m_popup = content;
}

void HoverTooltip::hide()
{
    m_delay.stop();
    if (m_popup)
        m_popup->close();
    m_popup = nullptr;
}

bool HoverTooltip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Enter: m_delay.start(); break;
        case QEvent::Leave:
            if (m_interactive && m_popup) {
                // The popup hangs under the pointer: give the pointer a moment to reach it.
                QTimer::singleShot(120, this, [this] {
                    if (m_popup && !m_popup->geometry().contains(QCursor::pos()) && !m_target->underMouse())
                        hide();
                });
                // A delay still running would build a new popup after the pointer has left the
                // target.
                m_delay.stop();
                break;
            }
            hide();
            break;
        case QEvent::Hide:
        case QEvent::MouseButtonPress: hide(); break;
        case QEvent::ToolTip:
            if (m_blocksPlainTooltip)
                return true; // the plain tooltip stays away
            break;
        default: break;
        }
    }
    if (m_interactive && watched == m_popup && event->type() == QEvent::Leave)
        hide();
    return QObject::eventFilter(watched, event);
}
