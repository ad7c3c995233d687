#pragma once

#include <QWidget>

#include <functional>

// One picture tile of the welcome page: the picture (only it reacts to clicks), then the heading
// and the description under it.
class WelcomePageRowTile final : public QWidget {
    Q_OBJECT
public:
    // `imagePath` is the resource path of the picture; `glyph` stands in when there is none.
    WelcomePageRowTile(const QString &title, const QString &subtitle, const QString &imagePath, const QString &glyph,
                       std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] QWidget *picture() const { return m_picture; }

private:
    QWidget *m_picture = nullptr;
};
