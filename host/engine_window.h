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

    // Sizes in logical pixels; Qt scales them to the screen. False when the app could not start.
    bool createHidden(const QString &title, QPoint origin, QSize size);
    void setQuitWhenClosed(bool quit);

protected:
    void changeEvent(QEvent *event) override;

private:
    bool onCreate();

    EngineProject m_project;
    QLibrary *m_library = nullptr;
    bool m_quitWhenClosed = false;
    QMetaObject::Connection m_quitConnection;
};
