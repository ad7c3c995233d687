#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

// The remembered proportions of a panel's tile: after its first frame on screen the tile is
// measured and its width over its height is kept in the panel's map under the tile's key; from
// then on the tile takes the height that ratio gives for the width it is given. A change of the
// window's size drops the entry and measures again after the next frame. The panel empties the
// map on every new analysis request and when it closes, so a list built again while the panel is
// open (another tab and back) lays its tiles out at once at the proportions measured before.
class CustomerTileAspectRatio final : public QObject {
    Q_OBJECT
public:
    using Store = QHash<QString, std::optional<double>>;

    CustomerTileAspectRatio(QWidget *tile, Store *store, QString key);

    [[nodiscard]] std::optional<double> ratio() const;
    // The height for a width by the kept ratio; -1 while there is none.
    [[nodiscard]] int heightForWidth(int width) const;
    // Holds the tile at the height the kept ratio gives for its width, or lets it take its
    // natural height while there is none.
    void apply();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();
    void measureAfterFrame();
    void measure();

    QPointer<QWidget> m_tile;
    QPointer<QWidget> m_window;
    Store *m_store;
    QString m_key;
    bool m_pending = false;
};
