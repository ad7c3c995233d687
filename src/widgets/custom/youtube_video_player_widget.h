#pragma once

#include <QString>
#include <QWidget>

#include <QCoroTask>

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

    // The player's page for a video id: the player script and a player in the element "player".
    [[nodiscard]] static QString getData(const QString &videoId);

    [[nodiscard]] const QString &thumbnailPath() const { return m_thumbnailPath; }
    [[nodiscard]] const QString &videoId() const { return m_videoId; }
    [[nodiscard]] const QString &title() const { return m_title; }

Q_SIGNALS:
    void closeRequested();

private:
    QString m_thumbnailPath;
    QString m_videoId;
    QString m_title;
};
