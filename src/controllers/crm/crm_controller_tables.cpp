// The CRM's fixed tables: tabs, sub-tabs, status colours and icons, the label palette, the
// reminder ranges and the reminder and relock rules.
#include "controllers/crm/crm_controller.h"

#include "constants/app_colors.h"
#include "constants/app_styles.h"
#include "l10n/text_accessors.h"

#include <array>

namespace {

// Keeps the alpha byte of the 0xAARRGGBB value, which QColor's own QRgb constructor would ignore.
// kCrmOtherFollowupColor depends on this: its alpha of 0xBF (191 of 255) makes it about 75%
// opaque.
QColor crmArgb(QRgb argb)
{
    return QColor::fromRgba(argb);
}

struct CrmFollowupStatusStyle {
    const char *status;
    QRgb color;
    char32_t glyph;
};

// The follow-up statuses' colours and their glyphs in the bundled outline icon font, each chosen
// for what the status means (the open status shares the upload glyph of AppIcons, the other
// statuses' mark the info glyph).
constexpr std::array<CrmFollowupStatusStyle, 9> kCrmFollowupStyles{{
    {"Open", 0xFF6E7881, 0xE2C6},       // file_upload
    {"Scheduled", 0xFF2196F3, 0xE878},  // event
    {"Contacted", 0xFF26A69A, 0xE0B0},  // call
    {"Standby", 0xFFFFA000, 0xE88B},    // hourglass_empty
    {"Reschedule", 0xFF03A9F4, 0xE5D5}, // refresh
    {"No Reply", 0xFF455A64, 0xE61F},   // phone_missed
    {"Declined", 0xFFE53935, 0xE5CD},   // close
    {"Won", 0xFF4CAF50, 0xE92D},        // check_circle_outline
    {"Lost", 0xFFC62828, 0xE9F2},       // thumb_down_off_alt
}};
constexpr QRgb kCrmOtherFollowupColor = 0xBF9B9BAF;
constexpr char32_t kCrmOtherFollowupGlyph = 0xE88F; // info_outline

constexpr QRgb kCrmOverdueColor = 0xFFE53935;
constexpr QRgb kCrmTodayColor = 0xFFFB8C00;
constexpr QRgb kCrmTomorrowColor = 0xFFFDD835;
constexpr QRgb kCrmThisWeekColor = 0xFF43A047;
constexpr QRgb kCrmNextWeekColor = 0xFF1E88E5;
constexpr QRgb kCrmUpcomingColor = 0xFFAA00FF;

// Matches the whole text case-sensitively, so "open" finds nothing. The pointer leads into the
// constant table and therefore stays valid; null stands for a missing status as well as an
// unlisted one, and each caller picks its own fallback.
const CrmFollowupStatusStyle *crmFollowupStyle(const std::optional<QString> &status)
{
    if (!status)
        return nullptr;
    for (const auto &style : kCrmFollowupStyles) {
        if (*status == QLatin1String(style.status))
            return &style;
    }
    return nullptr;
}

// Case and surrounding spaces do not matter, so " 1y " gives 12. An unlisted period gives 0, which
// getCrmCustomerRelockDate turns into a shift of no months.
int crmRelockMonths(const QString &period)
{
    static const QHash<QString, int> months{
        {QStringLiteral("1M"), 1}, {QStringLiteral("2M"), 2}, {QStringLiteral("3M"), 3}, {QStringLiteral("4M"), 4},
        {QStringLiteral("5M"), 5}, {QStringLiteral("6M"), 6}, {QStringLiteral("1Y"), 12}};
    return months.value(period.trimmed().toUpper(), 0);
}

} // namespace

QList<CRMTabEntity> CRMController::getCrmTabsList(bool crmEdit, bool crmLeadsImport)
{
    // Each entry pairs a translated label with a fixed English key, so code that compares keys
    // does not depend on the language. With both flags off, only "All" and "Open" remain.
    QList<CRMTabEntity> tabs{{Tr::constantCustomerList(), QStringLiteral("All")}};
    if (crmEdit) {
        tabs.append({Tr::constantReminders(), QStringLiteral("Reminder")});
        tabs.append({Tr::constantLocked(), QStringLiteral("Locked")});
    }
    tabs.append({Tr::constantOpen(), QStringLiteral("Open")});
    if (crmLeadsImport)
        tabs.append({Tr::constantLikeDuplicates(), QStringLiteral("Like Duplicate")});
    return tabs;
}

