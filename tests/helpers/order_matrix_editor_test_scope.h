#pragma once

#include "loopback_http_server.h"
#include "session_test_scope.h"

#include <QString>
#include <QWidget>

#include <memory>

class ConfirmationDialogWidget;

// What the order matrix editors' screen tests start every case from and end it with: signed in
// as the administrator, English, one account manager ("7", "Ann") and a shown 1300 × 860 window.
class OrderMatrixEditorTestScope final {
public:
    // False when the window did not show.
    [[nodiscard]] bool open();
    // Closes the window, drops the controllers and the session, and goes back to left to right.
    void close();
    [[nodiscard]] QWidget *window() const { return m_window.get(); }

private:
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<SessionTestScope> m_session;
};

namespace OrderMatrixEditorTests {
// The text of a field of a request's multipart form; "<absent>" without the field.
[[nodiscard]] QString formField(const LoopbackRequest &request, const QString &name);
// The last request the server took whose path ends so; an empty request when none did.
[[nodiscard]] LoopbackRequest lastRequestTo(const LoopbackHttpServer &server, const QString &pathEnd);
// The confirmation dialog showing, as a window of its own or inside one; null when none shows.
[[nodiscard]] ConfirmationDialogWidget *visibleConfirmation();
} // namespace OrderMatrixEditorTests
