/*
 * Drives YoutubeVideoPlayerWidget with a real web view, while the video service's script comes
 * from a loopback server in the test itself. The server starts once; before each test init points
 * the player at it through an environment variable and makes a fresh window, and openPlayer then
 * puts a player into that window. The script leaves what it found in properties of the page's
 * window object, and evaluate reads them back. Pages load in their own time, so tests that depend
 * on the script first wait until playerVideo holds their id.
 */
#include "widgets/custom/youtube_video_player_widget.h"

#include "core/env.h"
#include "loopback_http_server.h"
#include "platform/embedded_web_view.h"
#include "platform/window_manager.h"
#include "test_support.h"

#include <QtTest>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// A stand-in for the video service's player script: the player shows a button that asks for
// full screen when clicked, and the page tries a permission and a pop-up window at once.
const QByteArray kPlayerScript = R"(
var YT = { Player: function (id, options) {
  var element = document.getElementById(id);
  element.innerHTML = '<button id="fs" style="width:100%;height:100%">play</button>';
  document.addEventListener('click', function () {
    window.clicked = true;
    document.documentElement.requestFullscreen().catch(function (e) { window.fullScreenError = String(e); });
  });
  window.playerVideo = options.videoId;
  window.popup = window.open('https://popup.invalid/') === null ? 'refused' : 'opened';
  window.geo = 'asked';
  navigator.geolocation.getCurrentPosition(function () { window.geo = 'granted'; },
                                           function (error) { window.geo = 'denied'; });
} };
window.addEventListener('load', function () { onYouTubeIframeAPIReady(); });
)";

// Turns the view's callback into a return value by running the event loop until the answer comes,
// for at most 10 seconds. After that the result is the text "(no answer)", which a failed text
// comparison then prints.
QVariant evaluate(EmbeddedWebView *view, const QString &script)
{
    QVariant value;
    bool done = false;
    view->runJavaScript(script, [&](const QVariant &result) {
        value = result;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return QStringLiteral("(no answer)");
    return value;
}

} // namespace

class TestYoutubeVideoPlayerWidget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void playsThePageAndRefusesWhatItAsks();
    void fullScreenFollowsThePlayerBothWays();
    void keysWorkWhileTheViewHasTheFocus();
    void withoutTheScriptThePageSaysSo();
    void aViewThatCannotStartShowsTheFailureText();

private:
    YoutubeVideoPlayerWidget *openPlayer(const QString &videoId);

    LoopbackHttpServer m_server;
    // Made anew for each test, whereas the server above serves the whole run.
    std::unique_ptr<QWidget> m_window;
};

void TestYoutubeVideoPlayerWidget::initTestCase()
{
    m_server.handle(QStringLiteral("/player/iframe_api.js"), [](const LoopbackRequest &) {
        return LoopbackResponse{200, kPlayerScript, "text/javascript"};
    });
    m_server.listen();
    // Called on the class and not on a player, so once before the first test is enough.
    YoutubeVideoPlayerWidget::setTimings(std::chrono::milliseconds(0), std::chrono::milliseconds(5000));
}

void TestYoutubeVideoPlayerWidget::init()
{
    // Set again before each test, because withoutTheScriptThePageSaysSo points the variable at a
    // port nobody listens on. The server is already listening here, since initTestCase runs before
    // the first init.
    TestSupport::setEnvValue(QStringLiteral("VTX_VIDEO_PLAYER_SCRIPT_URL"),
                             m_server.url(QStringLiteral("/player/iframe_api.js")));
    m_window = std::make_unique<QWidget>();
    m_window->resize(900, 640);
    WindowManager::instance().attach(m_window.get());
    m_window->show();
    // The tests send clicks and keys and switch to full screen, so they start only once the window
    // is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestYoutubeVideoPlayerWidget::cleanup()
{
    // The player is a child of the window and is deleted with it.
    m_window.reset();
}

YoutubeVideoPlayerWidget *TestYoutubeVideoPlayerWidget::openPlayer(const QString &videoId)
{
    auto *player = new YoutubeVideoPlayerWidget(QString(), videoId, QStringLiteral("A video"), m_window.get());
    player->setGeometry(m_window->rect());
    player->show();
    player->setFocus();
    // The view or the failure text may turn up after the constructor has returned. The player is
    // handed back in either case and also when the 5 seconds run out, so callers must check
    // webView() or failureLabel() before using them.
    if (!QTest::qWaitFor([&] { return player->webView() != nullptr || player->failureLabel() != nullptr; }, 5000))
        return player;
    return player;
}

void TestYoutubeVideoPlayerWidget::playsThePageAndRefusesWhatItAsks()
{
    // An id with quotes and a script end stays one string inside the page.
    const QString id = QStringLiteral("ab'c\"</script>");
    YoutubeVideoPlayerWidget *player = openPlayer(id);
    QVERIFY2(player->webView(), "the platform's web engine could not be loaded");
    EmbeddedWebView *view = player->webView();
    // Reading back exactly the same id shows that its quotes and the script end were escaped
    // properly on the way into the page.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, QStringLiteral("window.playerVideo")).toString(), id, 15000);
    // The script sets popup in the same run as playerVideo, so it is there by now and needs no
    // waiting. The answer about the position arrives in a callback later, so that one is polled.
    QCOMPARE(evaluate(view, QStringLiteral("window.popup")).toString(), QStringLiteral("refused"));
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, QStringLiteral("window.geo")).toString(), QStringLiteral("denied"), 10000);
    QVERIFY(view->refusedRequests() >= 1);
    // Qt::NoFocus is 0, so this asks that the view's widget take no focus by Tab or click.
    QVERIFY(!player->webView()->widget()->focusPolicy());
}

