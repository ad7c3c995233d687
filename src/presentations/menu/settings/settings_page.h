#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QStackedWidget;
class QToolButton;
class SettingsTileButton;
enum class SettingsSideBarEnum;

// The settings dialog's content: the sidebar of pages, a divider and the page area with the close
// button over its top end corner. It sizes itself after the window it is shown in.
class SettingsPage final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(QWidget *parent = nullptr);

    // The dialog's size in a window of `window`: 65 % of the width but at least 600, 90 % of the
    // height but at least 500.
    [[nodiscard]] static QSize dialogSize(const QSize &window);

    // Shows the page (nothing when it is already the selected one) and records it in the controller.
    void goToPage(SettingsSideBarEnum page);
    [[nodiscard]] QWidget *currentPage() const;
    [[nodiscard]] SettingsTileButton *sideBarTile(SettingsSideBarEnum page) const;
    [[nodiscard]] QToolButton *closeButton() const { return m_close; }

    // Closes the dialog this page is shown in.
    void closeDialog();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPage(SettingsSideBarEnum page);
    void placeCloseButton();
    void followWindow();

    QStackedWidget *m_pages = nullptr;
    QWidget *m_pageArea = nullptr;
    QToolButton *m_close = nullptr;
    QHash<int, SettingsTileButton *> m_tiles;
    QHash<int, QWidget *> m_built;
    QPointer<QWidget> m_window;
};
