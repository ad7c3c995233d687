/*
 * Paints the three circles and two connectors and turns the controller's step changes into motion.
 * A watch on ForgetPassController's tab index calls onTabIndex, which starts the animation of the
 * connector leading to that step; its ticks repaint the widget. When it finishes, it writes the
 * progress index back to the controller, and isCircleFilled reads that index. A circle therefore
 * lights up only after the line to it has filled.
 */
#include "forget_pass_tabs_widget.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/forget_pass_controller.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_style.h"
#include "presentations/auth/auth_texts.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_painters.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QVariantAnimation>

namespace {
QVariantAnimation *connectorAnimation(QWidget *owner)
{
    // Runs from 0 to 1, the share of the connector that is filled. The owner is both parent and
    // receiver, so animation and connection end with the widget.
    auto *animation = new QVariantAnimation(owner);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(300);
    animation->setEasingCurve(QEasingCurve::OutSine);
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner, [owner] { owner->update(); });
    return animation;
}
} // namespace

ForgetPassTabsWidget::ForgetPassTabsWidget(QWidget *parent) : QWidget(parent)
{
    // circleRect centres the circles in this height, which leaves half of stepRing free above and
    // below them.
    setFixedHeight(AuthStyle::defaults().stepDiameter + AuthStyle::defaults().stepRing);
    setMouseTracking(true);
    m_p1 = connectorAnimation(this);
    m_p2 = connectorAnimation(this);
    // The progress index moves at the end of the run, not at its start, so circle 1 keeps its
    // muted colour while the line is still growing towards it.
    connect(m_p1, &QVariantAnimation::finished, this, [this] {
        ForgetPassController::instance().setProgressIndex(1);
        update();
    });
    connect(m_p2, &QVariantAnimation::finished, this, [this] {
        ForgetPassController::instance().setProgressIndex(2);
        update();
    });
    auto *controller = &ForgetPassController::instance();
    Reactive::watch<int>(
        this, [controller] { return controller->tabIndex(); }, [this](const int &index) { onTabIndex(index); }, false);
}

void ForgetPassTabsWidget::onTabIndex(int index)
{
    // Once the second connector has started, later index changes are ignored, so going back a step
    // empties nothing.
    if (m_done)
        return;
    if (index == 1) {
        m_p1->start();
    } else if (index == 2) {
        m_p2->start();
        m_done = true;
    }
}

bool ForgetPassTabsWidget::isCircleFilled(int step) const
{
    return step == 0 || ForgetPassController::instance().progressIndex() >= step;
}

qreal ForgetPassTabsWidget::connectorValue(int connector) const
{
    const QVariantAnimation *animation = connector == 0 ? m_p1 : m_p2;
    // A stopped animation has either not run yet or reached its end. The current time tells the
    // two apart: 0 before the first start, the full 300 ms afterwards.
    if (animation->state() == QAbstractAnimation::Stopped)
        return animation->currentTime() > 0 ? 1.0 : 0.0;
    return animation->currentValue().toReal();
}

QRect ForgetPassTabsWidget::circleRect(int step) const
{
    const int diameter = AuthStyle::defaults().stepDiameter;
    // With a width of 300 and a diameter of 30 the gap is (300 - 90) / 2 = 105, so the circles
    // start at 0, 135 and 270. Right to left mirrors them, and step 0 starts at 270.
    const int gap = (width() - 3 * diameter) / 2;
    const int x = step * (diameter + gap);
    const int left = layoutDirection() == Qt::RightToLeft ? width() - x - diameter : x;
    return {left, (height() - diameter) / 2, diameter, diameter};
}

void ForgetPassTabsWidget::paintEvent(QPaintEvent *)
{
    const auto &colors = styles().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int connector = 0; connector < 2; ++connector) {
        const QRect from = circleRect(connector);
        const QRect to = circleRect(connector + 1);
        const int startX = rtl ? from.left() - 6 : from.right() + 6;
        const int endX = rtl ? to.right() + 6 : to.left() - 6;
        const int y = from.center().y();
        // Right to left, startX is the larger end, hence qMin and qAbs.
        const QRectF line(qMin(startX, endX), y - 0.625, qAbs(endX - startX), 1.25);
        painter.fillRect(line, AppColors::withOpacity(colors.mutedTextColor, 0.4));
        const qreal filled = connectorValue(connector) * line.width();
        // The bar grows away from the circle already reached, so right to left it hangs on the
        // line's right end.
        const QRectF bar(rtl ? line.right() - filled : line.left(), y - 1.25, filled, 2.5);
        painter.fillRect(bar, colors.accentColor);
    }
    QFont font = painter.font();
    font.setPixelSize(AppTypeScale::control);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    for (int step = 0; step < 3; ++step) {
        const bool filled = isCircleFilled(step);
        VDKitPainters::fillEllipse(painter, circleRect(step),
                                   filled ? colors.accentColor : AppColors::withOpacity(colors.mutedTextColor, 0.15));
        painter.setPen(filled ? colors.lightTextColor : colors.mutedTextColor);
        painter.drawText(circleRect(step), Qt::AlignCenter, QString::number(step + 1));
    }
}

bool ForgetPassTabsWidget::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString tips[] = {Tr::constantFillEmail(), Tr::constantOTPVerification(), Tr::constantChangePassword()};
        for (int step = 0; step < 3; ++step) {
            if (circleRect(step).contains(help->pos())) {
                PlainLabel::showToolTip(help->globalPos(), tips[step], this);
                return true;
            }
        }
        // Between the circles an open tip is taken down. The event counts as handled here, so
        // QWidget does not process it as well.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}
