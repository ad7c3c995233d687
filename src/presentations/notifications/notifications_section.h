#pragma once

// The notifications' front door: their two places in the window, the card layer over every
// screen and the history entry in the bottom bar.
namespace NotificationsSection {

// Registers both with the shell. Called once by the start-up, before the window is built.
void registerSection();

} // namespace NotificationsSection
