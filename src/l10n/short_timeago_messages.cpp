#include "l10n/short_timeago_messages.h"

#include "l10n/timeago_formatter.h"
#include "l10n/timeago_lookup_messages.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace {

// The texts of one short set. A count message is the number followed by its unit text.
struct ShortTexts {
    const char16_t *prefix;
    const char16_t *suffix;
    const char16_t *secondsUnit;
    const char16_t *aboutAMinute;
    const char16_t *minutesUnit;
    const char16_t *aboutAnHour;
    const char16_t *hoursUnit;
    const char16_t *aDay;
    const char16_t *daysUnit;
    const char16_t *aboutAMonth;
    const char16_t *monthsUnit;
    const char16_t *aboutAYear;
    const char16_t *yearsUnit;
    const char16_t *separator;
};

class ShortMessages final : public TimeagoLookupMessages {
public:
    explicit ShortMessages(const ShortTexts &texts) : m_texts(texts) {}

    QString prefixAgo() const final { return text(m_texts.prefix); }
    QString suffixAgo() const final { return text(m_texts.suffix); }
    QString prefixFromNow() const final { return {}; }
    QString suffixFromNow() const final { return {}; }
    QString lessThanOneMinute(qint64 n) const final { return count(n, m_texts.secondsUnit); }
    QString aboutAMinute() const final { return text(m_texts.aboutAMinute); }
    QString minutes(qint64 n) const final { return count(n, m_texts.minutesUnit); }
    QString aboutAnHour() const final { return text(m_texts.aboutAnHour); }
    QString hours(qint64 n) const final { return count(n, m_texts.hoursUnit); }
    QString aDay() const final { return text(m_texts.aDay); }
    QString days(qint64 n) const final { return count(n, m_texts.daysUnit); }
    QString aboutAMonth() const final { return text(m_texts.aboutAMonth); }
    QString months(qint64 n) const final { return count(n, m_texts.monthsUnit); }
    QString aboutAYear() const final { return text(m_texts.aboutAYear); }
    QString years(qint64 n) const final { return count(n, m_texts.yearsUnit); }
    QString wordSeparator() const final { return text(m_texts.separator); }

private:
    const ShortTexts &m_texts;

    static QString text(const char16_t *s) { return QString::fromUtf16(s); }
    // Plain decimal digits, a minus sign when negative, no grouping.
    static QString count(qint64 n, const char16_t *unit) { return QString::number(n) + text(unit); }
};

constexpr ShortTexts kAf{u"",    u"gelede", u" sek",  u"1 min", u" min", u"1 u", u" u",
                         u"1 d", u" d",     u"1 mnd", u" mnd",  u"1 jr", u" jr", u" "};
constexpr ShortTexts kAr{u"",    u"منذ", u" ث",  u"1 د", u" د",  u"1 س", u" س",
                         u"1 ي", u" ي",  u"1 ش", u" ش",  u"1 س", u" س",  u" "};
constexpr ShortTexts kDe{u"vor",  u"",    u" Sek", u"1 Min", u" Min", u"1 Std", u" Std",
                         u"1 Tg", u" Tg", u"1 Mo", u" Mo",   u"1 Jr", u" Jr",   u" "};
constexpr ShortTexts kEn{u"", u"ago", u"s", u"1m", u"m", u"1h", u"h", u"1d", u"d", u"1mo", u"mo", u"1y", u"y", u" "};
constexpr ShortTexts kEs{u"hace", u"",   u" s",    u"1 min", u" min", u"1 h", u" h",
                         u"1 d",  u" d", u"1 mes", u" mes",  u"1 a",  u" a",  u" "};
constexpr ShortTexts kFr{u"il y a", u"",   u" s",  u"1 min", u" min", u"1 h", u" h",
                         u"1 j",    u" j", u"1 m", u" m",    u"1 a",  u" a",  u" "};
constexpr ShortTexts kPt{u"há",  u"",   u" s",  u"1 min", u" min", u"1 h", u" h",
                         u"1 d", u" d", u"1 m", u" m",    u"1 a",  u" a",  u" "};
constexpr ShortTexts kRu{u"",    u"назад", u" сек",  u"1 мин", u" мин", u"1 ч", u" ч",
                         u"1 д", u" д",    u"1 мес", u" мес",  u"1 г",  u" г",  u" "};
constexpr ShortTexts kSw{u"iliyopita", u"",      u" sek", u"1 dk", u" dk",  u"1 saa", u" saa",
                         u"1 siku",    u" siku", u"1 m",  u" m",   u"1 mw", u" mw",   u" "};
constexpr ShortTexts kTr{u"",    u"önce", u" sn",  u"1 dk", u" dk", u"1 sa", u" sa",
                         u"1 g", u" g",   u"1 ay", u" ay",  u"1 y", u" y",   u" "};
constexpr ShortTexts kZh{u"",    u"前", u"秒",  u"1分", u"分",  u"1时", u"时",
                         u"1天", u"天", u"1月", u"月",  u"1年", u"年",  u""};

} // namespace

void ShortTimeagoMessages::registerAll()
{
    const QList<QPair<QString, const ShortTexts *>> sets = {
        {QStringLiteral("af"), &kAf}, {QStringLiteral("ar"), &kAr}, {QStringLiteral("en"), &kEn},
        {QStringLiteral("es"), &kEs}, {QStringLiteral("de"), &kDe}, {QStringLiteral("fr"), &kFr},
        {QStringLiteral("pt"), &kPt}, {QStringLiteral("ru"), &kRu}, {QStringLiteral("sw"), &kSw},
        {QStringLiteral("tr"), &kTr}, {QStringLiteral("zh"), &kZh},
    };
    for (const auto &[code, texts] : sets)
        TimeagoFormatter::setLocaleMessages(code, std::make_shared<ShortMessages>(*texts));
}
