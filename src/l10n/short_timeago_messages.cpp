/*
 * Holds one constant set of abbreviated relative-time texts per catalog language and hands copies
 * of them to the formatter's registry. The sets are filled by position, so each row must keep the
 * field order of TimeagoLookupMessages: the two "ago" texts, the two "from now" texts, the units
 * from seconds up to years, and the separator last. Registration has to run before the first
 * formatting in a language, or the formatter answers with its long English texts.
 */
#include "l10n/short_timeago_messages.h"

#include "l10n/timeago_formatter.h"
#include "l10n/timeago_lookup_messages.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace {

// Each set as the catalog language writes it; a count message is the count followed by its unit.
constexpr TimeagoLookupMessages kAf{u"",     u"gelede", u"",     u"",      u"%1 sek", u"1 min", u"%1 min", u"1 u",
                                    u"%1 u", u"1 d",    u"%1 d", u"1 mnd", u"%1 mnd", u"1 jr",  u"%1 jr",  u" "};
constexpr TimeagoLookupMessages kAr{u"",     u"منذ", u"",     u"",    u"%1 ث", u"1 د", u"%1 د", u"1 س",
                                    u"%1 س", u"1 ي", u"%1 ي", u"1 ش", u"%1 ش", u"1 س", u"%1 س", u" "};
// The word for "ago" sits in the prefix slot here, so it comes before the count: three hours give
// "vor 3 Std", where the English set gives "3h ago".
constexpr TimeagoLookupMessages kDe{u"vor",    u"",     u"",      u"",     u"%1 Sek", u"1 Min", u"%1 Min", u"1 Std",
                                    u"%1 Std", u"1 Tg", u"%1 Tg", u"1 Mo", u"%1 Mo",  u"1 Jr",  u"%1 Jr",  u" "};
constexpr TimeagoLookupMessages kEn{u"",    u"ago", u"",    u"",    u"%1s",  u"1m", u"%1m", u"1h",
                                    u"%1h", u"1d",  u"%1d", u"1mo", u"%1mo", u"1y", u"%1y", u" "};
constexpr TimeagoLookupMessages kEs{u"hace", u"",    u"",     u"",      u"%1 s",   u"1 min", u"%1 min", u"1 h",
                                    u"%1 h", u"1 d", u"%1 d", u"1 mes", u"%1 mes", u"1 a",   u"%1 a",   u" "};
constexpr TimeagoLookupMessages kFr{u"il y a", u"",    u"",     u"",    u"%1 s", u"1 min", u"%1 min", u"1 h",
                                    u"%1 h",   u"1 j", u"%1 j", u"1 m", u"%1 m", u"1 a",   u"%1 a",   u" "};
constexpr TimeagoLookupMessages kPt{u"há",   u"",    u"",     u"",    u"%1 s", u"1 min", u"%1 min", u"1 h",
                                    u"%1 h", u"1 d", u"%1 d", u"1 m", u"%1 m", u"1 a",   u"%1 a",   u" "};
// A unit has one text for its single amount and one for every larger count, so 2 and 5 share a
// form ("2 ч", "5 ч"); abbreviations avoid the case endings that full Russian words would need.
constexpr TimeagoLookupMessages kRu{u"",     u"назад", u"",     u"",      u"%1 сек", u"1 мин", u"%1 мин", u"1 ч",
                                    u"%1 ч", u"1 д",   u"%1 д", u"1 мес", u"%1 мес", u"1 г",   u"%1 г",   u" "};
constexpr TimeagoLookupMessages kSw{u"iliyopita", u"",       u"",        u"",    u"%1 sek", u"1 dk", u"%1 dk", u"1 saa",
                                    u"%1 saa",    u"1 siku", u"%1 siku", u"1 m", u"%1 m",   u"1 mw", u"%1 mw", u" "};
constexpr TimeagoLookupMessages kTr{u"",      u"önce", u"",     u"",     u"%1 sn", u"1 dk", u"%1 dk", u"1 sa",
                                    u"%1 sa", u"1 g",  u"%1 g", u"1 ay", u"%1 ay", u"1 y",  u"%1 y",  u" "};
constexpr TimeagoLookupMessages kZh{u"",     u"前",  u"",     u"",    u"%1秒", u"1分", u"%1分", u"1时",
                                    u"%1时", u"1天", u"%1天", u"1月", u"%1月", u"1年", u"%1年", u""};

} // namespace

void ShortTimeagoMessages::registerAll()
{
    // The pointers refer to constants that live as long as the program, so the list itself copies
    // no set.
    const QList<QPair<QString, const TimeagoLookupMessages *>> sets = {
        {QStringLiteral("af"), &kAf}, {QStringLiteral("ar"), &kAr}, {QStringLiteral("en"), &kEn},
        {QStringLiteral("es"), &kEs}, {QStringLiteral("de"), &kDe}, {QStringLiteral("fr"), &kFr},
        {QStringLiteral("pt"), &kPt}, {QStringLiteral("ru"), &kRu}, {QStringLiteral("sw"), &kSw},
        {QStringLiteral("tr"), &kTr}, {QStringLiteral("zh"), &kZh},
    };
    // Each registered set is a copy of the struct, but only of its pointers; the texts stay the
    // string literals above, which never go away.
    for (const auto &[code, texts] : sets)
        TimeagoFormatter::setLocaleMessages(code, std::make_shared<const TimeagoLookupMessages>(*texts));
}