void TestYoutubeVideoPlayerWidget::fullScreenFollowsThePlayerBothWays()
{
    YoutubeVideoPlayerWidget *player = openPlayer(QStringLiteral("vid1"));
    QVERIFY(player->webView());
    EmbeddedWebView *view = player->webView();
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, QStringLiteral("window.playerVideo")).toString(), QStringLiteral("vid1"),
                              15000);
    // A web view can hand its input to an inner widget, its focus proxy. A test click goes
    // straight to the widget it names, so it must name the inner one where there is one.
    QWidget *content = view->widget()->focusProxy() ? view->widget()->focusProxy() : view->widget();
    // The player's own full-screen button (a real click: the page may only ask after one).
    QTest::mouseClick(content, Qt::LeftButton, {}, content->rect().center());
    // Checked before full screen, to tell a click that did not arrive from a full-screen request
    // the page was refused; the error of the latter is printed by the next check.
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(view, QStringLiteral("window.clicked === true")).toBool(), 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(WindowManager::instance().isFullScreen(),
                              qPrintable(evaluate(view, QStringLiteral("String(window.fullScreenError)")).toString()),
                              10000);
    // Leaving the page's full screen takes the window out again.
    evaluate(view, QStringLiteral("document.exitFullscreen(); 1"));
    QTRY_VERIFY_WITH_TIMEOUT(!WindowManager::instance().isFullScreen(), 10000);
}

void TestYoutubeVideoPlayerWidget::keysWorkWhileTheViewHasTheFocus()
{
    YoutubeVideoPlayerWidget *player = openPlayer(QStringLiteral("vid2"));
    QVERIFY(player->webView());
    QWidget *content = player->webView()->widget();
    // Listens before the first key is sent, so a close request at any of the three would be
    // counted.
    QSignalSpy closed(player, &YoutubeVideoPlayerWidget::closeRequested);
    QTest::keyClick(content, Qt::Key_F);
    QTRY_VERIFY(WindowManager::instance().isFullScreen());
    // Escape in full screen leaves full screen and keeps the player; a second one closes it.
    QTest::keyClick(content, Qt::Key_Escape);
    // The second Escape means something else than the first, so full screen must really be over
    // before it is sent.
    QTRY_VERIFY(!WindowManager::instance().isFullScreen());
    QCOMPARE(closed.count(), 0);
    QTest::keyClick(content, Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
}

void TestYoutubeVideoPlayerWidget::withoutTheScriptThePageSaysSo()
{
    // Must come before openPlayer. Only the player script is out of reach here: the view still
    // exists, and the page has to show the message itself.
    TestSupport::setEnvValue(
        QStringLiteral("VTX_VIDEO_PLAYER_SCRIPT_URL"),
        QStringLiteral("http://127.0.0.1:%1/player/iframe_api.js").arg(LoopbackHttpServer::unusedPort()));
    YoutubeVideoPlayerWidget *player = openPlayer(QStringLiteral("vid3"));
    QVERIFY(player->webView());
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(player->webView(), QStringLiteral("document.body.innerText"))
                                 .toString()
                                 .contains(QStringLiteral("Unable to launch the video")),
                             15000);
}

// As the superuser without the sandbox switch the engine would end the process: no view is
// made, the player says it cannot play and the app goes on.
void TestYoutubeVideoPlayerWidget::aViewThatCannotStartShowsTheFailureText()
{
#ifndef _WIN32
    if (geteuid() != 0)
        QSKIP("only the superuser's run has a sandbox that cannot start");
#endif
    const QByteArray ours = qgetenv("VTX_WEB_VIEW_NO_SANDBOX");
    const QByteArray engines = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("VTX_WEB_VIEW_NO_SANDBOX");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    YoutubeVideoPlayerWidget *player = openPlayer(QStringLiteral("vid-3"));
    // Both variables are set again before the first check, because a failing QVERIFY returns from
    // the function at once and would skip anything placed after it.
    qputenv("VTX_WEB_VIEW_NO_SANDBOX", ours);
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", engines);
    QVERIFY(!player->webView());
    QVERIFY(player->failureLabel());
    QTRY_VERIFY(player->failureLabel()->isVisible());
    QCOMPARE(player->failureLabel()->text(), QStringLiteral("Unable to launch the video"));
    // Still running: the window answers.
    QVERIFY(m_window->isVisible());
    // Deleting a child takes it off its parent's list, so cleanup does not delete it a second
    // time.
    delete player;
}

QTEST_MAIN(TestYoutubeVideoPlayerWidget)
#include "test_youtube_video_player_widget.moc"
