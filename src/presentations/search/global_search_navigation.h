#pragma once

#include "controllers/root_controller.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

// The ways out of the app-wide search that every result area shares.
namespace GlobalSearchNavigation {

// The pauses after leaving the dialog, before the hit's own page opens.
struct Waits {
    std::chrono::milliseconds detail{180};
    std::chrono::milliseconds catalogHighlight{100};
    std::chrono::milliseconds fromGlobalSearchMark{2000};
};
[[nodiscard]] Waits &waits();

// Closes the search dialog that holds `from` (the dialog's own close, which clears the app's
// search flag); without one, clears the flag.
void closeSearch(QWidget *from);
// Makes `page` the current section unless it is; the dialog is closed already.
void goToPage(SideBarEnum page);
// Runs `detail` after the current event when the page was current at the pick, else after `wait`.
void openDetail(bool pageWasCurrent, std::chrono::milliseconds wait, std::function<void()> detail);

// The index of a top-level catalog category by its machine name, 0 when the tree lacks it.
[[nodiscard]] int categoryIndexOf(const std::optional<QString> &category);

// "Show more" of a product-like area: the page's filter state takes the query, the category and
// the mark that the search opened it; the dialog closes; the page opens; the mark goes 2 s later.
void showMore(QWidget *from, SideBarEnum page, const QString &query, const std::optional<QString> &category);
// A pick in a product-like area: the page's category index from the hit; the dialog closes; the
// page opens; then `detail` (at once when the page was current, else after the detail wait).
void pick(QWidget *from, SideBarEnum page, const std::optional<QString> &category, std::function<void()> detail);

} // namespace GlobalSearchNavigation
