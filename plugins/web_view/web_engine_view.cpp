// The embedded web view on the platform's web engine, built as a plug-in of its own so that the
// app library never links the engine.

#include "platform/embedded_web_view.h"

#include <QWebEngineCookieStore>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <QCoreApplication>
#include <QPointer>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// A page that opens no windows and grants nothing it is asked for.
class RefusingPage final : public QWebEnginePage {
public:
    RefusingPage(QWebEngineProfile *profile, QObject *parent, int *refused)
        : QWebEnginePage(profile, parent), m_refused(refused)
    {
        connect(this, &QWebEnginePage::featurePermissionRequested, this,
                [this](const QUrl &origin, QWebEnginePage::Feature feature) {
                    ++*m_refused;
                    setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
                });
    }

protected:
    QWebEnginePage *createWindow(WebWindowType) override
    {
        ++*m_refused;
        return nullptr;
    }

private:
    int *m_refused;
};

class WebEngineView final : public EmbeddedWebView {
public:
    WebEngineView()
    {
        m_view = new QWebEngineView();
        // No storage name: the profile keeps its cache and cookies in memory only.
        m_profile = new QWebEngineProfile(m_view);
        m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        m_page = new RefusingPage(m_profile, m_view, &m_refused);
        m_page->setBackgroundColor(Qt::transparent);
        QWebEngineSettings *settings = m_page->settings();
        settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        m_view->setPage(m_page);
        QObject::connect(m_page, &QWebEnginePage::fullScreenRequested, m_page,
                         [this](QWebEngineFullScreenRequest request) {
                             request.accept();
                             if (m_onFullScreen)
                                 m_onFullScreen(request.toggleOn());
                         });
        QObject::connect(m_page, &QWebEnginePage::loadFinished, m_page, [this](bool ok) {
            if (m_onLoaded)
                m_onLoaded(ok);
        });
    }

    ~WebEngineView() override
    {
        // The page goes before its profile, as the engine requires; a view given to a parent
        // may already be gone with it.
        if (m_view) {
            m_view->setPage(nullptr);
            delete m_page;
            delete m_view;
        }
    }

    QWidget *widget() override { return m_view; }

    void setHtml(const QString &html, const QUrl &baseUrl) override { m_page->setHtml(html, baseUrl); }
    void setFullScreenHandler(std::function<void(bool)> handler) override { m_onFullScreen = std::move(handler); }
    void setLoadFinishedHandler(std::function<void(bool)> handler) override { m_onLoaded = std::move(handler); }

    void runJavaScript(const QString &script, std::function<void(const QVariant &)> result) override
    {
        m_page->runJavaScript(script, [result = std::move(result)](const QVariant &value) {
            if (result)
                result(value);
        });
    }

    void suspend() override
    {
        if (m_page)
            m_page->setLifecycleState(QWebEnginePage::LifecycleState::Frozen);
    }

    void clearCacheAndCookies() override
    {
        if (!m_profile)
            return;
        m_profile->clearHttpCache();
        m_profile->cookieStore()->deleteAllCookies();
    }

    int refusedRequests() const override { return m_refused; }

private:
    QPointer<QWebEngineView> m_view;
    QPointer<QWebEngineProfile> m_profile;
    QPointer<QWebEnginePage> m_page;
    std::function<void(bool)> m_onFullScreen;
    std::function<void(bool)> m_onLoaded;
    int m_refused = 0;
};

} // namespace

namespace {

// Whether the engine's sandbox is switched off for this run, by the environment or a switch.
bool sandboxSwitchedOff()
{
    if (qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") == 1)
        return true;
    if (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
        return true;
    return QCoreApplication::arguments().contains(QStringLiteral("--no-sandbox"));
}

// The engine refuses to start its sandbox for the superuser and then ends the whole process.
bool sandboxCannotStart()
{
#ifdef _WIN32
    return false;
#else
    return geteuid() == 0 && !sandboxSwitchedOff();
#endif
}

} // namespace

extern "C" Q_DECL_EXPORT EmbeddedWebView *vtx_create_embedded_web_view()
{
    // The engine's sandbox stays on. Only a run that asks for it (the test suite and CI, which
    // run as the superuser, for whom the sandbox cannot start) turns it off, never the user id
    // alone.
    if (qEnvironmentVariableIntValue("VTX_WEB_VIEW_NO_SANDBOX") == 1)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // An engine that would end the app is not started: the caller shows that the view failed.
    if (sandboxCannotStart()) {
        qWarning("The web view is not started: the web engine's sandbox cannot run as the superuser "
                 "without --no-sandbox");
        return nullptr;
    }
    return new WebEngineView();
}
