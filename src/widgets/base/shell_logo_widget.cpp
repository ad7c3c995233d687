/*
 * Draws the app logo in a fixed square whose side is rounded once, at construction. A paint asks
 * for the logo image at the widget's size and pixel ratio, and falls back to a glyph on a disc,
 * scaled from the same side, when that image is null.
 */
#include "shell_logo_widget.h"

#include "constants/app_fonts.h"
#include "constants/app_logo.h"
#include "constants/app_styles.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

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
    const QImage image = AppLogo::image(size(), devicePixelRatioF());
    if (!image.isNull()) {
        // Back to logical pixels, in which the painter works: an image 96 pixels wide with a ratio
        // of 2 is drawn 48 wide.
        const QSizeF shown = QSizeF(image.size()) / image.devicePixelRatio();
        painter.drawImage(QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown),
                          image);
        return;
    }
    // The mark: a hub glyph (device_hub) on an accent disc with a dark-blue ring.
    const AppColors &colors = styles().colors();
    // The inset leaves room for the ring, as half the pen's width lies outside the ellipse: at
    // size 50 the disc is 42 wide and the pen of 2 reaches 1 beyond it.
    const QRectF r = QRectF(rect()).adjusted(m_size * 0.08, m_size * 0.08, -m_size * 0.08, -m_size * 0.08);
    painter.setPen(QPen(colors.darkBlueColor, m_size * 0.04));
    painter.setBrush(colors.accentColor);
    painter.drawEllipse(r);
    painter.setPen(colors.lightTextColor);
    painter.setFont(AppFonts::iconFont(qRound(m_size * 0.5)));
    painter.drawText(r, Qt::AlignCenter, QString(QChar(0xE335)));
}
