#include "loopback_flood.h"

#include <QTcpSocket>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// The port a socket address names; -1 for one that is not an internet address.
int portOfAddress(const sockaddr_storage &address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in &>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 &>(address).sin6_port);
    return -1;
}

// Whether `descriptor` is a socket of this process from `localPort` to `peerPort`.
bool connectsPorts(int descriptor, int localPort, int peerPort)
{
    sockaddr_storage local{};
    sockaddr_storage peer{};
    socklen_t localSize = sizeof local;
    socklen_t peerSize = sizeof peer;
    return ::getsockname(descriptor, reinterpret_cast<sockaddr *>(&local), &localSize) == 0
           && ::getpeername(descriptor, reinterpret_cast<sockaddr *>(&peer), &peerSize) == 0
           && portOfAddress(local) == localPort && portOfAddress(peer) == peerPort;
}

// The descriptor of this process's socket at the other end of `socket`; -1 when there is none.
int clientDescriptorOf(const QTcpSocket &socket)
{
    constexpr int kDescriptorsLooked = 4096;
    for (int descriptor = 0; descriptor < kDescriptorsLooked; ++descriptor) {
        if (connectsPorts(descriptor, socket.peerPort(), socket.localPort()))
            return descriptor;
    }
    return -1;
}
#endif

} // namespace

LoopbackFlood::LoopbackFlood(QTcpSocket *socket, std::function<void(qint64)> onSent)
    : QObject(socket), m_socket(socket), m_onSent(std::move(onSent)), m_wait(new QTimer(this))
{
    // The kernel takes twice the size asked for.
    m_socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, int(kPiece / 2));
#ifdef Q_OS_UNIX
    m_clientDescriptor = clientDescriptorOf(*m_socket);
#endif
    m_wait->setSingleShot(true);
    m_wait->setInterval(1);
    QObject::connect(m_wait, &QTimer::timeout, this, &LoopbackFlood::sendMore);
    QObject::connect(m_socket, &QTcpSocket::bytesWritten, this, &LoopbackFlood::sendMore);
    // What the server wrote before (its status line) goes out now, and the first piece with it:
    // waiting for the event loop to report those bytes written, a loaded machine sometimes let the
    // client's short time-out pass before the flood had begun.
    m_socket->flush();
    sendMore();
}

void LoopbackFlood::sendMore()
{
    if (m_socket->state() != QAbstractSocket::ConnectedState || m_socket->bytesToWrite() > 0)
        return;
    if (unreadByClient() >= kUnreadBound) {
        m_wait->start();
        return;
    }
    const qint64 written = m_socket->write(QByteArray(kPiece, 'x'));
    if (written > 0)
        m_onSent(written);
}

qint64 LoopbackFlood::unreadByClient() const
{
#ifdef Q_OS_UNIX
    // The client may have closed its socket meanwhile and the number gone to another one.
    int unread = 0;
    if (m_clientDescriptor >= 0 && connectsPorts(m_clientDescriptor, m_socket->peerPort(), m_socket->localPort())
        && ::ioctl(m_clientDescriptor, FIONREAD, &unread) == 0)
        return unread;
#endif
    return 0;
}
