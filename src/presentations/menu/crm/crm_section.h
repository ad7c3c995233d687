#pragma once

// The CRM's front door: its page in the sidebar's route table. Called once by the start-up.
namespace CrmSection {

void registerSection();

} // namespace CrmSection
