#pragma once

#include <QObject>

class QPainter;
class QVariantAnimation;
class QWidget;

// The heart that bursts out of the middle of a gallery image when a double click likes it: it
// swells and settles over 400 ms, stays for a second, then goes. The tile and the carousel's
// images each hold one and paint it last.
class GalleryHeartBurst final : public QObject {
    Q_OBJECT
public:
    // `size`: the heart's side at full scale; `host` is repainted at every step.
    GalleryHeartBurst(int size, QWidget *host);

    // Starts the burst again from nothing.
    void play();
    [[nodiscard]] bool isShown() const { return m_scale > 0; }
    // The heart in the middle of the host, while it shows.
    void paint(QPainter &painter) const;

private:
    QWidget *m_host;
    int m_size;
    QVariantAnimation *m_animation;
    qreal m_scale = 0;
};
