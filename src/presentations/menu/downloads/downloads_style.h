#pragma once

// The sizes of the downloads page that no spacing role names. A screen copies the defaults and
// changes a member.
struct DownloadsStyle {
    // The height of the tab bar over the software lists.
    int tabBarHeight = 50;

    [[nodiscard]] static const DownloadsStyle &defaults()
    {
        static const DownloadsStyle style;
        return style;
    }
};
