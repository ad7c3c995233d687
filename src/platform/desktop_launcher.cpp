#include "platform/desktop_launcher.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {
class SystemBackend final : public DesktopLauncher::Backend {
public:
    bool canLaunch(const QUrl &url) override
    {
        if (!url.isValid())
            return false;
        if (url.isLocalFile())
            return QFileInfo::exists(url.toLocalFile());
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            return !url.host().isEmpty();
        return scheme == QLatin1String("mailto") || scheme == QLatin1String("tel");
    }
    bool launch(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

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
    launcherBackend() = replacement ? std::move(replacement) : std::make_unique<SystemBackend>();
}
