#pragma once

// The shared default instance of a style struct: `struct XStyle : VDStyleDefaults<XStyle> { ... }`
// gives `XStyle::defaults()`, built once from the members' initialisers. A screen copies it and
// changes a member.
template<class Style>
struct VDStyleDefaults {
    [[nodiscard]] static const Style &defaults()
    {
        static const Style style;
        return style;
    }
};
