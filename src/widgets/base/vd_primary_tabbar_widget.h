#pragma once

#include "vd_tab_bar_base.h"

struct VDPrimaryTabbarOptions {
    std::optional<int> width{};
    std::optional<QColor> indicatorColor{};
    std::optional<QColor> selectedLabelColor{};
    QMargins labelPadding{16, 3, 16, 3};
    qreal fontSize = 13.5;
    // The pill's and the tabs' heights; none: 36 and the pill's.
    std::optional<int> height{};
    std::optional<int> tabHeight{};
    // The tabs are glyphs of the icon font (AppIcon::glyph()) at this size.
    std::optional<int> iconSize{};
};

// The segmented pill switch between a few options: fixed tabs of equal width in a 36-high pill,
// the selected one on a pill of the indicator colour.
class VDPrimaryTabbarWidget final : public VDTabBarBase {
    Q_OBJECT
public:
    using Options = VDPrimaryTabbarOptions;

    VDPrimaryTabbarWidget(QStringList tabs, VDTabController *controller, std::function<void(int)> onTap,
                          QWidget *parent = nullptr, Options options = {});

    [[nodiscard]] static VDTabBarStyle styleFor(const Options &options);
};
