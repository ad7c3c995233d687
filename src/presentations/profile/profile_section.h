#pragma once

// The profile section's front door: its page in the sidebar's route table and the profile icon's
// way to My Profile.
namespace ProfileSection {

// Registers ProfilePage for the profile section. Called once by the start-up.
void registerSection();

} // namespace ProfileSection
