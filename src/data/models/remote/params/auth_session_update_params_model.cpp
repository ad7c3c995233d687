/*
 * Builds the session refresh form: the role first, then the id that goes with it.
 */
#include "auth_session_update_params_model.h"

RequestFields AuthSessionUpdateParamsModel::toMap() const
{
    RequestFields fields{{QStringLiteral("role"), role}};
    // The comparison is case-sensitive; any other role, an empty one included, goes without an id.
    if (role == QLatin1String("admin") || role == QLatin1String("guest") || role == QLatin1String("partner"))
        fields.set(QStringLiteral("partner_id"), partnerId);
    else if (role == QLatin1String("user"))
        fields.set(QStringLiteral("user_id"), userId);
    return fields;
}
