#include "kit_gallery_pages.h"

#include <QGuiApplication>

QList<KitGalleryPage> &kitGalleryPages()
{
    static QList<KitGalleryPage> pages;
    return pages;
}

KitGalleryRegistration::KitGalleryRegistration(KitGalleryPage page)
{
    kitGalleryPages().append(std::move(page));
}

QString kitText(const QString &english, const QString &arabic)
{
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? arabic : english;
}
