#pragma once

#include "vd_tab_bar_base.h"

struct VDSecondaryTabbarOptions {
    QMargins padding;
    QMargins labelPadding{14, 0, 14, 8};
    qreal dividerHeight = 0;
};

// Section tabs inside a page: a strip packed from the start, the selected label underlined in
// the accent colour, an optional line under the strip.
class VDSecondaryTabbarWidget final : public VDTabBarBase {
    Q_OBJECT
public:
    using Options = VDSecondaryTabbarOptions;

    VDSecondaryTabbarWidget(QStringList tabs, VDTabController *controller, std::function<void(int)> onTap,
                            QWidget *parent = nullptr, Options options = {});

    [[nodiscard]] static VDTabBarStyle styleFor(const Options &options);
};
