#pragma once

#include "vd_tab_bar_base.h"

class QBoxLayout;

// The top tabs of a page: the ready-made tabs first, then one 30-high tab per label, in a strip
// with 6 of space before and 20 after, a hairline under it.
class AppTabBarWidget final : public VDTabBarBase {
    Q_OBJECT
public:
    AppTabBarWidget(VDTabController *controller, std::function<void(int)> onTap, QStringList labels = {},
                    QStringList readyMadeTabs = {}, QWidget *parent = nullptr);

    [[nodiscard]] static VDTabBarStyle defaultStyle();

    // Where a page puts the bar it builds again whenever its labels change.
    struct Place {
        QBoxLayout *layout = nullptr;
        int position = -1; // in the layout; -1 at its end
        QString objectName;
        std::optional<int> height;
    };
    // A new bar for `labels` put in `place`; the bar it replaces (if any) is hidden, then deleted
    // next turn.
    [[nodiscard]] static AppTabBarWidget *replace(AppTabBarWidget *old, VDTabController *controller,
                                                  std::function<void(int)> onTap, QStringList labels,
                                                  const Place &place, QWidget *parent);
    // Calls `rebuild` whenever `titles` reads other titles than the bar shows (`shown`), from the
    // first change on, for as long as `page` lives.
    static void rebuildOnNewTitles(QObject *page, std::function<QStringList()> titles, const QStringList *shown,
                                   std::function<void()> rebuild);
};
