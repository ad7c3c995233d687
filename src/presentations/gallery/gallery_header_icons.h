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

// The maker's channel on the video service (VTX_VIDEO_CHANNEL_URL), opened in the browser.
class YoutubeIcon final : public QWidget {
    Q_OBJECT
public:
    explicit YoutubeIcon(QWidget *parent = nullptr);
    void open();
};

// The maker's channel on the messaging service (VTX_MESSAGING_CHANNEL_URL), opened in the browser.
class TelegramIcon final : public QWidget {
    Q_OBJECT
public:
    explicit TelegramIcon(QWidget *parent = nullptr);
    void open();
};
