#pragma once

// The guide viewer's page on the root navigator ("root-product-guide").
namespace GuidesRoutes {

void registerPages();

} // namespace GuidesRoutes
