#pragma once

// The software downloads section's front door: its page in the sidebar's route table. Called
// once by the start-up.
namespace DownloadsSection {

void registerSection();

} // namespace DownloadsSection
