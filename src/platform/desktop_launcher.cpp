/*
 * Decides whether an address may be handed to the desktop and hands it over through Qt. Both
 * public calls go to one replaceable backend, which is the system's unless another was set. The
 * scheme rules are part of the canLaunch step alone; launch passes its address straight on.
 */
#include "platform/desktop_launcher.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
// Whether the desktop has a program registered for addresses of the scheme (an app's own link,
// "msgapp://…"): the URL Protocol class on Windows, the x-scheme-handler type of the desktop's
// application lists elsewhere.
bool hasSchemeHandler(const QString &scheme)
{
    if (scheme.isEmpty())
        return false;
#ifdef _WIN32
    QSettings classes(QStringLiteral("HKEY_CLASSES_ROOT\\") + scheme, QSettings::NativeFormat);
    return classes.contains(QStringLiteral("URL Protocol"));
#else
    // The closing "=" keeps a scheme from matching a longer one that starts with the same letters.
    const QByteArray type = "x-scheme-handler/" + scheme.toUtf8() + '=';
    QStringList lists;
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << folder + QStringLiteral("/mimeapps.list");
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        lists << folder + QStringLiteral("/mimeapps.list") << folder + QStringLiteral("/mimeinfo.cache");
    for (const QString &path : lists) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine(64 * 1024).trimmed();
            // An entry counts only when something follows the "=", so a type listed without a
            // program is no handler.
            if (line.startsWith(type) && line.size() > type.size())
                return true;
        }
    }
    return false;
#endif
}

class SystemBackend final : public DesktopLauncher::Backend {
public:
    bool canLaunch(const QUrl &url) override
    {
        if (!url.isValid())
            return false;
        // Local paths are settled here by existence alone, before the scheme rules below.
        if (url.isLocalFile())
            return QFileInfo::exists(url.toLocalFile());
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            return !url.host().isEmpty();
        // These are accepted without looking for a registered program, so a true result does not
        // promise that launch succeeds.
        if (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel"))
            return true;
        // Never a scheme that reads or runs something on this machine by itself.
        if (scheme == QLatin1String("file") || scheme == QLatin1String("javascript") || scheme == QLatin1String("data"))
            return false;
        return hasSchemeHandler(scheme);
    }
    bool launch(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

// Created with the system backend on first use and never left null, which is why the calls below
// use it unchecked.
std::unique_ptr<DesktopLauncher::Backend> &launcherBackend()
{
    static std::unique_ptr<DesktopLauncher::Backend> instance = std::make_unique<SystemBackend>();
    return instance;
}
} // namespace

bool DesktopLauncher::canLaunch(const QUrl &url)
{
    return launcherBackend()->canLaunch(url);
}

bool DesktopLauncher::launch(const QUrl &url)
{
    return launcherBackend()->launch(url);
}

void DesktopLauncher::setBackend(std::unique_ptr<Backend> replacement)
{
    // The previous backend is destroyed by this assignment, so no pointer to it may be kept.
    launcherBackend() = replacement ? std::move(replacement) : std::make_unique<SystemBackend>();
}
