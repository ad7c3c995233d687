#pragma once

#include "controllers/root_controller.h"

#include <QList>
#include <QWidget>

class WelcomePageRowTile;

// The dashboard's content: logo, greeting and tag line, then five picture tiles (Products,
// Gallery, the video channel, Channel Partners, Support). The same for every user.
class WelcomePageWidget final : public QWidget {
    Q_OBJECT
public:
    explicit WelcomePageWidget(QWidget *parent = nullptr);
    [[nodiscard]] const QList<WelcomePageRowTile *> &tiles() const { return m_tiles; }

    // The section switch from a tile.
    static void goTo(RootController &root, SideBarEnum section);
    // Opens a web page of the maker; when opening fails, an error notification with `failureText`.
    static void openWebPage(const QString &address, const QString &failureText);

    [[nodiscard]] static QString videoChannelAddress();
    [[nodiscard]] static QString supportAddress();

private:
    QList<WelcomePageRowTile *> m_tiles;
};
