// The three tab bars' looks.
#include "app_tab_bar_widget.h"
#include "constants/app_styles.h"
#include "core/reactive.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "vd_primary_tabbar_widget.h"
#include "vd_secondary_tabbar_widget.h"

#include <QBoxLayout>

// This is called in the constructor's initialiser list, before the base class exists, so the look
// must come from the options and the current styles alone. The colours are read once, at that
// moment.
VDTabBarStyle VDPrimaryTabbarWidget::styleFor(const Options &options)
{
    VDTabBarStyle s;
    s.indicator = VDTabBarStyle::Indicator::pill;
    s.indicatorColor = options.indicatorColor.value_or(styles().colors().accentColor);
    s.indicatorRadius = 100;
    s.selectedLabel = options.selectedLabelColor.value_or(styles().colors().backgroundColor);
    s.unselectedLabel = styles().colors().mutedTextColor;
    s.fontSize = options.fontSize;
    s.labelPadding = options.labelPadding;
    // Hover is a faint copy of the indicator's colour, so this must follow the line that picks it:
    // a page's own indicatorColor tints the hover as well.
    s.hoverColor = AppColors::withOpacity(s.indicatorColor, 0.2);
    QColor pill = styles().colors().themeBlueColor;
    pill.setAlpha(25);
    s.background = pill;
    s.fixedTabs = true;
    s.width = options.width;
    s.height = options.height.value_or(36);
    s.tabHeight = options.tabHeight;
    // One option sets two fields: giving an icon size also turns the labels into icon glyphs.
    // Without it they stay plain text.
    if (options.iconSize) {
        s.iconLabels = true;
        s.iconSize = *options.iconSize;
    }
    return s;
}

VDPrimaryTabbarWidget::VDPrimaryTabbarWidget(QStringList tabs, VDTabController *controller,
                                             std::function<void(int)> onTap, QWidget *parent, Options options)
    : VDTabBarBase(std::move(tabs), controller, std::move(onTap), parent, styleFor(options))
{
}

// Indicator, movement and fixedTabs keep the struct's defaults, which gives an underline, elastic
// movement and a scrolling strip. A change to those defaults changes this bar too.
VDTabBarStyle VDSecondaryTabbarWidget::styleFor(const Options &options)
{
    VDTabBarStyle s;
    s.indicatorColor = styles().colors().accentColor;
    s.indicatorThickness = 3;
    s.selectedLabel = styles().colors().accentColor;
    s.unselectedLabel = AppColors::withOpacity(styles().colors().textColor, 0.75);
    s.fontSize = 15.5;
    s.labelPadding = options.labelPadding;
    s.stripPadding = options.padding;
    s.lineColor = AppColors::withOpacity(styles().colors().textColor, 0.55);
    s.lineHeight = options.dividerHeight;
    return s;
}

VDSecondaryTabbarWidget::VDSecondaryTabbarWidget(QStringList tabs, VDTabController *controller,
                                                 std::function<void(int)> onTap, QWidget *parent, Options options)
    : VDTabBarBase(std::move(tabs), controller, std::move(onTap), parent, styleFor(options))
{
}

VDTabBarStyle AppTabBarWidget::defaultStyle()
{
    VDTabBarStyle s;
    s.movement = VDTabBarStyle::Movement::slide;
    s.indicatorColor = styles().colors().accentColor;
    s.indicatorThickness = 3.5;
    s.selectedLabel = styles().colors().accentColor;
    s.unselectedLabel = AppColors::withOpacity(styles().colors().textColor, 0.65);
    s.fontSize = 16;
    s.labelPadding = QMargins(16, 6, 16, 10);
    s.lineColor = styles().colors().mutedTextColor;
    s.lineHeight = 0.5;
    s.tabHeight = 30;
    s.leadingSpace = 6;
    s.trailingSpace = 20;
    return s;
}

// Ready-made tabs come first, and tab indexes count over the joined list. With two ready-made
// tabs, labels[0] is tab 2 for both onTap and the controller, whose length must cover both lists.
AppTabBarWidget::AppTabBarWidget(VDTabController *controller, std::function<void(int)> onTap, QStringList labels,
                                 QStringList readyMadeTabs, QWidget *parent)
    : VDTabBarBase(readyMadeTabs + labels, controller, std::move(onTap), parent, defaultStyle())
{
}

// Swaps in a new bar at the given place and returns it; the caller must drop its pointer to the
// old one, which is on its way to deletion. No ready-made tabs are passed, so tab indexes match
// labels directly.
AppTabBarWidget *AppTabBarWidget::replace(AppTabBarWidget *old, VDTabController *controller,
                                          std::function<void(int)> onTap, QStringList labels, const Place &place,
                                          QWidget *parent)
{
    if (old)
        VDLayoutItems::hideThenDeleteLater(old);
    auto *bar = new AppTabBarWidget(controller, std::move(onTap), std::move(labels), {}, parent);
    bar->setObjectName(place.objectName);
    if (place.height)
        bar->setFixedHeight(*place.height);
    place.layout->insertWidget(place.position, bar);
    return bar;
}

// The titles are compared with *shown at the time of each change, not with a copy taken here. So
// shown must live as long as the watch does, and rebuild has to bring it up to date, or later
// reads are compared with an outdated list.
void AppTabBarWidget::rebuildOnNewTitles(QObject *page, std::function<QStringList()> titles, const QStringList *shown,
                                         std::function<void()> rebuild)
{
    Reactive::watch<QStringList>(
        page, std::move(titles),
        [shown, rebuild = std::move(rebuild)](const QStringList &read) {
            if (read != *shown)
                rebuild();
        },
        false);
}
