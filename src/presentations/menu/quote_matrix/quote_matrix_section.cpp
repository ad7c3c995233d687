/*
 * Ties the sidebar's Quote Matrix entry to a builder that creates the page under the given parent.
 */
#include "quote_matrix_section.h"

#include "quote_matrix_page.h"

#include "presentations/root/root_routes.h"

namespace QuoteMatrixSection {

void registerSection()
{
    RootRoutes::registerSidebarPage(
        SideBarEnum::quoteMatrix, [](const VDRouteSettings &, QWidget *parent) { return new QuoteMatrixPage(parent); });
}

} // namespace QuoteMatrixSection
