#pragma once

#include <QWidget>

#include <functional>

class QColor;
class QLabel;
class VDHoverFlag;

// A row of the app-wide search's results: tinted in the accent colour under the pointer and
// picked by a click. A tile that tracks presses tints deeper while pressed and is picked only by
// a click that began on it; any other is picked by a release on it.
class GlobalSearchTile : public QWidget {
    Q_OBJECT
public:
    void setOnPressed(std::function<void()> onPressed) { m_onPressed = std::move(onPressed); }
    // Picks the tile (what a click does).
    void press();

    // A text line of a tile: its font and colour; the tile takes the clicks, the texts only show.
    [[nodiscard]] static QLabel *textLine(QWidget *parent, int size, int weight, const QColor &color,
                                          Qt::TextFormat format);
    // Shows `text` on a rich text line of a tile, cut to the line's width (whole while the line is
    // hidden), then `query` marked in what is left: cut first, so the ellipsis never splits a
    // marked run's markup.
    static void showMarked(QLabel *line, const QString &text, const QString &query);

protected:
    GlobalSearchTile(bool tracksPress, QWidget *parent);
    // What the pointer entering the tile does besides the tint.
    virtual void entered() {}
    // Cuts the tile's text lines to their widths again; every resize calls it.
    virtual void elide() {}

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_tracksPress;
    VDHoverFlag *m_hover;
    bool m_pressed = false;
    std::function<void()> m_onPressed;
};
