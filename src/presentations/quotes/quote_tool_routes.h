#pragma once

// The quote tool section's routes (its page and navigator are QuoteToolPage).
namespace QuoteToolRoutes {

// Replaces the shown home page by a new one; nothing while the section is not shown.
void refreshQuoteToolPage();
// The sidebar page, its leave guard and the export's hooks (the section registers them here).
void registerPages();

} // namespace QuoteToolRoutes
