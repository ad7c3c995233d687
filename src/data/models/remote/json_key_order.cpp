#include "json_key_order.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// A reader over JSON text that only finds the bounds of values and reads object keys.
class JsonKeyOrderScanner final {
public:
    explicit JsonKeyOrderScanner(const QByteArray &body) : m_text(body) {}

    std::optional<QList<QStringList>> follow(const QStringList &path, qsizetype depth)
    {
        skipBlanks();
        if (depth == path.size())
            return listKeys();
        if (peek() != '{') {
            if (!skipValue())
                return std::nullopt;
            return std::nullopt;
        }
        ++m_at;
        std::optional<QList<QStringList>> found;
        skipBlanks();
        if (peek() == '}') {
            ++m_at;
            return found;
        }
        while (!m_failed) {
            const std::optional<QString> key = readKey();
            if (!key || !expect(':'))
                return fail();
            if (*key == path.at(depth)) {
                const qsizetype start = m_at;
                std::optional<QList<QStringList>> inner = follow(path, depth + 1);
                if (m_failed)
                    return std::nullopt;
                // A value that was no object or list on the way was skipped whole by follow().
                if (m_at == start && !skipValue())
                    return fail();
                found = std::move(inner);
            } else if (!skipValue()) {
                return fail();
            }
            skipBlanks();
            if (peek() == ',') {
                ++m_at;
                continue;
            }
            if (peek() == '}') {
                ++m_at;
                return found;
            }
            return fail();
        }
        return std::nullopt;
    }

private:
    [[nodiscard]] char peek() const { return m_at < m_text.size() ? m_text.at(m_at) : '\0'; }

    void skipBlanks()
    {
        while (m_at < m_text.size()) {
            const char c = m_text.at(m_at);
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++m_at;
        }
    }

    bool expect(char c)
    {
        skipBlanks();
        if (peek() != c)
            return false;
        ++m_at;
        return true;
    }

    std::optional<QList<QStringList>> fail()
    {
        m_failed = true;
        return std::nullopt;
    }

    // The bounds of a string token starting at the current quote; false when it does not end.
    bool skipString(qsizetype *begin, qsizetype *end)
    {
        if (peek() != '"')
            return false;
        *begin = m_at;
        ++m_at;
        while (m_at < m_text.size()) {
            const char c = m_text.at(m_at);
            if (c == '\\') {
                m_at += 2;
                continue;
            }
            ++m_at;
            if (c == '"') {
                *end = m_at;
                return true;
            }
        }
        return false;
    }

    std::optional<QString> readKey()
    {
        skipBlanks();
        qsizetype begin = 0;
        qsizetype end = 0;
        if (!skipString(&begin, &end))
            return std::nullopt;
        const QByteArray token = m_text.mid(begin, end - begin);
        if (!token.contains('\\'))
            return QString::fromUtf8(token.mid(1, token.size() - 2));
        // Escapes are decoded by the JSON parser itself.
        const QJsonDocument decoded = QJsonDocument::fromJson('[' + token + ']');
        if (!decoded.isArray() || decoded.array().size() != 1)
            return std::nullopt;
        return decoded.array().at(0).toString();
    }

    bool skipValue()
    {
        skipBlanks();
        const char c = peek();
        if (c == '"') {
            qsizetype begin = 0;
            qsizetype end = 0;
            return skipString(&begin, &end);
        }
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++m_at;
            skipBlanks();
            if (peek() == close) {
                ++m_at;
                return true;
            }
            while (true) {
                if (c == '{' && (!readKey() || !expect(':')))
                    return false;
                if (!skipValue())
                    return false;
                skipBlanks();
                if (peek() == ',') {
                    ++m_at;
                    continue;
                }
                if (peek() == close) {
                    ++m_at;
                    return true;
                }
                return false;
            }
        }
        // A number or a literal runs to the next separator.
        const qsizetype start = m_at;
        while (m_at < m_text.size()) {
            const char d = m_text.at(m_at);
            if (d == ',' || d == ']' || d == '}' || d == ' ' || d == '\t' || d == '\n' || d == '\r')
                break;
            ++m_at;
        }
        return m_at > start;
    }

    std::optional<QList<QStringList>> listKeys()
    {
        if (peek() != '[') {
            (void)skipValue();
            return std::nullopt;
        }
        ++m_at;
        QList<QStringList> elements;
        skipBlanks();
        if (peek() == ']') {
            ++m_at;
            return elements;
        }
        while (true) {
            skipBlanks();
            QStringList keys;
            if (peek() == '{') {
                ++m_at;
                skipBlanks();
                if (peek() == '}') {
                    ++m_at;
                } else {
                    while (true) {
                        const std::optional<QString> key = readKey();
                        if (!key || !expect(':') || !skipValue())
                            return fail();
                        keys.append(*key);
                        skipBlanks();
                        if (peek() == ',') {
                            ++m_at;
                            continue;
                        }
                        if (peek() == '}') {
                            ++m_at;
                            break;
                        }
                        return fail();
                    }
                }
            } else if (!skipValue()) {
                return fail();
            }
            elements.append(keys);
            skipBlanks();
            if (peek() == ',') {
                ++m_at;
                continue;
            }
            if (peek() == ']') {
                ++m_at;
                return elements;
            }
            return fail();
        }
    }

    const QByteArray &m_text;
    qsizetype m_at = 0;
    bool m_failed = false;
};

} // namespace

namespace JsonKeyOrder {

std::optional<QList<QStringList>> ofListElements(const QByteArray &body, const QStringList &path)
{
    JsonKeyOrderScanner scanner(body);
    return scanner.follow(path, 0);
}

} // namespace JsonKeyOrder
