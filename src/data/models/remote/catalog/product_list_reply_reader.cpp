#include "product_list_reply_reader.h"

#include "catalog_wire_fields.h"

#include "core/app_workers.h"
#include "core/shared_text_blocks.h"
#include "data/models/remote/reply_reader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QThreadPool>

#include <simdjson.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace ondemand = simdjson::ondemand;

namespace {

// Raised inside the fast pass for anything it leaves to the standard reading.
struct Unreadable {};

// Deeper than this the fast pass gives way; the standard reading has its own, higher limit.
constexpr size_t maxDepth = 512;

std::string_view withoutTrailingSpace(std::string_view token)
{
    while (!token.empty()
           && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
        token.remove_suffix(1);
    return token;
}

// A reply's texts are mostly short and ASCII: those share blocks (one allocation for many).
QString fromUtf8(std::string_view text)
{
    const auto size = qsizetype(text.size());
    if (size <= SharedTextBlocks::maxSharedUnits) {
        bool ascii = true;
        for (char c : text)
            ascii &= static_cast<unsigned char>(c) < 0x80;
        if (ascii)
            return SharedTextBlocks::fromAscii(text.data(), size);
    }
    return QString::fromUtf8(text.data(), size);
}

// The text between a string value's quotes when it holds no escape and no control character:
// such a text is taken from the reply's own bytes (the parser has checked them as UTF-8 when it
// indexed the reply); none for the rest, which the parser unescapes.
std::optional<std::string_view> plainInner(ondemand::value &value)
{
    const std::string_view token = value.raw_json_token();
    if (token.size() >= 2 && token.front() == '"') {
        const size_t close = token.find('"', 1);
        if (close != std::string_view::npos) {
            const std::string_view inner = token.substr(1, close - 1);
            bool plain = true;
            for (char c : inner)
                plain &= c != '\\' && static_cast<unsigned char>(c) >= 0x20;
            if (plain)
                return inner;
        }
    }
    return std::nullopt;
}

// A string value's text.
QString stringText(ondemand::value &value)
{
    if (const std::optional<std::string_view> inner = plainInner(value))
        return fromUtf8(*inner);
    return fromUtf8(value.get_string());
}

// A JSON number as the standard reading holds it: a whole number written without fraction or
// exponent that fits 64 bits stays an integer, anything else is a double.
QJsonValue numberValue(ondemand::value &value)
{
    const std::string_view token = withoutTrailingSpace(value.raw_json_token());
    double checked = 0;
    if (value.get_double().get(checked) != simdjson::SUCCESS)
        throw Unreadable{};
    const QByteArrayView text(token.data(), qsizetype(token.size()));
    bool ok = false;
    if (!text.contains('.') && !text.contains('e') && !text.contains('E')) {
        const qlonglong whole = text.toLongLong(&ok);
        if (ok)
            return QJsonValue(whole);
    }
    const double number = text.toDouble(&ok);
    if (!ok)
        throw Unreadable{};
    return QJsonValue(number);
}

ondemand::json_type typeOf(ondemand::value &value)
{
    return value.type().value();
}

bool isNull(ondemand::value &value)
{
    if (typeOf(value) != ondemand::json_type::null)
        return false;
    bool null = false;
    if (value.is_null().get(null) != simdjson::SUCCESS || !null)
        throw Unreadable{};
    return true;
}

// Any JSON value, read in full (so a malformed part is never skipped over unseen).
QJsonValue jsonValue(ondemand::value value)
{
    switch (typeOf(value)) {
    case ondemand::json_type::object: {
        QJsonObject object;
        for (auto field : value.get_object()) {
            const std::string_view key = field.unescaped_key();
            object.insert(fromUtf8(key), jsonValue(field.value()));
        }
        return object;
    }
    case ondemand::json_type::array: {
        QJsonArray array;
        for (auto element : value.get_array())
            array.append(jsonValue(element.value()));
        return array;
    }
    case ondemand::json_type::string: return stringText(value);
    case ondemand::json_type::number: return numberValue(value);
    case ondemand::json_type::boolean: return bool(value.get_bool());
    case ondemand::json_type::null: isNull(value); return QJsonValue(QJsonValue::Null);
    }
    throw Unreadable{};
}

// Any JSON value that nobody reads, checked in full as jsonValue checks it (so the reply is
// refused exactly when the standard reading refuses it) but with no texts or containers made.
void skipValue(ondemand::value value)
{
    switch (typeOf(value)) {
    case ondemand::json_type::object:
        for (auto field : value.get_object()) {
            const std::string_view key = field.unescaped_key();
            static_cast<void>(key);
            skipValue(field.value());
        }
        return;
    case ondemand::json_type::array:
        for (auto element : value.get_array())
            skipValue(element.value());
        return;
    case ondemand::json_type::string:
        if (!plainInner(value)) {
            const std::string_view text = value.get_string();
            static_cast<void>(text);
        }
        return;
    case ondemand::json_type::number: numberValue(value); return;
    case ondemand::json_type::boolean: static_cast<void>(bool(value.get_bool())); return;
    case ondemand::json_type::null: isNull(value); return;
    }
    throw Unreadable{};
}

// The reading rules (CatalogWireFields), one JSON value each.

QString text(ondemand::value &value)
{
    switch (typeOf(value)) {
    case ondemand::json_type::string: return stringText(value);
    case ondemand::json_type::number: return CatalogWireFields::valueText(numberValue(value));
    case ondemand::json_type::null: isNull(value); return QStringLiteral("null");
    default: return CatalogWireFields::valueText(jsonValue(value));
    }
}

std::optional<QString> textOrNone(ondemand::value &value)
{
    if (isNull(value))
        return std::nullopt;
    if (typeOf(value) != ondemand::json_type::string)
        throw Unreadable{};
    return stringText(value);
}

QString requiredText(ondemand::value &value)
{
    if (typeOf(value) != ondemand::json_type::string)
        throw Unreadable{};
    return stringText(value);
}

std::optional<QString> numberText(ondemand::value &value)
{
    if (isNull(value))
        return std::nullopt;
    return text(value);
}

ondemand::object objectOf(ondemand::value &value)
{
    if (typeOf(value) != ondemand::json_type::object)
        throw Unreadable{};
    return value.get_object();
}

// Calls read(element) for every element of a JSON array of objects.
template<class F>
void eachObject(ondemand::value &value, F read)
{
    if (typeOf(value) != ondemand::json_type::array)
        throw Unreadable{};
    for (auto element : value.get_array()) {
        ondemand::value item = element.value();
        read(objectOf(item));
    }
}

// The text fields of a record by key, with their rule; `required` numbers the required ones.
template<class R>
struct Field {
    enum class Rule { Text, TextOrNone, RequiredText, NumberText, Other };
    Rule rule = Rule::Other;
    QString R::*textMember = nullptr;
    std::optional<QString> R::*optionalMember = nullptr;
    int required = -1;
    int other = -1; // the record's own code for a field of Rule::Other
};

// One of the key lists of a record's general reader (its fromMap), all of one rule: the fields a
// table takes from it, so that each key is listed once for both readers.
template<class R, class Value>
struct KeyList {
    std::span<const RecordMap::Field<R, Value>> fields;
    typename Field<R>::Rule rule;
};

// The fields of a record by key. Objects of one kind come with their keys in one order, as the
// server writes them: the field found at each position of an object is remembered, and tried
// first at that position of the next object before the look-up by key (one comparison instead of
// hashing the key). What it remembers is shared by the readers; it changes only while the order
// does, and a stale entry only costs the look-up.
template<class R>
class FieldTable final {
public:
    using Entry = std::pair<const std::string_view, Field<R>>;

    FieldTable(std::initializer_list<Entry> fields) : m_fields(fields) {}
    // The fields listed and those of the key lists; a required one of a key list is numbered by its
    // place there.
    template<class... Lists>
    FieldTable(std::initializer_list<Entry> fields, const Lists &...lists) : m_fields(fields)
    {
        (add(lists), ...);
    }

    // The field of `key`, the key at `position` in its object; null for a key the table lacks.
    [[nodiscard]] const Field<R> *find(std::string_view key, size_t position) const
    {
        if (position < rememberedPositions) {
            const Entry *const met = m_met[position].load(std::memory_order_relaxed);
            if (met && met->first == key)
                return &met->second;
        }
        const auto found = m_fields.find(key);
        if (found == m_fields.end())
            return nullptr;
        if (position < rememberedPositions)
            m_met[position].store(&*found, std::memory_order_relaxed);
        return &found->second;
    }

    [[nodiscard]] auto begin() const { return m_fields.begin(); }
    [[nodiscard]] auto end() const { return m_fields.end(); }

private:
    template<class Value>
    void add(const KeyList<R, Value> &list)
    {
        int place = 0;
        for (const RecordMap::Field<R, Value> &listed : list.fields) {
            Field<R> field{list.rule};
            if constexpr (std::is_same_v<Value, QString>)
                field.textMember = listed.member;
            else
                field.optionalMember = listed.member;
            if (list.rule == Field<R>::Rule::RequiredText)
                field.required = place;
            ++place;
            m_fields.emplace(listed.key, field);
        }
    }

    static constexpr size_t rememberedPositions = 64;
    // Its entries stay where they are: nothing is added after the table is made.
    std::unordered_map<std::string_view, Field<R>> m_fields;
    mutable std::array<std::atomic<const Entry *>, rememberedPositions> m_met{};
};

template<class R>
Field<R> optionalField(std::optional<QString> R::*member)
{
    return {Field<R>::Rule::TextOrNone, nullptr, member, -1, -1};
}
template<class R>
Field<R> requiredField(QString R::*member, int bit)
{
    return {Field<R>::Rule::RequiredText, member, nullptr, bit, -1};
}
template<class R>
Field<R> otherField(int code)
{
    return {Field<R>::Rule::Other, nullptr, nullptr, -1, code};
}

// Reads one JSON object into a record: the table's fields by their rules, the others through
// other(code, value); unknown keys are read and dropped. A later duplicate key wins, as in the
// standard reading. Every required field must be present.
template<class R, class F>
R readRecord(ondemand::object object, R record, const FieldTable<R> &table, int requiredCount, F other)
{
    unsigned seen = 0;
    size_t position = 0;
    for (auto field : object) {
        const std::string_view key = field.unescaped_key();
        ondemand::value value = field.value();
        const Field<R> *const found = table.find(key, position++);
        if (!found) {
            skipValue(value);
            continue;
        }
        const Field<R> &entry = *found;
        switch (entry.rule) {
        case Field<R>::Rule::Text: record.*entry.textMember = text(value); break;
        case Field<R>::Rule::TextOrNone: record.*entry.optionalMember = textOrNone(value); break;
        case Field<R>::Rule::RequiredText:
            record.*entry.textMember = requiredText(value);
            seen |= 1u << entry.required;
            break;
        case Field<R>::Rule::NumberText: record.*entry.optionalMember = numberText(value); break;
        case Field<R>::Rule::Other: other(record, entry.other, value); break;
        }
    }
    if (seen != (1u << requiredCount) - 1)
        throw Unreadable{};
    return record;
}

template<class R>
R readPlainRecord(ondemand::object object, const FieldTable<R> &table, int requiredCount)
{
    return readRecord(object, R{}, table, requiredCount, [](R &, int, ondemand::value &) {});
}

ProductLevelPriceSinglePriceRemoteModel readSinglePrice(ondemand::object object)
{
    using R = ProductLevelPriceSinglePriceRemoteModel;
    static const FieldTable<R> table{
        {{"currency", requiredField<R>(&R::currency, 0)}, {"symbol", requiredField<R>(&R::symbol, 1)}},
        KeyList{R::replyNumbers(), Field<R>::Rule::NumberText}};
    return readPlainRecord(object, table, 2);
}

ProductLevelPriceRemoteModel readLevelPrice(ondemand::object object)
{
    using R = ProductLevelPriceRemoteModel;
    enum { prices };
    static const FieldTable<R> table{
        {"country", requiredField(&R::country, 0)},
        {"iso2", requiredField(&R::iso2, 1)},
        {"prices", otherField<R>(prices)},
    };
    bool pricesSeen = false;
    R level = readRecord(object, R{}, table, 2, [&](R &record, int, ondemand::value &value) {
        record.prices.clear();
        eachObject(value, [&](ondemand::object price) { record.prices.append(readSinglePrice(price)); });
        pricesSeen = true;
    });
    if (!pricesSeen)
        throw Unreadable{};
    return level;
}

ProductPriceV2RemoteModel readPriceV2(ondemand::object object)
{
    using R = ProductPriceV2RemoteModel;
    enum { levelPrice, volumePrice };
    static const FieldTable<R> table{{"level_price", otherField<R>(levelPrice)},
                                     {"volume_price", otherField<R>(volumePrice)}};
    using V = ProductVolumePriceRemoteModel;
    static const FieldTable<V> volumeTable{{}, KeyList{V::replyNumbers(), Field<V>::Rule::NumberText}};
    bool levelsSeen = false;
    bool volumeSeen = false;
    R price = readRecord(object, R{}, table, 0, [&](R &record, int code, ondemand::value &value) {
        if (code == levelPrice) {
            record.levelPrice.clear();
            eachObject(value, [&](ondemand::object level) { record.levelPrice.append(readLevelPrice(level)); });
            levelsSeen = true;
        } else {
            record.volumePrice = readPlainRecord(objectOf(value), volumeTable, 0);
            volumeSeen = true;
        }
    });
    if (!levelsSeen || !volumeSeen)
        throw Unreadable{};
    return price;
}

ProductFilterRemoteModel readFilter(ondemand::object object)
{
    using R = ProductFilterRemoteModel;
    enum { speed };
    static const FieldTable<R> table{
        {"id", optionalField<R>(&R::id)},
        {"part_code", optionalField(&R::partCode)},
        {"category", optionalField<R>(&R::category)},
        {"display_category", optionalField<R>(&R::displayCategory)},
        {"model_id", requiredField(&R::modelId, 0)},
        {"type", optionalField<R>(&R::type)},
        {"poe", optionalField<R>(&R::poe)},
        {"series", optionalField<R>(&R::series)},
        {"speed", otherField<R>(speed)},
        {"distance", optionalField<R>(&R::distance)},
        {"port", optionalField<R>(&R::port)},
        {"power_budget", optionalField<R>(&R::powerBudget)},
        {"downlink", optionalField<R>(&R::downlink)},
        {"uplink", optionalField<R>(&R::uplink)},
        {"priority", optionalField<R>(&R::priority)},
        {"status", optionalField<R>(&R::status)},
    };
    struct Speed {
        QString speed;
    };
    static const FieldTable<Speed> speedTable{{"speed", requiredField(&Speed::speed, 0)}};
    return readRecord(object, R{}, table, 1, [](R &record, int, ondemand::value &value) {
        if (isNull(value)) {
            record.speed.reset();
            return;
        }
        QStringList speeds;
        eachObject(value, [&](ondemand::object entry) {
            const QString one = readPlainRecord(entry, speedTable, 1).speed;
            if (!one.isEmpty())
                speeds.append(one);
        });
        record.speed = speeds;
    });
}

StockColorRemoteModel readStockColor(ondemand::object object)
{
    using R = StockColorRemoteModel;
    static const FieldTable<R> table{{}, KeyList{R::replyTexts(), Field<R>::Rule::TextOrNone}};
    return readPlainRecord(object, table, 0);
}

SoftwareSpecificationRemoteModel readSoftwareSpecification(ondemand::object object)
{
    using R = SoftwareSpecificationRemoteModel;
    static const FieldTable<R> table{{}, KeyList{R::replyTexts(), Field<R>::Rule::RequiredText}};
    return readPlainRecord(object, table, int(R::replyTexts().size()));
}

ProductRemoteModel readProduct(ondemand::object object)
{
    using R = ProductRemoteModel;
    enum { filter, documentDetails, softwareSpecification, stockColor, priceV2, productHistory };
    static const FieldTable<R> table{{
                                         {"model_id", requiredField(&R::modelId, 0)},
                                         {"filter", otherField<R>(filter)},
                                         {"document_details", otherField<R>(documentDetails)},
                                         {"software_specification", otherField<R>(softwareSpecification)},
                                         {"stock_color", otherField<R>(stockColor)},
                                         {"price_v2", otherField<R>(priceV2)},
                                         {"transit_to_in_eta", optionalField<R>(&R::transitToInETA)},
                                         {"product_history", otherField<R>(productHistory)},
                                     },
                                     KeyList{R::replyTexts(), Field<R>::Rule::Text},
                                     KeyList{R::replyOptionalTexts(), Field<R>::Rule::TextOrNone}};
    // A missing text field reads as "null"; a missing "document_details" stays missing.
    static const R missing = [] {
        R record;
        const QString null = QStringLiteral("null");
        for (const auto &[key, field] : table) {
            if (field.rule == Field<R>::Rule::Text)
                record.*field.textMember = null;
        }
        record.documentDetails = QJsonValue(QJsonValue::Undefined);
        return record;
    }();
    struct Name {
        std::optional<QString> productName;
    };
    static const FieldTable<Name> nameTable{{"product_name", optionalField(&Name::productName)}};

    return readRecord(object, missing, table, 1, [](R &record, int code, ondemand::value &value) {
        switch (code) {
        case filter:
            if (typeOf(value) == ondemand::json_type::object)
                record.filter = readFilter(value.get_object());
            else {
                skipValue(value);
                record.filter.reset();
            }
            break;
        case documentDetails: record.documentDetails = jsonValue(value); break;
        case softwareSpecification:
            if (isNull(value)) {
                record.softwareSpecification.reset();
                break;
            }
            record.softwareSpecification.emplace();
            eachObject(value, [&](ondemand::object entry) {
                record.softwareSpecification->append(readSoftwareSpecification(entry));
            });
            break;
        case stockColor:
            if (typeOf(value) == ondemand::json_type::object)
                record.stockColor = readStockColor(value.get_object());
            else {
                skipValue(value);
                record.stockColor.reset();
            }
            break;
        case priceV2:
            if (isNull(value))
                record.priceV2.reset();
            else
                record.priceV2 = readPriceV2(objectOf(value));
            break;
        case productHistory: {
            if (isNull(value)) {
                record.productHistory.reset();
                break;
            }
            QStringList names;
            eachObject(value, [&](ondemand::object entry) {
                const QString name =
                    readPlainRecord(entry, nameTable, 0).productName.value_or(QString()).trimmed().toUpper();
                if (!name.isEmpty())
                    names.append(name);
            });
            record.productHistory = names;
            break;
        }
        }
    });
}

OpenOrderRemoteModel readOpenOrder(ondemand::object object)
{
    using R = OpenOrderRemoteModel;
    static const FieldTable<R> table{
        {"partcode", requiredField(&R::partcode, 0)}, {"model_id", requiredField(&R::modelId, 1)},
        {"Dubai", optionalField(&R::dubai)},          {"China", optionalField(&R::china)},
        {"India", optionalField(&R::india)},
    };
    return readPlainRecord(object, table, 2);
}

// A rate of "global_currency_rate": a text read as a number, none when it is not one.
std::optional<double> rate(ondemand::value &value)
{
    const std::optional<QString> text = textOrNone(value);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double number = text->trimmed().toDouble(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

// The products from..to of readProductTexts, read with `parser` into their places.
void readProductStep(const std::vector<std::string_view> &texts, const char *readableEnd, ondemand::parser &parser,
                     ProductRemoteModel *places, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        const std::string_view text = texts[size_t(i)];
        std::optional<simdjson::padded_string> copy;
        simdjson::padded_string_view view;
        if (size_t(readableEnd - text.data()) >= text.size() + simdjson::SIMDJSON_PADDING) {
            view = simdjson::padded_string_view(text.data(), text.size(), size_t(readableEnd - text.data()));
        } else {
            copy.emplace(text.data(), text.size());
            view = *copy;
        }
        ondemand::document document = parser.iterate(view);
        places[i] = readProduct(document.get_object());
        const char *rest = nullptr;
        if (document.current_location().get(rest) != simdjson::OUT_OF_BOUNDS)
            throw Unreadable{};
    }
}

// Products a reader takes at a time: a product is a few kilobytes, so a step outweighs taking
// it, and steps this short let the readers end nearly together.
constexpr qsizetype productsPerStep = 32;

// The products whose texts are given, in order, read as documents of their own, side by side, by
// the same rules: the calling thread and one helper per pool thread each take the next step of
// products not yet taken, with a parser of their own, until none is left or one has failed.
// `readableEnd` is the end of the memory that may be read past a product's last byte (the parser
// reads up to its padding past it); a product too near that end is read from a padded copy of its
// own. Each step writes its records straight into their places in the one list. When reading
// fails, what the first failing step threw is thrown.
QList<ProductRemoteModel> readProductTexts(const std::vector<std::string_view> &texts, const char *readableEnd)
{
    const qsizetype count = qsizetype(texts.size());
    QList<ProductRemoteModel> products(count);
    ProductRemoteModel *const places = products.data();
    size_t longest = 0;
    for (const std::string_view text : texts)
        longest = std::max(longest, text.size());
    const qsizetype steps = (count + productsPerStep - 1) / productsPerStep;
    std::atomic<qsizetype> nextStep{0};
    std::atomic<bool> failed{false};
    // The failure of the first step that failed, by step.
    std::vector<std::exception_ptr> failures(static_cast<size_t>(steps));
    const auto readSteps = [&] {
        ondemand::parser parser;
        for (qsizetype step = nextStep.fetch_add(1); step < steps && !failed.load(std::memory_order_relaxed);
             step = nextStep.fetch_add(1)) {
            try {
                if (parser.capacity() == 0 && parser.allocate(longest, maxDepth) != simdjson::SUCCESS)
                    throw Unreadable{};
                readProductStep(texts, readableEnd, parser, places, step * productsPerStep,
                                qMin(count, (step + 1) * productsPerStep));
            } catch (...) {
                failures[size_t(step)] = std::current_exception();
                failed.store(true, std::memory_order_relaxed);
            }
        }
    };
    QList<QFuture<void>> helpers;
    const qsizetype threads = qMax(1, AppWorkers::pool().maxThreadCount());
    for (qsizetype t = 0; t < qMin(threads, steps - 1); ++t)
        helpers.append(AppWorkers::run(readSteps));
    readSteps();
    // A helper that has not started yet runs here, finding no step left.
    for (QFuture<void> &helper : helpers)
        helper.waitForFinished();
    for (const std::exception_ptr &failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
    return products;
}

// The products of "product_list", in order. The list is walked once to find each product's text
// (an object, its content skipped), and the texts are then read (readProductTexts).
QList<ProductRemoteModel> readProductList(ondemand::value &value, const char *readableEnd)
{
    if (typeOf(value) != ondemand::json_type::array)
        throw Unreadable{};
    std::vector<std::string_view> texts;
    for (auto element : value.get_array()) {
        ondemand::value item = element.value();
        texts.push_back(objectOf(item).raw_json());
    }
    return readProductTexts(texts, readableEnd);
}

// Where the products of a reply lie in its text, found by one scan of its bytes that follows
// only strings and nesting, so that the products can be read without indexing the whole reply
// first (an index of every token of a large reply is many times its size, in fresh memory).
// The scan is exact on well-formed JSON; what it cannot place gives none, and the reply is then
// read whole. The parts it finds are all checked by the parser after it: each product as a
// document of its own, the reply around them with an empty list in their place.
class ProductListSplitter final {
public:
    explicit ProductListSplitter(std::string_view json) : m_json(json) {}

    struct Split {
        // Where the list's value begins (its "[") and where it ends (past its "]").
        size_t listBegin = 0;
        size_t listEnd = 0;
        std::vector<std::string_view> products;
    };

    // The products of the top-level "product_list", or none when the reply is not a plain
    // object with one such key whose value is a list of objects, or a top-level key holds an
    // escape (which only the parser reads as the standard reading does).
    std::optional<Split> split()
    {
        Split found;
        bool seen = false;
        size_t i = space(0);
        if (!at(i, '{'))
            return std::nullopt;
        i = space(i + 1);
        if (at(i, '}'))
            return std::nullopt;
        for (;;) {
            if (!at(i, '"'))
                return std::nullopt;
            const size_t keyEnd = string(i);
            if (keyEnd == npos)
                return std::nullopt;
            const std::string_view key = m_json.substr(i + 1, keyEnd - i - 2);
            if (key.find('\\') != std::string_view::npos)
                return std::nullopt;
            i = space(keyEnd);
            if (!at(i, ':'))
                return std::nullopt;
            i = space(i + 1);
            size_t valueEnd = npos;
            if (key == "product_list") {
                if (seen || !at(i, '['))
                    return std::nullopt;
                seen = true;
                found.listBegin = i;
                valueEnd = list(i, found.products);
                found.listEnd = valueEnd;
            } else {
                valueEnd = value(i);
            }
            if (valueEnd == npos)
                return std::nullopt;
            i = space(valueEnd);
            if (at(i, ','))
                i = space(i + 1);
            else if (at(i, '}'))
                break;
            else
                return std::nullopt;
        }
        if (!seen || space(i + 1) != m_json.size())
            return std::nullopt;
        return found;
    }

private:
    static constexpr size_t npos = std::string_view::npos;

    bool at(size_t i, char c) const { return i < m_json.size() && m_json[i] == c; }

    size_t space(size_t i) const
    {
        while (i < m_json.size() && (m_json[i] == ' ' || m_json[i] == '\t' || m_json[i] == '\n' || m_json[i] == '\r'))
            ++i;
        return i;
    }

    // Past the string that opens at i; an escape takes the byte after its backslash.
    size_t string(size_t i) const
    {
        const char *const data = m_json.data();
        const size_t size = m_json.size();
        ++i;
        for (;;) {
#if defined(__SSE2__)
            while (i + 16 <= size) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
                const unsigned stops = unsigned(_mm_movemask_epi8(_mm_or_si128(
                    _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')))));
                if (stops != 0) {
                    i += size_t(__builtin_ctz(stops));
                    break;
                }
                i += 16;
            }
#endif
            while (i < size && data[i] != '"' && data[i] != '\\')
                ++i;
            if (i >= size)
                return npos;
            if (data[i] == '"')
                return i + 1;
            i += 2;
        }
    }

    // Past the object or list that opens at i. Sixty-four bytes at a time: which of them are
    // escaped, which lie inside texts, and the brackets outside texts are found for the whole
    // block at once, so only the brackets are visited one by one; the last bytes go one by one.
    // A backslash escapes the byte after it inside a text and outside one alike: on well-formed
    // JSON that is the same, and a reply it misleads fails the parser's checks of the parts.
    size_t nested(size_t i) const
    {
        const char *const data = m_json.data();
        const size_t size = m_json.size();
        size_t depth = 0;
        bool inText = false;
        bool escaped = false;
#if defined(__SSE2__)
        // All ones when the block before ended inside a text; 1 when it ended with a backslash
        // that escapes this block's first byte.
        quint64 textCarry = 0;
        quint64 escapeCarry = 0;
        for (; i + 64 <= size; i += 64) {
            const BlockMarks marks = blockMarks(data + i);
            const quint64 escapes = escapedBytes(marks.backslashes, escapeCarry);
            // From each opening quote up to its closing one (not included).
            const quint64 texts = prefixXor(marks.quotes & ~escapes) ^ textCarry;
            textCarry = quint64(qint64(texts) >> 63);
            const quint64 opens = marks.opens & ~texts;
            for (quint64 brackets = (opens | marks.closes) & ~texts; brackets != 0; brackets &= brackets - 1) {
                const int at = __builtin_ctzll(brackets);
                if ((opens >> at) & 1)
                    ++depth;
                else if (--depth == 0)
                    return i + size_t(at) + 1;
            }
        }
        inText = textCarry != 0;
        escaped = escapeCarry != 0;
#endif
        for (; i < size; ++i) {
            const char c = data[i];
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (inText) {
                inText = c != '"';
            } else if (c == '"') {
                inText = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return i + 1;
            }
        }
        return npos;
    }

#if defined(__SSE2__)
    // One bit per byte of a 64-byte block, the first byte's the lowest.
    struct BlockMarks {
        quint64 quotes;
        quint64 backslashes;
        quint64 opens;  // { and [
        quint64 closes; // } and ]
    };

    static BlockMarks blockMarks(const char *block)
    {
        BlockMarks marks{0, 0, 0, 0};
        // The brackets differ from their curly forms by one bit alone (0x20), and no other byte
        // becomes one of them with it set.
        const __m128i lower = _mm_set1_epi8(0x20);
        for (int k = 0; k < 4; ++k) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block + 16 * k));
            const __m128i folded = _mm_or_si128(bytes, lower);
            const int shift = 16 * k;
            marks.quotes |= quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'))))) << shift;
            marks.backslashes |= quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')))))
                                 << shift;
            marks.opens |= quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, _mm_set1_epi8('{'))))) << shift;
            marks.closes |= quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, _mm_set1_epi8('}'))))) << shift;
        }
        return marks;
    }

    // The bytes that a backslash escapes: those after an odd run of backslashes. `carry` comes in
    // as 1 when the block before left this block's first byte escaped, and goes out so for the next.
    static quint64 escapedBytes(quint64 backslashes, quint64 &carry)
    {
        constexpr quint64 evenBits = 0x5555555555555555ULL;
        backslashes &= ~carry; // an escaped backslash starts no run
        const quint64 followsEscape = (backslashes << 1) | carry;
        // Runs that start on an odd bit, carried by the addition to their ends (and beyond the
        // block when a run reaches its last byte).
        const quint64 oddStarts = backslashes & ~evenBits & ~followsEscape;
        quint64 evenStartEnds = 0;
        carry = __builtin_add_overflow(oddStarts, backslashes, &evenStartEnds) ? 1 : 0;
        const quint64 invert = evenStartEnds << 1;
        return (evenBits ^ invert) & followsEscape;
    }

    // Bit n set when an odd number of the bits 0 to n are.
    static quint64 prefixXor(quint64 bits)
    {
        bits ^= bits << 1;
        bits ^= bits << 2;
        bits ^= bits << 4;
        bits ^= bits << 8;
        bits ^= bits << 16;
        bits ^= bits << 32;
        return bits;
    }
