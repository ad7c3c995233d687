#pragma once

#include "widgets/products/download_tile_item.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QPushButton;

// A software row's menu button: a 200-wide pill with the group's title and an arrow. A click
// opens the menu over the whole window (tinted, a click outside closes it), its card on the
// button's corner and as wide as the button; choosing an item runs its download, else its view,
// and closes the menu.
class DropDownWidget final : public QWidget {
    Q_OBJECT
public:
    DropDownWidget(QString title, QList<DownloadTileItem> items, QWidget *parent = nullptr);
    ~DropDownWidget() override;

    void openMenu();
    void closeMenu();
    [[nodiscard]] QWidget *menu() const { return m_menu.data(); }
    [[nodiscard]] QPushButton *button() const { return m_button; }
    [[nodiscard]] const QList<DownloadTileItem> &items() const { return m_items; }

    static constexpr int buttonWidth = 200;
    static constexpr int buttonHeight = 40;

private:
    QString m_title;
    QList<DownloadTileItem> m_items;
    QPushButton *m_button;
    QPointer<QWidget> m_menu;
};
