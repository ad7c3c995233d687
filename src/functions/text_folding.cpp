#include "functions/text_folding.h"

#include <memory>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace {
// ICU transliterators are not shareable between threads: one per thread.
icu::Transliterator *accentRemover()
{
    thread_local std::unique_ptr<icu::Transliterator> remover = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("NFD; [:Nonspacing Mark:] Remove; NFC"), UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            t.reset();
        return t;
    }();
    return remover.get();
}
} // namespace

// Text of ASCII characters only has no accents to remove: the decomposition leaves every one of
// them as it is and finds no marks.
bool TextFolding::isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// One character that has no canonical decomposition and is no nonspacing mark comes out of the
// transliterator as it went in: nothing to decompose, remove or compose with. Characters this Qt
// does not know (newer than its tables) are left to the transliterator.
static bool keepsItsAccents(const QString &text)
{
    if (text.size() != 1)
        return false;
    const QChar c = text.front();
    if (c.isSurrogate() || c.decompositionTag() == QChar::Canonical)
        return false;
    const QChar::Category category = c.category();
    return category != QChar::Mark_NonSpacing && category != QChar::Other_NotAssigned;
}

QString TextFolding::removeAccents(const QString &text)
{
    // The shortcuts also spare the first call on a thread making the transliterator (tens of
    // milliseconds) while a text that needs none is painted.
    if (text.isEmpty() || isAscii(text) || keepsItsAccents(text))
        return text;
    icu::Transliterator *remover = accentRemover();
    if (!remover)
        return text;
    icu::UnicodeString value(reinterpret_cast<const UChar *>(text.utf16()), static_cast<int32_t>(text.size()));
    remover->transliterate(value);
    return QString(reinterpret_cast<const QChar *>(value.getBuffer()), value.length());
}

QString TextFolding::searchCopy(const QString &text)
{
    return removeAccents(text.toLower());
}

// An ASCII character never joins the character before it (no canonical composition takes one as
// its second part, and it is never reordered): the text can be cut before any of them. Each run
// of non-ASCII characters is folded with the character before it, its possible base.
QString TextFolding::searchCopyInRuns(const QString &text)
{
    const QString lower = text.toLower();
    if (isAscii(lower))
        return lower;
    QString out;
    out.reserve(lower.size());
    const qsizetype n = lower.size();
    qsizetype done = 0;
    qsizetype i = 0;
    while (i < n) {
        if (lower.at(i).unicode() < 0x80) {
            ++i;
            continue;
        }
        const qsizetype start = i > done ? i - 1 : i;
        qsizetype end = i;
        while (end < n && lower.at(end).unicode() >= 0x80)
            ++end;
        out += QStringView(lower).mid(done, start - done);
        out += removeAccents(lower.mid(start, end - start));
        done = end;
        i = end;
    }
    out += QStringView(lower).mid(done);
    return out;
}
