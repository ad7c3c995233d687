#pragma once

#include "data/models/local/gallery/gallery_video_local_model_v2.h"

#include <QCoroTask>
#include <QImage>
#include <QWidget>

class ProductActionIconButton;
class QLabel;
class VDDropDownController;
class VDDropdownWidget;

// One video of the gallery: the thumbnail (the stored file, else the video service's picture)
// that plays the video in the app's player when clicked, the title under it and a menu with
// "Open In Browser".
class BuildYoutubeVideoTile final : public QWidget {
    Q_OBJECT
public:
    BuildYoutubeVideoTile(double height, double width, GalleryVideoLocalModelV2 video, QWidget *parent = nullptr);
    ~BuildYoutubeVideoTile() override;

    [[nodiscard]] const GalleryVideoLocalModelV2 &video() const { return m_video; }
    [[nodiscard]] bool hasThumbnail() const { return !m_thumbnail.isNull(); }
    [[nodiscard]] bool isLaunching() const { return m_isLaunching; }
    [[nodiscard]] VDDropdownWidget *menu() const { return m_menu; }

    // Plays the video in the embedded player.
    void onOpenWebView();
    // Opens the watch page in the browser; "Unable to launch video" when it cannot.
    void onOpen();

    // The thumbnail's address on the video service.
    [[nodiscard]] static QString thumbnailAddress(const QString &videoId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> loadRemoteThumbnail();
    QCoro::Task<void> play();

    GalleryVideoLocalModelV2 m_video;
    double m_height;
    double m_width;
    QImage m_thumbnail;
    QWidget *m_picture = nullptr;
    VDDropDownController *m_controller = nullptr;
    VDDropdownWidget *m_menu = nullptr;
    ProductActionIconButton *m_more = nullptr;
    bool m_hovering = false;
    bool m_isLaunching = false;
};
