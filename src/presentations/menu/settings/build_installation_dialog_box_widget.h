#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

// The body of the installation dialog opened after a download: the title with a close button,
// a sentence, the release notes under "Whats New", and "Install Now" and "Later". "Install Now"
// runs the install and leaves the dialog open; the close button and "Later" ask to close.
class BuildInstallationDialogBoxWidget final : public QWidget {
    Q_OBJECT
public:
    BuildInstallationDialogBoxWidget(const QStringList &releaseNotes, std::function<void()> onInstall,
                                     QWidget *parent = nullptr);

    // Opens the dialog over the window of `context`, dismissible by a click outside or Escape.
    static void open(QWidget *context, const QStringList &releaseNotes, std::function<void()> onInstall);

Q_SIGNALS:
    void closeRequested();

private:
    std::function<void()> m_onInstall;
};
