#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <QCoroTask>

#include <chrono>
#include <memory>

class EmbeddedWebView;
class QLabel;
class QVariantAnimation;

// Plays one video of the video service in an embedded web view over the whole window: a header
// with the back button and the title (which opens the watch page in the browser), the thumbnail
// while loading, Escape and F for full screen and closing, and the exit hint.
class YoutubeVideoPlayerWidget final : public QWidget {
    Q_OBJECT
public:
    YoutubeVideoPlayerWidget(QString thumbnailPath, QString videoId, QString title, QWidget *parent = nullptr);
    ~YoutubeVideoPlayerWidget() override;

    // Opens the player as a dialog over the window of `context`; completes when it has closed.
    static QCoro::Task<void> open(QWidget *context, QString thumbnailPath, QString videoId, QString title);

    // The player's page for a video id: the player script and a player in the element "player";
    // when the script cannot be loaded the page says "Unable to launch the video".
    [[nodiscard]] static QString getData(const QString &videoId);

    [[nodiscard]] const QString &thumbnailPath() const { return m_thumbnailPath; }
    [[nodiscard]] const QString &videoId() const { return m_videoId; }
    [[nodiscard]] const QString &title() const { return m_title; }

    // The player's state: loading (thumbnail and indicator), then loaded (the player page).
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] const QImage &thumbnail() const { return m_thumbnail; }
    [[nodiscard]] bool thumbnailFromNetwork() const { return m_thumbnailFromNetwork; }
    // The exit hint's opacity (1 when shown, 0 when gone).
    [[nodiscard]] qreal hintOpacity() const { return m_hintOpacity; }
    [[nodiscard]] QLabel *hint() const { return m_hint; }
    [[nodiscard]] QLabel *titleLabel() const { return m_titleLabel; }
    // The page the player shows once loaded (the text of getData).
    [[nodiscard]] const QString &loadedPage() const { return m_page; }
    // The web view showing the page once loaded; none before, or when the platform has no web
    // engine (the failure text shows in its place).
    [[nodiscard]] EmbeddedWebView *webView() const { return m_web.get(); }
    [[nodiscard]] QLabel *failureLabel() const { return m_failure; }

    // The watch page in the system browser; "Unable to launch the video" when launching fails.
    void openWatchPage();
    // The embedded player entered or left its own full screen.
    void onContainsFullScreenElementChanged(bool fullScreen);
    void closePlayer();

    // Test pacing: the wait before the load counts as done (1 s) and the hint's time (5 s).
    static void setTimings(std::chrono::milliseconds loadWait, std::chrono::milliseconds hintTime);

Q_SIGNALS:
    void closeRequested();
    void loadedChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> loadVideo();
    QCoro::Task<void> loadThumbnail();
    void showWebView();
    [[nodiscard]] bool handlesKey(QKeyEvent *event);

    QString m_thumbnailPath;
    QString m_videoId;
    QString m_title;
    QString m_page;
    QImage m_thumbnail;
    bool m_thumbnailFromNetwork = false;
    bool m_loaded = false;
    bool m_closed = false;
    qreal m_hintOpacity = 1.0;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_hint = nullptr;
    QWidget *m_indicator = nullptr;
    QLabel *m_failure = nullptr;
    std::unique_ptr<EmbeddedWebView> m_web;
    QTimer m_disappearTimer;
    QPointer<QVariantAnimation> m_escTextController;
};
