#pragma once

#include "engine_project.h"

#include <QWidget>

class QLibrary;

// The host's main window: created hidden, it loads the app library and hands itself over.
// Showing it is left to the app.
class EngineWindow final : public QWidget {
    Q_OBJECT
public:
    explicit EngineWindow(EngineProject project);
    ~EngineWindow() override;

    // Sizes in logical pixels, scaled for the monitor the window opens on. False when the app could
    // not start.
    bool createHidden(const QString &title, QPoint origin, QSize size);
    void setQuitWhenClosed(bool quit);

private:
    // The app library's entry for a change of the installed fonts.
    using AppFontsChanged = void (*)();

    bool onCreate();

    EngineProject m_project;
    QLibrary *m_library = nullptr;
    AppFontsChanged m_fontsChanged = nullptr;
    bool m_quitWhenClosed = false;
    QMetaObject::Connection m_quitConnection;
};
