#pragma once

#include "widgets/products/download_tile_item.h"

#include <QList>
#include <QWidget>

class QLabel;
class QVariantAnimation;

// A collapsible section of a software card: the title in the accent colour with an arrow that
// shows whether it is open; a click on the header opens or closes it (700 ms forward, 400 ms
// back, the items' height following the first 30 % of the run). Each item is a line with its
// title, a round download button for a file and a small "view" button for a document.
class ExpandableContainer final : public QWidget {
    Q_OBJECT
public:
    ExpandableContainer(QString title, QList<DownloadTileItem> items, bool expanded = false, QWidget *parent = nullptr);

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    void toggle();
    // Ends a running animation at once (tests, screenshots).
    void finishAnimation();
    [[nodiscard]] QWidget *header() const { return m_header; }
    [[nodiscard]] QWidget *itemsArea() const { return m_items; }
    // The section's height, open or closed.
    [[nodiscard]] static int heightFor(int itemCount, bool expanded);

    static constexpr int headerHeight = 28;
    static constexpr int itemHeight = 34;
    static constexpr int itemsGap = 6;

Q_SIGNALS:
    void heightChanged();
    void expandedChanged(bool expanded);

private:
    void applyProgress(double value);

    QString m_title;
    QWidget *m_header;
    QLabel *m_arrow;
    QWidget *m_items;
    int m_itemCount;
    bool m_expanded = false;
    QVariantAnimation *m_animation;
};
