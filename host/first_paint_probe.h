#pragma once

#include <QObject>

// A start-up timing hook. With VTX_QUIT_AT_FIRST_PAINT set in the environment, the program writes
// "first paint" to its standard output once its window has painted for the first time, and quits.
// Without the variable nothing is installed.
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
