#pragma once

#include <QString>

#include <functional>

class QScrollArea;
class QVBoxLayout;
class QWidget;
class VDPrimaryTextButton;

// The parts the customer panels' orders and quotes lists share.
class CustomerPanelListParts final {
public:
    // The divider between two tiles, with 6 of room above and below.
    [[nodiscard]] static QWidget *divider(QWidget *parent);
    // Tile-shaped placeholders on a scrolling page of their own, as tall as they need: `count`
    // tiles made by `tile`, a divider between each two.
    [[nodiscard]] static QWidget *loaderPage(QWidget *parent, int count,
                                             const std::function<QWidget *(QWidget *)> &tile);
    // The failure message over a Retry button, centred in `column`; returns the button.
    static VDPrimaryTextButton *addFailure(QVBoxLayout *column, QWidget *parent, const QString &message,
                                           std::function<void()> retry);
};
