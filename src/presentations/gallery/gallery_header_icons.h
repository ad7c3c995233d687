#pragma once

#include <QWidget>

class ProductActionIconButton;

// The favourites switch of the gallery's title bar: a red heart while only favourites are
// shown, a grey outline otherwise; pressing it flips the switch and closes an open view-all
// page of an images tab.
class ShowFavoritesIcon final : public QWidget {
    Q_OBJECT
public:
    explicit ShowFavoritesIcon(QWidget *parent = nullptr);
    [[nodiscard]] ProductActionIconButton *button() const { return m_button; }

private:
    ProductActionIconButton *m_button;
};

// A button of the gallery's title bar that opens one of the maker's channels in the browser:
// the video service's (VTX_VIDEO_CHANNEL_URL) or the messaging service's
// (VTX_MESSAGING_CHANNEL_URL).
class GalleryChannelIcon final : public QWidget {
    Q_OBJECT
public:
    enum class Channel { video, messaging };

    explicit GalleryChannelIcon(Channel channel, QWidget *parent = nullptr);
    void open();

private:
    Channel m_channel;
};
