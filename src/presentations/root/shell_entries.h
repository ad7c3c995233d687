#pragma once

#include <QWidget>

#include <functional>

class VDNavigatorKey;

// What the shell takes from the sections beside their routes: the content of its two dialogs,
// the profile's own page and the catalog's navigator. Each is registered by the owning
// section's registerSection(); until then the shell does without it.
namespace ShellEntries {

using DialogPageMaker = std::function<QWidget *()>;

// The content of the settings dialog (the settings section).
void registerSettingsPage(DialogPageMaker maker);
// The content of the global search dialog (the search section).
void registerSearchPage(DialogPageMaker maker);
// Opens the user's own page inside the profile section ("View Profile").
void registerMyProfileOpener(std::function<void()> opener);
// The catalog's own navigator, where Alt with a digit opens a top-level category.
void registerProductsNavigator(VDNavigatorKey *key);

// A new dialog page; null while none is registered.
[[nodiscard]] QWidget *makeSettingsPage();
[[nodiscard]] QWidget *makeSearchPage();
// False while no opener is registered.
bool openMyProfile();
// Null while none is registered.
[[nodiscard]] VDNavigatorKey *productsNavigator();

// Drops every registration (tests).
void resetRegistrations();

} // namespace ShellEntries
