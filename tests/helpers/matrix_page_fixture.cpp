/*
 * Helpers for driving matrix pages from a test: they write the sign-in state straight into the
 * controller, find dialogs among the application's windows, and read or press keys in an open
 * drop-down menu. The screenshot window sets the application's language for as long as it lives,
 * so two of them with different languages should not overlap.
 */
#include "matrix_page_fixture.h"

#include "controllers/auth_controller.h"
#include "l10n/app_localizations.h"
#include "widgets/base/confirmation_dialog_widget.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace MatrixPageFixture {

void signIn(const QString &role, const AppAccessLevelEntity &access)
{
    // The nested parts have to be created before the role can be written through them.
    LoginLocalModel record;
    record.profile.emplace();
    record.profile->general.emplace();
    record.profile->general->role = role;
    AuthController::instance().bindableLoginModel().setValue(record);
    AuthController::instance().bindableAccessLevel().setValue(access);
}

ConfirmationDialogWidget *shownConfirmation()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // A dialog may be a window itself or sit inside another one, so both are tried for each
        // top-level window; hidden ones are passed over.
        if (auto *dialog = qobject_cast<ConfirmationDialogWidget *>(top); dialog && dialog->isVisible())
            return dialog;
        if (auto *dialog = top->findChild<ConfirmationDialogWidget *>(); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QString confirmationText(ConfirmationDialogWidget *dialog)
{
    QStringList texts;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        texts.append(label->text());
    return texts.join(QLatin1Char('\n'));
}

QStringList menuCaptions(const VDDropdownWidget *menu)
{
    QStringList captions;
    const VDDropDownMenuLayer *layer = menu->menuLayer();
    if (!layer || !layer->box())
        return captions;
    for (int i = 0; i < layer->box()->rowCount(); ++i) {
        const VDDropDownTile *tile = layer->box()->tile(i);
        captions.append(tile ? tile->entity().title.value_or(QString()).trimmed() : QStringLiteral("-"));
    }
    return captions;
}

void pressInMenu(const VDDropdownWidget *menu, Qt::Key key)
{
    QWidget *target = QApplication::focusWidget();
    const VDDropDownMenuLayer *layer = menu->menuLayer();
    // The focused widget is used only when it lies inside the menu layer; otherwise the key goes
    // to the layer's box. Without a layer the focused widget, if there is one, gets the key.
    if ((!target || !layer || !layer->isAncestorOf(target)) && layer)
        target = layer->box();
    if (target)
        QTest::keyClick(target, key);
}

ScreenshotWindow::ScreenshotWindow(const QString &language, int width, int height)
    : m_language(language), m_width(width), m_window(std::make_unique<QWidget>())
{
    AppLocalizations::setCurrentLanguage(language);
    m_window->setLayoutDirection(AppLocalizations::textDirectionFor(language));
    m_window->resize(width, height);
}

ScreenshotWindow::~ScreenshotWindow()
{
    // The window and the page in it are destroyed before the language changes back, so they never
    // see that change.
    m_window.reset();
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
}

void ScreenshotWindow::show(QWidget *page)
{
    // The parent link makes the window the page's owner, so the page is deleted with it.
    page->setParent(m_window.get());
    page->setGeometry(m_window->rect());
    m_window->show();
}

bool ScreenshotWindow::save(const QString &prefix, const QString &name) const
{
    // With prefix "matrix", language "ar", width 1200 and name "menu" the file is
    // matrix_ar_1200_menu.png; the width is the one asked for at construction.
    const QString path = folder() + QStringLiteral("/%1_%2_%3_%4.png").arg(prefix, m_language).arg(m_width).arg(name);
    return m_window->grab().save(path);
}

QString ScreenshotWindow::folder()
{
    return qEnvironmentVariable("VTX_SCREENSHOT_DIR");
}

} // namespace MatrixPageFixture
