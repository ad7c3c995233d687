#pragma once

// The Order Matrix's front door: its page in the sidebar's route table. Called once by the start-up.
namespace OrderMatrixSection {

void registerSection();

} // namespace OrderMatrixSection