#endif

    // Past the value that begins at i.
    size_t value(size_t i) const
    {
        if (i >= m_json.size())
            return npos;
        const char c = m_json[i];
        if (c == '"')
            return string(i);
        if (c == '{' || c == '[')
            return nested(i);
        while (i < m_json.size() && m_json[i] != ',' && m_json[i] != '}' && m_json[i] != ']' && m_json[i] != ' '
               && m_json[i] != '\t' && m_json[i] != '\n' && m_json[i] != '\r')
            ++i;
        return i;
    }

    // Past the list of objects that opens at i, each object's text added to `products`.
    size_t list(size_t i, std::vector<std::string_view> &products) const
    {
        i = space(i + 1);
        if (at(i, ']'))
            return i + 1;
        for (;;) {
            if (!at(i, '{'))
                return npos;
            const size_t end = nested(i);
            if (end == npos)
                return npos;
            products.push_back(m_json.substr(i, end - i));
            i = space(end);
            if (at(i, ']'))
                return i + 1;
            if (!at(i, ','))
                return npos;
            i = space(i + 1);
        }
    }

    std::string_view m_json;
};

// The reply's records. `products` are the texts of the products of "product_list" when they were
// found before (the list in the reply read then stands empty in their place), else null.
ProductsListRemoteModel readReply(ondemand::object object, const char *readableEnd,
                                  const std::vector<std::string_view> *products)
{
    ProductsListRemoteModel reply;
    bool productsSeen = false;
    bool categoryParamSeen = false;
    for (auto field : object) {
        const std::string_view key = field.unescaped_key();
        ondemand::value value = field.value();
        if (key == "product_list") {
            if (products) {
                if (typeOf(value) != ondemand::json_type::array)
                    throw Unreadable{};
                skipValue(value);
                reply.products = readProductTexts(*products, readableEnd);
            } else {
                reply.products = readProductList(value, readableEnd);
            }
            productsSeen = true;
        } else if (key == "open_order_product") {
            if (isNull(value)) {
                reply.openOrders.reset();
                continue;
            }
            QList<OpenOrderRemoteModel> lines;
            eachObject(value, [&](ondemand::object line) { lines.append(readOpenOrder(line)); });
            reply.openOrders = lines;
        } else if (key == "global_currency_rate") {
            reply.hasRates = typeOf(value) == ondemand::json_type::object;
            reply.aedRate = reply.rmbRate = reply.inrRate = std::nullopt;
            if (!reply.hasRates) {
                skipValue(value);
                continue;
            }
            for (auto entry : value.get_object()) {
                const std::string_view name = entry.unescaped_key();
                ondemand::value rateValue = entry.value();
                if (name == "aed_rate")
                    reply.aedRate = rate(rateValue);
                else if (name == "rmb_rate")
                    reply.rmbRate = rate(rateValue);
                else if (name == "inr_rate")
                    reply.inrRate = rate(rateValue);
                else
                    skipValue(rateValue);
            }
        } else if (key == "filter_values") {
            const QJsonValue filterValues = jsonValue(value);
            const QJsonValue categoryParam = filterValues.toObject().value(QStringLiteral("category_param"));
            categoryParamSeen = filterValues.isObject() && categoryParam.isObject();
            reply.categoryParam = categoryParam.toObject();
        } else {
            skipValue(value);
        }
    }
    if (!productsSeen || !categoryParamSeen)
        throw Unreadable{};
    return reply;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

std::optional<ProductsListRemoteModel> ProductListReplyReader::readFast(const QByteArray &body)
{
    // The standard reading trims the body first; only a plain object is taken here.
    qsizetype begin = 0;
    qsizetype end = body.size();
    while (begin < end && isSpace(body.at(begin)))
        ++begin;
    while (end > begin && isSpace(body.at(end - 1)))
        --end;
    if (begin == end || body.at(begin) != '{')
        return std::nullopt;
    try {
        const std::string_view whole(body.constData() + begin, size_t(end - begin));
        if (std::optional<ProductListSplitter::Split> split = ProductListSplitter(whole).split()) {
            // The products are read in place, from the body itself: the parser may read on past a
            // product's end into the rest of the body and into the body's free room after it.
            const char *const readableEnd =
                body.constData() + body.size() + const_cast<QByteArray &>(body).data_ptr().freeSpaceAtEnd();
            std::string around;
            around.reserve(whole.size() - (split->listEnd - split->listBegin) + 2);
            around.append(whole.substr(0, split->listBegin)).append("[]").append(whole.substr(split->listEnd));
            const simdjson::padded_string json(around);
            ondemand::parser parser;
            if (parser.allocate(json.size(), maxDepth) != simdjson::SUCCESS)
                return std::nullopt;
            ondemand::document document = parser.iterate(json);
            ProductsListRemoteModel reply = readReply(document.get_object(), readableEnd, &split->products);
            const char *rest = nullptr;
            if (document.current_location().get(rest) != simdjson::OUT_OF_BOUNDS)
                return std::nullopt;
            return reply;
        }
        const simdjson::padded_string json(whole);
        ondemand::parser parser;
        if (parser.allocate(json.size(), maxDepth) != simdjson::SUCCESS)
            return std::nullopt;
        ondemand::document document = parser.iterate(json);
        ProductsListRemoteModel reply =
            readReply(document.get_object(), json.data() + json.size() + simdjson::SIMDJSON_PADDING, nullptr);
        // Nothing may follow the object.
        const char *rest = nullptr;
        if (document.current_location().get(rest) != simdjson::OUT_OF_BOUNDS)
            return std::nullopt;
        return reply;
    } catch (const Unreadable &) {
        return std::nullopt;
    } catch (const simdjson::simdjson_error &) {
        return std::nullopt;
    }
}

std::optional<QList<QByteArray>> ProductListReplyReader::productTexts(const QByteArray &body)
{
    const std::optional<ProductListSplitter::Split> split =
        ProductListSplitter(std::string_view(body.constData(), size_t(body.size()))).split();
    if (!split)
        return std::nullopt;
    QList<QByteArray> texts;
    texts.reserve(qsizetype(split->products.size()));
    for (const std::string_view text : split->products)
        texts.append(QByteArray(text.data(), qsizetype(text.size())));
    return texts;
}

ProductsListRemoteModel ProductListReplyReader::read(const QByteArray &body)
{
    if (std::optional<ProductsListRemoteModel> reply = readFast(body))
        return std::move(*reply);
    return ProductsListRemoteModel::fromMap(decodeReplyObject(body));
}
