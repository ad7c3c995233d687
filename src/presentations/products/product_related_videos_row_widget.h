#pragma once

#include "data/models/local/gallery/gallery_video_local_model_v2.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <cmath>
#include <optional>

class QGridLayout;
class QLabel;
class QScrollArea;
#include "widgets/base/shared/vd_popup_box.h"
namespace textfields {
class VDTextField;
}

// One video of the related videos: its thumbnail (the stored file, else the video service's
// picture, else the placeholder), its title with the search marked and a menu with "Open In
// Browser". A tap plays the video.
class ProductRelatedVideoTile final : public QWidget {
    Q_OBJECT
public:
    ProductRelatedVideoTile(const GalleryVideoLocalModelV2 &video, const QString &search, QWidget *parent = nullptr);
    ~ProductRelatedVideoTile() override;

    // The tile's width: its picture's, to the nearest pixel.
    [[nodiscard]] static int tileWidth();

    [[nodiscard]] const GalleryVideoLocalModelV2 &video() const { return m_video; }
    void openMenu();
    [[nodiscard]] VDPopupBox *menu() const { return m_menu; }
    // Opens the watch address when it is a web address the desktop can open.
    static void openInBrowser(const GalleryVideoLocalModelV2 &video);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    GalleryVideoLocalModelV2 m_video;
    QPointer<VDPopupBox> m_menu;
    QWidget *m_more;
};

// The "Videos" section of the product page: the gallery videos that mention the product's part
// code, then its series, in two rows at most, with the channel button and View All.
class ProductRelatedVideosRowWidget final : public QWidget {
    Q_OBJECT
public:
    ProductRelatedVideosRowWidget(std::optional<QString> partcode, std::optional<QString> key,
                                  QWidget *parent = nullptr);

    // The videos whose title or description holds the part code, then those holding the key
    // (plain, case-insensitive), each once.
    [[nodiscard]] static QList<GalleryVideoLocalModelV2> loadVideos(const QList<GalleryVideoLocalModelV2> &videos,
                                                                    const std::optional<QString> &partcode,
                                                                    const std::optional<QString> &key);
    // How many tiles fit in a row of a window that wide.
    [[nodiscard]] static int perRow(int windowWidth, bool productsSection);
    // How many tiles of their full size fit side by side in that width, at most count.
    [[nodiscard]] static int columnsIn(int width, int count);
    // Opens the maker's video channel (a web address from the settings).
    static void openChannel();

    [[nodiscard]] const QList<GalleryVideoLocalModelV2> &videos() const { return m_videos; }
    [[nodiscard]] int shownCount() const { return m_shown; }
    [[nodiscard]] QWidget *viewAllButton() const { return m_viewAll; }
    void openViewAll();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();

    std::optional<QString> m_partcode;
    std::optional<QString> m_key;
    QList<GalleryVideoLocalModelV2> m_videos;
    QWidget *m_content = nullptr;
    QWidget *m_viewAll = nullptr;
    int m_shown = 0;
    int m_perRow = 0;
    int m_columns = 0;
};

// Every related video with a search field over them.
class ProductRelatedVideosDialog final : public QDialog {
    Q_OBJECT
public:
    ProductRelatedVideosDialog(QList<GalleryVideoLocalModelV2> videos, const QString &title, QWidget *parent);

    void setSearch(const QString &text);
    [[nodiscard]] QList<GalleryVideoLocalModelV2> shownVideos() const { return m_shown; }
    [[nodiscard]] QWidget *emptyView() const { return m_empty; }
    // Raised while the grid is scrolled 5 or more down.
    [[nodiscard]] bool isHeaderRaised() const;

private:
    void rebuild();

    QList<GalleryVideoLocalModelV2> m_videos;
    QList<GalleryVideoLocalModelV2> m_shown;
    QString m_search;
    textfields::VDTextField *m_field;
    QScrollArea *m_scroll;
    QWidget *m_empty = nullptr;
    QWidget *m_header;
};
