#pragma once

#include <QObject>

#include <functional>

class QTcpSocket;
class QTimer;

// Sends bytes without end on a connection a client of this process made to a test server, as
// fast as that client takes them. The loopback connection's kernel buffers hold megabytes each
// way, more than a reply cap under test: a server that wrote on while they filled would count
// bytes the client never read. So this socket's send buffer is kept small and the next piece goes
// only while the client's socket holds less than kUnreadBound unread; what was sent is what the
// client read, give or take kUnreadBound and two pieces (one in this socket's buffer, one in the
// kernel's send buffer). Where the client's socket cannot be looked at, the small send buffer
// alone holds the sender back.
class LoopbackFlood final : public QObject {
public:
    static constexpr qint64 kPiece = qint64(64) * 1024;
    // Enough for the sender never to wait on a client that reads as it comes.
    static constexpr qint64 kUnreadBound = 16 * kPiece;

    // Floods `socket` (its parent) from now on; `onSent` gets the size of every piece handed over.
    LoopbackFlood(QTcpSocket *socket, std::function<void(qint64)> onSent);

private:
    void sendMore();
    [[nodiscard]] qint64 unreadByClient() const;

    QTcpSocket *m_socket;
    std::function<void(qint64)> m_onSent;
    QTimer *m_wait;
    int m_clientDescriptor = -1;
};
