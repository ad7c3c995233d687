/*
 * Turns an icon into text, a pixmap or a QIcon: icon() calls pixmap() twice, and pixmap() either
 * scales the image file or draws glyph() in the icon font.
 */
#include "constants/app_icon.h"

#include "constants/app_fonts.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

QString AppIcon::glyph() const
{
    if (!isGlyph())
        return {};
    return QString::fromUcs4(&codePoint, 1);
}

QPixmap AppIcon::pixmap(int size, const QColor &color, qreal devicePixelRatio) const
{
    const int px = qMax(1, qRound(size * devicePixelRatio));
    if (!isGlyph()) {
        QPixmap image(asset);
        if (image.isNull())
            return {};
        QPixmap scaled = image.scaled(px, px, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(devicePixelRatio);
        return scaled;
    }
    QImage canvas(px, px, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color);
    // The canvas has no pixel ratio yet, so the font is sized in device pixels: 24 at ratio 2
    // gives 48.
    painter.setFont(AppFonts::iconFont(px));
    painter.drawText(QRect(0, 0, px, px), Qt::AlignCenter, glyph());
    painter.end();
    QPixmap result = QPixmap::fromImage(canvas);
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

QIcon AppIcon::icon(int size, const QColor &color) const
{
    QIcon result;
    result.addPixmap(pixmap(size, color, 1.0));
    // Twice the pixels at the same logical size, for high-density screens.
    result.addPixmap(pixmap(size, color, 2.0));
    return result;
}
