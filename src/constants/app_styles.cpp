/*
 * Builds the shared holder on the first call; C++ makes that initialisation thread-safe.
 */
#include "constants/app_styles.h"

const AppStyles &styles()
{
    static const AppStyles holder;
    return holder;
}
