#include "login_access_level_local_model.h"

#include "data/models/general/record_map_schema.h"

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

// The text members, stored under these names beside the access type.
using AccessLevelText = RecordMap::Field<LoginAccessLevelLocalModel, std::optional<QString>>;
constexpr std::array<AccessLevelText, 4> kAccessLevelTexts{{{"accessLabel", &LoginAccessLevelLocalModel::accessLabel},
                                                            {"fixValue", &LoginAccessLevelLocalModel::fixValue},
                                                            {"accessValue", &LoginAccessLevelLocalModel::accessValue},
                                                            {"editStatus", &LoginAccessLevelLocalModel::editStatus}}};
} // namespace

const RecordSchema<LoginAccessLevelLocalModel> &LoginAccessLevelLocalModel::storeSchema()
{
    using T = LoginAccessLevelLocalModel;
    static const RecordSchema<T> schema = RecordMap::storeSchemaOf(
        QStringLiteral("LoginAccessLevelLocalModel"), kAccessLevelTexts,
        storeProperty("accessType", static_cast<AccessLevelEnum T::*>(&T::accessType), accessTypeDigits));
    return schema;
}
