#pragma once

#include "loopback_http_server.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QFile;

// The sample back-end: every endpoint key of the app's .env, answered from fixture files
// or by a handler of its own, with what the app posts kept in memory.
class SampleBackend final {
public:
    using Handler = std::function<LoopbackResponse(SampleBackend &, const LoopbackRequest &)>;

    // With VTX_SAMPLE_REQUEST_LOG naming a file, every request is appended to it as a line.
    SampleBackend(QString fixturesDir, const QByteArray &envText);
    ~SampleBackend();

    quint16 listen(quint16 port);
    [[nodiscard]] QString fixturesDir() const { return m_fixturesDir; }

    // The fixture reply of an endpoint key, or none.
    [[nodiscard]] std::optional<QByteArray> fixture(const QString &key) const;
    // The reply when no handler and no fixture answers.
    static LoopbackResponse noFixture(const QString &key);
    static LoopbackResponse ok(const QJsonValue &data, const QString &message = QStringLiteral("Success"));
    static LoopbackResponse refuse(const QString &message);

    // Everything the app posted, by endpoint key.
    [[nodiscard]] const QList<LoopbackRequest> &posts(const QString &key) const;
    // Free-form in-memory state for handlers.
    QJsonObject &state() { return m_state; }

    [[nodiscard]] QString keyForPath(const QString &path) const { return m_pathToKey.value(path); }
    [[nodiscard]] QStringList endpointKeys() const { return m_pathToKey.values(); }
    // A value of the app's .env this back-end was started with (empty when missing).
    [[nodiscard]] QString envValue(const QString &key) const { return m_env.value(key); }

    // Handlers register themselves from handlers/*.cpp through SAMPLE_BACKEND_HANDLER.
    static bool registerHandler(const char *key, Handler handler);
    // Paths outside the endpoint keys (generated web-server files, controls for tests) get a
    // first look at every request; none lets the request go on. Registered through
    // SAMPLE_BACKEND_PATH_HANDLER.
    using PathHandler = std::function<std::optional<LoopbackResponse>(SampleBackend &, const LoopbackRequest &)>;
    static bool registerPathHandler(PathHandler handler);

private:
    LoopbackResponse answer(const LoopbackRequest &request);

    QString m_fixturesDir;
    QHash<QString, QString> m_pathToKey;
    QHash<QString, QString> m_env;
    QHash<QString, QList<LoopbackRequest>> m_posts;
    QJsonObject m_state;
    std::unique_ptr<QFile> m_requestLog;
    LoopbackHttpServer m_server;
};

#define SAMPLE_BACKEND_CONCAT2(a, b) a##b
#define SAMPLE_BACKEND_CONCAT(a, b) SAMPLE_BACKEND_CONCAT2(a, b)
#define SAMPLE_BACKEND_HANDLER(KEY, FN)                                                                                \
    static const bool SAMPLE_BACKEND_CONCAT(sampleHandler_, __COUNTER__) = SampleBackend::registerHandler(KEY, FN)
#define SAMPLE_BACKEND_PATH_HANDLER(FN)                                                                                \
    static const bool SAMPLE_BACKEND_CONCAT(samplePathHandler_, __COUNTER__) = SampleBackend::registerPathHandler(FN)
