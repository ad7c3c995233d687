#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QString;
class QWidget;

// A custom tooltip on a widget: after `delayMs` of hovering, the popup that `makeContent` builds
// shows below the pointer (`verticalOffset` down); it goes at once when the pointer leaves.
// Owned by the target widget.
class HoverTooltip final : public QObject {
    Q_OBJECT
public:
    using ContentFactory = std::function<QWidget *(QWidget *parent)>;

    HoverTooltip(QWidget *target, ContentFactory makeContent, int delayMs, int verticalOffset);
    // `text` on the dark tooltip ground, shown at once when the pointer comes onto `target`.
    static HoverTooltip *instantText(QWidget *target, const QString &text);
    ~HoverTooltip() override;

    // Shows the popup now at the pointer (tests and keyboard users).
    void showNow();
    void hide();
    // An interactive popup stays while the pointer moves from the target into it, takes presses,
    // and goes when the pointer leaves it.
    void setInteractive(bool interactive) { m_interactive = interactive; }
    // A target whose parts have plain tooltips of their own (a table's cells) keeps them.
    void setBlocksPlainTooltip(bool blocks) { m_blocksPlainTooltip = blocks; }
    [[nodiscard]] QWidget *popup() const { return m_popup; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_target;
    ContentFactory m_makeContent;
    int m_verticalOffset;
    QTimer m_delay;
    QPointer<QWidget> m_popup;
    bool m_interactive = false;
    bool m_blocksPlainTooltip = true;
};
