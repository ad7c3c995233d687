#pragma once

#include <QObject>

class QAbstractScrollArea;
class QScrollBar;

// How every scrollable of the app scrolls: the mouse never drags content (its wheel and the
// scrollbar still scroll), touch drags do, both ends stop hard without overscroll, and the
// scrollbar is a thin rounded thumb that shows only while its own area scrolls and fades out
// after a pause.
class AppScrollBehavior final : public QObject {
    Q_OBJECT
public:
    static constexpr int kThickness = 4;
    static constexpr int kDraggedThickness = 10;
    static constexpr int kEndMargin = 3;
    static constexpr int kMinThumbLength = 18;
    static constexpr int kHideDelayMs = 1200;
    static constexpr int kFadeMs = 250;

    // Gives one scroll area the behaviour; applying it twice changes nothing.
    static void apply(QAbstractScrollArea *area);
    [[nodiscard]] static bool isApplied(const QAbstractScrollArea *area);
    // Every scroll area of the application gets the behaviour when it is first polished.
    static void install();
    // Keeps a scrollbar of an area with the behaviour always shown, `thickness` thick with
    // thumb corners of `radius` (tables whose rows run off in both directions).
    static void showAlways(QScrollBar *bar, int thickness, int radius);
    // How visible a scrollbar of an area with the behaviour is, 0 (hidden) to 1.
    [[nodiscard]] static qreal scrollBarOpacity(const QScrollBar *bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppScrollBehavior() = default;
};
