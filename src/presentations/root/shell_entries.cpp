/*
 * Holds the registered makers, opener and navigator key in one process-wide record that the shell
 * queries on demand. A later registration replaces the earlier one.
 */
#include "shell_entries.h"

namespace ShellEntries {

namespace {
struct Entries {
    DialogPageMaker settingsPage;
    DialogPageMaker searchPage;
    std::function<void()> myProfileOpener;
    VDNavigatorKey *productsNavigator = nullptr;
};

Entries &entries()
{
    static Entries value;
    return value;
}
} // namespace

void registerSettingsPage(DialogPageMaker maker)
{
    entries().settingsPage = std::move(maker);
}

void registerSearchPage(DialogPageMaker maker)
{
    entries().searchPage = std::move(maker);
}

void registerMyProfileOpener(std::function<void()> opener)
{
    entries().myProfileOpener = std::move(opener);
}

void registerProductsNavigator(VDNavigatorKey *key)
{
    // Only the pointer is kept, so the key must outlive its registration.
    entries().productsNavigator = key;
}

QWidget *makeSettingsPage()
{
    // The test is needed because calling an empty std::function throws.
    return entries().settingsPage ? entries().settingsPage() : nullptr;
}

QWidget *makeSearchPage()
{
    return entries().searchPage ? entries().searchPage() : nullptr;
}

bool openMyProfile()
{
    if (!entries().myProfileOpener)
        return false;
    entries().myProfileOpener();
    return true;
}

VDNavigatorKey *productsNavigator()
{
    return entries().productsNavigator;
}

void resetRegistrations()
{
    // Assigning a default-built record also resets fields added to it later.
    entries() = Entries{};
}

} // namespace ShellEntries
