#pragma once

#include "controllers/gallery/gallery_downloads.h"
#include "data/models/local/gallery/gallery_image_local_model_v2.h"

#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class ProductActionIconButton;
class QLabel;

// What the carousel hands back to the tile that opened it.
struct GalleryCarouselActions {
    std::function<void(QList<GalleryDownloadEntry>)> onDownload;
    std::function<void(GalleryImageLocalModelV2)> onLike;
    // Only for a presentation's tile: opens that tile's presentation.
    std::function<void()> onOpenPPT;
};

// The images of one gallery list one at a time over the whole window: the name and category
// of the image on show, copy, share, like, the presentation, download and close, previous and
// next; the arrow keys step, Ctrl+C, Ctrl+H, Ctrl+B, Ctrl+D and Ctrl+O act, Escape closes.
class GalleryImagesCarouselWidget final : public QWidget {
    Q_OBJECT
public:
    GalleryImagesCarouselWidget(int initialIndex, QList<GalleryImageLocalModelV2> images,
                                GalleryCarouselActions actions, QWidget *parent = nullptr);
    ~GalleryImagesCarouselWidget() override;

    [[nodiscard]] int currentIndex() const { return m_currentIndex; }
    [[nodiscard]] QString nameLabel() const;
    [[nodiscard]] QString typeLabel() const;
    [[nodiscard]] bool hasOpenPPT() const { return bool(m_actions.onOpenPPT); }
    [[nodiscard]] bool likeShowsUnlike() const;
    [[nodiscard]] const GalleryImageLocalModelV2 &imageOnShow() const { return m_images.at(m_currentIndex); }

    void nextImage();
    void previousImage();
    void likeUnlikePressed();
    void downloadPressed();
    void copyImage();
    void shareImage();
    void closeCarousel();

    // The name when the carousel opens: the file title, part code, series or category, else
    // "Products"; on each step the same without the file title.
    [[nodiscard]] static QString openingName(const GalleryImageLocalModelV2 &image);
    [[nodiscard]] static QString steppedName(const GalleryImageLocalModelV2 &image);

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showImage(bool opening);
    QCoro::Task<void> loadNetworkPicture(quint64 request, QString url);
    QCoro::Task<void> reloadPicture();
    void refreshButtons();
    [[nodiscard]] QRect pictureRect() const;

    int m_currentIndex;
    QList<GalleryImageLocalModelV2> m_images;
    GalleryCarouselActions m_actions;
    QLabel *m_name = nullptr;
    QLabel *m_type = nullptr;
    ProductActionIconButton *m_like = nullptr;
    ProductActionIconButton *m_download = nullptr;
    QWidget *m_bar = nullptr;
    QPointer<QWidget> m_errorView;
    QImage m_picture;
    bool m_error = false;
    bool m_fetching = false;
    quint64 m_request = 0;
};

// Shows the carousel over the window of `context`; completes when it has closed.
QCoro::Task<void> showImagesCarousel(QWidget *context, int initialIndex, QList<GalleryImageLocalModelV2> images,
                                     GalleryCarouselActions actions);
