#include "host_application.h"

#include <QByteArray>
#include <QMetaEnum>

#include <atomic>
#include <cstdio>
#include <exception>

namespace {

std::atomic<HostApplication::FailureSink> g_sink{nullptr};

QByteArray eventName(QEvent::Type type)
{
    const char *name = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
    return name ? QByteArray(name) : QByteArray::number(int(type));
}

} // namespace

HostApplication::HostApplication(int &argc, char **argv) : QApplication(argc, argv) {}

void HostApplication::setFailureSink(FailureSink sink)
{
    g_sink.store(sink);
}

bool HostApplication::notify(QObject *receiver, QEvent *event)
{
    // Taken before delivery, as cheaply as an event allows (the loop delivers many while the window
    // animates): the handler may delete the receiver or the event, not the receiver's class, whose
    // name is read only when a failure is reported.
    const QMetaObject *receiverClass = receiver ? receiver->metaObject() : nullptr;
    const QEvent::Type type = event ? event->type() : QEvent::None;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        const QByteArray where = QByteArrayLiteral("event ") + eventName(type) + QByteArrayLiteral(" to ")
                                 + (receiverClass ? receiverClass->className() : "nothing");
        if (const FailureSink sink = g_sink.load())
            sink(&failure, where.constData());
        else
            std::fprintf(stderr, "Unhandled failure in %s\n", where.constData());
        return false;
    }
}
