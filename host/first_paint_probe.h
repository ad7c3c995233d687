#pragma once

#include <QObject>

// A start-up timing hook. With VTX_QUIT_AT_FIRST_PAINT set in the environment, the program writes
// "first paint cpu_ms=<n>" to its standard output once its window has painted for the first time,
// <n> being the processor time of all its threads until then (what other load on the machine
// hardly changes), and quits; with VTX_FIRST_PAINT_IMAGE naming a file, it saves that first frame
// there as a PNG first. Without VTX_QUIT_AT_FIRST_PAINT nothing is installed.
class FirstPaintProbe final : public QObject {
    Q_OBJECT

public:
    static void installIfAsked(QObject *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FirstPaintProbe(QObject *window);
    void report();

    bool m_reported = false;
};
