/*
 * Parses key=value text into a process-wide table and hands out its values as text. The reading
 * calls load the file on first use: value(), contains() and keys() treat a failed load as no
 * values, while require() lets the exception through. Each successful load replaces the table and
 * empties the cache of values already handed out.
 */
#include "env.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <stdexcept>

namespace {

struct EnvState {
    bool loaded = false;
    QHash<QString, QString> raw;    // as parsed from the file
    QHash<QString, QString> cached; // values handed out, read once on first use
};

EnvState &state()
{
    static EnvState s;
    return s;
}

QHash<QString, QString> parse(const QByteArray &text)
{
    QHash<QString, QString> values;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The first '=' splits the line, so A=b=c gives the key A and the value b=c. A line
        // without one, or with nothing before it, is skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        // One matching pair of quotes is taken off. The size check leaves a lone quote alone,
        // since it both starts and ends the value.
        if (value.size() >= 2
            && ((value.startsWith('"') && value.endsWith('"')) || (value.startsWith('\'') && value.endsWith('\''))))
            value = value.mid(1, value.size() - 2);
        values.insert(key, value);
    }
    return values;
}

void ensureLoaded()
{
    if (!state().loaded)
        Env::load();
}

// Loads on first use where a missing file simply means no values.
bool loadedQuietly()
{
    try {
        ensureLoaded();
        return true;
    } catch (const std::exception &) {
        // Nothing was marked as loaded, so the next read tries the file again.
        return false;
    }
}

} // namespace

void Env::load()
{
    QFile file(QString::fromLatin1(resourcePath));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The environment file .env is missing from the app's assets");
    const QByteArray text = file.readAll();
    // Parsed apart from the state, so that a throw below leaves the earlier values in place.
    auto values = parse(text);
    if (values.isEmpty())
        throw std::runtime_error("The environment file .env is empty");
    state().raw = std::move(values);
    state().cached.clear();
    state().loaded = true;
}

void Env::loadFromText(const QByteArray &text)
{
    state().raw = parse(text);
    state().cached.clear();
    state().loaded = true;
}

bool Env::isLoaded()
{
    return state().loaded;
}

QString Env::value(const QString &key)
{
    auto &s = state();
    if (const auto it = s.cached.constFind(key); it != s.cached.cend())
        return *it;
    if (!loadedQuietly())
        return {};
    const QString v = s.raw.value(key);
    s.cached.insert(key, v);
    return v;
}

QString Env::require(const QString &key)
{
    ensureLoaded();
    // A key present with an empty value passes; only an absent one throws.
    if (!state().raw.contains(key))
        throw std::runtime_error(("The environment file has no value for " + key).toStdString());
    return value(key);
}

bool Env::contains(const QString &key)
{
    return loadedQuietly() && state().raw.contains(key);
}

QStringList Env::keys()
{
    return loadedQuietly() ? state().raw.keys() : QStringList();
}
