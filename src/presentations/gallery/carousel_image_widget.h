#pragma once

#include "data/models/local/gallery/gallery_image_local_model_v2.h"

#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class GalleryHeartBurst;

// One image of the carousel, as wide as the window: the app's mark while its file is looked
// for, then the saved file, else the network copy, scaled down to fit and never enlarged. A
// picture that cannot be shown gives "Image Not Found"; from then on a click reloads it (a
// shimmer while it does) and the picture carries "Tap to Retry". A double click on an image that
// is not a favourite plays the heart burst and likes it. Right clicks are left to the carousel's
// menu.
class CarouselImageWidget final : public QWidget {
    Q_OBJECT
public:
    CarouselImageWidget(GalleryImageLocalModelV2 image, std::function<void(GalleryImageLocalModelV2)> onLike,
                        std::function<void()> onLiked, QWidget *parent = nullptr);

    [[nodiscard]] const GalleryImageLocalModelV2 &image() const { return m_image; }
    // The favourite mark after a like from the carousel's own button.
    void setFavourite(bool favourite) { m_image.localIsFavorite = favourite; }
    // Looks for the picture the first time the image comes near the view.
    void load();
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] bool isPending() const { return m_pending; }
    [[nodiscard]] bool hasError() const { return m_error; }
    [[nodiscard]] bool isFetching() const { return m_fetching; }
    [[nodiscard]] bool isBursting() const;
    [[nodiscard]] bool hasPicture() const { return !m_picture.isNull(); }
    [[nodiscard]] QWidget *errorView() const { return m_errorView; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QCoro::Task<void> findPicture(quint64 request);
    QCoro::Task<void> reload();
    void showError();
    // A new error picture over the whole widget, with the retry hint or without.
    void placeErrorView(bool withRetryHint);

    GalleryImageLocalModelV2 m_image;
    std::function<void(GalleryImageLocalModelV2)> m_onLike;
    std::function<void()> m_onLiked;
    QImage m_picture;
    QImage m_logo;
    QPointer<QWidget> m_errorView;
    GalleryHeartBurst *m_burst = nullptr;
    quint64 m_request = 0;
    bool m_loaded = false;
    bool m_pending = false;
    bool m_error = false;
    bool m_fetching = false;
};
