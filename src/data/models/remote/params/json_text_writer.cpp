/*
 * Appends JSON to a text buffer that the writer sizes itself. m_text owns the memory, m_data
 * points into it, and m_used and m_capacity count the characters written and available. Only
 * grow() enlarges the buffer, and it may move it, so a pointer taken before that call must be
 * taken again. m_first tells whether the next value goes without a comma.
 */
#include "json_text_writer.h"

namespace {

constexpr char16_t kJsonEscapeHexDigits[] = u"0123456789abcdef";

// Characters from 0x20 up pass unescaped apart from the quote and the backslash, so "é" is copied
// as it is.
bool plainInAppEscapes(char16_t u)
{
    return u >= 0x20 && u != u'"' && u != u'\\';
}

bool isJsonHighSurrogate(char16_t u)
{
    return u >= 0xd800 && u < 0xdc00;
}
bool isJsonLowSurrogate(char16_t u)
{
    return u >= 0xdc00 && u < 0xe000;
}

// Writes the escape of one character that needs one, and gives where the text goes on.
char16_t *writeJsonEscape(char16_t *out, char16_t u)
{
    *out++ = u'\\';
    switch (u) {
    case u'"': *out++ = u'"'; return out;
    case u'\\': *out++ = u'\\'; return out;
    case u'\b': *out++ = u'b'; return out;
    case u'\f': *out++ = u'f'; return out;
    case u'\n': *out++ = u'n'; return out;
    case u'\r': *out++ = u'r'; return out;
    case u'\t': *out++ = u't'; return out;
    default:
        *out++ = u'u';
        *out++ = kJsonEscapeHexDigits[(u >> 12) & 0xf];
        *out++ = kJsonEscapeHexDigits[(u >> 8) & 0xf];
        *out++ = kJsonEscapeHexDigits[(u >> 4) & 0xf];
        *out++ = kJsonEscapeHexDigits[u & 0xf];
        return out;
    }
}

// The longest escape of one character: \uXXXX.
constexpr qsizetype kLongestJsonEscape = 6;

} // namespace

JsonTextWriter::JsonTextWriter(qsizetype expectedSize, Escapes escapes) : m_escapes(escapes)
{
    if (expectedSize > 0)
        grow(expectedSize);
}

void JsonTextWriter::grow(qsizetype atLeast)
{
    const qsizetype wanted = m_used + atLeast;
    if (wanted <= m_capacity)
        return;
    // Growing by half plus 64 keeps single-character puts from resizing each time: from empty,
    // grow(1) gives 64, and the next step 160.
    m_capacity = qMax(wanted, m_capacity + m_capacity / 2 + 64);
    m_text.resize(m_capacity);
    // resize() may have moved the text, so the pointer is fetched anew.
    m_data = reinterpret_cast<char16_t *>(m_text.data());
}

void JsonTextWriter::writeString(QStringView text)
{
    const char16_t *src = text.utf16();
    const char16_t *const end = src + text.size();
    // Room for the unescaped text and its two quotes, enough until the first escape.
    if (m_capacity - m_used < text.size() + 2)
        grow(text.size() + 2);
    char16_t *out = m_data + m_used;
    *out++ = u'"';
    const bool qtDocument = m_escapes == Escapes::qtDocument;
    while (src != end) {
        const char16_t u = *src;
        // Under qtDocument a surrogate also leaves the fast path, since whether it is paired
        // depends on its neighbour; a proper pair is still copied unescaped below.
        if (plainInAppEscapes(u) && !(qtDocument && (isJsonHighSurrogate(u) || isJsonLowSurrogate(u)))) {
            *out++ = u;
            ++src;
            continue;
        }
        // Room for the rest escaped, so the loop needs no further check.
        m_used = out - m_data;
        // grow() counts from m_used, hence the update before it. The extra one is the closing
        // quote: 10 characters left ask for 61.
        grow((end - src) * kLongestJsonEscape + 1);
        out = m_data + m_used;
        while (src != end) {
            const char16_t c = *src++;
            if (qtDocument && isJsonHighSurrogate(c) && src != end && isJsonLowSurrogate(*src)) {
                *out++ = c;
                *out++ = *src++;
            } else if (plainInAppEscapes(c) && !(qtDocument && (isJsonHighSurrogate(c) || isJsonLowSurrogate(c)))) {
                *out++ = c;
            } else {
                out = writeJsonEscape(out, c); // a lone surrogate as QJsonDocument writes it: \uXXXX
            }
        }
        break;
    }
    *out++ = u'"';
    m_used = out - m_data;
}

// The text goes in unchecked and unescaped, so it must be one complete JSON value.
void JsonTextWriter::raw(QStringView json)
{
    separate();
    if (m_capacity - m_used < json.size())
        grow(json.size());
    std::copy(json.utf16(), json.utf16() + json.size(), m_data + m_used);
    m_used += json.size();
    m_first = false;
}

QString JsonTextWriter::take()
{
    // Cuts off the reserved tail that was never written.
    m_text.truncate(m_used);
    QString text = std::move(m_text);
    m_text = QString();
    // The buffer now belongs to the returned text; with both counts at zero, the next write
    // allocates a new one.
    m_data = nullptr;
    m_used = 0;
    m_capacity = 0;
    m_first = true;
    return text;
}
