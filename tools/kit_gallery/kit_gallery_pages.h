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

// Waits until `window` is shown and at rest, runs `stage` (when given) and waits until what it
// opened has come to rest (a list's slide, a menu's fade, a scroll), for the picture; false, with
// the window named in the log, when it did not come to rest within the bound.
[[nodiscard]] bool kitStagedAtRest(QWidget *window, const std::function<void()> &stage);

// The gallery's own texts: the Arabic one while the gallery runs right to left.
[[nodiscard]] QString kitText(const QString &english, const QString &arabic);

// Registers a page from a file of its own: `static KitGalleryRegistration r{{"name", make, stage}};`
struct KitGalleryRegistration {
    explicit KitGalleryRegistration(KitGalleryPage page);
};
