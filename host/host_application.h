#pragma once

#include <QApplication>

// The application object of the host. An exception that escapes an event handler or a slot is
// handed to the app library's failure entry instead of ending the process; the event counts as
// not handled and the event loop goes on.
class HostApplication final : public QApplication {
public:
    // The app library's entry for failures: the failure (a const std::exception_ptr *) and a
    // description of the event and its receiver.
    using FailureSink = void (*)(const void *failure, const char *where);

    HostApplication(int &argc, char **argv);

    // Set once the app library is loaded; before that failures go to the console.
    static void setFailureSink(FailureSink sink);

    bool notify(QObject *receiver, QEvent *event) override;
};
