#pragma once

#include "data/models/entities/product_sidebar_tile_data_entity.h"

#include <QImage>
#include <QWidget>

#include <QCoroTask>

// The picture of a catalog node's card: the node's image through the image cache, under an
// address that changes with the node's last modification ("?v=" machine name "_" time), the app
// logo while it loads, the "no image" placeholder when there is none or it fails. The large form
// fills a grid card's top (160 high), the small form a list card's 140 box.
class CatalogNodeImageWidget final : public QWidget {
    Q_OBJECT
public:
    enum class Shown { loading, picture, placeholder };

    CatalogNodeImageWidget(const ProductSidebarTileDataEntity &node, bool large, QWidget *parent = nullptr);

    // The trimmed image address with "?v=", the lower-case machine name, "_" and the
    // modification time (ISO-8601, "null" without one); empty for a node without image.
    [[nodiscard]] static QString imageAddress(const ProductSidebarTileDataEntity &node);

    [[nodiscard]] Shown shown() const { return m_shown; }
    [[nodiscard]] QWidget *placeholder() const { return m_placeholder; }

Q_SIGNALS:
    void settled();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> load(QString address);
    void showPlaceholder();

    bool m_large;
    Shown m_shown = Shown::loading;
    QImage m_picture;
    QImage m_logo;
    QWidget *m_placeholder = nullptr;
};
