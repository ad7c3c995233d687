// The CRM of the sample back-end: leads of the fixture's account managers (12, 15, 30) and of the
// open pool, seeded deterministically, in every status, some locked and some releasing within 10
// days; follow-ups with reminders in every range around the back-end's day; global and personal
// labels; counts; lock settings and limits (some sent as JSON numbers); like duplicates; details
// with contact persons; paging, search, sort and filters.
//
// The caller is the account of the "Authorization" token, never a form field: the administrator
// sees every lead, an account manager (CRM edit) its own and the open pool, the staff account
// reads without changing anything, everyone else is refused. Locks, releases, labels, lock limits
// and imports are checked against the caller's rights.
//
//   VTX_SAMPLE_CRM_SIZE   number of leads (default 600)
//   VTX_SAMPLE_CRM_TODAY  the back-end's day, yyyy-MM-dd (default: today)
//   POST /sample-control/crm  action=fail|heal  (every CRM call refused while failing)
//   GET  /sample-crm-files/<name>.xlsx  the result workbooks of lead imports
#include "demo_accounts.h"
#include "download_price_workbook.h"
#include "sample_backend.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>

namespace {

// Returns a reference to one function-local flag, so crmPaths can switch it by plain assignment
// and crmCaller reads the same variable. It starts off, and because each CRM endpoint begins with
// crmCaller, this single flag makes them all refuse.
bool &crmFailing()
{
    static bool on = false;
    return on;
}

// Holds bare pointers, which is fine as long as entries are built from string literals, as in
// crmAms; a pointer into a temporary QByteArray would dangle.
struct CrmAm {
    const char *id;
    const char *name;
    const char *email;
};

// The order and length matter: makeCrmState picks a manager with at((i / 5) % 3), so the list
// needs at least three entries, and reordering it hands the seeded leads to other managers. The
// ids also appear in the seeded labels and limit rows, so change them together.
const QList<CrmAm> &crmAms()
{
    static const QList<CrmAm> list{{"12", "Daniel Okafor", "daniel@demo.vantorix.test"},
                                   {"15", "Lena Brandt", "lena@demo.vantorix.test"},
                                   {"30", "Priya Raman", "priya@demo.vantorix.test"}};
    return list;
}

// An empty result means "not one of the fixture's account managers", and callers use it as that
// test: crmCaller to set the am flag, crmImportLeads and crmLockUnlock to reject an unknown
// manager. An empty id, which stands for the open pool, also gives an empty name.
QString crmAmName(const QString &id)
{
    for (const CrmAm &am : crmAms())
        if (id == QLatin1String(am.id))
            return QString::fromLatin1(am.name);
    return {};
}

// The variable is read again on each call, and an unset or unparsable value falls back to the real
// date. The seeded dates are computed once, but reminder ranges ask for the day each time, so
// without a fixed day a lead can move from Tomorrow to Today while the process runs.
QDate crmToday()
{
    const QDate fixed = QDate::fromString(qEnvironmentVariable("VTX_SAMPLE_CRM_TODAY"), Qt::ISODate);
    return fixed.isValid() ? fixed : QDate::currentDate();
}

// The format has a fixed width with the largest unit first, so comparing two stamps as strings
// also orders them in time. crmFollowups and the last_interacted_date sort rely on that, and
// crmReminderRange, crmAddFollowup and the release filter parse the same pattern, so change it
// everywhere or nowhere.
QString crmStamp(const QDateTime &at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Built by position in brace lists, so the member order is part of the contract with makeCrmState,
// crmAddLabel and crmManageLabels. A personal label of an administrator carries the owner id 100.
struct CrmLabel {
    QString id;
    QString amId; // empty for a global label
    QString name;
    double red, green, blue, alpha;
    QString createdAt;
};

// Also built by position, in crmAddFollowup. A lead's list is kept in the order of appending, and
// its last element is treated as the latest one, whatever its followupDate says.
struct CrmFollowup {
    QString amId;
    QString remark;
    QString status;
    QString scheduleDate; // empty: no reminder
    QString followupDate;
};

// A lead in the open pool has status Open and no amId; lastStatus then keeps the status it had
// before, so that a later lock can restore it. A locked lead has a manager, a lockDate and a
// releaseDate. The labelIds refer to CrmLabel ids and are resolved when a reply is built.
struct CrmLead {
    QString id;
    QString name;
    QString type;
    QString country;
    QString iso2;
    QString amId; // empty: the open pool
    QString status;
    QString lastStatus;
    bool locked = false;
    QString lockDate, releaseDate, unlockDate;
    QString lastInteracted;
    QString email;
    QStringList labelIds;
    QList<CrmFollowup> followups;
};

// Unlike CrmLead, this keeps the manager's display name rather than an id, and an empty name when
// there is no manager.
struct CrmLikeDuplicate {
    QString id, company, country, iso2, email, amName, remark;
};

// The limits stay QJsonValue so that a number, a string or null goes back to the client in the
// form in which it was stored. The key is an account manager's id or the word global; crmLimitOf
// is the place that turns a limit into an int.
struct CrmLimitRow {
    QString key, name;
    QJsonValue poLimit, poRelock, quotedLimit, quotedRelock, prospectLimit, prospectRelock;
    QJsonValue poCount, quotedCount, prospectCount;
};

// The counters give out new ids and file names and only go up, so an id is not used again after
// its label or lead entry is gone. The files map holds finished import result workbooks in memory,
// keyed by the bare file name that crmPaths looks up.
struct CrmState {
    QList<CrmLead> leads;
    QList<CrmLabel> labels;
    QList<CrmLikeDuplicate> likeDuplicates;
    QList<CrmLimitRow> limits; // "global" first
    int nextLabel = 1;
    int nextLead = 0;
    int nextResult = 1;
    QHash<QString, QByteArray> files;
};

// The seeding indexes this with slot - 1 for slots 1 to 4 and with (i / 5) % 4, so it must keep
// four entries.
const char *const kCrmStatuses[] = {"PO", "Quoted", "Prospect", "DNC"};

// Every seeded value comes from the lead's index and the back-end's day, with no random numbers,
// so two runs with the same size and day start alike. The various moduli spread the properties
// independently of each other; changing one shifts which leads are locked, labelled or due.
CrmState makeCrmState()
{
    CrmState s;
    const QDate today = crmToday();
    // Dates are counted from noon of the back-end's day rather than from the current time, so the
    // seeded stamps do not depend on the hour at which the process started.
    const QDateTime noon(today, QTime(12, 0));
    s.labels = {{"1", "", "Key Account", 0.9607843137254902, 0.28235294117647058, 0.2784313725490196, 1.0, ""},
                {"2", "", "Tender", 0.0, 0.6313725490196078, 0.9490196078431372, 1.0, ""},
                {"3", "12", "Hot", 1.0, 0.5803921568627451, 0.5254901960784314, 1.0, ""},
                {"4", "12", "Call back", 0.3333333333333333, 0.8, 0.7137254901960784, 1.0, ""},
                {"5", "15", "Trade show", 0.8745098039215686, 0.6784313725490196, 0.9450980392156862, 1.0, ""},
                {"6", "100", "Board review", 0.5803921568627451, 0.4117647058823529, 0.8235294117647058, 1.0, ""}};
    // The brace lists above leave createdAt empty; it is filled here with one common stamp, 30
    // days before the back-end's day.
    for (CrmLabel &l : s.labels)
        l.createdAt = crmStamp(noon.addDays(-30));
    // Must stay above the highest seeded label id, which is 6; otherwise a new label would share
    // an id with a seeded one and appear on that label's customers.
    s.nextLabel = 7;

    bool ok = false;
    // An unset, unparsable, zero or negative size becomes 600. Zero has to be excluded because the
    // like duplicates below take a remainder by the number of leads.
    int size = qEnvironmentVariableIntValue("VTX_SAMPLE_CRM_SIZE", &ok);
    if (!ok || size <= 0)
        size = 600;
    struct Country {
        const char *name, *iso2;
    };
    static const Country countries[] = {
        {"India", "IN"}, {"United Arab Emirates", "AE"}, {"Germany", "DE"}, {"Kenya", "KE"},
        {"China", "CN"}, {"South Africa", "ZA"},         {"Turkey", "TR"}};
    static const char *const stems[] = {"Networks", "Systems", "Telecom", "Links", "Data", "Connect", "Infra"};
    static const char *const towns[] = {"Mumbai", "Dubai", "Berlin", "Nairobi", "Shenzhen", "Cape", "Izmir", "Pune"};
    // Reminders in every range around the day: overdue, today, tomorrow, this week, next week, later.
    static const int reminderOffsets[] = {-9, -1, 0, 1, 3, 9, 25};
    static const char *const followupStatuses[] = {"Open",     "Scheduled", "Contacted", "Standby", "Reschedule",
                                                   "No Reply", "Declined",  "Won",       "Lost"};
    // Example for i = 7: id L-1008, India (7 % 7 = 0), name Pune Networks 8, slot 2 and so Quoted,
    // manager 15 because (7 / 5) % 3 = 1. As 7 % 4 = 3 it is locked, since 27 days ago and until
    // 37 days ahead. It has one follow-up, whose reminder offset is -9, so it is Overdue.
    for (int i = 0; i < size; ++i) {
        CrmLead lead;
        lead.id = QStringLiteral("L-%1").arg(1001 + i);
        const Country &c = countries[i % 7];
        // The town changes with each lead and the stem after every eight; the number at the end
        // keeps names unique once the 56 pairs repeat, which matters because crmImportLeads
        // compares whole names.
        lead.name =
            QStringLiteral("%1 %2 %3").arg(QLatin1String(towns[i % 8]), QLatin1String(stems[(i / 8) % 7])).arg(i + 1);
        // The reseller test comes first and wins where both match, as for i = 58, where 58 % 9 = 4
        // and 58 % 13 = 6.
        lead.type = i % 9 == 4 ? QStringLiteral("reseller")
                               : (i % 13 == 6 ? QStringLiteral("distributor") : QStringLiteral("customer"));
        lead.country = QString::fromLatin1(c.name);
        lead.iso2 = QString::fromLatin1(c.iso2);
        lead.email = QStringLiteral("contact%1@lead.vantorix.test").arg(i + 1);
        const int slot = i % 5; // 0: the open pool, else one of four statuses
        if (slot == 0) {
            lead.status = QStringLiteral("Open");
            // An open lead still gets a former status, because crmLockUnlock gives it that status
            // back and counts it against that status's limit.
            lead.lastStatus = QString::fromLatin1(kCrmStatuses[(i / 5) % 4]);
        } else {
            lead.status = QString::fromLatin1(kCrmStatuses[slot - 1]);
            lead.lastStatus = lead.status;
            // Dividing by 5 gives the four assigned leads of a block of five to the same manager:
            // i = 1 to 4 go to 12, i = 6 to 9 to 15, i = 11 to 14 to 30, and then it starts over.
            lead.amId = QString::fromLatin1(crmAms().at((i / 5) % 3).id);
            // Two of every four indexes, so about half of the assigned leads are locked. Some of
            // the others get an unlock date in the past instead, as if an earlier lock had ended.
            if (i % 4 == 0 || i % 4 == 3) {
                lead.locked = true;
                lead.lockDate = crmStamp(noon.addDays(-(20 + i % 40)));
                // About a third of the locks are released within 10 days.
                lead.releaseDate = crmStamp(noon.addDays(i % 3 == 0 ? 1 + i % 9 : 30 + i % 60));
            } else if (i % 7 == 1) {
                lead.unlockDate = crmStamp(noon.addDays(-(5 + i % 50)));
            }
        }
        lead.lastInteracted = crmStamp(noon.addDays(-(i % 30)));
        if (i % 4 == 1)
            lead.labelIds.append(QStringLiteral("1"));
        if (i % 6 == 2)
            lead.labelIds.append(lead.amId == QLatin1String("12") ? QStringLiteral("3") : QStringLiteral("2"));
        // Gives 0, 1 or 2 follow-ups, so leads without any history occur as well.
        const int followups = i % 3;
        for (int f = 0; f < followups; ++f) {
            CrmFollowup fu;
            // A follow-up needs an author even when the lead has no manager, so those of the open
            // pool are credited to manager 12.
            fu.amId = lead.amId.isEmpty() ? QStringLiteral("12") : lead.amId;
            fu.remark = QStringLiteral("Call about the %1 offer")
                            .arg(f == 0 ? QStringLiteral("switch") : QStringLiteral("router"));
            fu.status = QString::fromLatin1(followupStatuses[(i + f) % 9]);
            fu.followupDate = crmStamp(noon.addDays(-(10 + f)));
            // Only the last follow-up gets a reminder, since crmReminderRange looks at no other.
            // Leads without follow-ups therefore have no reminder at all.
            if (f == followups - 1)
                fu.scheduleDate = crmStamp(QDateTime(today.addDays(reminderOffsets[i % 7]), QTime(15, 30)));
            lead.followups.append(fu);
        }
        s.leads.append(lead);
    }
    // New leads are numbered 1001 + nextLead, so starting at size continues after the seeded ids:
    // with 600 leads the last is L-1600 and the next one L-1601.
    s.nextLead = size;
    // One like duplicate for each 20 leads but at least three, so 30 by default. The step of 7
    // spreads them over the leads, and the remainder keeps the index valid for tiny sizes. For i =
    // 1 the source is L-1008, giving D-502 with the company PUNE NETWORKS 8.
    for (int i = 0; i < std::max(3, size / 20); ++i) {
        const CrmLead &like = s.leads.at((i * 7) % s.leads.size());
        s.likeDuplicates.append({QStringLiteral("D-%1").arg(501 + i), like.name.toUpper(), like.country, like.iso2,
                                 QStringLiteral("dup%1@lead.vantorix.test").arg(i + 1), crmAmName(like.amId),
                                 QStringLiteral("Like %1").arg(like.id)});
    }
    // Limits: some numbers as JSON numbers, the way the back-end sends them at times.
    s.limits = {{"global", "Global", 5, "3m", "8", "2m", QJsonValue(), "1m", "3", 4, "0"},
                {"12", "Daniel Okafor", "6", "3M", 10, "2M", "12", "1M", "2", "3", "1"},
                {"15", "Lena Brandt", 4, QJsonValue(), "8", "1Y", "10", "6M", "1", "0", "2"},
                {"30", "Priya Raman", "5", "3M", "8", "2M", QJsonValue(), QJsonValue(), "0", "1", "0"}};
    return s;
}

// The state is built on the first call, so the size variable has no effect after that. Callers get
// a reference to the one shared instance; their changes are seen by later requests and last until
// the process ends.
CrmState &crmState()
{
    static CrmState state = makeCrmState();
    return state;
}

// Filled by crmCaller and then passed to the visibility and right checks, so an endpoint need not
// look at the token again. The am flag depends on the user id being in crmAms, not on the role.
struct CrmActor {
    DemoIdentity who;
    bool admin = false;
    bool edit = false;
    bool import = false;
    bool am = false; // an account manager of the fixture
};

// The caller, or the refusal to answer.
std::optional<LoopbackResponse> crmCaller(const LoopbackRequest &request, CrmActor &actor)
{
    // Comes before the token is looked at, so in failing mode a caller without a session gets the
    // same answer as one with full rights.
    if (crmFailing())
        return SampleBackend::refuse(QStringLiteral("The CRM is not available right now"));
    const std::optional<DemoIdentity> who = demoIdentityForToken(request.header("authorization"));
    if (!who)
        return SampleBackend::refuse(QStringLiteral("Session expired"));
    // Matches by prefix, so a plain crm_matrix entry as well as crm_matrix:1 opens the CRM for
    // reading. The edit right further down needs the exact text crm_matrix:1.
    const bool view = std::any_of(who->access.begin(), who->access.end(),
                                  [](const QString &a) { return a.startsWith(QLatin1String("crm_matrix")); });
    if (!view)
        return SampleBackend::refuse(QStringLiteral("You do not have access to the CRM"));
    // The actor is filled only after all refusals are past. An empty optional means "go on", so an
    // endpoint must return the refusal when there is one, before it uses the actor.
    actor.who = *who;
    actor.admin = who->role == QLatin1String("admin");
    actor.edit = who->access.contains(QStringLiteral("crm_matrix:1"));
    actor.import = who->access.contains(QStringLiteral("crm_import"));
    actor.am = !crmAmName(who->userId).isEmpty();
    return std::nullopt;
}

// Follows the convention of crmCaller: a value is the refusal to send, an empty optional lets the
// request pass. It needs an actor that crmCaller has already filled.
std::optional<LoopbackResponse> crmNeedsEdit(const CrmActor &actor)
{
    if (!actor.edit)
        return SampleBackend::refuse(QStringLiteral("You do not have the right to change CRM data"));
    return std::nullopt;
}

// Which leads the caller sees: the administrator and the staff reader all, an account manager
// its own and the open pool.
bool crmVisible(const CrmActor &actor, const CrmLead &lead)
{
    // Seeing everything is the default for anyone who is not an account manager, which is how the
    // staff reader gets the full list; what such a caller may change is decided separately by
    // crmNeedsEdit.
    if (actor.admin || !actor.am)
        return true;
    return lead.amId.isEmpty() || lead.amId == actor.who.userId;
}

// Labels the caller sees: the global ones and its own.
bool crmLabelVisible(const CrmActor &actor, const CrmLabel &label)
{
    // There is no exception for the administrator here, unlike in crmVisible: a personal label of
    // an account manager stays hidden from an administrator too, in lists, filters and lead rows.
    return label.amId.isEmpty() || label.amId == actor.who.userId;
}

LoopbackResponse crmJson(const QJsonObject &object)
{
    return LoopbackResponse::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Seventeen significant digits are enough to read back exactly the same double, so a colour
// survives the trip to the client and back. The price is long text: 0.8 becomes
// 0.80000000000000004, while 1.0 is simply 1.
QString crmChannel(double v)
{
    return QString::number(v, 'g', 17);
}

// The global flag is not stored but derived from the empty owner id, so the two cannot disagree.
// Flag and channels are sent as strings; crmChannelOf accepts them back in that form.
QJsonObject crmLabelJson(const CrmLabel &l)
{
    return {{"label_id", l.id},
            {"am_id", l.amId},
            {"label_name", l.name},
            {"is_global", l.amId.isEmpty() ? "1" : "0"},
            {"label_red", crmChannel(l.red)},
            {"label_green", crmChannel(l.green)},
            {"label_blue", crmChannel(l.blue)},
            {"label_alpha", crmChannel(l.alpha)},
            {"created_at", l.createdAt}};
}

// Walks the label list rather than the lead's own ids, so labels come out in one common order for
// all leads, and an id that has no label any more is passed over.
QJsonArray crmLeadLabels(const CrmActor &actor, const CrmLead &lead)
{
    QJsonArray out;
    for (const CrmLabel &l : crmState().labels)
        if (lead.labelIds.contains(l.id) && crmLabelVisible(actor, l))
            out.append(crmLabelJson(l));
    return out;
}

// A follow-up without a reminder keeps the schedule_date key with null instead of leaving it out.
// The am_name is empty for an author outside crmAms, such as the administrator's id 100.
QJsonObject crmFollowupJson(const CrmFollowup &f)
{
    QJsonObject o{{"am_id", f.amId},
                  {"am_name", crmAmName(f.amId)},
                  {"remark", f.remark},
                  {"followup_status", f.status},
                  {"followup_date", f.followupDate}};
    o.insert("schedule_date", f.scheduleDate.isEmpty() ? QJsonValue() : QJsonValue(f.scheduleDate));
    return o;
}

QJsonValue crmTextOrNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

// The index is the row's position in the whole result, not on the page, and serves only to
// alternate the lock flag: row 0 sends isLocked as "1" or "0", row 1 sends is_locked as 1 or 0. A
// caller with a single row passes 0.
QJsonObject crmLeadRow(const CrmActor &actor, const CrmLead &lead, int index)
{
    QJsonObject row{{"customer_id", lead.id},
                    {"customer_name", lead.name},
                    {"customer_type", lead.type},
                    {"country", lead.country},
                    {"country_iso2", lead.iso2},
                    {"am_name", crmTextOrNull(crmAmName(lead.amId))},
                    {"locked_by", crmTextOrNull(lead.locked ? lead.amId : QString())},
                    {"lock_date", crmTextOrNull(lead.lockDate)},
                    {"lock_release_date", crmTextOrNull(lead.releaseDate)},
                    {"unlock_date", crmTextOrNull(lead.unlockDate)},
                    {"cus_status", lead.status},
                    {"last_status", lead.lastStatus},
                    {"last_interacted_date", lead.lastInteracted},
                    {"labels", crmLeadLabels(actor, lead)}};
    // Both spellings of the lock flag occur, one of them as a number.
    if (index % 2 == 0)
        row.insert("isLocked", lead.locked ? "1" : "0");
    else
        row.insert("is_locked", lead.locked ? 1 : 0);
    // Unlike the nullable fields above, this key is missing altogether when the lead has no
    // follow-ups.
    if (!lead.followups.isEmpty())
        row.insert("last_followup", crmFollowupJson(lead.followups.last()));
    return row;
}

// The reminder range of a lead's latest reminder, relative to the back-end's day.
QString crmReminderRange(const CrmLead &lead)
{
    // An empty result means "no reminder", which crmInTab uses for the Reminder tab. Since only
    // the last follow-up counts, an earlier reminder no longer matters once a newer follow-up is
    // added.
    if (lead.followups.isEmpty() || lead.followups.last().scheduleDate.isEmpty())
        return {};
    const QDate due =
        QDateTime::fromString(lead.followups.last().scheduleDate, QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
    const QDate today = crmToday();
    const qint64 days = today.daysTo(due);
    // Gives the Sunday that ends the current week, with Monday as day 1. On a Wednesday 7 - 3 = 4
    // days are added; on a Sunday none, so the week ends that same day.
    const QDate sunday = today.addDays(7 - today.dayOfWeek());
    // The order decides: the single days are tested before the weeks, so tomorrow is never
    // reported as This Week. On a Wednesday, 3 days ahead is Saturday and This Week, 9 days ahead
    // is Friday and Next Week, and 25 days ahead is Upcoming.
    if (days < 0)
        return QStringLiteral("Overdue");
    if (days == 0)
        return QStringLiteral("Today");
    if (days == 1)
        return QStringLiteral("Tomorrow");
    if (due <= sunday)
        return QStringLiteral("This Week");
    if (due <= sunday.addDays(7))
        return QStringLiteral("Next Week");
    return QStringLiteral("Upcoming");
}

// The All tab and unknown tab names let every lead through rather than none. Statuses such as PO
// are not tabs here; the list narrows by them through sub_customer_status.
bool crmInTab(const CrmLead &lead, const QString &tab)
{
    if (tab == QLatin1String("Reminder"))
        return !crmReminderRange(lead).isEmpty();
    if (tab == QLatin1String("Locked"))
        return lead.locked;
    if (tab == QLatin1String("Open"))
        return lead.status == QLatin1String("Open");
    return true;
}

QJsonObject crmCounts(const CrmActor &actor)
{
    QMap<QString, int> counts;
    for (const CrmLead &lead : crmState().leads) {
        if (!crmVisible(actor, lead))
            continue;
        for (const char *tab : {"All", "Reminder", "Locked", "Open"})
            if (crmInTab(lead, QLatin1String(tab)))
                ++counts[QLatin1String(tab)];
        ++counts[lead.status];
    }
    QJsonObject out;
    // Walks a fixed list of names, so a count of zero is still sent as "0" and the client finds
    // each key in every reply.
    for (const char *tab : {"All", "Reminder", "Locked", "Open", "PO", "Quoted", "Prospect", "DNC"})
        out.insert(QLatin1String(tab), QString::number(counts.value(QLatin1String(tab))));
    // Without the import right the number is given as 0 rather than refused, in line with
    // crmLikeDuplicates, which does not show the entries to such a caller.
    out.insert("Like Duplicate", QString::number(actor.import ? crmState().likeDuplicates.size() : 0));
    return out;
}

// Text that is not a JSON array, the empty text of a missing field included, gives an empty list,
// which the list filters take as "no filter". An element that is not a string becomes an empty
// string.
QStringList crmJsonList(const QString &text)
{
    QStringList out;
    for (const QJsonValue &v : QJsonDocument::fromJson(text.toUtf8()).array())
        out.append(v.toString());
    return out;
}

// Returns a pointer into the state's list, or null for an unknown id. The pointer must not be kept
// across an append to or a removal from the leads, because the list may move its elements.
CrmLead *crmFindLead(const QString &id)
{
    for (CrmLead &lead : crmState().leads)
        if (lead.id == id)
            return &lead;
    return nullptr;
}

int crmLimitOf(const QString &amId, const QString &status)
{
    // A result of -1 means "no limit" and comes from a null or missing value. Numbers and numeric
    // strings are both accepted, so 4 and "4" are equal; text that is not a number becomes 0,
    // which allows no lock. Any status other than PO or Quoted uses the prospect limit.
    const auto limitValue = [&status](const CrmLimitRow &row) {
        const QJsonValue v = status == QLatin1String("PO")       ? row.poLimit
                             : status == QLatin1String("Quoted") ? row.quotedLimit
                                                                 : row.prospectLimit;
        return v.isDouble() ? int(v.toDouble()) : (v.isString() ? v.toString().toInt() : -1);
    };
    // The manager's own row wins even where its limit is null: for manager 30 the prospect limit
    // is then "none", not the global one. The global row, which must stay first, serves only
    // managers without a row.
    for (const CrmLimitRow &row : crmState().limits)
        if (row.key == amId)
            return limitValue(row);
    return limitValue(crmState().limits.first());
}

QJsonObject crmLockSettings(const CrmActor &actor)
{
    const auto text = [](const QJsonValue &v) { return v; };
    // Starts from the global row and replaces it if the caller has one of its own, so there is
    // always a row to send.
    const CrmLimitRow *row = &crmState().limits.first();
    for (const CrmLimitRow &r : crmState().limits)
        if (r.key == actor.who.userId)
            row = &r;
    int po = 0, quoted = 0, prospect = 0;
    for (const CrmLead &lead : crmState().leads) {
        if (!lead.locked || lead.amId != actor.who.userId)
            continue;
        // Adds a comparison result, 0 or 1. Only locked leads of the caller are counted, and the
        // limits are sent beside these numbers exactly as stored.
        po += lead.status == QLatin1String("PO");
        quoted += lead.status == QLatin1String("Quoted");
        prospect += lead.status == QLatin1String("Prospect");
    }
    return {{"name", row->name},
            {"po_lock_limit", text(row->poLimit)},
            {"po_count", text(row->poCount)},
            {"po_relock_limit", text(row->poRelock)},
            {"curr_po_count", QString::number(po)},
            {"quoted_lock_limit", text(row->quotedLimit)},
            {"quoted_count", text(row->quotedCount)},
            {"quoted_relock_limit", text(row->quotedRelock)},
            {"curr_quoted_count", QString::number(quoted)},
            {"prospect_lock_limit", text(row->prospectLimit)},
            {"prospect_count", text(row->prospectCount)},
            {"prospect_relock_limit", text(row->prospectRelock)},
            {"curr_prospect_count", QString::number(prospect)}};
}

// --- Endpoints ---------------------------------------------------------------------------------

LoopbackResponse crmPersonalData(SampleBackend &, const LoopbackRequest &request)
{
    CrmActor actor;
    if (auto no = crmCaller(request, actor))
        return *no;
    QJsonArray labels;
    for (const CrmLabel &l : crmState().labels)
        if (crmLabelVisible(actor, l))
            labels.append(crmLabelJson(l));
    return crmJson({{"status", "1"}, {"message", "Success"}, {"data", QJsonObject{{"labels", labels}}}});
}

LoopbackResponse crmStatusCounts(SampleBackend &, const LoopbackRequest &request)
{
    CrmActor actor;
    if (auto no = crmCaller(request, actor))
        return *no;
    return crmJson({{"status", "1"}, {"message", "Success"}, {"data", crmCounts(actor)}});
}

LoopbackResponse crmCustomerList(SampleBackend &, const LoopbackRequest &request)
{
    CrmActor actor;
    if (auto no = crmCaller(request, actor))
        return *no;
    const QString tab = request.fields.value("customer_status", QStringLiteral("All"));
    // A caller who can only read does not get the two working tabs, although the counts still name
    // them.
    if (!actor.edit && (tab == QLatin1String("Reminder") || tab == QLatin1String("Locked")))
        return SampleBackend::refuse(QStringLiteral("You do not have the right to see this tab"));
    const QString reminder = request.fields.value("reminder_status");
    const QStringList subStatuses = crmJsonList(request.fields.value("sub_customer_status"));
    const QStringList labelNames = crmJsonList(request.fields.value("label_status"));
    const QString search = request.fields.value("search").trimmed().toLower();
    const bool releasing = request.fields.value("filter").contains(QLatin1String("crm_release_lock_alert"));
    // The end of the tenth day, so a lock released at any time on that day still matches the
    // release filter.
    const QDateTime soon(crmToday().addDays(10), QTime(23, 59, 59));
    // Holds pointers into the state to avoid copying leads for filtering and sorting; nothing in
    // this method adds or removes a lead, so they stay valid.
    QList<const CrmLead *> rows;
    for (const CrmLead &lead : crmState().leads) {
        if (!crmVisible(actor, lead) || !crmInTab(lead, tab))
            continue;
        if (!reminder.isEmpty() && crmReminderRange(lead) != reminder)
            continue;
        if (!subStatuses.isEmpty() && !subStatuses.contains(QStringLiteral("All"))
            && !subStatuses.contains(lead.status))
            continue;
        // One matching label is enough, and it must be visible to the caller: the name of another
        // manager's personal label finds nothing.
        if (!labelNames.isEmpty()) {
            bool carries = false;
            for (const CrmLabel &l : crmState().labels)
                carries = carries
                          || (lead.labelIds.contains(l.id) && labelNames.contains(l.name) && crmLabelVisible(actor, l));
            if (!carries)
                continue;
        }
        if (!search.isEmpty() && !lead.name.toLower().contains(search) && !lead.country.toLower().contains(search)
            && !lead.id.toLower().contains(search))
            continue;
        // There is no lower bound, so a locked lead whose release day has already passed matches
        // too.
        if (releasing
            && (!lead.locked || QDateTime::fromString(lead.releaseDate, QStringLiteral("yyyy-MM-dd HH:mm:ss")) > soon))
            continue;
        rows.append(&lead);
    }
    const QString sort = request.fields.value("sort");
    if (!sort.isEmpty()) {
        // Drops the last part after an underscore: last_interacted_date_desc becomes
        // last_interacted_date. Text without an underscore leaves an empty column, which, like an
        // unknown one, sorts by name.
        const QString column = sort.section(QLatin1Char('_'), 0, -2);
        const bool desc = sort.endsWith(QLatin1String("_desc"));
        const auto key = [&column](const CrmLead *l) {
            if (column == QLatin1String("country"))
                return l->country;
            if (column == QLatin1String("status"))
                return l->status;
            if (column == QLatin1String("last_interacted_date"))
                return l->lastInteracted;
            return l->name;
        };
        // Descending order swaps the two operands instead of negating the result, because a
        // comparison that is true for equal keys would break the sort's contract. Equal keys keep
        // their stored order in both directions, so pages stay consistent from one request to the
        // next.
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const CrmLead *a, const CrmLead *b) { return desc ? key(b) < key(a) : key(a) < key(b); });
    }
    // A missing or negative skip starts at the first row. A missing limit means 200, while 0 or
    // unreadable text is raised to 1 and large values are cut to 500. With 600 matches, skip 400
    // and limit 500 give rows 400 to 599.
    const int skip = std::max(0, request.fields.value("skip").toInt());
    const int limit = std::clamp(request.fields.value("limit", QStringLiteral("200")).toInt(), 1, 500);
    QJsonArray list;
    for (int i = skip; i < std::min<int>(rows.size(), skip + limit); ++i)
        list.append(crmLeadRow(actor, *rows.at(i), i));
    // The total is the number of matches before paging, so a client can tell whether more pages
    // follow. An administrator holds no locks of its own and gets null for the lock settings.
    const QJsonObject response{{"total", QString::number(rows.size())},
                               {"Counts", crmCounts(actor)},
                               {"lock_settings", actor.admin ? QJsonValue() : QJsonValue(crmLockSettings(actor))},
                               {"customer_list", list}};
    return crmJson({{"status", "1"}, {"message", "Success"}, {"response", response}});
}

LoopbackResponse crmCustomerDetail(SampleBackend &, const LoopbackRequest &request)
{
    CrmActor actor;
    if (auto no = crmCaller(request, actor))
        return *no;
    const CrmLead *lead = crmFindLead(request.fields.value("customer_id"));
    // A lead the caller may not see gets the same answer as one that does not exist, so the reply
    // does not reveal that the id is in use.
    if (!lead || !crmVisible(actor, *lead))
        return SampleBackend::refuse(QStringLiteral("Customer not found"));
    // The digits after "L-" drive the varying fields, so a given lead has the same gaps each time.
    // For L-1008, n is 1008: even, so no state and no last order date; divisible by 3, so several
    // addresses in one field; divisible by 4, so no website; not divisible by 5, so no expiry
    // date.
    const int n = lead->id.mid(2).toInt();
    QJsonObject customer{
        {"id", lead->id},
        {"value", lead->id},
        {"type", lead->type},
        {"country", lead->country},
        {"email", lead->email},
        {"currency", lead->iso2 == QLatin1String("IN") ? "INR" : (lead->iso2 == QLatin1String("AE") ? "AED" : "USD")},
        {"text", lead->name},
        {"contact_person", QStringLiteral("Contact %1").arg(n)},
        {"whatsapp", QStringLiteral("+97150%1").arg(n, 7, 10, QLatin1Char('0'))},
        {"country_iso2", lead->iso2},
        {"am_name", crmTextOrNull(crmAmName(lead->amId))},
        {"expired", "0"},
        {"customer_code", QStringLiteral("CUS-%1").arg(n)},
        {"unsubscribe", "0"},
        {"city", "Dubai"},
        {"state", n % 2 ? QJsonValue("Dubai") : QJsonValue()},
        {"email2", n % 3 == 0
                       ? QJsonValue(QStringLiteral("sales%1@demo.test; info%1@demo.test, ops%1@demo.test").arg(n))
                       : QJsonValue()},
        {"website",
         n % 4 == 0 ? QJsonValue() : QJsonValue(QStringLiteral("https://www.%1.test").arg(lead->id.toLower()))},
        {"trn", lead->iso2 == QLatin1String("AE") ? QJsonValue(QStringLiteral("1000%1").arg(n, 8, 10, QLatin1Char('0')))
                                                  : QJsonValue()},
        {"expired_date", n % 5 == 0
                             ? QJsonValue(crmStamp(QDateTime(crmToday().addDays(n % 10 == 0 ? 2 : -3), QTime(18, 0))))
                             : QJsonValue()},
        {"last_order_date",
         n % 2 ? QJsonValue(crmStamp(QDateTime(crmToday().addDays(-40), QTime(11, 0)))) : QJsonValue()},
        {"last_quote_date", QJsonValue(crmStamp(QDateTime(crmToday().addDays(-12), QTime(10, 0))))},
        {"billing_address", QStringLiteral("Office %1, Business Bay").arg(n)},
        {"added_date", crmStamp(QDateTime(crmToday().addDays(-200), QTime(9, 0)))},
        {"status", "1"},
        {"locked_by", crmTextOrNull(lead->locked ? lead->amId : QString())},
        {"lock_date", crmTextOrNull(lead->lockDate)},
        {"lock_release_date", crmTextOrNull(lead->releaseDate)},
        {"unlock_date", crmTextOrNull(lead->unlockDate)},
        {"tags", QJsonArray{lead->country, lead->type}},
        {"labels", crmLeadLabels(actor, *lead)},
        {"isLocked", lead->locked ? "1" : "0"},
        {"last_interacted_date", lead->lastInteracted},
        {"last_status", lead->lastStatus},
        {"cus_status", lead->status}};
    // Stays empty for a lead of the open pool and is then sent as null instead of an empty object.
    QJsonObject am;
    for (const CrmAm &a : crmAms())
        if (lead->amId == QLatin1String(a.id))
            am = {{"id", a.id}, {"name", a.name}, {"email", a.email}, {"whatsapp", "+971500000012"}};
    const QJsonArray users{QJsonObject{{"id", QStringLiteral("U-%1").arg(n)},
                                       {"fname", "Contact"},
                                       {"lname", QString::number(n)},
                                       {"email", lead->email},
                                       {"mobile", "+971500000000"},
                                       {"designation", "Buyer"},
                                       {"default", "1"}}};
    const QJsonObject response{
        {"customer", customer}, {"am", am.isEmpty() ? QJsonValue() : QJsonValue(am)}, {"cus_user_list", users}};
    return crmJson({{"status", "1"}, {"message", "Success"}, {"response", response}});
}

LoopbackResponse crmFollowups(SampleBackend &, const LoopbackRequest &request)
{
    CrmActor actor;
    if (auto no = crmCaller(request, actor))
        return *no;
    const CrmLead *lead = crmFindLead(request.fields.value("customer_id"));
    if (!lead || !crmVisible(actor, *lead))
        return SampleBackend::refuse(QStringLiteral("Customer not found"));
    const QString amId = request.fields.value("am_id");
    QJsonObject ams;
    QList<CrmFollowup> chosen;
    // The author is recorded before the filter is applied, so the list of authors stays complete
    // while one of them is selected. Inserting by id keeps each author once.
    for (const CrmFollowup &f : lead->followups) {
        ams.insert(f.amId, crmAmName(f.amId));
        if (amId.isEmpty() || f.amId == amId)
            chosen.append(f);
    }
    // Newest first, in pages of 20 counted from 1.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const CrmFollowup &a, const CrmFollowup &b) { return a.followupDate > b.followupDate; });
    QJsonArray list;
    for (const CrmFollowup &f : chosen)
        list.append(crmFollowupJson(f));
    constexpr int pageSize = 20;
    // Turns the page number into an index from 0; a missing, zero or negative page is taken as the
    // first. With 45 follow-ups, page 3 gives entries 40 to 44, and a page past the end gives an
    // empty list while the total still says 45.
    const int page = std::max(1, request.fields.value("page").toInt()) - 1;
    QJsonArray pageList;
    for (int i = page * pageSize; i < std::min<int>(list.size(), (page + 1) * pageSize); ++i)
        pageList.append(list.at(i));
    const QJsonObject response{
        {"total", QString::number(list.size())}, {"followup_am_list", ams}, {"followup", pageList}};
    return crmJson({{"status", "1"}, {"message", "Success"}, {"response", response}});
}

LoopbackResponse crmAddFollowup(SampleBackend &, const LoopbackRequest &request)
{
    CrmActor actor;
    if (auto no = crmCaller(request, actor))
        return *no;
    if (auto no = crmNeedsEdit(actor))
        return *no;
    CrmLead *lead = crmFindLead(request.fields.value("customer_id"));
    if (!lead || !crmVisible(actor, *lead))
        return SampleBackend::refuse(QStringLiteral("Customer not found"));
    // An empty date is allowed and means no reminder. Any other text must match the stored
    // pattern, because crmReminderRange later parses it again without checking.
    const QString schedule = request.fields.value("schedule_date");
    if (!schedule.isEmpty() && !QDateTime::fromString(schedule, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
        return SampleBackend::refuse(QStringLiteral("Invalid reminder date"));
    // An administrator's follow-up is stored under the fixed id 100; the others carry the caller's
    // own user id. The time is the real clock, not the day that VTX_SAMPLE_CRM_TODAY sets.
    CrmFollowup f{actor.admin ? QStringLiteral("100") : actor.who.userId, request.fields.value("remark"),
                  request.fields.value("followup_status"), schedule, crmStamp(QDateTime::currentDateTime())};
    // Being appended last makes this the follow-up that decides the lead's reminder, so adding one
    // without a date takes the lead out of the Reminder tab.
    lead->followups.append(f);
    lead->lastInteracted = f.followupDate;
    QJsonObject stored = crmFollowupJson(f);
    stored.insert("customer_id", lead->id);
    stored.insert("cust_type", lead->type);
    return crmJson({{"status", "1"}, {"message", "Follow up added"}, {"followup", stored}});
}

LoopbackResponse crmLikeDuplicates(SampleBackend &, const LoopbackRequest &request)
{
    CrmActor actor;
    if (auto no = crmCaller(request, actor))
        return *no;
    if (!actor.import)
        return SampleBackend::refuse(QStringLiteral("You do not have the right to import leads"));
    const QString search = request.fields.value("search").trimmed().toLower();
    QJsonArray all;
    for (const CrmLikeDuplicate &d : crmState().likeDuplicates) {
        // Only the company name is searched here, unlike the customer list, which also looks at
        // country and id.
        if (!search.isEmpty() && !d.company.toLower().contains(search))
            continue;
        all.append(QJsonObject{{"id", d.id},
                               {"company_name", d.company},
                               {"country", d.country},
                               {"country_iso2", d.iso2},
                               {"email", d.email},
                               {"am_name", d.amName},
                               {"remark", d.remark}});
    }
    const int skip = std::max(0, request.fields.value("skip").toInt());
    const int limit = std::clamp(request.fields.value("limit", QStringLiteral("200")).toInt(), 1, 500);
    QJsonArray page;
    for (int i = skip; i < std::min<int>(all.size(), skip + limit); ++i)
        page.append(all.at(i));
    // The total is sent as a JSON number here, whereas the customer list and the follow-ups send
    // it as a string.
    return crmJson({{"status", "1"},
                    {"message", "Success"},
                    {"response", QJsonObject{{"total", all.size()}, {"customer_list", page}}}});
}

LoopbackResponse crmLikeDuplicateUpdate(SampleBackend &, const LoopbackRequest &request)
{
    CrmActor actor;
    if (auto no = crmCaller(request, actor))
        return *no;
    if (!actor.import)
        return SampleBackend::refuse(QStringLiteral("You do not have the right to import leads"));
    const QStringList ids = crmJsonList(request.fields.value("id"));
    const QString action = request.fields.value("action");
    if (action != QLatin1String("add") && action != QLatin1String("remove"))
        return SampleBackend::refuse(QStringLiteral("Unknown action"));
    CrmState &s = crmState();
    int changed = 0;
    // Runs backwards because takeAt shifts the later elements down; going forwards would skip the
    // entry after each one taken. As a result, of two chosen entries the later one gets the lower
    // new lead id.
    for (qsizetype i = s.likeDuplicates.size() - 1; i >= 0; --i) {
        if (!ids.contains(s.likeDuplicates.at(i).id))
            continue;
        // Taken out as a copy, since the entry leaves the list for both actions and its fields are
        // still needed to build the lead when it is added.
        const CrmLikeDuplicate d = s.likeDuplicates.takeAt(i);
        ++changed;
        if (action == QLatin1String("add")) {
            CrmLead lead;
            lead.id = QStringLiteral("L-%1").arg(1001 + s.nextLead++);
            lead.name = d.company;
            lead.type = QStringLiteral("customer");
            lead.country = d.country;
            lead.iso2 = d.iso2;
            lead.email = d.email;
            // An accepted entry starts in the open pool without a manager, whatever amName said.
            // The Prospect in lastStatus is what the lead becomes when someone locks it.
            lead.status = QStringLiteral("Open");
            lead.lastStatus = QStringLiteral("Prospect");
            s.leads.append(lead);
        }
    }
    // Unknown ids beside known ones are passed over; the request is refused only when not one of
    // them matched.
    if (!changed)
        return SampleBackend::refuse(QStringLiteral("Lead not found"));
    return crmJson({{"status", "1"}, {"message", action == QLatin1String("add") ? "Lead added" : "Lead removed"}});
}

// --- Workbooks ---------------------------------------------------------------------------------

const QStringList &crmTemplateColumns()
{
    // These names are the keys by which crmImportLeads looks up company_name, email, country and
    // remark, so renaming a column here means changing the lookups there.
    static const QStringList columns{"company_name", "contact_person", "email", "whatsapp",
                                     "country",      "city",           "remark"};
    return columns;
}

// Writes the workbook to a temporary directory and reads it back, with an empty result for a
// failure at any step. The directory is removed when the method returns, so the bytes have to be
// read before that.
QByteArray crmWorkbook(const QStringList &header, const QList<QStringList> &rows)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    // Kept in a variable of its own so that the character pointer given to the library stays valid
    // while the workbook is in use.
    const QByteArray path = dir.filePath(QStringLiteral("crm.xlsx")).toLocal8Bit();
    lxw_workbook *book = workbook_new(path.constData());
    if (!book)
        return {};
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Leads");
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    for (int c = 0; c < header.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), header.at(c).toUtf8().constData(), bold);
    worksheet_freeze_panes(sheet, 1, 0);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), rows.at(r).at(c).toUtf8().constData(),
                                   nullptr);
    // libxlsxwriter writes the file and frees the workbook with its sheets and formats in this
    // call, so none of those pointers may be used afterwards and the file can be read only from
    // here on.
    if (workbook_close(book) != LXW_NO_ERROR)
        return {};
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The rows of an uploaded .csv: the first line names the columns; no quoting beyond plain commas.
QList<QMap<QString, QString>> crmReadCsv(const QByteArray &bytes)
{
    QList<QMap<QString, QString>> rows;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return rows;
    const QStringList header = lines.first().trimmed().split(QLatin1Char(','));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Empty cells are kept so that later ones stay under their own column: "Acme,,Dubai" has
        // three cells, the second one empty. Trimming the line also removes the carriage return of
        // Windows line ends.
        const QStringList cells = lines.at(i).trimmed().split(QLatin1Char(','));
        QMap<QString, QString> row;
        // A short line simply lacks the remaining columns, which the import reads as empty, and
        // cells beyond the header are ignored.
        for (qsizetype c = 0; c < header.size() && c < cells.size(); ++c)
            row.insert(header.at(c).trimmed(), cells.at(c).trimmed());
        if (!row.isEmpty())
            rows.append(row);
    }
    return rows;
}

