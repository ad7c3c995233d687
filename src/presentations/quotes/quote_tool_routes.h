#pragma once

#include <QString>

class QWidget;
class VDNavigatorKey;
struct VDRouteSettings;

// The quote tool section's own navigator and its one route.
namespace QuoteToolRoutes {

inline constexpr auto quoteToolRoute = "/quote-tool-screen-sb";

// "Navigator Key for Quote Tool".
[[nodiscard]] VDNavigatorKey &quoteToolNavigator();
// The home page for "/quote-tool-screen-sb"; no route for any other name.
[[nodiscard]] QWidget *onGenerateRouteForQuoteTool(const VDRouteSettings &settings, QWidget *parent = nullptr);
// Replaces the shown home page by a new one; nothing while the section is not shown.
void refreshQuoteToolPage();
// The sidebar page, its leave guard and the export's hooks (the section registers them here).
void registerPages();

} // namespace QuoteToolRoutes
