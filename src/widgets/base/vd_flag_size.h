#pragma once

// A country flag's box: its width, height and corner radius. The defaults are the flag beside a
// row's text; a screen's style names another where its flag differs.
struct VDFlagSize {
    int width = 24;
    int height = 16;
    int radius = 3;
};
