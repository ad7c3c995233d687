#pragma once

#include "data/models/general/gallery_tab_type.h"
#include "data/models/local/gallery/gallery_image_local_model_v2.h"
#include "controllers/gallery/gallery_downloads.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"
#include "widgets/base/vd_hover_flag.h"

#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>

class GalleryHeartBurst;
class ProductActionIconButton;
class QTimer;
class VDDropDownController;
class VDDropdownWidget;

// One gallery image in the gallery's grids and the search results: the saved file, else the
// web server's picture through the image cache; the caption and the more button under the
// pointer, the heart of a favourite, the selection mark, a heart burst on a double click, and
// the image's menu (select, like, copy, share, open the presentation, highlights, download).
// A click opens the carousel; while images are selected a click selects instead.
class BuildGalleryImageTile final : public QWidget {
    Q_OBJECT
public:
    BuildGalleryImageTile(double size, int index, GalleryTabType tabType, QList<GalleryImageLocalModelV2> images,
                          GalleryImageLocalModelV2 image, bool selectionEnabled, QWidget *parent = nullptr);
    ~BuildGalleryImageTile() override;

    // The tile's height at a width: by the picture's width-to-height ratio when it is known
    // (measured once per image from its saved file), else by the tab's placeholder shape.
    // No height for a non-favourite while only favourites are shown.
    [[nodiscard]] static int heightFor(const GalleryImageLocalModelV2 &image, GalleryTabType tabType, int width);
    // The saved file's width over its height, measured once and kept by id; none without one.
    [[nodiscard]] static std::optional<double> aspectRatioOf(const GalleryImageLocalModelV2 &image);
    // The caption: part code, series or file title in capitals, else the category, else "Products".
    [[nodiscard]] static QString captionOf(const GalleryImageLocalModelV2 &image);
    // Whether the tile takes no room (a non-favourite while only favourites are shown).
    [[nodiscard]] static bool isHidden(const GalleryImageLocalModelV2 &image);

    [[nodiscard]] const GalleryImageLocalModelV2 &image() const { return m_image; }
    [[nodiscard]] bool isFavourite() const { return m_isFav.value_or(false); }
    [[nodiscard]] bool hasError() const { return m_error; }
    [[nodiscard]] bool hasPicture() const { return !m_picture.isNull(); }
    [[nodiscard]] bool isBursting() const;
    [[nodiscard]] bool isSelectionShown() const;
    [[nodiscard]] bool isSelected() const;
    // The menu's entries as they stand (labels in order).
    [[nodiscard]] QStringList menuLabels() const;
    [[nodiscard]] VDDropdownWidget *menu() const { return m_menu; }

    // The actions, as the menu and the carousel start them.
    void onImageTapped();
    void onImageDoubleTapped();
    void onSelectAndUnselect();
    void toggleFav(GalleryImageLocalModelV2 image);
    void onCopy();
    void onShare();
    void onOpenPPT();
    void onDownload(QList<GalleryDownloadEntry> entries);

    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void favouriteChanged(bool favourite);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadPicture();
    QCoro::Task<void> loadNetworkPicture();
    QCoro::Task<void> reloadPicture();
    QCoro::Task<void> openCarousel();
    void showError();
    void updateOverlay();
    [[nodiscard]] QList<GalleryDownloadEntry> downloadList() const;
    [[nodiscard]] VDDropDownEntries buildEntries();
    [[nodiscard]] bool isPpt() const;

    double m_size;
    int m_index;
    GalleryTabType m_tabType;
    QList<GalleryImageLocalModelV2> m_images;
    GalleryImageLocalModelV2 m_image;
    bool m_selectionEnabled;
    std::optional<bool> m_isFav;
    VDHoverFlag *m_hover = new VDHoverFlag(this, [this](bool) { updateOverlay(); });
    bool m_error = false;
    bool m_fetching = false;
    bool m_menuOpen = false;
    bool m_pressed = false;
    QImage m_picture;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_loader;
    VDDropDownController *m_dropDownController = nullptr;
    VDDropdownWidget *m_menu = nullptr;
    QWidget *m_area = nullptr;
    ProductActionIconButton *m_more = nullptr;
    QTimer *m_singleClick = nullptr;
    GalleryHeartBurst *m_burst = nullptr;
    quint64 m_pictureRequest = 0;
};
