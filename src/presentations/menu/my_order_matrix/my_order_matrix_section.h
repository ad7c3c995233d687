#pragma once

// My Order Matrix's front door: its page in the sidebar's route table. Called once by the start-up.
namespace MyOrderMatrixSection {

void registerSection();

} // namespace MyOrderMatrixSection
