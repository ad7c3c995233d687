#include "app_logo.h"

#include <QImage>
#include <QList>
#include <QMutex>
#include <QPainter>
#include <QSvgRenderer>
#include <QThreadPool>

namespace {

// The last few sizes rendered, shared by every thread.
struct Rendered {
    QSize size;
    qreal devicePixelRatio;
    QImage image;
};
constexpr qsizetype keptRenderings = 8;

QMutex &renderedLock()
{
    static QMutex lock;
    return lock;
}

QList<Rendered> &rendered()
{
    static QList<Rendered> kept;
    return kept;
}

QImage render(QSize size, qreal devicePixelRatio)
{
    QSvgRenderer renderer{QString::fromLatin1(AppLogo::asset)};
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

} // namespace

QImage AppLogo::image(QSize size, qreal devicePixelRatio)
{
    {
        const QMutexLocker locked(&renderedLock());
        for (const Rendered &each : std::as_const(rendered()))
            if (each.size == size && qFuzzyCompare(each.devicePixelRatio, devicePixelRatio))
                return each.image;
    }
    QImage picture = render(size, devicePixelRatio);
    const QMutexLocker locked(&renderedLock());
    QList<Rendered> &kept = rendered();
    if (kept.size() >= keptRenderings)
        kept.removeFirst();
    kept.append({size, devicePixelRatio, picture});
    return picture;
}

void AppLogo::prepare(QSize size, qreal devicePixelRatio)
{
    QThreadPool::globalInstance()->start([size, devicePixelRatio] { (void)image(size, devicePixelRatio); });
}
