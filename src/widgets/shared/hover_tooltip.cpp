#include "hover_tooltip.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

HoverTooltip::HoverTooltip(QWidget *target, ContentFactory makeContent, int delayMs, int verticalOffset)
    : QObject(target), m_target(target), m_makeContent(std::move(makeContent)), m_verticalOffset(verticalOffset)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(delayMs);
    connect(&m_delay, &QTimer::timeout, this, &HoverTooltip::showNow);
    target->setAttribute(Qt::WA_Hover);
    target->installEventFilter(this);
}

HoverTooltip::~HoverTooltip() { hide(); }

void HoverTooltip::showNow()
{
    hide();
    QWidget *content = m_makeContent(nullptr);
    if (!content)
        return;
    content->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    content->setAttribute(Qt::WA_TranslucentBackground);
    content->setAttribute(Qt::WA_DeleteOnClose);
    content->adjustSize();
    QPoint at = QCursor::pos() + QPoint(0, m_verticalOffset);
    if (const QScreen *screen = QGuiApplication::screenAt(QCursor::pos())) {
        const QRect area = screen->availableGeometry();
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - content->width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - content->height())));
    }
    content->move(at);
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
        case QEvent::Enter:
            m_delay.start();
            break;
        case QEvent::Leave:
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
            hide();
            break;
        case QEvent::ToolTip:
            return true; // the plain tooltip stays away
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