// The Open tab gets All, PO and Quoted; the reminders tab gets All, Open, PO, Quoted, Prospect and
// DNC; with neither flag set, the list is the reminders one without Open.
QList<CRMSubTabLabelEntity> CRMController::getCrmCustomerStatusTabsList(bool onOpenTab, bool onRemindersTab)
{
    QList<CRMSubTabLabelEntity> tabs{getDefaultSubTabLabel()};
    if (onRemindersTab)
        tabs.append({Tr::constantOpen(), QStringLiteral("Open"), false});
    tabs.append({QStringLiteral("PO"), QStringLiteral("PO"), false});
    tabs.append({QStringLiteral("Quoted"), QStringLiteral("Quoted"), false});
    if (!onOpenTab) {
        // The label is plural but the key is singular; getCustomerStatusColor compares with the
        // singular spelling, so the key must keep it.
        tabs.append({QStringLiteral("Prospects"), QStringLiteral("Prospect"), false});
        tabs.append({QStringLiteral("DNC"), QStringLiteral("DNC"), false});
    }
    return tabs;
}

CRMSubTabLabelEntity CRMController::getDefaultSubTabLabel()
{
    return {Tr::buttonAll(), QStringLiteral("All"), false};
}

// A missing status and an unlisted one both give no colour, which leaves the fallback to the
// caller. The comparison is exact, including case.
std::optional<QColor> CRMController::getCustomerStatusColor(const std::optional<QString> &status)
{
    if (!status)
        return std::nullopt;
    const AppColors &colors = styles().colors();
    if (*status == QLatin1String("Open"))
        return colors.themeBlueColor;
    if (*status == QLatin1String("DNC"))
        return crmArgb(0xFFF44336); // Material red 500, not the app's error red
    if (*status == QLatin1String("PO"))
        return crmArgb(0xFFFF9800);
    if (*status == QLatin1String("Quoted"))
        return crmArgb(0xFFFFC107);
    if (*status == QLatin1String("Prospect"))
        return colors.successColor;
    return std::nullopt;
}

QColor CRMController::getCustomerFollowupStatusColor(const std::optional<QString> &status)
{
    const CrmFollowupStatusStyle *style = crmFollowupStyle(status);
    return crmArgb(style ? style->color : kCrmOtherFollowupColor);
}

// An unlisted or missing status takes the info glyph in the theme's text colour, not the
// translucent grey that getCustomerFollowupStatusColor returns for the same status.
CrmFollowupStatusIcon CRMController::getFollowupStatusIcon(const std::optional<QString> &status, int size)
{
    const CrmFollowupStatusStyle *style = crmFollowupStyle(status);
    AppIcon icon;
    icon.kind = AppIcon::Kind::fontGlyph;
    icon.codePoint = style ? style->glyph : kCrmOtherFollowupGlyph;
    return {icon, style ? crmArgb(style->color) : styles().colors().textColor, size};
}

QList<QColor> CRMController::getLabelColorsList()
{
    static constexpr std::array<QRgb, 20> palette{
        0xFFFF9486, 0xFF65C3FF, 0xFFFED727, 0xFFDFADF1, 0xFF9AB7C2, 0xFF55CCB6, 0xFFFF9DFF,
        0xFFD3A81E, 0xFF6D7ED2, 0xFFD8E752, 0xFF04CFE3, 0xFFFFC5CD, 0xFF91CEAD, 0xFFF64847,
        0xFF00A1F2, 0xFF82E523, 0xFFFEB202, 0xFFB3EDFF, 0xFF9CA6FF, 0xFF9469D2,
    };
    QList<QColor> colors;
    for (QRgb rgb : palette)
        colors.append(crmArgb(rgb));
    return colors;
}

