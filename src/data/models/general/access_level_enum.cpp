/*
 * Generates the name and reply-text table from the header's list and uses it to translate access
 * keys. A reply entry goes through getAccessType, which settles "cost_list" by its label and looks
 * up any other fix_value in a hash built once from the table.
 */
#include "access_level_enum.h"

#include "data/models/remote/reply_reader.h"

#include <QHash>
#include <QJsonObject>

#include <array>

namespace {

struct AccessLevelRow {
    const char *name;
    const char *replyText;
};

// Row i describes ordinal i, because the enum is expanded from the same list.
constexpr std::array<AccessLevelRow, AccessLevel::valueCount> kRows{{
#define VTX_ACCESS_LEVEL_ROW(value, text) {#value, text},
    VTX_ACCESS_LEVEL_VALUES(VTX_ACCESS_LEVEL_ROW)
#undef VTX_ACCESS_LEVEL_ROW
}};

const QHash<QString, AccessLevelEnum> &byReplyText()
{
    static const QHash<QString, AccessLevelEnum> map = [] {
        QHash<QString, AccessLevelEnum> m;
        for (int i = 0; i < AccessLevel::valueCount; ++i) {
            // Rows without a reply text stay out of the map; getAccessType reaches three of them
            // by label instead.
            if (kRows[size_t(i)].replyText[0] != '\0')
                m.insert(QString::fromLatin1(kRows[size_t(i)].replyText), static_cast<AccessLevelEnum>(i));
        }
        return m;
    }();
    return map;
}

} // namespace

namespace AccessLevel {

QString name(AccessLevelEnum value)
{
    // Not range-checked: a number must pass through fromOrdinal first.
    return QString::fromLatin1(kRows[static_cast<size_t>(value)].name);
}

QString toText(AccessLevelEnum value)
{
    return QStringLiteral("AccessLevelEnum.") + name(value);
}

AccessLevelEnum fromOrdinal(int ordinal)
{
    if (ordinal < 0 || ordinal >= valueCount)
        return AccessLevelEnum::otherNull;
    return static_cast<AccessLevelEnum>(ordinal);
}

} // namespace AccessLevel

AccessLevelEnum getAccessType(const QJsonObject &entry)
{
    // Both texts are read before either is judged, so an ill-typed label raises even when
    // fix_value is not "cost_list".
    const auto fixValue = ReplyReader::text(entry, QStringLiteral("fix_value"));
    const auto label = ReplyReader::text(entry, QStringLiteral("access_label"));
    if (!fixValue)
        return AccessLevelEnum::otherNull;
    if (*fixValue == QLatin1String("cost_list")) {
        // An absent label equals none of these texts and ends at otherNull.
        if (label == QLatin1String("Product Matrix"))
            return AccessLevelEnum::productMatrix;
        if (label == QLatin1String("Download Price"))
            return AccessLevelEnum::downloadPrice;
        if (label == QLatin1String("Effective Price"))
            return AccessLevelEnum::effectivePrice;
        return AccessLevelEnum::otherNull;
    }
    return byReplyText().value(*fixValue, AccessLevelEnum::otherNull);
}
