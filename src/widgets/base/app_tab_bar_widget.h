#pragma once

#include "vd_tab_bar_base.h"

// The top tabs of a page: the ready-made tabs first, then one 30-high tab per label, in a strip
// with 6 of space before and 20 after, a hairline under it.
class AppTabBarWidget final : public VDTabBarBase {
    Q_OBJECT
public:
    AppTabBarWidget(VDTabController *controller, std::function<void(int)> onTap, QStringList labels = {},
                    QStringList readyMadeTabs = {}, QWidget *parent = nullptr);

    [[nodiscard]] static VDTabBarStyle defaultStyle();
};
