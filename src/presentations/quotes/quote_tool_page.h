#pragma once

#include "presentations/navigation/section_page.h"
#include "presentations/quotes/quote_tool_home_page.h"

// The quote tool section's screen: its own navigator under "Navigator Key for Quote Tool"
// holding the one home page.
class QuoteToolPage final
    : public Section<"Navigator Key for Quote Tool", "/quote-tool-screen-sb", "", QuoteToolHomePage> {
    Q_OBJECT
public:
    using Section::Section;
};
