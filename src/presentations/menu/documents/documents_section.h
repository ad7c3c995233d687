#pragma once

// The documents section's front door: its page in the sidebar's route table. Called once by the
// start-up.
namespace DocumentsSection {

void registerSection();

} // namespace DocumentsSection
