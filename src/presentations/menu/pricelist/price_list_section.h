#pragma once

// The Price List's front door: its page in the sidebar's route table. Called once by the start-up.
namespace PriceListSection {

void registerSection();

} // namespace PriceListSection
