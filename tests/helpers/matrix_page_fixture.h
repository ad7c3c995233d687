#pragma once

#include "data/models/entities/app_access_level_entity.h"

#include <QString>
#include <QWidget>

#include <memory>

class ConfirmationDialogWidget;
class VDDropdownWidget;

// What the matrix pages' screen tests share: the signed-in record the pages read, the shown
// confirmation, the open menu's captions and a window in a language for screenshots.
namespace MatrixPageFixture {

// Stores a signed-in record with a profile of the role and the access (a session scope of the
// test gives the token).
void signIn(const QString &role, const AppAccessLevelEntity &access);

// The confirmation card on the screen, or none.
[[nodiscard]] ConfirmationDialogWidget *shownConfirmation();
// Every label of the card (title, message) one under the other.
[[nodiscard]] QString confirmationText(ConfirmationDialogWidget *dialog);

// The captions of the open menu's top level, in order, "-" for a separator (or a row of
// its own widget); empty when the menu is closed.
[[nodiscard]] QStringList menuCaptions(const VDDropdownWidget *menu);
// Presses the key on what has the keyboard focus in the open menu (its box when nothing has).
void pressInMenu(const VDDropdownWidget *menu, Qt::Key key);

// A window in the language and its text direction at that width, shown; the language goes back
// to English when it is destroyed. Screenshots go to the folder VTX_SCREENSHOT_DIR names.
class ScreenshotWindow final {
public:
    ScreenshotWindow(const QString &language, int width, int height);
    ~ScreenshotWindow();
    ScreenshotWindow(const ScreenshotWindow &) = delete;
    ScreenshotWindow &operator=(const ScreenshotWindow &) = delete;

    [[nodiscard]] QWidget *window() const { return m_window.get(); }
    // Shows `page` over the whole window.
    void show(QWidget *page);
    // Saves the window as `<folder>/<prefix>_<language>_<width>_<name>.png`.
    [[nodiscard]] bool save(const QString &prefix, const QString &name) const;

    // The folder for screenshots; empty when none is named.
    [[nodiscard]] static QString folder();

private:
    QString m_language;
    int m_width = 0;
    std::unique_ptr<QWidget> m_window;
};

} // namespace MatrixPageFixture
