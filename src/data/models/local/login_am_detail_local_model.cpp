/*
 * Pairs each text of an account manager's record with its name, in one constant table that callers
 * get by reference.
 */
#include "login_am_detail_local_model.h"

const LoginAMDetailLocalModel::MapFields &LoginAMDetailLocalModel::mapFields()
{
    static constexpr MapFields fields{{{"id", &LoginAMDetailLocalModel::id},
                                       {"name", &LoginAMDetailLocalModel::name},
                                       {"email", &LoginAMDetailLocalModel::email},
                                       {"waNumber", &LoginAMDetailLocalModel::waNumber}}};
    return fields;
}
