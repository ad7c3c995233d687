#pragma once

// The app's sort direction lives with the app's enumerations.
#include "constants/app_enumerations.h"
