#pragma once

#include <QWidget>

#include <functional>

class VDNavigatorKey;

// What the shell takes from the sections beside their routes: the content of its two dialogs,
// the profile's own page, the catalog's navigator and the notifications' two places in the
// window. Each is registered by the owning
// section's registerSection(); until then the shell does without it.
namespace ShellEntries {

using DialogPageMaker = std::function<QWidget *()>;
using WidgetMaker = std::function<QWidget *(QWidget *parent)>;

// The content of the settings dialog (the settings section).
void registerSettingsPage(DialogPageMaker maker);
// The content of the global search dialog (the search section).
void registerSearchPage(DialogPageMaker maker);
// Opens the user's own page inside the profile section ("View Profile").
void registerMyProfileOpener(std::function<void()> opener);
// The catalog's own navigator, where Alt with a digit opens a top-level category.
void registerProductsNavigator(VDNavigatorKey *key);

// The layer above every screen of the window where the notification cards show (the
// notifications section).
void registerNotificationCentre(WidgetMaker maker);
// The bottom bar's entry to the notification history (the notifications section).
void registerNotificationsEntry(WidgetMaker maker);

// A new dialog page; null while none is registered.
[[nodiscard]] QWidget *makeSettingsPage();
[[nodiscard]] QWidget *makeSearchPage();
// A new widget under `parent`; null while none is registered.
[[nodiscard]] QWidget *makeNotificationCentre(QWidget *parent);
[[nodiscard]] QWidget *makeNotificationsEntry(QWidget *parent);
// False while no opener is registered.
bool openMyProfile();
// Null while none is registered.
[[nodiscard]] VDNavigatorKey *productsNavigator();

// Drops every registration (tests).
void resetRegistrations();

} // namespace ShellEntries
