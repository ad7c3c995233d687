#pragma once

#include "controllers/gallery/gallery_downloads.h"
#include "data/models/local/gallery/gallery_image_local_model_v2.h"

#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>

class CarouselImageWidget;
class ProductActionIconButton;
class QLabel;
class QPropertyAnimation;
class QScrollArea;
class VDDropdownWidget;
class VDCircularProgressIndicator;

// The images of one gallery list one at a time over the whole window, on the window's picture
// blurred behind a dark veil: the name and category of the image on show, copy, share, like, the
// presentation, download and close; under them a strip of the images, one window width each,
// stepped by Previous and Next, the arrow keys and the wheel. Ctrl+C, Ctrl+H, Ctrl+B, Ctrl+D and
// Ctrl+O act, Escape closes; a right click anywhere (or a click that no control takes) opens the
// menu of Download, Copy and Share for the image on show. Every action goes to the image on show
// by its id through the gallery controller, so the carousel keeps working when the tile that
// opened it is rebuilt; Open PPT opens the opening tile's presentation, when it has one.
class GalleryImagesCarouselWidget final : public QWidget {
    Q_OBJECT
public:
    GalleryImagesCarouselWidget(int initialIndex, QList<GalleryImageLocalModelV2> images,
                                std::optional<GalleryImageLocalModelV2> presentation, QWidget *parent = nullptr);
    ~GalleryImagesCarouselWidget() override;

    [[nodiscard]] int currentIndex() const { return m_currentIndex; }
    [[nodiscard]] QString nameLabel() const;
    [[nodiscard]] QString typeLabel() const;
    [[nodiscard]] bool hasOpenPPT() const { return m_presentation.has_value(); }
    [[nodiscard]] bool likeShowsUnlike() const;
    [[nodiscard]] const GalleryImageLocalModelV2 &imageOnShow() const { return m_images.at(m_currentIndex); }
    // The strip's images in list order, its scroll area, and the context menu.
    [[nodiscard]] QList<CarouselImageWidget *> imageWidgets() const { return m_imageWidgets; }
    [[nodiscard]] QScrollArea *strip() const { return m_strip; }
    [[nodiscard]] VDDropdownWidget *menu() const { return m_menu; }
    [[nodiscard]] bool isStepping() const;
    // The window's picture behind the carousel, blurred.
    void setBackdrop(const QImage &window);
    [[nodiscard]] const QImage &backdrop() const { return m_backdrop; }

    void nextImage();
    void previousImage();
    void likeUnlikePressed();
    void downloadPressed();
    void copyImage();
    void shareImage();
    void openPresentation();
    void closeCarousel();

    // The name when the carousel opens: the file title, part code, series or category, else
    // "Products"; on each step the same without the file title.
    [[nodiscard]] static QString openingName(const GalleryImageLocalModelV2 &image);
    [[nodiscard]] static QString steppedName(const GalleryImageLocalModelV2 &image);

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBar(QWidget *content);
    void buildStrip(QWidget *content);
    void bindKeys();
    void setLabels(bool opening);
    void scrollToCurrent(bool animated);
    void layoutStrip();
    void onScrolled(int value);
    void loadNear();
    void refreshButtons();
    [[nodiscard]] int stripWidth() const;

    int m_currentIndex;
    QList<GalleryImageLocalModelV2> m_images;
    std::optional<GalleryImageLocalModelV2> m_presentation;
    QImage m_backdrop;
    QImage m_blurredBackdrop;
    QWidget *m_content = nullptr;
    VDDropdownWidget *m_menu = nullptr;
    QWidget *m_bar = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_type = nullptr;
    ProductActionIconButton *m_like = nullptr;
    ProductActionIconButton *m_download = nullptr;
    VDCircularProgressIndicator *m_downloadRing = nullptr;
    ProductActionIconButton *m_previous = nullptr;
    ProductActionIconButton *m_next = nullptr;
    QScrollArea *m_strip = nullptr;
    QList<CarouselImageWidget *> m_imageWidgets;
    QPropertyAnimation *m_step = nullptr;
    bool m_placing = false;
};

// Shows the carousel over the window of `context`; completes when it has closed.
QCoro::Task<void> showImagesCarousel(QWidget *context, int initialIndex, QList<GalleryImageLocalModelV2> images,
                                     std::optional<GalleryImageLocalModelV2> presentation);
