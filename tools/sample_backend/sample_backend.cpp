/*
 * Answers local HTTP requests in place of the real endpoints. The constructor reads the .env text
 * into a map from URL path to setting name, and this name then selects everything else: the
 * registered handler, the fixture file and the list of recorded requests. A request is offered
 * first to the path handlers, then to the file folder, and then goes by its key to a handler, a
 * fixture or a "no reply" message. Handlers are kept in tables shared by the whole process,
 * whereas recorded requests belong to one instance.
 */
#include "sample_backend.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QUrl>

namespace {

// A static inside a function is created on first use, so handlers can be registered from static
// initialisers in other source files, whatever order those run in.
QHash<QString, SampleBackend::Handler> &handlers()
{
    static QHash<QString, SampleBackend::Handler> map;
    return map;
}

QList<SampleBackend::PathHandler> &pathHandlers()
{
    static QList<SampleBackend::PathHandler> list;
    return list;
}

// One line of the request log: the time, the path and the form's text fields in the order of
// their names; secrets and long values are shortened.
QByteArray requestLogLine(const LoopbackRequest &request)
{
    QString line = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char(' ')
                   + QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path;
    for (auto it = request.fields.cbegin(); it != request.fields.cend(); ++it) {
        QString value = it.value();
        if (it.key().contains(QLatin1String("password"), Qt::CaseInsensitive)
            || it.key().contains(QLatin1String("token"), Qt::CaseInsensitive))
            value = QStringLiteral("***");
        else if (value.size() > 2000)
            value = value.left(1997) + QStringLiteral("...");
        line += QLatin1Char(' ') + it.key() + QLatin1Char('=') + value;
    }
    return line.toUtf8() + '\n';
}

} // namespace

// Path handlers are tried in the order they were registered. The constant result lets a
// registration serve as the initialiser of a variable.
bool SampleBackend::registerPathHandler(PathHandler handler)
{
    pathHandlers().append(std::move(handler));
    return true;
}

// Registering a key a second time replaces its earlier handler.
bool SampleBackend::registerHandler(const char *key, Handler handler)
{
    handlers().insert(QString::fromLatin1(key), std::move(handler));
    return true;
}

SampleBackend::SampleBackend(QString fixturesDir, const QByteArray &envText) : m_fixturesDir(std::move(fixturesDir))
{
    for (const QByteArray &rawLine : envText.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype eq = line.indexOf('=');
        // Drops lines without "=" and lines with nothing before it. Only the first "=" splits the
        // line, so a value may contain more of them.
        if (eq <= 0)
            continue;
        const QString key = QString::fromUtf8(line.left(eq).trimmed());
        const QString value = QString::fromUtf8(line.mid(eq + 1).trimmed());
        m_env.insert(key, value);
        const QUrl url(value);
        if (!key.endsWith(QLatin1String("_API_URL")) && key != QLatin1String("PRODUCTS_CATEGORY_MENU"))
            continue;
        // Only the path of the URL is kept; host and query play no part in matching. If two
        // settings share a path, the later line wins.
        if (url.isValid() && !url.path().isEmpty())
            m_pathToKey.insert(url.path(), key);
    }
    // The callback holds this object's address, so the object must stay where it is while the
    // server can call it.
    m_server.setFallback([this](const LoopbackRequest &request) { return answer(request); });
    const QString logPath = qEnvironmentVariable("VTX_SAMPLE_REQUEST_LOG");
    if (!logPath.isEmpty()) {
        m_requestLog = std::make_unique<QFile>(logPath);
        // A log that cannot be opened just turns logging off. Append mode keeps the lines of
        // earlier runs.
        if (!m_requestLog->open(QIODevice::WriteOnly | QIODevice::Append))
            m_requestLog.reset();
    }
}

SampleBackend::~SampleBackend() = default;

quint16 SampleBackend::listen(quint16 port)
{
    return m_server.listen(port);
}

// The file is read anew on each call, so an edited fixture shows in the next reply. An empty file
// gives empty bytes, which differs from nullopt for one that cannot be opened.
std::optional<QByteArray> SampleBackend::fixture(const QString &key) const
{
    QFile file(QDir(m_fixturesDir).filePath(key + QStringLiteral(".json")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

LoopbackResponse SampleBackend::noFixture(const QString &key)
{
    QJsonObject reply{{"status", "0"},
                      {"message", QStringLiteral("The sample back-end has no reply for %1 yet").arg(key)}};
    return LoopbackResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

LoopbackResponse SampleBackend::ok(const QJsonValue &data, const QString &message)
{
    QJsonObject reply{{"status", "1"}, {"message", message}, {"data", data}};
    return LoopbackResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

LoopbackResponse SampleBackend::refuse(const QString &message)
{
    QJsonObject reply{{"status", "0"}, {"message", message}};
    return LoopbackResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

const QList<LoopbackRequest> &SampleBackend::posts(const QString &key) const
{
    // A key without requests still needs something to refer to, hence one shared empty list.
    static const QList<LoopbackRequest> none;
    const auto it = m_posts.constFind(key);
    return it == m_posts.cend() ? none : *it;
}

LoopbackResponse SampleBackend::answer(const LoopbackRequest &request)
{
    if (m_requestLog) {
        m_requestLog->write(requestLogLine(request));
        // Flushed per request so that the log can be followed while the program runs.
        m_requestLog->flush();
    }
    // The first handler to return a response ends the search. Requests answered here or from the
    // files folder are not recorded in m_posts.
    for (const PathHandler &handler : pathHandlers()) {
        if (auto response = handler(*this, request))
            return *response;
    }
    // Files of the maker's web server: images, guide sections, datasheets.
    if (request.path.startsWith(QLatin1String("/files/"))) {
        const QString relative = QUrl::fromPercentEncoding(request.path.mid(7).toUtf8());
        const QDir root(QDir(m_fixturesDir).filePath(QStringLiteral("files")));
        // The canonical path has ".." and symbolic links resolved and is empty for a missing file.
        // The slash added to the root below keeps a sibling such as "files2" from matching the
        // prefix.
        const QString full = QFileInfo(root.filePath(relative)).canonicalFilePath();
        if (full.isEmpty() || !full.startsWith(root.canonicalPath() + QLatin1Char('/')))
            return LoopbackResponse::text("Not Found", 404);
        QFile file(full);
        if (!file.open(QIODevice::ReadOnly))
            return LoopbackResponse::text("Not Found", 404);
        return {200, file.readAll(), QMimeDatabase().mimeTypeForFile(full).name().toUtf8()};
    }

    const QString key = m_pathToKey.value(request.path);
    if (key.isEmpty())
        return LoopbackResponse::text("Not Found", 404);
    // Recorded before the handler runs, so a handler that asks for the posts of its key finds the
    // current request last in the list.
    m_posts[key].append(request);
    // A registered handler takes precedence over a fixture of the same key.
    if (const auto it = handlers().constFind(key); it != handlers().cend())
        return (*it)(*this, request);
    if (const auto body = fixture(key))
        return LoopbackResponse::json(*body);
    return noFixture(key);
}
