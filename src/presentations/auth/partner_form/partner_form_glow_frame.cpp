#include "partner_form_glow_frame.h"

#include "core/reactive.h"
#include "constants/app_styles.h"
#include "controllers/partner_form_controller.h"
#include "widgets/base/widget_glow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kGlowMargin = 5;
}

PartnerFormGlowFrame::PartnerFormGlowFrame(QWidget *content, std::function<bool()> glowing, qreal cornerRadius,
                                           QWidget *parent, qreal glowRadiusFactor)
    : QWidget(parent), m_content(content), m_form(&PartnerFormController::instance()), m_radius(cornerRadius)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kGlowMargin, kGlowMargin, kGlowMargin, kGlowMargin);
    // The kit's glow: two pulses of the error colour a second, following the control's outline.
    WidgetGlowParams params;
    params.glowCount = 2;
    params.glowColor = QColor(Qt::transparent);
    params.glowBorderRadius = cornerRadius;
    params.durationMs = 1000;
    params.animate = false;
    params.glowRadiusFactor = glowRadiusFactor;
    m_glow = new WidgetGlow(content, params, this);
    layout->addWidget(m_glow);
    qApp->installEventFilter(this);
    Reactive::watch<bool>(this, std::move(glowing), [this](const bool &on) { setGlowing(on); });
}

void PartnerFormGlowFrame::setGlowing(bool glowing)
{
    if (glowing == m_glowing) {
        if (glowing)
            scrollIntoView();
        return;
    }
    m_glowing = glowing;
    // At rest the kit's rings would still show: they take the error colour only while glowing.
    m_glow->setGlowColor(glowing ? styles().colors().errorColor : QColor(Qt::transparent));
    m_glow->setAnimate(glowing);
    if (glowing)
        scrollIntoView();
    update();
}

void PartnerFormGlowFrame::scrollIntoView()
{
    QTimer::singleShot(0, this, [this] {
        QWidget *ancestor = parentWidget();
        QScrollArea *scroll = nullptr;
        while (ancestor && !(scroll = qobject_cast<QScrollArea *>(ancestor)))
            ancestor = ancestor->parentWidget();
        if (!scroll || !scroll->widget())
            return;
        // The control's top at 30 % of the visible height.
        const int top = mapTo(scroll->widget(), QPoint(0, 0)).y();
        const int target = top - int(scroll->viewport()->height() * 0.3);
        scroll->verticalScrollBar()->setValue(qMax(0, target));
    });
}

bool PartnerFormGlowFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && m_form) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && (widget == this || isAncestorOf(widget)) && m_form->formError.value())
            m_form->formError = std::nullopt;
    }
    return QWidget::eventFilter(watched, event);
}

void PartnerFormGlowFrame::paintEvent(QPaintEvent *)
{
    // While it glows, the control stands on the page's background.
    if (!m_glowing)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(m_glow->geometry());
    const qreal radius = qMin(m_radius, qMin(box.width(), box.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    painter.fillPath(path, styles().colors().backgroundColor);
}
