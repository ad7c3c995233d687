#pragma once

// A square button that shows a glyph alone (refresh, close): its side and its glyph's size.
struct VDIconButtonSize {
    int button = 36;
    int icon = 28;
};
