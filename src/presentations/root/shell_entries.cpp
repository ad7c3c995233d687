#include "shell_entries.h"

namespace ShellEntries {

namespace {
struct Entries {
    DialogPageMaker settingsPage;
    DialogPageMaker searchPage;
    std::function<void()> myProfileOpener;
    VDNavigatorKey *productsNavigator = nullptr;
    WidgetMaker notificationCentre;
    WidgetMaker notificationsEntry;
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
    entries().productsNavigator = key;
}

void registerNotificationCentre(WidgetMaker maker)
{
    entries().notificationCentre = std::move(maker);
}

void registerNotificationsEntry(WidgetMaker maker)
{
    entries().notificationsEntry = std::move(maker);
}

QWidget *makeNotificationCentre(QWidget *parent)
{
    return entries().notificationCentre ? entries().notificationCentre(parent) : nullptr;
}

QWidget *makeNotificationsEntry(QWidget *parent)
{
    return entries().notificationsEntry ? entries().notificationsEntry(parent) : nullptr;
}

QWidget *makeSettingsPage()
{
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
    entries() = Entries{};
}

} // namespace ShellEntries
