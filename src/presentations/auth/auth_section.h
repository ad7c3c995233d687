#pragma once

// The sign-in section's front door: its page in the sidebar route table, the forgotten-password
// dialog of its login page, and the sign-in's wait for a running synchronisation.
namespace AuthSection {

// Called once by the start-up (and by tests that show the section).
void registerSection();

} // namespace AuthSection
