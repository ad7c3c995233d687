#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// A page of the kit gallery: a component family in its states. `stage` runs once the page is
// shown (opening lists and menus for the picture).
struct KitGalleryPage {
    QString name;
    std::function<QWidget *()> make;
    std::function<void(QWidget *page)> stage;
};

// Every registered page, in registration order.
QList<KitGalleryPage> &kitGalleryPages();

// The gallery's own texts: the Arabic one while the gallery runs right to left.
[[nodiscard]] QString kitText(const QString &english, const QString &arabic);

// Registers a page from a file of its own: `static KitGalleryRegistration r{{"name", make, stage}};`
struct KitGalleryRegistration {
    explicit KitGalleryRegistration(KitGalleryPage page);
};
