#pragma once

// The dashboard's front door: its page in the sidebar's route table.
namespace DashboardSection {

// Registers the dashboard page, which the sidebar also opens for any route name it does not
// know. Called once by the start-up.
void registerSection();

} // namespace DashboardSection
