/*
 * Takes the user from the search to a page: it closes the search, switches the section and, after
 * a pause, opens a detail or clears the mark left on the page's filters. Delayed steps are bound
 * to the application, because the widget that started them may go with the dialog.
 */
#include "global_search_navigation.h"

#include "controllers/app_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/settings/settings_controller.h"
#include "presentations/root/root_routes.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

namespace GlobalSearchNavigation {

Waits &waits()
{
    static Waits value;
    return value;
}

// Rejects the nearest dialog, counting from the widget itself. With no dialog above it, or a null
// widget, the app's open flag is cleared instead.
void closeSearch(QWidget *from)
{
    for (QWidget *w = from; w; w = w->parentWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(w)) {
            dialog->reject();
            return;
        }
    }
    AppController::instance().setSearchOpen(false);
}

void goToPage(SideBarEnum page)
{
    if (RootController::instance().sideBarEnum() == page)
        return;
    RootRoutes::goToSection(page);
}

// Even a wait of 0 goes through the event loop, so `detail` does not run inside this call.
void openDetail(bool pageWasCurrent, std::chrono::milliseconds wait, std::function<void()> detail)
{
    QTimer::singleShot(pageWasCurrent ? std::chrono::milliseconds(0) : wait, qApp, std::move(detail));
}

// In a list of A, B, C, "C" gives 2. An unknown category, no category or no tree gives 0, the same
// as the first entry.
int categoryIndexOf(const std::optional<QString> &category)
{
    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    if (!tree || !category)
        return 0;
    const qsizetype index = tree->categoryFilters.indexOf(*category);
    return index < 0 ? 0 : int(index);
}

void showMore(QWidget *from, SideBarEnum page, const QString &query, const std::optional<QString> &category)
{
    const QString tag = SideBarSections::name(page);
    FiltersController &filters = FiltersController::instance(tag);
    filters.setFromGlobalSearch(true);
    filters.setSearchText(query);
    filters.setCategoryIndex(categoryIndexOf(category));
    closeSearch(from);
    goToPage(page);
    QTimer::singleShot(waits().fromGlobalSearchMark, qApp,
                       [tag] { FiltersController::instance(tag).setFromGlobalSearch(false); });
}

void pick(QWidget *from, SideBarEnum page, const std::optional<QString> &category, std::function<void()> detail)
{
    // Taken at the click, before goToPage makes the page current.
    const bool wasCurrent = RootController::instance().sideBarEnum() == page;
    const QString tag = SideBarSections::name(page);
    // The rest after the click that picked, as the dialog goes away with it.
    QTimer::singleShot(
        0, qApp,
        [from = QPointer<QWidget>(from), page, tag, category, wasCurrent, detail = std::move(detail)]() mutable {
            FiltersController::instance(tag).setCategoryIndex(categoryIndexOf(category));
            // The pointer is null if the widget was deleted meanwhile; closeSearch then clears the
            // open flag.
            closeSearch(from);
            goToPage(page);
            openDetail(wasCurrent, waits().detail, std::move(detail));
        });
}

} // namespace GlobalSearchNavigation
