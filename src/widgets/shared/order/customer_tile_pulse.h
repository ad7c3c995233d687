#pragma once

#include <QObject>

#include <functional>

class QVariantAnimation;
class QWidget;

// The flash of a customer panel's tile when it is the one chosen on the host page: the accent
// colour rises over the tile and fades again, once.
class CustomerTilePulse final : public QObject {
    Q_OBJECT
public:
    explicit CustomerTilePulse(QWidget *tile);

    // Flashes once (again from the start when it runs); `done` follows the end.
    void start(std::function<void()> done);
    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] double opacity() const { return m_opacity; }
    // Paints the flash over the tile; the tile calls it last in its paint event.
    void paint() const;

private:
    QWidget *m_tile;
    QVariantAnimation *m_animation;
    double m_opacity = 0;
};
