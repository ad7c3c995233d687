/*
 * Registers a builder for the guide viewer on the root navigator. The builder takes the page's
 * input from the route settings and returns null instead of a page when the arguments cannot be
 * read as ProductGuideArgs.
 */
#include "guides_routes.h"

#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/product_guide/product_guide.h"
#include "presentations/root/root_routes.h"

namespace GuidesRoutes {

void registerPages()
{
    RootRoutes::registerRootPage(QString::fromLatin1(RootRoutes::rootProductGuideRoute),
                                 [](const VDRouteSettings &settings, QWidget *parent) -> QWidget * {
                                     if (!settings.arguments.canConvert<ProductGuideArgs>())
                                         return nullptr;
                                     return new ProductGuide(settings.arguments.value<ProductGuideArgs>(), parent);
                                 });
}

} // namespace GuidesRoutes
