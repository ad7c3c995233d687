/*
 * Turns the profile controller's department suggestions into form options, value first and name
 * second, and builds the field's hint from two translated words on each call.
 */
#include "profile_departments.h"

#include "controllers/profile/profile_controller.h"
#include "l10n/text_accessors.h"

namespace ProfileDepartments {

QList<VDFormOption> options()
{
    QList<VDFormOption> all;
    for (const ProfileNameValueEntity &department : ProfileController::getDepartmentSuggestions())
        all.append(VDFormOption{department.value, department.name});
    return all;
}

QString hint()
{
    return Tr::constantSelect() + QLatin1Char(' ') + Tr::constantDepartment();
}

} // namespace ProfileDepartments