LoopbackResponse crmLeadTemplate(SampleBackend &, const LoopbackRequest &request)
{
    CrmActor actor;
    if (auto no = crmCaller(request, actor))
        return *no;
    if (!actor.import)
        return SampleBackend::refuse(QStringLiteral("You do not have the right to import leads"));
    const QByteArray book =
        crmWorkbook(crmTemplateColumns(), {{"Example Trading LLC", "Ana Example", "ana@example.test", "+971500000000",
                                            "United Arab Emirates", "Dubai", ""}});
    if (book.isEmpty())
        return SampleBackend::refuse(QStringLiteral("The template could not be made"));
    return crmJson(
        {{"status", "1"},
         {"message", "Success"},
         {"file", QStringLiteral("data:application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;base64,")
                      + QString::fromLatin1(book.toBase64())}});
}

LoopbackResponse crmImportLeads(SampleBackend &, const LoopbackRequest &request)
{
    CrmActor actor;
    if (auto no = crmCaller(request, actor))
        return *no;
    // Importing needs both rights, because it creates leads; the template above asks for the
    // import right alone.
    if (!actor.import || !actor.edit)
        return SampleBackend::refuse(QStringLiteral("You do not have the right to import leads"));
    const QString amId = request.fields.value("am_id");
    if (!amId.isEmpty() && crmAmName(amId).isEmpty())
        return SampleBackend::refuse(QStringLiteral("Unknown account manager"));
    // Reached only with an empty or known manager id. An empty one puts the leads in the open
    // pool, which any importer may do.
    if (!actor.admin && !amId.isEmpty() && amId != actor.who.userId)
        return SampleBackend::refuse(QStringLiteral("You can import leads only for yourself or the open pool"));
    const FormDataField *file = nullptr;
    for (const FormDataField &f : request.files)
        if (f.name == QLatin1String("file"))
            file = &f;
    if (!file)
        return SampleBackend::refuse(QStringLiteral("No file uploaded"));
    const QString name = file->fileName.toLower();
    // Unset means the file could not be read; an empty list means it was read and had no rows,
    // which still gives a normal reply with all counts at zero.
    std::optional<QList<QMap<QString, QString>>> rows;
    // Cannot catch an .xlsx file, whose name ends in a different letter. The old format gets its
    // own message because the user can solve it by saving the file again.
    if (name.endsWith(QLatin1String(".xls")))
        return SampleBackend::refuse(
            QStringLiteral("The .xls format is not supported: save the file as .xlsx or .csv"));
    if (name.endsWith(QLatin1String(".csv")))
        rows = crmReadCsv(file->data);
    else if (name.endsWith(QLatin1String(".xlsx"))) {
        DownloadPriceWorkbook::ReadResult read = DownloadPriceWorkbook::read(file->data);
        if (read.failure.isEmpty())
            rows = std::move(read.rows);
    }
    if (!rows)
        return SampleBackend::refuse(QStringLiteral("The file could not be read: upload a .xlsx or .csv file"));
    CrmState &s = crmState();
    int valid = 0, invalid = 0, likely = 0, duplicate = 0;
    QList<QStringList> result;
    for (const auto &row : *rows) {
        const QString company = row.value("company_name").trimmed();
        const QString email = row.value("email").trimmed();
        QString outcome;
        // Looks at the live list, which already contains leads imported from earlier rows of the
        // same file, so a repeated address within one upload is reported as a duplicate too. The
        // empty check keeps two missing addresses from counting as equal.
        const bool emailTaken = std::any_of(s.leads.begin(), s.leads.end(), [&](const CrmLead &l) {
            return !email.isEmpty() && l.email.compare(email, Qt::CaseInsensitive) == 0;
        });
        const bool nameTaken = std::any_of(s.leads.begin(), s.leads.end(), [&](const CrmLead &l) {
            return l.name.compare(company, Qt::CaseInsensitive) == 0;
        });
        // The first matching case decides: a row without a company or without an @ is invalid,
        // then a known address makes it a duplicate, then a known name a likely one. With the
        // seeded data, "pune networks 8" and a new address is a likely duplicate of L-1008.
        if (company.isEmpty() || !email.contains(QLatin1Char('@'))) {
            ++invalid;
            outcome = QStringLiteral("Invalid");
        } else if (emailTaken) {
            ++duplicate;
            outcome = QStringLiteral("Duplicate");
        } else if (nameTaken) {
            ++likely;
            outcome = QStringLiteral("Likely duplicate");
            // Not imported yet: the row waits among the like duplicates until
            // crmLikeDuplicateUpdate adds or removes it. The import file has no country code, so
            // that field stays empty.
            s.likeDuplicates.append({QStringLiteral("D-%1").arg(501 + s.likeDuplicates.size() + s.nextLead), company,
                                     row.value("country"), QString(), email, crmAmName(amId), row.value("remark")});
        } else {
            ++valid;
            outcome = QStringLiteral("Imported");
            CrmLead lead;
            lead.id = QStringLiteral("L-%1").arg(1001 + s.nextLead++);
            lead.name = company;
            lead.type = QStringLiteral("customer");
            lead.country = row.value("country");
            lead.email = email;
            lead.amId = amId;
            // A manager and the status Open exclude each other, so a lead imported for a manager
            // starts as Prospect and one for the pool as Open.
            lead.status = amId.isEmpty() ? QStringLiteral("Open") : QStringLiteral("Prospect");
            lead.lastStatus = QStringLiteral("Prospect");
            s.leads.append(lead);
        }
        result.append({company, email, outcome});
    }
    // The result lists each row in the order of the upload, the rejected ones included, so the
    // user can match it with the original file.
    const QByteArray book = crmWorkbook({"company_name", "email", "result"}, result);
    const QString fileName = QStringLiteral("result_%1.xlsx").arg(s.nextResult++);
    s.files.insert(fileName, book);
    // The link is built from the host the client used, so it leads back to this server, where
    // crmPaths serves the stored workbook by name.
    const QString host = QString::fromLatin1(request.header("host"));
    return crmJson({{"status", "1"},
                    {"message", QStringLiteral("%1 leads imported").arg(valid)},
                    {"valid_count", QString::number(valid)},
                    {"invalid_count", QString::number(invalid)},
                    {"likely duplicate_count", likely},
                    {"duplicate_count", QString::number(duplicate)},
                    {"file", QStringLiteral("http://%1/sample-crm-files/%2").arg(host, fileName)}});
}

