#pragma once

// The Quote Matrix's front door: its page in the sidebar's route table. Called once by the start-up.
namespace QuoteMatrixSection {

void registerSection();

} // namespace QuoteMatrixSection
