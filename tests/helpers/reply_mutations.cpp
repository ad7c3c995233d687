/*
 * Turns one valid JSON reply into labelled broken copies of it. A reply that is a string holding
 * JSON is unwrapped and mutated from the inside by a recursive call. Otherwise long lists are
 * trimmed, then come cuts and flipped bytes, and single values follow only if the reply parses.
 * For those, collectPaths lists the places in the document, a seeded shuffle picks some, and
 * replacedAt builds a changed copy that written turns into bytes. What a JSON value cannot hold
 * goes in as raw bytes in place of a marker text.
 */
#include "reply_mutations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRandomGenerator>
#include <QVariant>

#include <algorithm>
#include <optional>

namespace {

// One step into a reply: a key of an object or an index of a list.
struct PathStep {
    // Read only when index is negative, so an empty key is still a valid step into an object.
    QString key;
    qsizetype index = -1;
};
using JsonPath = QList<PathStep>;

// Below elementsKept, so with three elements left in a list the third is written out but never
// mutated itself.
constexpr qsizetype elementsWalked = 2;
// Bounds the walk before the sample is drawn: places beyond the first 20000 cannot be picked by
// any seed.
constexpr qsizetype pathsKept = 20000;
constexpr int cutPoints = 8;
constexpr qsizetype longTextLength = 64 * 1024;
constexpr int deepNesting = 4000;
// Byte-level mutations of every reply: cuts at bytes chosen by the seed and single bytes flipped.
constexpr int byteCuts = 8;
// Flips draw from the same generator after the cuts, so changing byteCuts also changes which bytes
// a given seed flips.
constexpr int byteFlips = 8;
// The elements of the huge list a value is made into (a few hundred kB written).
constexpr int hugeListLength = 200000;
// Literals a hostile back-end may write in place of a value: not JSON, or JSON no decoder expects.
const QList<QByteArray> &oddLiterals()
{
    // The sampled values take these twelve in turn, one each, so a sample of fewer than twelve
    // values leaves the last ones unused.
    static const QList<QByteArray> literals{"NaN",
                                            "Infinity",
                                            "-0",
                                            "1e999",
                                            "123456789012345678901234567890",
                                            "-9223372036854775809",
                                            "tru",
                                            "nul",
                                            "\"\\ud800\"",
                                            "0x10",
                                            "\"\\u0000\"",
                                            "[,]"};
    return literals;
}
// Must not occur in a reply, because every occurrence is replaced. The JSON writer escapes its
// control characters, so it has to be searched for in its written form.
constexpr const char *utf8Marker = "\x01utf8-marker\x01";

// Walks depth first and lists a container before what it holds. `path` is one scratch list shared
// by the whole recursion: each append is undone after the call, and the copy put into `paths` is
// what lasts.
void collectPaths(const QJsonValue &value, JsonPath &path, QList<JsonPath> &paths)
{
    if (paths.size() >= pathsKept)
        return;
    // The root has an empty path and is left out, as replacing or removing it has no parent to
    // work on.
    if (!path.isEmpty())
        paths.append(path);
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            path.append({it.key(), -1});
            collectPaths(it.value(), path, paths);
            path.removeLast();
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < std::min(array.size(), elementsWalked); ++i) {
            path.append({QString(), i});
            collectPaths(array.at(i), path, paths);
            path.removeLast();
        }
    }
}

QJsonValue valueAt(const QJsonValue &root, const JsonPath &path)
{
    QJsonValue value = root;
    for (const PathStep &step : path)
        value = step.index >= 0 ? value.toArray().at(step.index) : value.toObject().value(step.key);
    return value;
}

