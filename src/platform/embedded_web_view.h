#pragma once

#include "platform/platform_interface.h"

#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

// An embedded web view: shows an HTML text, reports when its content enters or leaves full
// screen, refuses pop-up windows and denies every permission a page asks for. Its storage is
// its own and kept in memory only.
//
// The view runs on the platform's web engine, which lives in a plug-in library beside the app
// library and is loaded the first time a view is made: starting the app never maps it.
class EmbeddedWebView : public PlatformInterface {
public:
    // The view to place in a layout; owned by this object until it is given a parent.
    [[nodiscard]] virtual QWidget *widget() = 0;
    // Loads `html` as the page, its relative addresses resolved against `baseUrl`.
    virtual void setHtml(const QString &html, const QUrl &baseUrl) = 0;
    // Called with true when the page's content enters full screen, false when it leaves.
    virtual void setFullScreenHandler(std::function<void(bool)> handler) = 0;
    // Called once a load has ended, with whether it succeeded.
    virtual void setLoadFinishedHandler(std::function<void(bool)> handler) = 0;
    // Runs a script in the page; `result` receives its value.
    virtual void runJavaScript(const QString &script, std::function<void(const QVariant &)> result) = 0;
    // Stops the page's activity (media, timers) before the view goes.
    virtual void suspend() = 0;
    // Empties the view's cache and cookies.
    virtual void clearCacheAndCookies() = 0;
    // How many permission requests and pop-up windows the page has been refused so far.
    [[nodiscard]] virtual int refusedRequests() const = 0;

    // A new view, or none when the web engine cannot be loaded (the reason is in `error`).
    [[nodiscard]] static std::unique_ptr<EmbeddedWebView> create(QString *error = nullptr);
};

// The plug-in's one entry point: makes a view (nullptr when it cannot).
extern "C" using EmbeddedWebViewFactory = EmbeddedWebView * (*)();
