#pragma once

#include <QWidget>

// The access-level editor's outline while the member's rights load: shimmering blocks where the
// title, the groups of check boxes, the price grid and the buttons will be.
class ProfileUserAccessLevelLoader final : public QWidget {
    Q_OBJECT
public:
    explicit ProfileUserAccessLevelLoader(QWidget *parent = nullptr);

    // The check-box placeholders of each block, top to bottom (the price rows' included).
    static constexpr int checkRows[] = {3, 2, 5};
    static constexpr int priceRows = 2;
    static constexpr int pricesPerRow = 2;
    static constexpr int buttons = 3;
};
