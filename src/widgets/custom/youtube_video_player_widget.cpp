#include "youtube_video_player_widget.h"

YoutubeVideoPlayerWidget::YoutubeVideoPlayerWidget(QString thumbnailPath, QString videoId, QString title,
                                                   QWidget *parent)
    : QWidget(parent), m_thumbnailPath(std::move(thumbnailPath)), m_videoId(std::move(videoId)),
      m_title(std::move(title))
{
}

YoutubeVideoPlayerWidget::~YoutubeVideoPlayerWidget() = default;

QCoro::Task<void> YoutubeVideoPlayerWidget::open(QWidget *, QString, QString, QString)
{
    co_return;
}

QString YoutubeVideoPlayerWidget::getData(const QString &)
{
    return {};
}
