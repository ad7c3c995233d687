#pragma once

#include <QList>
#include <QUrl>
#include <memory>

// Hands web addresses, files and folders to the desktop's default applications. Never goes
// through a shell.
class DesktopLauncher final {
public:
    class Backend {
    public:
        virtual ~Backend() = default;
        [[nodiscard]] virtual bool canLaunch(const QUrl &url) = 0;
        virtual bool launch(const QUrl &url) = 0;
    };

    // Valid http, https, mailto or tel addresses, local files or folders that exist, and addresses
    // of a scheme the desktop has a program registered for (an app's own link).
    [[nodiscard]] static bool canLaunch(const QUrl &url);
    static bool launch(const QUrl &url);

    // Replaces the desktop for tests (nullptr restores it).
    static void setBackend(std::unique_ptr<Backend> backend);
};
