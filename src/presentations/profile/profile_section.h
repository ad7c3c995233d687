#pragma once

// The profile section's front door: its page in the sidebar's route table.
namespace ProfileSection {

// Registers ProfilePage for the profile section. Called once by the start-up.
void registerSection();

} // namespace ProfileSection
