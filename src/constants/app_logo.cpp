#include "app_logo.h"

#include "core/app_workers.h"

#include <QImage>
#include <QImageReader>
#include <QList>
#include <QMutex>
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

// Drawn through Qt's image reader, whose SVG format is a plug-in: the SVG module is loaded with it
// when the mark is first drawn (on a worker thread during the start's pause), not with the app.
QImage render(QSize size, qreal devicePixelRatio)
{
    QImageReader reader{QString::fromLatin1(AppLogo::asset)};
    const QSize drawn = reader.size();
    if (!reader.canRead() || !drawn.isValid() || size.isEmpty())
        return {};
    const QSize shown = drawn.scaled(size, Qt::KeepAspectRatio);
    reader.setScaledSize(shown * devicePixelRatio);
    reader.setBackgroundColor(Qt::transparent);
    QImage picture = reader.read();
    if (picture.isNull())
        return {};
    picture.setDevicePixelRatio(devicePixelRatio);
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
    AppWorkers::pool().start([size, devicePixelRatio] { (void)image(size, devicePixelRatio); });
}
