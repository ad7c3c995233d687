#pragma once

#include "constants/app_icon.h"

#include <QList>
#include <QStringView>
#include <utility>

// The app's 84 named icons, in declaration order. `deleteIcon` stands for the icon named "delete"
// (a reserved word in C++).
// clang-format off
#define VTX_APP_ICON_LIST(X) \
    X(pdf) X(excel) X(photo) X(youtube) X(telegram) X(twitter) X(whatsapp) X(more) \
    X(arrowLeft) X(arrowDown) X(chevronDown) X(arrowUp) X(chevronUp) X(arrowRight) X(chevronRight) \
    X(back) X(chevronLeft) X(tickCircle) X(close) X(document) X(download) X(presentation) X(moreMenu) \
    X(previous) X(next) X(openInBrowser) X(deleteIcon) X(map) X(grid) X(location) X(people) X(search) \
    X(upload) X(minusSquare) X(add) X(addSquare) X(guide) X(book) X(copy) X(heart) X(heartFilled) \
    X(gallery) X(home) X(products) X(downloadPrice) X(orders) X(edit) X(errorCircle) X(warning) \
    X(info) X(filter) X(send) X(person) X(user) X(language) X(keyboard) X(settings) X(email) X(lock) \
    X(unlock) X(eye) X(eyeSlash) X(key) X(legalNotice) X(share) X(checklist) X(login) X(logout) \
    X(quotes) X(userAdd) X(refresh) X(addToQuote) X(pin) X(camera) X(shipment) X(closeCircle) X(bell) \
    X(followUp) X(userEdit) X(reminder) X(partnerBadge) X(sort) X(pieChart) X(tableChart)
// clang-format on

class AppIcons final {
public:
    AppIcons();

#define VTX_DECLARE_ICON(name) const AppIcon name;
    VTX_APP_ICON_LIST(VTX_DECLARE_ICON)
#undef VTX_DECLARE_ICON

    // Every icon with its name ("delete" for deleteIcon), in declaration order.
    [[nodiscard]] QList<std::pair<QString, const AppIcon *>> all() const;
    // The icon of that name, or nullptr.
    [[nodiscard]] const AppIcon *byName(QStringView name) const;
};
