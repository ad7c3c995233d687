#pragma once

// The Download Price section's front door: its sidebar page.
namespace DownloadPriceSection {
void registerSection();
} // namespace DownloadPriceSection