// --- Labels ------------------------------------------------------------------------------------

CrmLabel *crmFindLabel(const QString &id)
{
    // The pointer goes into the label list; adding or removing a label may move the elements, so
    // look the label up again after that.
    for (CrmLabel &l : crmState().labels)
        if (l.id == id)
            return &l;
    return nullptr;
}

bool crmMayChangeLabel(const CrmActor &actor, const CrmLabel &label)
{
    // Being an administrator does not open the personal labels of others: besides the global
    // labels it may change only those owned by 100. Everyone else may change just their own.
    return label.amId.isEmpty() ? actor.admin : label.amId == (actor.admin ? QStringLiteral("100") : actor.who.userId);
}

bool crmNameTaken(const CrmActor &actor, const QString &name, const QString &exceptId)
{
    // Only labels the caller can see are compared, so two managers may each have a personal label
    // called Hot without learning of the other's. The exceptId lets a label keep its own name when
    // it is edited; an empty one excludes nothing.
    for (const CrmLabel &l : crmState().labels)
        if (l.id != exceptId && crmLabelVisible(actor, l) && l.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Gives or takes the label for the customers the caller sees; returns false on an unknown one.
bool crmApplyLabel(const CrmActor &actor, const QString &labelId, const QJsonArray &customers, bool onlyAdd)
{
    for (const QJsonValue &v : customers) {
        const QJsonObject c = v.toObject();
        CrmLead *lead = crmFindLead(c.value("customer_id").toString());
        if (!lead || !crmVisible(actor, *lead))
            return false;
        // With onlyAdd the action is not looked at. Otherwise anything but "add", a missing action
        // included, takes the label away.
        const bool add = onlyAdd || c.value("action").toString() == QLatin1String("add");
        // The check keeps each label id at most once on a lead, so giving a label twice changes
        // nothing.
        if (add && !lead->labelIds.contains(labelId))
            lead->labelIds.append(labelId);
        else if (!add)
            lead->labelIds.removeAll(labelId);
    }
    return true;
}

double crmChannelOf(const QJsonValue &v)
{
    // Accepts a JSON number as well as the string form that crmLabelJson sends; text that is not a
    // number becomes 0.
    return v.isDouble() ? v.toDouble() : v.toString().toDouble();
}

LoopbackResponse crmAddLabel(SampleBackend &, const LoopbackRequest &request)
{
    CrmActor actor;
    if (auto no = crmCaller(request, actor))
        return *no;
    if (auto no = crmNeedsEdit(actor))
        return *no;
    const bool global = request.fields.value("is_global") == QLatin1String("1");
    if (global && !actor.admin)
        return SampleBackend::refuse(QStringLiteral("Only an administrator can add a global label"));
    const QString name = request.fields.value("label_name").trimmed();
    if (name.isEmpty())
        return SampleBackend::refuse(QStringLiteral("Please provide a valid label name"));
    CrmState &s = crmState();
    const QJsonArray chosen = QJsonDocument::fromJson(request.fields.value("customers").toUtf8()).array();
    // A label the caller already sees under that name is given to the customers again, not made twice.
    for (const CrmLabel &existing : s.labels) {
        if (!crmLabelVisible(actor, existing) || existing.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The existing label keeps its colour and owner; the colour values of the request are not
        // used in this case.
        if (!crmApplyLabel(actor, existing.id, chosen, true))
            return SampleBackend::refuse(QStringLiteral("Customer not found"));
        return crmJson({{"status", "1"}, {"message", "Label added"}, {"response", crmLabelJson(existing)}});
    }
    if (crmNameTaken(actor, name, QString()))
        return SampleBackend::refuse(QStringLiteral("Label name already exists"));
    // An empty owner makes the label global. The colours come from form fields and are therefore
    // text; a missing one is read as 0.
    CrmLabel label{QString::number(s.nextLabel++),
                   global ? QString() : (actor.admin ? QStringLiteral("100") : actor.who.userId),
                   name,
                   request.fields.value("label_red").toDouble(),
                   request.fields.value("label_green").toDouble(),
                   request.fields.value("label_blue").toDouble(),
                   request.fields.value("label_alpha").toDouble(),
                   crmStamp(QDateTime::currentDateTime())};
    const QJsonArray customers = QJsonDocument::fromJson(request.fields.value("customers").toUtf8()).array();
    s.labels.append(label);
    if (!crmApplyLabel(actor, label.id, customers, true)) {
        s.labels.removeLast();
        return SampleBackend::refuse(QStringLiteral("Customer not found"));
    }
    return crmJson({{"status", "1"}, {"message", "Label added"}, {"response", crmLabelJson(label)}});
}

LoopbackResponse crmManageLabels(SampleBackend &, const LoopbackRequest &request)
{
    CrmActor actor;
    if (auto no = crmCaller(request, actor))
        return *no;
    if (auto no = crmNeedsEdit(actor))
        return *no;
    const QJsonDocument doc = QJsonDocument::fromJson(request.fields.value("labels").toUtf8());
    if (!doc.isArray())
        return SampleBackend::refuse(QStringLiteral("Invalid labels"));
    CrmState &s = crmState();
    QJsonArray out;
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject in = v.toObject();
        const QString id = in.value("label_id").toString();
        const bool global = in.value("is_global").toString() == QLatin1String("1");
        const QString name = in.value("label_name").toString();
        // An entry without an id asks for a new label, while an id that matches nothing is refused
        // rather than created under that id.
        CrmLabel *label = id.isEmpty() ? nullptr : crmFindLabel(id);
        bool updated = false;
        if (!id.isEmpty() && !label)
            return SampleBackend::refuse(QStringLiteral("Label not found"));
        // A new label has no owner to check, so for it only the global flag matters. For an
        // existing one both the wanted and the present state are checked, so a manager can neither
        // make its label global nor edit a global one.
        if ((global && !actor.admin) || (label && !crmMayChangeLabel(actor, *label)))
            return SampleBackend::refuse(QStringLiteral("You cannot change this label"));
        if (name.trimmed().isEmpty() || crmNameTaken(actor, name, id))
            return SampleBackend::refuse(QStringLiteral("Label name already exists"));
        if (!label) {
            // The zeros and the empty owner are placeholders that the assignments below replace,
            // so new and existing labels share one path. The pointer is taken after the append
            // because that may have moved the list.
            s.labels.append(
                {QString::number(s.nextLabel++), QString(), name, 0, 0, 0, 1, crmStamp(QDateTime::currentDateTime())});
            label = &s.labels.last();
        }
        // The owner is set anew on each edit, so clearing the global flag turns a global label
        // into a personal one of the administrator, with the owner 100.
        label->amId = global ? QString() : (actor.admin ? QStringLiteral("100") : actor.who.userId);
        label->name = name;
        label->red = crmChannelOf(in.value("label_red"));
        label->green = crmChannelOf(in.value("label_green"));
        label->blue = crmChannelOf(in.value("label_blue"));
        label->alpha = crmChannelOf(in.value("label_alpha"));
        // Here each customer carries its own action, so one request can give the label to some and
        // take it from others. A customer that is not found turns is_updated into "0" instead of
        // refusing the request.
        updated = crmApplyLabel(actor, label->id, in.value("customers").toArray(), false);
        QJsonObject entry = crmLabelJson(*label);
        entry.insert("is_updated", updated ? " 1 " : "0");
        out.append(entry);
    }
    return crmJson({{"status", "1"}, {"message", "Labels updated"}, {"response", out}});
}

LoopbackResponse crmDeleteLabel(SampleBackend &, const LoopbackRequest &request)
{
    CrmActor actor;
    if (auto no = crmCaller(request, actor))
        return *no;
    if (auto no = crmNeedsEdit(actor))
        return *no;
    const QString id = request.fields.value("delete_labelid");
    CrmLabel *label = crmFindLabel(id);
    if (!label)
        return SampleBackend::refuse(QStringLiteral("Label not found"));
    if (!crmMayChangeLabel(actor, *label))
        return SampleBackend::refuse(QStringLiteral("You cannot delete this label"));
    CrmState &s = crmState();
    // Compares with the id from the request, a separate string; the label pointer refers to the
    // element being removed and must not be used from here on.
    s.labels.removeIf([&id](const CrmLabel &l) { return l.id == id; });
    // Goes through all leads, also those the caller cannot see, so that no lead keeps the id of a
    // label that is gone.
    for (CrmLead &lead : s.leads)
        lead.labelIds.removeAll(id);
    return crmJson({{"status", "1"}, {"message", "Label deleted"}});
}

// --- Locks -------------------------------------------------------------------------------------

LoopbackResponse crmRelease(SampleBackend &, const LoopbackRequest &request)
{
    CrmActor actor;
    if (auto no = crmCaller(request, actor))
        return *no;
    if (auto no = crmNeedsEdit(actor))
        return *no;
    CrmLead *lead = crmFindLead(request.fields.value("customer_id"));
    if (!lead || !crmVisible(actor, *lead))
        return SampleBackend::refuse(QStringLiteral("Customer not found"));
    if (lead->status == QLatin1String("Open"))
        return SampleBackend::refuse(QStringLiteral("The customer is in the open pool already"));
    if (!actor.admin && lead->amId != actor.who.userId)
        return SampleBackend::refuse(QStringLiteral("You can release only your own customers"));
    // The status must be saved before it is overwritten: crmLockUnlock restores it when someone
    // locks the customer again, so a released Quoted lead returns as Quoted.
    lead->lastStatus = lead->status;
    lead->status = QStringLiteral("Open");
    lead->amId.clear();
    // Has to be asked before the flag is cleared. A lead that was assigned but not locked keeps
    // the unlock date it had.
    if (lead->locked)
        lead->unlockDate = crmStamp(QDateTime::currentDateTime());
    lead->locked = false;
    lead->lockDate.clear();
    lead->releaseDate.clear();
    return crmJson({{"status", "1"}, {"message", "Customer released"}});
}

LoopbackResponse crmLockUnlock(SampleBackend &, const LoopbackRequest &request)
{
    CrmActor actor;
    if (auto no = crmCaller(request, actor))
        return *no;
    if (auto no = crmNeedsEdit(actor))
        return *no;
    CrmLead *lead = crmFindLead(request.fields.value("customer_id"));
    if (!lead || !crmVisible(actor, *lead))
        return SampleBackend::refuse(QStringLiteral("Customer not found"));
    const QString action = request.fields.value("action");
    const QString lockFor = request.fields.value("lock_for");
    if (!actor.admin && !lockFor.isEmpty() && lockFor != actor.who.userId)
        return SampleBackend::refuse(QStringLiteral("You can lock customers only for yourself"));
    // An administrator locks for the named manager or, if none is named, for the lead's present
    // one; an account manager always locks for itself.
    const QString holder = actor.admin ? (lockFor.isEmpty() ? lead->amId : lockFor) : actor.who.userId;
    const QDateTime now = QDateTime::currentDateTime();
    if (action == QLatin1String("lock")) {
        if (lead->locked)
            return SampleBackend::refuse(QStringLiteral("The customer is locked already"));
        // Catches an administrator locking a lead of the open pool without naming anyone, and also
        // holders that are not account managers, such as an administrator's own id.
        if (crmAmName(holder).isEmpty())
            return SampleBackend::refuse(QStringLiteral("Choose the account manager to lock the customer for"));
        if (!actor.admin && !lead->amId.isEmpty() && lead->amId != holder)
            return SampleBackend::refuse(QStringLiteral("The customer belongs to another account manager"));
        // A lead of the open pool is counted under the status it will return to, so the limit is
        // checked for what the lead is about to become.
        const QString status = lead->status == QLatin1String("Open") ? lead->lastStatus : lead->status;
        const int limit = crmLimitOf(holder, status);
        int held = 0;
        for (const CrmLead &l : crmState().leads)
            held += l.locked && l.amId == holder && l.status == status;
        // A negative limit means none, and 0 allows no lock. Holding more than the limit is
        // possible, hence the >=: with the default seed manager 15 has 20 locked PO leads against
        // a limit of 4, so a further one is refused.
        if (limit >= 0 && held >= limit)
            return SampleBackend::refuse(QStringLiteral("Lock limit reached for %1").arg(status));
        // All checks are done by this point, so a refused lock leaves the lead as it was. Locking
        // also assigns the lead, which takes it out of the open pool, and sets the release 90 days
        // ahead.
        lead->amId = holder;
        if (lead->status == QLatin1String("Open"))
            lead->status = status;
        lead->locked = true;
        lead->lockDate = crmStamp(now);
        lead->releaseDate = crmStamp(now.addDays(90));
        lead->unlockDate.clear();
    } else if (action == QLatin1String("unlock")) {
        if (!lead->locked)
            return SampleBackend::refuse(QStringLiteral("The customer is not locked"));
        if (!actor.admin && lead->amId != actor.who.userId)
            return SampleBackend::refuse(QStringLiteral("You can unlock only your own customers"));
        // Unlocking ends only the lock: manager and status stay, whereas crmRelease also gives the
        // lead back to the open pool.
        lead->locked = false;
        lead->unlockDate = crmStamp(now);
        lead->releaseDate.clear();
    } else {
        return SampleBackend::refuse(QStringLiteral("Unknown action"));
    }
    return crmJson({{"status", "1"},
                    {"message", action == QLatin1String("lock") ? "Customer locked" : "Customer unlocked"},
                    {"response", crmLeadRow(actor, *lead, 0)}});
}

QJsonObject crmLimitRowJson(const CrmLimitRow &row, const QString &holder)
{
    int po = 0, quoted = 0, prospect = 0;
    for (const CrmLead &lead : crmState().leads) {
        // For the global row the current counts cover the locked leads of all managers; for any
        // other holder only its own.
        if (!lead.locked || (holder != QLatin1String("global") && lead.amId != holder))
            continue;
        po += lead.status == QLatin1String("PO");
        quoted += lead.status == QLatin1String("Quoted");
        prospect += lead.status == QLatin1String("Prospect");
    }
    return {{"name", row.name},
            {"po_lock_limit", row.poLimit},
            {"po_count", row.poCount},
            {"po_relock_limit", row.poRelock},
            {"quoted_lock_limit", row.quotedLimit},
            {"quoted_count", row.quotedCount},
            {"quoted_relock_limit", row.quotedRelock},
            {"prospect_lock_limit", row.prospectLimit},
            {"prospect_count", row.prospectCount},
            {"prospect_relock_limit", row.prospectRelock},
            {"curr_po_count", QString::number(po)},
            {"curr_quoted_count", QString::number(quoted)},
            {"curr_prospect_count", QString::number(prospect)}};
}

LoopbackResponse crmGetLockLimits(SampleBackend &, const LoopbackRequest &request)
{
    CrmActor actor;
    if (auto no = crmCaller(request, actor))
        return *no;
    if (!actor.admin)
        return SampleBackend::refuse(QStringLiteral("Only an administrator can see the lock limits"));
    QJsonObject ams;
    // Starts at 1 because the first row is the global one, which is sent separately. The rows are
    // keyed by manager id, the same keys that crmSetLockLimits expects back.
    for (qsizetype i = 1; i < crmState().limits.size(); ++i)
        ams.insert(crmState().limits.at(i).key, crmLimitRowJson(crmState().limits.at(i), crmState().limits.at(i).key));
    const QJsonObject response{{"global", crmLimitRowJson(crmState().limits.first(), QStringLiteral("global"))},
                               {"ams", ams}};
    return crmJson({{"status", "1"}, {"message", "Success"}, {"response", response}});
}

LoopbackResponse crmSetLockLimits(SampleBackend &, const LoopbackRequest &request)
{
    CrmActor actor;
    if (auto no = crmCaller(request, actor))
        return *no;
    if (!actor.admin || !actor.edit)
        return SampleBackend::refuse(QStringLiteral("Only an administrator can change the lock limits"));
    const QJsonDocument doc = QJsonDocument::fromJson(request.fields.value("setdata_param").toUtf8());
    if (!doc.isObject())
        return SampleBackend::refuse(QStringLiteral("Invalid lock limits"));
    const QJsonObject all = doc.object();
    // Loops over the stored rows rather than the request, so unknown manager ids are ignored and
    // no row can be added. The request is nested by status first and key second, for example PO,
    // then 12, then lock_limit.
    for (CrmLimitRow &row : crmState().limits) {
        const auto take = [&row](const QJsonObject &status, QJsonValue &limit, QJsonValue &relock, QJsonValue &count) {
            // A row that is not named for a status keeps its three values there, so a partial
            // update is possible. A row that is named has all three replaced, and a lock_limit
            // left out then counts as "no limit" in crmLimitOf.
            if (!status.contains(row.key))
                return;
            const QJsonObject entry = status.value(row.key).toObject();
            limit = entry.value("lock_limit");
            relock = entry.value("relock_limit");
            count = entry.value("lock_count");
        };
        take(all.value("PO").toObject(), row.poLimit, row.poRelock, row.poCount);
        take(all.value("Quoted").toObject(), row.quotedLimit, row.quotedRelock, row.quotedCount);
        take(all.value("Prospect").toObject(), row.prospectLimit, row.prospectRelock, row.prospectCount);
    }
    return crmJson({{"status", "1"}, {"message", "Lock limit updated"}});
}

std::optional<LoopbackResponse> crmPaths(SampleBackend &, const LoopbackRequest &request)
{
    static const QString filesPrefix = QStringLiteral("/sample-crm-files/");
    if (request.path.startsWith(filesPrefix)) {
        const QString name = request.path.mid(filesPrefix.size());
        // The name is looked up in the in-memory map only and never used as a path on disk, so
        // just the workbooks made by crmImportLeads can be fetched.
        if (!crmState().files.contains(name))
            return LoopbackResponse::text("Not found", 404);
        return LoopbackResponse{200, crmState().files.value(name),
                                "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"};
    }
    // An empty optional says that the path is not one of the CRM's, as opposed to the 404 above
    // for an unknown file under its own prefix.
    if (request.path != QLatin1String("/sample-control/crm"))
        return std::nullopt;
    const QString action = request.fields.value("action");
    // This path does not go through crmCaller, so it needs no token and still answers while the
    // CRM is failing; otherwise heal could not end that state.
    if (action == QLatin1String("fail"))
        crmFailing() = true;
    else if (action == QLatin1String("heal"))
        crmFailing() = false;
    else
        return SampleBackend::refuse(QStringLiteral("Unknown action"));
    return SampleBackend::ok(QJsonValue(action));
}

} // namespace

// Each line ties an endpoint to its handler by the name of a setting, not by a fixed path. A new
// endpoint needs its own line here, and its handler should begin with crmCaller like the others.
SAMPLE_BACKEND_HANDLER("CRM_GET_PERSONAL_DATA_API_URL", crmPersonalData);
SAMPLE_BACKEND_HANDLER("CRM_STATUS_COUNTS_API_URL", crmStatusCounts);
SAMPLE_BACKEND_HANDLER("CRM_CUSTOMER_LIST_API_URL", crmCustomerList);
SAMPLE_BACKEND_HANDLER("CRM_CUSTOMER_DETAIL_API_URL", crmCustomerDetail);
SAMPLE_BACKEND_HANDLER("CRM_CUSTOMER_FOLLOWUP_API_URL", crmFollowups);
SAMPLE_BACKEND_HANDLER("CRM_ADD_FOLLOWUP_API_URL", crmAddFollowup);
SAMPLE_BACKEND_HANDLER("CRM_LIKE_DUPLICATE_LIST_API_URL", crmLikeDuplicates);
SAMPLE_BACKEND_HANDLER("CRM_ADD_REMOVE_LIKE_DUPLICATE_LEAD_API_URL", crmLikeDuplicateUpdate);
SAMPLE_BACKEND_HANDLER("CRM_IMPORT_BULK_LEADS_API_URL", crmImportLeads);
SAMPLE_BACKEND_HANDLER("CRM_DOWNLOAD_LEAD_TEMPLATE_API_URL", crmLeadTemplate);
SAMPLE_BACKEND_HANDLER("CRM_ADD_LABEL_API_URL", crmAddLabel);
SAMPLE_BACKEND_HANDLER("CRM_MANAGE_LABELS_API_URL", crmManageLabels);
SAMPLE_BACKEND_HANDLER("CRM_DELETE_LABEL_API_URL", crmDeleteLabel);
SAMPLE_BACKEND_HANDLER("CRM_RELEASE_CUSTOMER_API_URL", crmRelease);
SAMPLE_BACKEND_HANDLER("CRM_LOCK_UNLOCK_API_URL", crmLockUnlock);
SAMPLE_BACKEND_HANDLER("CRM_GET_LOCK_LIMIT_DATA_API_URL", crmGetLockLimits);
SAMPLE_BACKEND_HANDLER("CRM_SET_LOCK_LIMIT_DATA_API_URL", crmSetLockLimits);
// Registered by path because crmPaths looks at request.path itself and may decline the request,
// which the endpoint handlers above cannot do.
SAMPLE_BACKEND_PATH_HANDLER(crmPaths);
