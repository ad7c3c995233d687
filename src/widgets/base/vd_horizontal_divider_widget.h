#pragma once

#include "vd_divider_widget.h"

// A horizontal line across its box, no indents.
using VDHorizontalDividerWidget = VDOrientedDividerWidget<Qt::Horizontal>;
