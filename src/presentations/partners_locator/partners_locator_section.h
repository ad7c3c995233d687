#pragma once

// The partner locator section's front door: its page in the sidebar's route table. Called once
// by the start-up.
namespace PartnersLocatorSection {

void registerSection();

} // namespace PartnersLocatorSection
