#include "planted_screen_styles.h"

#include "presentations/root/shell_styles.h"
#include "widgets/base/shared/shell_styles.h"
