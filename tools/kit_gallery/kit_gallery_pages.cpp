/*
 * Keeps the list of gallery pages and brings a window to rest before its picture is taken. The
 * list is created on first use, so registrations running before main in other files can append to
 * it in whatever order they start.
 */
#include "kit_gallery_pages.h"
#include "still_wait.h"

#include <QDebug>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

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

bool kitStagedAtRest(QWidget *window, const std::function<void()> &stage)
{
    bool still = QTest::qWaitForWindowExposed(window) && StillWait::untilStill();
    if (stage) {
        stage();
        // The wait stands first in the condition, so it runs even when the first wait has already
        // failed.
        still = StillWait::untilStill() && still;
    }
    if (!still)
        qWarning().noquote() << "The window" << window->objectName() << window->windowTitle() << "did not come to rest";
    return still;
}
