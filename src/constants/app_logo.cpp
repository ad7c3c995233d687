#include "app_logo.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

QImage AppLogo::image(QSize size, qreal devicePixelRatio)
{
    QSvgRenderer renderer{QString::fromLatin1(asset)};
    if (!renderer.isValid() || size.isEmpty())
        return {};
    const QSize shown = renderer.defaultSize().scaled(size, Qt::KeepAspectRatio);
    QImage picture(shown * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(shown)));
    return picture;
}