// The reply with the value at `path` replaced, or removed when there is no replacement.
QJsonValue replacedAt(const QJsonValue &value, const JsonPath &path, qsizetype depth,
                      const std::optional<QJsonValue> &replacement)
{
    // Removal is done one level up, by the container, so the null fallback is reached only for an
    // empty path with no replacement.
    if (depth == path.size())
        return replacement.value_or(QJsonValue());
    // Each level changes its own copy of the container and hands it back to the level above, so
    // the caller's document stays as it was for the next mutant. Removing [1] from [a,b,c] gives
    // [a,c].
    const PathStep &step = path.at(depth);
    const bool last = depth + 1 == path.size();
    if (step.index >= 0) {
        QJsonArray array = value.toArray();
        if (last && !replacement)
            array.removeAt(step.index);
        else
            array[step.index] = replacedAt(array.at(step.index), path, depth + 1, replacement);
        return array;
    }
    QJsonObject object = value.toObject();
    if (last && !replacement)
        object.remove(step.key);
    else
        object[step.key] = replacedAt(object.value(step.key), path, depth + 1, replacement);
    return object;
}

// The root has to be a list or an object: a bare value would come out as an empty object.
QByteArray written(const QJsonValue &root)
{
    return root.isArray() ? QJsonDocument(root.toArray()).toJson(QJsonDocument::Compact)
                          : QJsonDocument(root.toObject()).toJson(QJsonDocument::Compact);
}

// Gives labels such as .items[0].price.
QString pathText(const JsonPath &path)
{
    QString text;
    for (const PathStep &step : path)
        text += step.index >= 0 ? QStringLiteral("[%1]").arg(step.index) : QLatin1Char('.') + step.key;
    return text;
}

// Long lists are cut to their first elements before mutating: every element has the same shape,
// and a short reply keeps each of the many mutants quick to write and read.
constexpr qsizetype elementsKept = 3;

// Applies at every depth, so a list of ten lists of ten becomes three lists of three.
QJsonValue trimmed(const QJsonValue &value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = trimmed(it.value());
        return object;
    }
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        QJsonArray kept;
        for (qsizetype i = 0; i < std::min(array.size(), elementsKept); ++i)
            kept.append(trimmed(array.at(i)));
        return kept;
    }
    return value;
}

