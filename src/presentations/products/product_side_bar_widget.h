#pragma once

#include "data/models/entities/product_sidebar_tile_data_entity.h"

#include <QHash>
#include <QPointer>
#include <QScrollArea>

class QVBoxLayout;
class QVariantAnimation;

// The category sidebar of the products section: the catalog tree as nested rows, the selected
// node marked and scrolled into view, the first nine top-level rows captioned with their Alt
// shortcut. When the section is shown again it goes back to the recorded catalog position.
class ProductSideBarWidget final : public QScrollArea {
    Q_OBJECT
public:
    explicit ProductSideBarWidget(QWidget *parent = nullptr);

    // The row of the node with that value, or nullptr.
    [[nodiscard]] QWidget *rowFor(const QString &value) const { return m_rows.value(value).data(); }
    [[nodiscard]] int rowCount() const { return int(m_rows.size()); }
    [[nodiscard]] bool restorePending() const { return m_restore; }
    // The row's caption: "Alt+<position>" for a one-character priority, else empty.
    [[nodiscard]] static QString captionFor(const ProductSidebarTileDataEntity &node);
    // Runs what follows a drawn frame at once (tests): the restore and the scroll.
    void settleNow();

    static constexpr int scrollDelayMs = 100;
    static constexpr int scrollMs = 250;

private:
    void rebuildRows();
    QWidget *makeRow(const ProductSidebarTileDataEntity &node, QWidget *parent);
    void applySelection();
    void afterFrame();
    void scrollToSelected();

    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    QHash<QString, QPointer<QWidget>> m_rows;
    QHash<QString, ProductSidebarTileDataEntity> m_nodes;
    bool m_restore = true;
    bool m_framePending = false;
    QVariantAnimation *m_scroll;
};
