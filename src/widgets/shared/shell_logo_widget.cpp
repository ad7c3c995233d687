/*
 * Paints a square logo of fixed size from the bundled image, or a drawn mark when that image
 * cannot be loaded. The size is rounded once in the constructor and scales the whole mark.
 */
#include "shell_logo_widget.h"

#include "presentations/root/shell_styles.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

using namespace ShellStyles;

ShellLogoWidget::ShellLogoWidget(double size, QWidget *parent) : QWidget(parent), m_size(qRound(size))
{
    setObjectName(QStringLiteral("ShellLogoWidget"));
    setFixedSize(m_size, m_size);
}

QSize ShellLogoWidget::sizeHint() const
{
    return {m_size, m_size};
}

void ShellLogoWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Loaded at the first paint and then shared by every instance.
    static const QPixmap image(QStringLiteral(":/assets/images/logo.png"));
    if (!image.isNull()) {
        painter.drawPixmap(rect(), image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return;
    }
    // The mark: a hub glyph on an accent disc with a dark-blue ring.
    const QRectF r = QRectF(rect()).adjusted(m_size * 0.08, m_size * 0.08, -m_size * 0.08, -m_size * 0.08);
    // The pen straddles the outline: at size 100 the ring reaches 2 past the disc, within the 8
    // left free.
    painter.setPen(QPen(darkBlueColor(), m_size * 0.04));
    painter.setBrush(accentColor());
    painter.drawEllipse(r);
    painter.setPen(lightTextColor());
    painter.setFont(iconFont(qRound(m_size * 0.5)));
    painter.drawText(r, Qt::AlignCenter, Icons::logo());
}
