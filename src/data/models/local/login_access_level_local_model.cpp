#include "login_access_level_local_model.h"

#include "data/models/general/record_map.h"
#include "data/store/record_schema.h"

// The access key is kept as one byte, its ordinal; a missing byte or one that is no ordinal reads
// back as otherNull.
template<>
struct StoredField<AccessLevelEnum> {
    static constexpr StoredType type = StoredType::Byte;
    static const SchemaInfo *embedded() { return nullptr; }
    static void encode(AccessLevelEnum v, ObjectWriter &w, int slot, const OffsetTables &)
    {
        w.writeByte(slot, quint8(static_cast<int>(v)));
    }
    static void decode(AccessLevelEnum &v, const ObjectReader &r, int slot, const OffsetTables &)
    {
        const std::optional<quint8> ordinal = r.readByte(slot);
        v = ordinal ? AccessLevel::fromOrdinal(*ordinal) : AccessLevelEnum::otherNull;
    }
    static qsizetype estimate(AccessLevelEnum, const OffsetTables &) { return 0; }
};

namespace {
// Stores written before kept the ordinal as its decimal digits in a text.
AccessLevelEnum accessTypeFromDigits(const std::optional<QString> &digits)
{
    bool ok = false;
    const int ordinal = digits.value_or(QString()).toInt(&ok);
    return ok ? AccessLevel::fromOrdinal(ordinal) : AccessLevelEnum::otherNull;
}
constexpr FormerForm<std::optional<QString>, AccessLevelEnum> accessTypeDigits{&accessTypeFromDigits};
} // namespace

QJsonObject LoginAccessLevelLocalModel::toMap() const
{
    QJsonObject map;
    RecordMap::putText(map, QStringLiteral("accessLabel"), accessLabel);
    RecordMap::putText(map, QStringLiteral("fixValue"), fixValue);
    map.insert(QStringLiteral("accessType"), static_cast<int>(accessType));
    RecordMap::putText(map, QStringLiteral("accessValue"), accessValue);
    RecordMap::putText(map, QStringLiteral("editStatus"), editStatus);
    return map;
}

LoginAccessLevelLocalModel LoginAccessLevelLocalModel::fromMap(const QJsonObject &map)
{
    LoginAccessLevelLocalModel r;
    r.accessLabel = RecordMap::text(map, QStringLiteral("accessLabel"));
    r.fixValue = RecordMap::text(map, QStringLiteral("fixValue"));
    r.accessType = AccessLevel::fromOrdinal(map.value(QStringLiteral("accessType")).toInt(-1));
    r.accessValue = RecordMap::text(map, QStringLiteral("accessValue"));
    r.editStatus = RecordMap::text(map, QStringLiteral("editStatus"));
    return r;
}

const RecordSchema<LoginAccessLevelLocalModel> &LoginAccessLevelLocalModel::storeSchema()
{
    using T = LoginAccessLevelLocalModel;
    static const RecordSchema<T> schema(
        QStringLiteral("LoginAccessLevelLocalModel"), storeProperty("accessLabel", &T::accessLabel),
        storeProperty("accessType", &T::accessType, accessTypeDigits), storeProperty("accessValue", &T::accessValue),
        storeProperty("editStatus", &T::editStatus), storeProperty("fixValue", &T::fixValue));
    return schema;
}