QList<CRMReminderTabActionEntity> CRMController::getCrmReminderStatusList()
{
    // The first entry has an empty key and no visible colour because it stands for no particular
    // range. The others share their colour constants with getCRMReminderStatusAndRemark, so a
    // range and its remark stay in the same colour.
    return {
        {Tr::buttonAll(), QString(), QColor(Qt::transparent)},
        {Tr::constantOverdue(), QStringLiteral("Overdue"), crmArgb(kCrmOverdueColor)},
        {Tr::constantToday(), QStringLiteral("Today"), crmArgb(kCrmTodayColor)},
        {Tr::constantTomorrow(), QStringLiteral("Tomorrow"), crmArgb(kCrmTomorrowColor)},
        {Tr::constantThisWeek(), QStringLiteral("This Week"), crmArgb(kCrmThisWeekColor)},
        {Tr::constantNextWeek(), QStringLiteral("Next Week"), crmArgb(kCrmNextWeekColor)},
        {Tr::constantUpcoming(), QStringLiteral("Upcoming"), crmArgb(kCrmUpcomingColor)},
    };
}

std::optional<CRMReminderRemarkEntity>
CRMController::getCRMReminderStatusAndRemark(const std::optional<QDateTime> &reminder, QDate today)
{
    if (!reminder || !reminder->isValid() || !today.isValid())
        return std::nullopt;
    // The conversion to local time comes before the date is taken, because the calendar day can
    // differ: 22:00 UTC is already the next day at UTC+4.
    const QDate due = reminder->toLocalTime().date();
    const qint64 days = today.daysTo(due);
    // Overdue days are negative, so the sign is flipped for the text: -5 reads as 5 days, while -1
    // has its own singular wording.
    if (days < 0) {
        const QString text =
            days == -1 ? Tr::constantOverdueBy1Day() : Tr::constantOverdueByXDays(QString::number(-days));
        return CRMReminderRemarkEntity{crmArgb(kCrmOverdueColor), text};
    }
    if (days == 0)
        return CRMReminderRemarkEntity{crmArgb(kCrmTodayColor), Tr::constantDueToday()};
    if (days == 1)
        return CRMReminderRemarkEntity{crmArgb(kCrmTomorrowColor), Tr::constantDueTomorrow()};
    // Weeks end on Sunday, and dayOfWeek() runs from 1 for Monday to 7 for Sunday. On a Wednesday
    // this adds 6 - 2 = 4 days; on a Sunday it adds 0, so that day has no "this week" range left
    // beyond today.
    const QDate sunday = today.addDays(6 - (today.dayOfWeek() - 1));
    if (due <= sunday)
        return CRMReminderRemarkEntity{crmArgb(kCrmThisWeekColor),
                                       Tr::constantDueThisWeekXdaysLeft(QString::number(days))};
    // Adding 8 with a strict comparison includes the Sunday after this one. Seen from a Wednesday,
    // 5 to 11 days ahead is next week and 12 or more is upcoming.
    if (due < sunday.addDays(8))
        return CRMReminderRemarkEntity{crmArgb(kCrmNextWeekColor), Tr::constantDueNextWeek()};
    return CRMReminderRemarkEntity{crmArgb(kCrmUpcomingColor), Tr::constantUpcomingInXDays(QString::number(days))};
}

std::optional<QDateTime> CRMController::getCrmCustomerRelockDate(const std::optional<QDateTime> &unlockDate,
                                                                 const std::optional<QString> &relockPeriod)
{
    // Without a period the unlock date comes back unchanged, and without an unlock date the result
    // is empty.
    if (!unlockDate || !relockPeriod)
        return unlockDate;
    const int months = crmRelockMonths(*relockPeriod);
    const QDate from = unlockDate->date();
    // Months are counted from zero here so that division and remainder carry the year. November
    // plus 3 months gives 11 + 3 - 1 = 13, hence one year on and month 13 % 12 + 1 = 2, February.
    const int index = from.month() + months - 1;
    const int year = from.year() + index / 12;
    const int month = index % 12 + 1;
    // Limits the day to the length of the target month: 31 January plus one month becomes 28 or 29
    // February, where keeping day 31 would make an invalid date.
    const int day = std::min(from.day(), QDate(year, month, 1).daysInMonth());
    // Starting from a copy keeps the time of day and the time zone of the unlock moment; only the
    // date is replaced.
    QDateTime relock = *unlockDate;
    relock.setDate(QDate(year, month, day));
    return relock;
}
