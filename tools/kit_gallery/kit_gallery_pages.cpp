#include "kit_gallery_pages.h"

QList<KitGalleryPage> &kitGalleryPages()
{
    static QList<KitGalleryPage> pages;
    return pages;
}

KitGalleryRegistration::KitGalleryRegistration(KitGalleryPage page)
{
    kitGalleryPages().append(std::move(page));
}
