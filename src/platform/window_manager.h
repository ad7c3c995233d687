#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

// Drives the host's main window from the app: readiness, title bar, size limits, centring,
// maximising, showing, focusing, and the close request.
class WindowManager final : public QObject {
    Q_OBJECT
public:
    static WindowManager &instance();

    void attach(QWidget *window);
    [[nodiscard]] QWidget *window() const { return m_window; }

    [[nodiscard]] bool isReadyToShow() const { return m_window != nullptr; }
    void setTitleBarNormal();
    [[nodiscard]] bool isFullScreen() const;
    void setFullScreen(bool on);
    [[nodiscard]] bool isMaximized() const;
    void unmaximize();
    [[nodiscard]] bool isMinimized() const;
    void restore();
    // Centres the window in the available area of the screen under the pointer (the primary
    // screen when none contains it).
    void center();
    void setMinimumSize(QSize size);
    void setTitle(const QString &title);
    void maximize();
    void show();
    void focus();

    // When set, a close request is reported through closeRequested instead of closing.
    void setPreventClose(bool prevent) { m_preventClose = prevent; }
    [[nodiscard]] bool preventClose() const { return m_preventClose; }

    // The window options of start-up for the window still hidden, up to maximising; where the
    // window system knows the size the window shows at, what the window holds is laid out for it
    // before it shows. Once per attached window.
    void prepareStartupWindow();
    // Draws what the hidden window holds, once, into the window's own buffer without showing it,
    // after prepareStartupWindow: the buffer's memory, the glyphs of its texts and the code its
    // widgets paint with are then at hand, and the paint that shows the window only draws again.
    // The window itself gets no paint event. Nothing is drawn once it is visible.
    void drawAheadOfShow();
    // The window options of start-up (prepareStartupWindow's, unless they ran), then show and
    // focus.
    void applyStartupWindowOptions();

    static constexpr int minimumWidth = 1020;
    static constexpr int minimumHeight = 550;

Q_SIGNALS:
    void closeRequested();
    // The app window gained the focus again.
    void windowFocused();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowManager() = default;
    void layOutForShownSize();

    QPointer<QWidget> m_window;
    bool m_preventClose = false;
    bool m_startupPrepared = false;
};
