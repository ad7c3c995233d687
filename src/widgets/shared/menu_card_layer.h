#pragma once

#include "widgets/shared/pop_up_tile.h"
#include "widgets/base/vd_shadow_style.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

#include <functional>

// A drop-down menu over a whole window: the layer is tinted, and on it sits a rounded card
// with a drop shadow holding a column of pop-up tiles. A press on the layer outside the card,
// or Escape while the layer has the keyboard focus, calls onOutside; the opener places the
// card and decides what closing does.
class MenuCardLayer : public QWidget {
    Q_OBJECT
public:
    // How the layer, the card and its tiles look.
    struct Look {
        QColor tint{};
        QColor cardColor{};
        qreal radius = 14;
        // A second fill `innerInset` inside the card's edge; none while its colour is invalid.
        QColor innerColor{};
        int innerInset = 6;
        qreal innerRadius = 10;
        // The card's drop shadow, in `shadowInk`.
        VDShadowStyle shadow{};
        QColor shadowInk{};
        // Around the tiles.
        int padding = 6;
        int iconSize = 22;
        int fontSize = AppTypeScale::bodyLarge;
    };
    // A product tile's menu: the text colour at 10 % over the window, a white card with a
    // faint inner fill, a wide soft shadow.
    [[nodiscard]] static Look tileLook();

    // Covers `window`; the caller shows it.
    MenuCardLayer(QWidget *window, std::function<void()> onOutside, Look look = tileLook());

    [[nodiscard]] QWidget *card() const { return m_card; }
    [[nodiscard]] const Look &look() const { return m_look; }
    // Adds a tile at the end of the card, its icon and caption sizes from the look; a press
    // on it runs `action`.
    PopUpTile *addEntry(PopUpTile::Options options, std::function<void()> action);
    // The entries' captions, top to bottom.
    [[nodiscard]] QStringList captions() const;
    [[nodiscard]] PopUpTile *entry(const QString &caption) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Look m_look;
    std::function<void()> m_onOutside;
    QWidget *m_card;
    QList<PopUpTile *> m_entries;
};
