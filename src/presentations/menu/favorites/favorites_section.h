#pragma once

// The favorites section's front door: its page in the sidebar's route table. Called once by the
// start-up.
namespace FavoritesSection {

void registerSection();

} // namespace FavoritesSection
