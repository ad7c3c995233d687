// Build-time generator of the text catalog: reads the catalog's TSV data file and writes the
// C++ sources of AppLocalizationsTexts, the eleven language variants and the key table.
//
// Usage: app_localizations_generator <texts.tsv> <output dir>
//
// Data file: UTF-8, one header row "key<TAB>af<TAB>ar..." and one row per key. Inside a cell
// "\n", "\t", "\\" and "\uXXXX" are escapes; any other backslash is an error. A text-building
// key holds "{value}" exactly once in every language. Every cell must be filled.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

const QStringList kLanguages = {u"af"_qs, u"ar"_qs, u"de"_qs, u"en"_qs, u"es"_qs, u"fr"_qs,
                                u"pt"_qs, u"ru"_qs, u"sw"_qs, u"tr"_qs, u"zh"_qs};
const QString kPlaceholder = u"{value}"_qs;

struct Entry {
    QString key;
    QStringList texts; // in kLanguages order
    bool builder = false;
};

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "app_localizations_generator: %s\n", qPrintable(message));
    std::exit(1);
}

std::optional<QString> unescape(const QString &cell)
{
    QString out;
    out.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const QChar c = cell.at(i);
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (i + 1 >= cell.size())
            return std::nullopt;
        const QChar n = cell.at(++i);
        if (n == u'n') {
            out += u'\n';
        } else if (n == u't') {
            out += u'\t';
        } else if (n == u'\\') {
            out += u'\\';
        } else if (n == u'u') {
            if (i + 4 >= cell.size())
                return std::nullopt;
            bool ok = false;
            const uint code = cell.mid(i + 1, 4).toUInt(&ok, 16);
            if (!ok)
                return std::nullopt;
            out += QChar(char16_t(code));
            i += 4;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

bool isIdentifier(const QString &key)
{
    if (key.isEmpty() || !key.at(0).isLower())
        return false;
    for (const QChar c : key) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            return false;
    }
    return true;
}

// A C++ narrow string literal body whose characters, read by QStringLiteral as UTF-16, give
// exactly `text`. Non-ASCII characters are written as universal character names and control
// characters as octal escapes, so the output does not depend on the compiler's source charset.
QString cppLiteral(const QString &text)
{
    QString out = u"\""_qs;
    const QList<uint> codes = text.toUcs4();
    for (const uint code : codes) {
        if (code == '\\') {
            out += u"\\\\"_qs;
        } else if (code == '"') {
            out += u"\\\""_qs;
        } else if (code == '?') {
            out += u"\\?"_qs;
        } else if (code < 0x20 || code == 0x7f) {
            out += u'\\' + QString::number(code, 8).rightJustified(3, u'0');
        } else if (code < 0x80) {
            out += QChar(char16_t(code));
        } else if (code < 0xA0) {
            // C1 controls cannot be written as universal character names.
            fail(u"control character U+%1 in a text"_qs.arg(code, 4, 16, QChar(u'0')));
        } else if (code <= 0xFFFF) {
            out += u"\\u"_qs + QString::number(code, 16).rightJustified(4, u'0');
        } else {
            out += u"\\U"_qs + QString::number(code, 16).rightJustified(8, u'0');
        }
    }
    out += u'"';
    return out;
}

// The English text as a one-line comment.
QString commentText(const QString &text)
{
    QString shown = text;
    shown.replace(u'\\', u"\\\\"_qs).replace(u'\n', u"\\n"_qs).replace(u'\t', u"\\t"_qs);
    shown.replace(QChar(0x200B), u"\\u200B"_qs);
    return shown;
}

QString variantName(const QString &language)
{
    return u"AppLocalizations"_qs + language.at(0).toUpper() + language.mid(1);
}

QList<Entry> readEntries(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(u"cannot open %1"_qs.arg(path));
    const QByteArray bytes = file.readAll();
    const QString content = QString::fromUtf8(bytes);
    if (content.toUtf8() != bytes)
        fail(u"%1 is not valid UTF-8"_qs.arg(path));

    QStringList lines = content.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        fail(u"%1 is empty"_qs.arg(path));
    const QStringList header = lines.takeFirst().split(u'\t');
    if (header != QStringList{u"key"_qs} + kLanguages)
        fail(u"unexpected header row: %1"_qs.arg(header.join(u',')));

    QList<Entry> entries;
    QHash<QString, int> seen;
    const int english = int(kLanguages.indexOf(u"en"_qs));
    for (qsizetype row = 0; row < lines.size(); ++row) {
        const QString where = u"%1:%2"_qs.arg(path).arg(row + 2);
        if (lines.at(row).endsWith(u'\r'))
            fail(where + u": carriage return at the end of the line"_qs);
        const QStringList cells = lines.at(row).split(u'\t');
        if (cells.size() != kLanguages.size() + 1)
            fail(where + u": expected %1 cells, found %2"_qs.arg(kLanguages.size() + 1).arg(cells.size()));
        Entry entry;
        entry.key = cells.at(0);
        if (!isIdentifier(entry.key))
            fail(where + u": bad key \"%1\""_qs.arg(entry.key));
        if (seen.contains(entry.key))
            fail(where + u": duplicate key %1"_qs.arg(entry.key));
        seen.insert(entry.key, int(row));
        for (qsizetype i = 1; i < cells.size(); ++i) {
            const std::optional<QString> text = unescape(cells.at(i));
            if (!text)
                fail(where + u": bad escape in the %1 text"_qs.arg(kLanguages.at(i - 1)));
            entry.texts.append(*text);
        }
        entry.builder = entry.texts.at(english).contains(kPlaceholder);
        for (qsizetype i = 0; i < entry.texts.size(); ++i) {
            const QString &text = entry.texts.at(i);
            const QString language = kLanguages.at(i);
            if (text.isEmpty())
                fail(u"%1: %2 has no %3 text"_qs.arg(where, entry.key, language));
            const qsizetype placeholders = text.count(kPlaceholder);
            if (entry.builder && placeholders != 1)
                fail(u"%1: %2 needs {value} exactly once in %3"_qs.arg(where, entry.key, language));
            if (!entry.builder && placeholders != 0)
                fail(u"%1: %2 holds {value} in %3 but not in English"_qs.arg(where, entry.key, language));
        }
        entries.append(entry);
    }
    return entries;
}

void writeIfChanged(const QString &path, const QString &content)
{
    const QByteArray bytes = content.toUtf8();
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return;
    existing.close();
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        fail(u"cannot write %1"_qs.arg(path));
}

const char *kBanner = "// Generated by app_localizations_generator from assets/l10n/texts.tsv. Do not edit.\n";

QString textsHeader(const QList<Entry> &entries)
{
    const int english = int(kLanguages.indexOf(u"en"_qs));
    QString s;
    QTextStream o(&s);
    o << kBanner << "#pragma once\n\n#include <QString>\n\n"
      << "// Every text of the catalog, one accessor per key; the comment shows the English text.\n"
      << "class AppLocalizationsTexts {\npublic:\n"
      << "    AppLocalizationsTexts() = default;\n"
      << "    AppLocalizationsTexts(const AppLocalizationsTexts &) = delete;\n"
      << "    AppLocalizationsTexts &operator=(const AppLocalizationsTexts &) = delete;\n"
      << "    virtual ~AppLocalizationsTexts() = default;\n\n";
    for (const Entry &e : entries) {
        o << "    // " << commentText(e.texts.at(english)) << "\n";
        if (e.builder)
            o << "    [[nodiscard]] virtual QString " << e.key << "(const QString &value) const = 0;\n";
        else
            o << "    [[nodiscard]] virtual QString " << e.key << "() const = 0;\n";
    }
    o << "};\n";
    return s;
}

QString variantHeader(const QList<Entry> &entries, const QString &language)
{
    const QString name = variantName(language);
    QString s;
    QTextStream o(&s);
    o << kBanner << "#pragma once\n\n#include \"l10n/app_localizations.h\"\n\n"
      << "class " << name << " final : public AppLocalizations {\npublic:\n"
      << "    " << name << "() = default;\n"
      << "    [[nodiscard]] QString localeName() const override;\n";
    for (const Entry &e : entries) {
        if (e.builder)
            o << "    [[nodiscard]] QString " << e.key << "(const QString &value) const override;\n";
        else
            o << "    [[nodiscard]] QString " << e.key << "() const override;\n";
    }
    o << "};\n";
    return s;
}

QString variantSource(const QList<Entry> &entries, const QString &language)
{
    const QString name = variantName(language);
    const qsizetype column = kLanguages.indexOf(language);
    QString s;
    QTextStream o(&s);
    o << kBanner << "#include \"l10n/app_localizations_" << language << ".h\"\n\n"
      << "QString " << name << "::localeName() const { return QStringLiteral(\"" << language << "\"); }\n\n";
    for (const Entry &e : entries) {
        const QString &text = e.texts.at(column);
        if (!e.builder) {
            o << "QString " << name << "::" << e.key << "() const\n{\n    return QStringLiteral(" << cppLiteral(text)
              << ");\n}\n\n";
            continue;
        }
        const qsizetype at = text.indexOf(kPlaceholder);
        const QString before = text.left(at);
        const QString after = text.mid(at + kPlaceholder.size());
        o << "QString " << name << "::" << e.key << "(const QString &value) const\n{\n    QString text;\n"
          << "    text.reserve(" << before.size() + after.size() << " + value.size());\n";
        if (!before.isEmpty())
            o << "    text += QStringLiteral(" << cppLiteral(before) << ");\n";
        o << "    text += value;\n";
        if (!after.isEmpty())
            o << "    text += QStringLiteral(" << cppLiteral(after) << ");\n";
        o << "    return text;\n}\n\n";
    }
    return s;
}

// The one way screens fetch a text: Tr::key() is the active catalog's text, or the English text
// while no catalog is set. Like AppLocalizations::current(), it is a bindable read.
QString trHeader(const QList<Entry> &entries)
{
    const int english = int(kLanguages.indexOf(u"en"_qs));
    QString s;
    QTextStream o(&s);
    o << kBanner << "#pragma once\n\n#include <QString>\n\n"
      << "// One accessor per key of the text catalog: the active language's text, English before a\n"
      << "// language is set. The comment shows the English text.\nnamespace Tr {\n\n";
    for (const Entry &e : entries) {
        o << "// " << commentText(e.texts.at(english)) << "\n";
        if (e.builder)
            o << "[[nodiscard]] QString " << e.key << "(const QString &value);\n";
        else
            o << "[[nodiscard]] QString " << e.key << "();\n";
    }
    o << "\n} // namespace Tr\n";
    return s;
}

QString trSource(const QList<Entry> &entries)
{
    const int english = int(kLanguages.indexOf(u"en"_qs));
    QString s;
    QTextStream o(&s);
    o << kBanner << "#include \"l10n/text_accessors.h\"\n\n#include \"l10n/app_localizations.h\"\n\nnamespace Tr {\n\n";
    for (const Entry &e : entries) {
        const QString &text = e.texts.at(english);
        if (!e.builder) {
            o << "QString " << e.key << "()\n{\n    const AppLocalizations *l10n = AppLocalizations::current();\n"
              << "    return l10n ? l10n->" << e.key << "() : QStringLiteral(" << cppLiteral(text) << ");\n}\n\n";
            continue;
        }
        const qsizetype at = text.indexOf(kPlaceholder);
        o << "QString " << e.key << "(const QString &value)\n{\n"
          << "    if (const AppLocalizations *l10n = AppLocalizations::current())\n"
          << "        return l10n->" << e.key << "(value);\n"
          << "    return QStringLiteral(" << cppLiteral(text.left(at)) << ") + value + QStringLiteral("
          << cppLiteral(text.mid(at + kPlaceholder.size())) << ");\n}\n\n";
    }
    o << "} // namespace Tr\n";
    return s;
}

// Key table: lets code that holds a key as data (and the catalog's own checks) reach its text.
// The keys and accessors are constant arrays, set up by the loader without any code; the hashes
// are filled from them on first use. (One initializer list of some thousand QString pairs took the
// compiler minutes under the sanitizers.)
QString keyTableSource(const QList<Entry> &entries)
{
    QString s;
    QTextStream o(&s);
    o << kBanner << "#include \"l10n/app_localizations_key_table.h\"\n\n"
      << "#include \"l10n/app_localizations.h\"\n\n#include <QHash>\n\nnamespace {\n\n"
      << "using TextAccessor = QString (AppLocalizationsTexts::*)() const;\n"
      << "using BuilderAccessor = QString (AppLocalizationsTexts::*)(const QString &) const;\n\n"
      << "template<typename Accessor>\nstruct KeyEntry {\n    const char *key;\n    Accessor accessor;\n};\n\n"
      << "const KeyEntry<TextAccessor> kTextEntries[] = {\n";
    for (const Entry &e : entries)
        if (!e.builder)
            o << "    {\"" << e.key << "\", &AppLocalizationsTexts::" << e.key << "},\n";
    o << "};\n\nconst KeyEntry<BuilderAccessor> kBuilderEntries[] = {\n";
    for (const Entry &e : entries)
        if (e.builder)
            o << "    {\"" << e.key << "\", &AppLocalizationsTexts::" << e.key << "},\n";
    o << "};\n\n"
      << "template<typename Accessor, std::size_t N>\n"
      << "QHash<QString, Accessor> hashOf(const KeyEntry<Accessor> (&entries)[N])\n{\n"
      << "    QHash<QString, Accessor> table;\n    table.reserve(qsizetype(N));\n"
      << "    for (const KeyEntry<Accessor> &entry : entries)\n"
      << "        table.insert(QString::fromLatin1(entry.key), entry.accessor);\n    return table;\n}\n\n"
      << "template<typename Accessor, std::size_t N>\n"
      << "QStringList keysOf(const KeyEntry<Accessor> (&entries)[N])\n{\n"
      << "    QStringList keys;\n    keys.reserve(qsizetype(N));\n"
      << "    for (const KeyEntry<Accessor> &entry : entries)\n"
      << "        keys.append(QString::fromLatin1(entry.key));\n    return keys;\n}\n\n"
      << "const QHash<QString, TextAccessor> &textAccessors()\n{\n"
      << "    static const QHash<QString, TextAccessor> table = hashOf(kTextEntries);\n    return table;\n}\n\n"
      << "const QHash<QString, BuilderAccessor> &builderAccessors()\n{\n"
      << "    static const QHash<QString, BuilderAccessor> table = hashOf(kBuilderEntries);\n    return table;\n}\n\n"
      << "} // namespace\n\n"
      << "QStringList AppLocalizationsKeyTable::textKeys()\n{\n    return keysOf(kTextEntries);\n}\n\n"
      << "QStringList AppLocalizationsKeyTable::builderKeys()\n{\n    return keysOf(kBuilderEntries);\n}\n\n"
      << "std::optional<QString> AppLocalizationsKeyTable::text(const AppLocalizations &catalog, const QString "
         "&key)\n{\n"
      << "    const auto it = textAccessors().constFind(key);\n"
      << "    if (it == textAccessors().constEnd())\n        return std::nullopt;\n"
      << "    return (catalog.*(it.value()))();\n}\n\n"
      << "std::optional<QString> AppLocalizationsKeyTable::build(const AppLocalizations &catalog, const QString &key,\n"
      << "                                                       const QString &value)\n{\n"
      << "    const auto it = builderAccessors().constFind(key);\n"
      << "    if (it == builderAccessors().constEnd())\n        return std::nullopt;\n"
      << "    return (catalog.*(it.value()))(value);\n}\n";
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        fail(u"usage: app_localizations_generator <texts.tsv> <output dir>"_qs);
    const QList<Entry> entries = readEntries(args.at(1));
    QDir out(args.at(2));
    if (!out.mkpath(u"l10n"_qs))
        fail(u"cannot create %1/l10n"_qs.arg(args.at(2)));
    const QString dir = out.filePath(u"l10n"_qs) + u'/';
    writeIfChanged(dir + u"app_localizations_texts.h"_qs, textsHeader(entries));
    writeIfChanged(dir + u"app_localizations_key_table.cpp"_qs, keyTableSource(entries));
    writeIfChanged(dir + u"text_accessors.h"_qs, trHeader(entries));
    writeIfChanged(dir + u"text_accessors.cpp"_qs, trSource(entries));
    for (const QString &language : kLanguages) {
        writeIfChanged(dir + u"app_localizations_"_qs + language + u".h"_qs, variantHeader(entries, language));
        writeIfChanged(dir + u"app_localizations_"_qs + language + u".cpp"_qs, variantSource(entries, language));
    }
    return 0;
}
