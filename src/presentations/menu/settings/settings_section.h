#pragma once

// The settings' front door: the content of the shell's settings dialog, and the countries list
// the kit's country widgets read (the settings own it).
namespace SettingsSection {

// Called once by the start-up.
void registerSection();

} // namespace SettingsSection
