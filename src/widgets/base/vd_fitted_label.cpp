/*
 * Shrinks a single line of text through the painter's scale when the label is too narrow for it.
 * fitScale() compares the text's natural width with the room inside the contents and margins; at 1
 * paintEvent() leaves the drawing to QLabel, and below 1 it draws the text itself.
 */
#include "widgets/base/vd_fitted_label.h"

#include "widgets/base/plain_label.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

VDFittedLabel::VDFittedLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    PlainLabel::keepPlain(this);
    setText(text);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize VDFittedLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

QSize VDFittedLabel::naturalTextSize() const
{
    return fontMetrics().size(Qt::TextSingleLine, text());
}

qreal VDFittedLabel::fitScale() const
{
    const int available = contentsRect().width() - 2 * margin();
    const int needed = naturalTextSize().width();
    // Empty text needs no width and must not reach the division. A text 200 wide with 150
    // available gives 0.75, and a negative room is held at 0.
    if (needed <= 0 || available >= needed)
        return 1.0;
    return std::max(0.0, qreal(available) / qreal(needed));
}

void VDFittedLabel::paintEvent(QPaintEvent *event)
{
    const qreal scale = fitScale();
    if (scale >= 1.0) {
        QLabel::paintEvent(event);
        return;
    }
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QSize natural = naturalTextSize();
    const QSizeF shown(natural.width() * scale, natural.height() * scale);
    // The scaled text sits in the box as the label's alignment puts a text of that size.
    const QRectF place = QStyle::alignedRect(layoutDirection(), alignment(), shown.toSize(), box);
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(palette().color(foregroundRole()));
    // Moved before scaling, so the offset stays in label pixels and only the text shrinks.
    painter.translate(place.topLeft());
    painter.scale(scale, scale);
    painter.drawText(QRectF(QPointF(0, 0), QSizeF(natural)), Qt::AlignCenter | Qt::TextSingleLine, text());
}
