#pragma once

#include "vd_divider_widget.h"

// A vertical line down its box, no indents.
using VDVerticalDividerWidget = VDOrientedDividerWidget<Qt::Vertical>;
