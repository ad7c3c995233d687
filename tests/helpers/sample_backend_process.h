#pragma once

#include <QProcess>

// The sample back-end as a child process on a free loopback port, with the app's endpoints
// pointed at it.
class SampleBackendProcess final {
public:
    SampleBackendProcess() = default;
    ~SampleBackendProcess();

    // Starts the back-end, waits for its address and reloads the environment with every
    // loopback address moved to its port. False when it did not start.
    [[nodiscard]] bool start();

private:
    QProcess m_process;
};
