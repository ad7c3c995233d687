/*
 * Frames a control and draws a pulsing outline around it while a watched condition holds. The
 * watch set up in the constructor drives setGlowing(), which starts or stops the looping
 * animation; each animation step asks for a repaint, and paintEvent() reads the strength from the
 * animation's current value. Separately, an application-wide event filter drops the form's error
 * on a press inside the frame.
 */
#include "partner_form_glow_frame.h"

#include "core/reactive.h"
#include "constants/app_styles.h"
#include "controllers/partner_form_controller.h"
#include "presentations/auth/partner_form/partner_form_style.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
}

PartnerFormGlowFrame::PartnerFormGlowFrame(QWidget *content, std::function<bool()> glowing, qreal cornerRadius,
                                           QWidget *parent)
    : QWidget(parent), m_content(content), m_form(&PartnerFormController::instance()), m_radius(cornerRadius)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(PartnerFormStyle::defaults().glowMargin, PartnerFormStyle::defaults().glowMargin,
                               PartnerFormStyle::defaults().glowMargin, PartnerFormStyle::defaults().glowMargin);
    layout->addWidget(content);
    m_pulse = new QVariantAnimation(this);
    // Two beats a loop: over the 1000 ms the value peaks at 250 and 750 ms and is back at 0 at 500
    // and 1000, so the loop joins without a jump.
    m_pulse->setStartValue(0.0);
    m_pulse->setKeyValueAt(0.25, 1.0);
    m_pulse->setKeyValueAt(0.5, 0.0);
    m_pulse->setKeyValueAt(0.75, 1.0);
    m_pulse->setEndValue(0.0);
    m_pulse->setDuration(1000);
    m_pulse->setLoopCount(-1);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Presses go to the controls inside, not to the frame, so they are watched at the application.
    qApp->installEventFilter(this);
    Reactive::watch<bool>(this, std::move(glowing), [this](const bool &on) { setGlowing(on); });
}

void PartnerFormGlowFrame::setGlowing(bool glowing)
{
    // A repeated true leaves the running pulse alone and only scrolls again.
    if (glowing == m_glowing) {
        if (glowing)
            scrollIntoView();
        return;
    }
    m_glowing = glowing;
    if (glowing) {
        m_pulse->start();
        scrollIntoView();
    } else {
        m_pulse->stop();
    }
    update();
}

void PartnerFormGlowFrame::scrollIntoView()
{
    // Run from the event loop once the current call has unwound; with the frame as context, it is
    // dropped if the frame is destroyed first.
    QTimer::singleShot(0, this, [this] {
        QWidget *ancestor = parentWidget();
        QScrollArea *scroll = nullptr;
        while (ancestor && !(scroll = qobject_cast<QScrollArea *>(ancestor)))
            ancestor = ancestor->parentWidget();
        if (!scroll || !scroll->widget())
            return;
        // The control's top at 30 % of the visible height.
        const int top = mapTo(scroll->widget(), QPoint(0, 0)).y();
        // With the top at 500 and a viewport 600 high the bar goes to 320; a top at 100 gives -80,
        // held at 0.
        const int target = top - int(scroll->viewport()->height() * 0.3);
        scroll->verticalScrollBar()->setValue(qMax(0, target));
    });
}

bool PartnerFormGlowFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && m_form) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && (widget == this || isAncestorOf(widget)) && m_form->formError())
            m_form->setFormError(std::nullopt);
    }
    return QWidget::eventFilter(watched, event);
}

void PartnerFormGlowFrame::paintEvent(QPaintEvent *)
{
    if (!m_glowing)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal strength = m_pulse->currentValue().toReal();
    const qreal inset = PartnerFormStyle::defaults().glowFrameInset;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // The default radius of 1000 is cut to half the shorter side: a 200 by 40 box gets 20, a pill.
    const qreal radius = qMin(m_radius, qMin(box.width(), box.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    painter.fillPath(path, styles().colors().backgroundColor);
    // From 35 % opacity and 1.5 wide at strength 0 to full opacity and 3.5 wide at strength 1.
    QPen pen(AppColors::withOpacity(styles().colors().errorColor, 0.35 + 0.65 * strength), 1.5 + 2.0 * strength);
    painter.setPen(pen);
    painter.drawPath(path);
}
