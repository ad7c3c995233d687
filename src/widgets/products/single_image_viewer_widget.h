#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTransform>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

class QAbstractButton;
class QListWidget;
class QToolButton;
class SharedTask;

// What the image viewer shows: the image's bytes, else a web address or a local file path; the
// width and height are display hints.
struct SingleImageViewerArgs {
    QByteArray imageBytes;
    QString imagePath;
    std::optional<qreal> height;
    std::optional<qreal> width;
};

// One image over the whole window with zoom, and Copy, Share and Download of its PNG bytes.
class SingleImageViewerWidget final : public QWidget {
    Q_OBJECT
public:
    explicit SingleImageViewerWidget(SingleImageViewerArgs args, QWidget *parent = nullptr);
    ~SingleImageViewerWidget() override;

    // Opens the viewer as a dismissible dialog over the window of `context` (a click outside the
    // image or Escape closes it); completes when it has closed.
    static QCoro::Task<void> open(QWidget *context, SingleImageViewerArgs args);

    [[nodiscard]] const SingleImageViewerArgs &args() const { return m_args; }

    static constexpr qreal doubleTapScale = 2.5;
    static constexpr qreal maxScale = 5.0;
    static constexpr qreal minScale = 0.8;
    // The zoom list's levels, in order.
    [[nodiscard]] static QList<qreal> zoomLevels();
    // "image_" and the current time in microseconds, with the PNG extension.
    [[nodiscard]] static QString imageFileName();

    [[nodiscard]] const QImage &image() const { return m_image; }
    [[nodiscard]] bool isBusy() const { return m_isBusy; }
    [[nodiscard]] qreal currentScale() const { return m_currScale; }
    [[nodiscard]] bool isZoomed() const { return m_isZoomed; }
    [[nodiscard]] const QTransform &transformation() const { return m_matrix; }
    [[nodiscard]] QToolButton *zoomButton() const { return m_zoomButton; }
    [[nodiscard]] QToolButton *shareButton() const { return m_shareButton; }
    [[nodiscard]] QToolButton *downloadButton() const { return m_downloadButton; }
    [[nodiscard]] QToolButton *copyButton() const { return m_copyButton; }
    [[nodiscard]] QToolButton *closeButton() const { return m_closeButton; }
    [[nodiscard]] QListWidget *zoomOptions() const;
    // The rectangle the image is drawn in at scale 1.
    [[nodiscard]] QRectF imageRect() const;

    // The image's PNG bytes: none when there is no image (or it cannot be fetched).
    QCoro::Task<std::optional<QByteArray>> imageBytes();

    void onScale(qreal scale);
    // A double tap at a point of the viewer.
    void onDoubleTapDown(const QPointF &point);
    // A pinch or wheel zoom by `factor` about `point`.
    void onGestureUpdate(qreal factor, const QPointF &point);
    void showZoomOptions();
    void hideZoomOptions();
    QCoro::Task<void> onCopyImage();
    QCoro::Task<void> onShare();
    // Saves into the Downloads folder and gives the path; failures are announced and raised.
    QCoro::Task<QString> onDownload();

Q_SIGNALS:
    void closeRequested();
    void loaded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class BusyGuard;
    QCoro::Task<void> loadImage();
    // Runs `use` on the picture's bytes, the viewer busy meanwhile; no bytes or a failure of `use`
    // is reported and told as `failed`.
    QCoro::Task<void> withImageBytes(QString failed, QCoro::Task<void> (*use)(QByteArray));
    void setBusy(bool busy);
    void updateZoomLabel();
    void updateCursor();
    void placeToolbar();

    SingleImageViewerArgs m_args;
    QImage m_image;
    std::shared_ptr<SharedTask> m_bytesTask;
    std::optional<QByteArray> m_bytes;
    bool m_isBusy = true;
    QTransform m_matrix;
    qreal m_currScale = 1.0;
    bool m_isZoomed = false;
    QPointF m_dragFrom;
    bool m_dragging = false;
    QPixmap m_backdrop;
    QWidget *m_toolbar = nullptr;
    QToolButton *m_zoomButton = nullptr;
    QToolButton *m_shareButton = nullptr;
    QToolButton *m_downloadButton = nullptr;
    QToolButton *m_copyButton = nullptr;
    QToolButton *m_closeButton = nullptr;
    QPointer<QListWidget> m_zoomOptions;
};
