/*
 * Sets up and tears down the state an editor test runs in, and offers lookups for what the editor
 * sent and showed. open() signs in before it fills the settings and shows the window, and close()
 * undoes this in nearly the reverse order.
 */
#include "order_matrix_editor_test_scope.h"

#include "controllers/settings/settings_controller.h"
#include "core/controller_registry.h"
#include "form_data.h"
#include "l10n/app_localizations.h"
#include "widgets/base/confirmation_dialog_widget.h"

#include <QApplication>
#include <QtTest>

bool OrderMatrixEditorTestScope::open()
{
    m_session = std::make_unique<SessionTestScope>(SessionTestScope::signedIn(QStringLiteral("admin")));
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    SettingsController::instance().setVtxAndChangeAms({{QStringLiteral("7"), QStringLiteral("Ann")}});
    m_window = std::make_unique<QWidget>();
    m_window->resize(1300, 860);
    m_window->show();
    return QTest::qWaitForWindowExposed(m_window.get());
}

void OrderMatrixEditorTestScope::close()
{
    // The window goes first, so its widgets are destroyed while the controllers and the session
    // still exist.
    m_window.reset();
    ControllerRegistry::clear();
    m_session.reset();
    qApp->setLayoutDirection(Qt::LeftToRight);
}

QString OrderMatrixEditorTests::formField(const LoopbackRequest &request, const QString &name)
{
    // The first field of that name wins, and the marker returned otherwise tells a missing field
    // from one sent empty.
    for (const FormDataField &field : parseMultipartForm(request.header("content-type"), request.body))
        if (field.name == name)
            return QString::fromUtf8(field.data);
    return QStringLiteral("<absent>");
}

LoopbackRequest OrderMatrixEditorTests::lastRequestTo(const LoopbackHttpServer &server, const QString &pathEnd)
{
    LoopbackRequest found;
    // Every match overwrites the one before, which leaves the last in the list.
    for (const LoopbackRequest &request : server.requests())
        if (request.path.endsWith(pathEnd))
            found = request;
    return found;
}

ConfirmationDialogWidget *OrderMatrixEditorTests::visibleConfirmation()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<ConfirmationDialogWidget *>(top); dialog && dialog->isVisible())
            return dialog;
        if (auto *dialog = top->findChild<ConfirmationDialogWidget *>(); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}