// The JSON text that a reply holding JSON inside a JSON string carries, or none.
std::optional<QByteArray> innerJson(const QByteArray &reply)
{
    // QJsonDocument parses only a list or an object at the top, so a bare string is put into a
    // list first. The size check then turns away a body such as "a","b", which would parse as two
    // elements.
    const QJsonDocument wrapped = QJsonDocument::fromJson(QByteArray("[") + reply + "]");
    if (!wrapped.isArray() || wrapped.array().size() != 1 || !wrapped.array().at(0).isString())
        return std::nullopt;
    const QByteArray inner = wrapped.array().at(0).toString().toUtf8();
    QJsonParseError error{};
    // The text must itself be a list or an object; an ordinary string such as "hello" fails here
    // and counts as no inner JSON.
    QJsonDocument::fromJson(inner, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return inner;
}

// Writes the text as the only element of a list and strips the two brackets, which leaves the
// string quoted and escaped by Qt's own writer.
QByteArray asJsonString(const QByteArray &bytes)
{
    return QJsonDocument(QJsonArray{QString::fromUtf8(bytes)}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
}

QByteArray deeplyNested()
{
    return QByteArray(deepNesting, '[') + QByteArray("1") + QByteArray(deepNesting, ']');
}

} // namespace

// `valueCount` limits the values sampled, not the mutants: each sampled value gives at least
// eleven. It must not be negative.
QList<ReplyMutation> ReplyMutations::of(const QByteArray &body, quint32 seed, int valueCount)
{
    // A reply that is a JSON string holding JSON: the JSON inside is mutated, and each mutant
    // goes out inside a string again.
    if (const std::optional<QByteArray> inner = innerJson(body)) {
        // Each call takes off one layer of string, so text wrapped several times still comes to an
        // end.
        QList<ReplyMutation> mutations = of(*inner, seed, valueCount);
        for (ReplyMutation &mutation : mutations) {
            mutation.what.prepend(QStringLiteral("inside the text: "));
            mutation.bytes = asJsonString(mutation.bytes);
        }
        // Cuts the outer string itself, which loses its closing quote; the mutants above all have
        // that string whole.
        mutations.append({QStringLiteral("the text cut"), body.left(body.size() / 2)});
        return mutations;
    }
    QByteArray reply = body;
    {
        // A body that does not parse stays as it came. One that does is written anew, so the
        // offsets in the labels count bytes of the trimmed, compact reply and not of `body`.
        const QJsonDocument whole = QJsonDocument::fromJson(body);
        if (whole.isArray())
            reply = QJsonDocument(trimmed(whole.array()).toArray()).toJson(QJsonDocument::Compact);
        else if (whole.isObject())
            reply = QJsonDocument(trimmed(whole.object()).toObject()).toJson(QJsonDocument::Compact);
    }
    QList<ReplyMutation> mutations;
    mutations.append({QStringLiteral("empty body"), QByteArray()});
    for (int i = 1; i <= cutPoints; ++i) {
        // Dividing by one more than the number of cuts keeps the full length out: 90 bytes are cut
        // at 10, 20 and so on to 80.
        const qsizetype at = reply.size() * i / (cutPoints + 1);
        mutations.append({QStringLiteral("cut at %1").arg(at), reply.left(at)});
    }
    // An empty reply has no byte to take, and chopped() must not be asked for more than there is.
    mutations.append({QStringLiteral("last byte cut"), reply.chopped(std::min<qsizetype>(1, reply.size()))});
    // A generator of its own, so the number of byte mutations has no effect on which values are
    // sampled below.
    QRandomGenerator bytes(seed ^ 0x5eedu);
    for (int i = 0; i < byteCuts && !reply.isEmpty(); ++i) {
        const qsizetype at = bytes.bounded(reply.size());
        mutations.append({QStringLiteral("cut at byte %1").arg(at), reply.left(at)});
    }
    for (int i = 0; i < byteFlips && !reply.isEmpty(); ++i) {
        const qsizetype at = bytes.bounded(reply.size());
        // From 1 to 255: xor with 0 would leave the byte as it was and yield an unbroken reply.
        const char flip = char(1 + bytes.bounded(255));
        QByteArray flipped = reply;
        flipped[at] = char(flipped.at(at) ^ flip);
        mutations.append({QStringLiteral("byte %1 xor %2").arg(at).arg(int(uchar(flip))), flipped});
    }

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(reply, &error);
    // A body that is not JSON ends here with 26 mutants, or 10 when it is empty and the two random
    // loops are skipped.
    if (error.error != QJsonParseError::NoError || document.isNull())
        return mutations;
    const QJsonValue root = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    mutations.append({QStringLiteral("whole reply nested deeply"),
                      QByteArray(deepNesting, '[') + reply + QByteArray(deepNesting, ']')});

    QList<JsonPath> paths;
    JsonPath walk;
    collectPaths(root, walk, paths);
    QRandomGenerator random(seed);
    // The order comes from the seed and from the standard library's shuffle, so another library
    // may sample other values for the same seed.
    std::shuffle(paths.begin(), paths.end(), random);
    // The smaller of the two, since growing the list would add empty paths, which stand for the
    // whole reply.
    paths.resize(std::min<qsizetype>(paths.size(), valueCount));

    const QList<std::pair<QString, QJsonValue>> kinds{
        {QStringLiteral("null"), QJsonValue(QJsonValue::Null)},
        {QStringLiteral("true"), QJsonValue(true)},
        {QStringLiteral("number"), QJsonValue(7)},
        {QStringLiteral("text"), QJsonValue(QStringLiteral("x"))},
        {QStringLiteral("list"), QJsonValue(QJsonArray{QStringLiteral("x"), 1})},
        {QStringLiteral("object"), QJsonValue(QJsonObject{{QStringLiteral("x"), 1}})},
    };
    // The marker as it stands written in the reply, and what replaces it for the nesting.
    const QByteArray quotedMarker = asJsonString(QByteArray(utf8Marker));
    const QByteArray nesting = deeplyNested();
    QByteArray hugeList = "[";
    // One byte for the first element, two for each later one and two brackets make 400001 bytes,
    // so the text is built without growing again.
    hugeList.reserve(hugeListLength * 2 + 2);
    for (int i = 0; i < hugeListLength; ++i)
        hugeList += i ? ",0" : "0";
    hugeList += "]";
    // Counts the values handled so far: it picks the odd literal and limits the huge list to the
    // first two.
    int literal = 0;
    for (const JsonPath &path : std::as_const(paths)) {
        const QString where = pathText(path);
        const QJsonValue original = valueAt(root, path);
        // Starts from the untouched root each time, so every mutant differs from the reply in one
        // place only.
        const auto add = [&](const QString &what, const std::optional<QJsonValue> &replacement) {
            mutations.append({where + QStringLiteral(": ") + what, written(replacedAt(root, path, 0, replacement))});
        };
        add(QStringLiteral("removed"), std::nullopt);
        for (const auto &[name, value] : kinds) {
            // Swaps for the type the value already has are skipped, which leaves five of the six.
            if (value.type() != original.type())
                add(QStringLiteral("made ") + name, value);
        }
        add(QStringLiteral("made a long text"), QJsonValue(QString(longTextLength, QLatin1Char('x'))));
        add(QStringLiteral("made a list of every type"),
            QJsonValue(QJsonArray{QJsonValue::Null, true, -1, QStringLiteral(""), QJsonArray{}, QJsonObject{}}));

        // Nesting and invalid UTF-8 cannot be built as values: a marker is written, then replaced.
        const QByteArray marked = written(replacedAt(root, path, 0, QJsonValue(QString::fromLatin1(utf8Marker))));
        // replace() edits in place, so each use works on its own copy. The marker's quotes are
        // replaced with it, so the nesting stands as a bare list and not as text.
        QByteArray nested = marked;
        mutations.append({where + QStringLiteral(": nested deeply"), nested.replace(quotedMarker, nesting)});
        QByteArray invalid = marked;
        mutations.append({where + QStringLiteral(": invalid UTF-8"),
                          invalid.replace(quotedMarker, QByteArray("\"ok\xc3\x28\xff\xfe\xed\xa0\x80ok\""))});
        const QByteArray &odd = oddLiterals().at(literal++ % oddLiterals().size());
        QByteArray oddly = marked;
        mutations.append({where + QStringLiteral(": made the literal ") + QString::fromLatin1(odd),
                          oddly.replace(quotedMarker, odd)});
        // Already counted up above, so this holds for the first and second value. Each huge list
        // adds about 400 kB to a mutant.
        if (literal <= 2) {
            QByteArray huge = marked;
            mutations.append({where + QStringLiteral(": made a huge list"), huge.replace(quotedMarker, hugeList)});
        }

        const bool digits = original.isString() && !original.toString().isEmpty()
                            && std::all_of(original.toString().cbegin(), original.toString().cend(), [](QChar c) {
                                   return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-');
                               });
        if (original.isDouble()) {
            // Still a finite double, so it can be written as a JSON number, but far beyond any
            // integer type.
            add(QStringLiteral("made huge"), QJsonValue(1e308));
            // One below the smallest 32-bit integer.
            add(QStringLiteral("made negative"), QJsonValue(-2147483649.0));
            add(QStringLiteral("made fractional"), QJsonValue(0.5));
            add(QStringLiteral("made past 2^53"), QJsonValue(9007199254740993.0));
        } else if (digits) {
            add(QStringLiteral("made a huge number text"), QJsonValue(QStringLiteral("99999999999999999999999999")));
            add(QStringLiteral("made a negative number text"), QJsonValue(QStringLiteral("-1")));
            // Too large for a double, so it can only be given as text.
            add(QStringLiteral("made an overflowing number text"), QJsonValue(QStringLiteral("1e309")));
            add(QStringLiteral("made a text of no digits"), QJsonValue(QStringLiteral("NaN")));
        }
    }
    return mutations;
}
