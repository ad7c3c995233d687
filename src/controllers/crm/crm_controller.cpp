#include "controllers/crm/crm_controller.h"

#include "constants/app_colors.h"
#include "constants/app_styles.h"
#include "functions/status_colors.h"

namespace {
// The Material orange and amber the CRM draws "PO" and "Quoted" in.
constexpr const char *kCrmOrangeCode = "#FF9800";
constexpr const char *kCrmAmberCode = "#FFC107";
} // namespace

std::optional<QColor> CRMController::getCustomerStatusColor(const std::optional<QString> &status)
{
    if (!status)
        return std::nullopt;
    const AppColors &colors = styles().colors();
    if (*status == QLatin1String("Open"))
        return colors.themeBlueColor;
    if (*status == QLatin1String("DNC"))
        return colors.errorColor;
    if (*status == QLatin1String("PO"))
        return StatusColors::hexToColor(QLatin1String(kCrmOrangeCode));
    if (*status == QLatin1String("Quoted"))
        return StatusColors::hexToColor(QLatin1String(kCrmAmberCode));
    if (*status == QLatin1String("Prospect"))
        return colors.successColor;
    return std::nullopt;
}
