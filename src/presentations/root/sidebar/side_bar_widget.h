#pragma once

#include "controllers/root_controller.h"
#include "widgets/base/shared/shell_modal_dialog.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;
class ShellSideBarButton;

// The column of section buttons along the left edge: one per section the user may open, the
// current one marked, the profile icon or the sign-in button at the foot. It is also the one
// place that shows the global search and the settings dialogs: each opens when its flag turns
// true and closes when it turns false, and closing it clears the flag.
class SideBarWidget final : public QWidget {
    Q_OBJECT
public:
    explicit SideBarWidget(QWidget *parent = nullptr);

    // The sections whose buttons show, in order (the foot's sign-in button included).
    [[nodiscard]] QList<SideBarEnum> shownSections() const;
    [[nodiscard]] ShellSideBarButton *button(SideBarEnum section) const;
    [[nodiscard]] bool showsProfileIcon() const;

    // Opens the settings dialog; the flag is cleared when it closes.
    void openSettingsPage();

    // The blur of the window behind the global search.
    static constexpr double searchBackdropSigma = 1.5;
    // The list's scroll positions that start at an entry's top, first to last.
    [[nodiscard]] QList<int> entryStops() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The stop at or above `offset`.
    [[nodiscard]] int stopAtOrAbove(int offset) const;
    void rebuild();
    void markSelected();
    void openSearch();
    // A dialog the bar opens: its page (a placeholder under the title when none is made), its
    // name, where it sits and what its closing clears.
    struct DialogEntry {
        QWidget *(*makePage)();
        QString (*title)();
        QString name;
        ShellModalDialog::Placement placement;
        std::function<void()> finished;
    };
    // Opens the dialog of `entry` into `dialog`, unless it is open already.
    void openDialog(QPointer<ShellModalDialog> &dialog, const DialogEntry &entry);
    // Closes a dialog whose flag was cleared elsewhere.
    static void closeDialog(ShellModalDialog *dialog);
    void ensureSideBarTileVisibility();
    ShellSideBarButton *makeButton(SideBarEnum section, bool loggedIn);

    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QVBoxLayout *m_footLayout = nullptr;
    QHash<SideBarEnum, QPointer<ShellSideBarButton>> m_buttons;
    QPointer<QWidget> m_foot;
    QPointer<ShellModalDialog> m_settingsDialog;
    QPointer<ShellModalDialog> m_searchDialog;
};
