// The quote tool and customer forms of the sample back-end: sender branches per account,
// exchange rates by country, customers and partners (one of each kind the quote tool treats
// apart), customer details with contact persons, the name and e-mail checks, saves, the bulk
// import, and saved quotes with their documents (PDF or workbook), numbered Q-1001 onwards.
//   POST /sample-control/quote-tool  action=fail|heal  (every call here refused while failing)
//                                     action=fail-contacts  (only contact-person saves refused, until heal)
#include "demo_accounts.h"
#include "sample_backend.h"
#include "quote_documents.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// Hands out a reference to a function-local static, so quoteToolControl sets the switch by
// assigning through the call and refused() reads the same variable. The state lives as long as the
// process and is not part of the back-end's state object.
bool &failing()
{
    static bool on = false;
    return on;
}

// Works like failing(), but only saveCustomerUser reads it. That lets a customer save succeed
// while the contact-person save that follows it is refused.
bool &contactSavesFailing()
{
    static bool on = false;
    return on;
}

LoopbackResponse reply(const QJsonObject &object)
{
    return LoopbackResponse::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Answers a bare JSON array with no status or message around it. customerSearch uses this shape,
// while the other successful answers here are objects built by reply().
LoopbackResponse replyList(const QJsonArray &array)
{
    return LoopbackResponse::json(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Refuses a call without a session or while the failure switch is on.
std::optional<LoopbackResponse> refused(const LoopbackRequest &request)
{
    // The failure switch is tested before the session, so a call without a session also gets the
    // failure message while the switch is on. quoteToolControl does not come through here, which
    // is why "heal" still works then.
    if (failing())
        return SampleBackend::refuse(QStringLiteral("The sample back-end was told to fail"));
    // Only the presence of the header is tested. Handlers that need to know who is calling look
    // the token up themselves with demoIdentityForToken.
    if (request.header("authorization").isEmpty())
        return SampleBackend::refuse(QStringLiteral("Session expired"));
    // An empty optional means the handler may go on. Callers test the result and return the
    // contained response at once, before they read or change anything.
    return std::nullopt;
}

// The customers and partners, seeded once into the back-end's state.
QJsonArray &customers(SampleBackend &backend)
{
    // Returns the live list, not a copy: saveCustomer and bulkImport change it in place through
    // this reference. The first call also puts the contact persons and the number counters into
    // the back-end's state, so code that draws a number or reads contacts relies on this function
    // having run before.
    static QJsonArray list;
    static bool seeded = false;
    if (!seeded) {
        seeded = true;
        // Builds one stored entry. The id is written under both "id" and "value", and flags such
        // as "expired" are the strings "0" and "1", not booleans. Keys that only a form save adds,
        // such as "office" or "trn", are absent here, and customerDetails relies on that absence
        // to choose its defaults.
        const auto entry = [](const char *id, const char *type, const char *name, const char *country, const char *iso2,
                              const char *currency, const char *email, const char *expired) {
            QJsonObject o{{"id", id},
                          {"value", id},
                          {"type", type},
                          {"text", name},
                          {"country", country},
                          {"country_iso2", iso2},
                          {"email1", email},
                          {"expired", expired},
                          {"am", "100"},
                          {"am_name", "Dana Admin"},
                          {"contact_person", "Ravi Kumar"}};
            // A null pointer is turned into an explicit JSON null, so the key is still present for
            // a customer without a currency. C-103 is the seeded example.
            o.insert("currency", currency ? QJsonValue(currency) : QJsonValue(QJsonValue::Null));
            return o;
        };
        // The positions in this list matter: the mark() calls below address entries by index, so
        // inserting or reordering entries means adjusting those indexes. The trailing space in
        // C-104's country is kept as stored, and currencyRate trims the country it is sent before
        // comparing it.
        list = {entry("C-101", "customer", "Mumbai Networks Pvt Ltd", "India", "IN", "INR", "buy@mumbai-networks.test",
                      "0"),
                entry("C-102", "customer", "Delhi Systems", "India", "IN", "USD", "it@delhi-systems.test", "0"),
                entry("C-103", "customer", "Shenzhen Link Co", "China", "CN", nullptr, "ops@shenzhen-link.test", "0"),
                entry("C-104", "customer", "Pune Telecom", "India ", "IN", "INR", "desk@pune-telecom.test", "0"),
                entry("C-105", "customer", "Berlin Netz GmbH", "Germany", "DE", "USD", "einkauf@berlin-netz.test", "0"),
                entry("C-106", "customer", "Gulf Office Supplies", "United Arab Emirates", "AE", "AED",
                      "po@gulf-office.test", "0"),
                entry("P-201", "distributor", "Emirates Distribution FZE", "United Arab Emirates", "AE", "AED",
                      "sales@emirates-dist.test", "0"),
                entry("P-202", "reseller", "Desert Resellers LLC", "United Arab Emirates", "AE", "USD",
                      "hello@desert-resellers.test", "0"),
                entry("P-203", "reseller", "Old Partner Trading", "United Arab Emirates", "AE", "USD",
                      "old@old-partner.test", "1"),
                entry("P-204", "admin", "Head Office", "United Arab Emirates", "AE", "USD", "office@head-office.test",
                      "0")};
        // Expiry dates and a CRM lock, so that the quote tool's badges and lock card have something to show.
        const QDateTime now = QDateTime::currentDateTime();
        // Merges extra keys into the entry at a position. QJsonArray::at gives a value, not a
        // reference, so the changed object has to be put back with replace. The lambda needs no
        // capture because the list is static.
        const auto mark = [](int at, const QJsonObject &extra) {
            QJsonObject o = list.at(at).toObject();
            for (auto it = extra.begin(); it != extra.end(); ++it)
                o.insert(it.key(), it.value());
            list.replace(at, o);
        };
        // Index 7 is P-202, which expires 20 days after seeding. Index 8 is P-203, already flagged
        // as expired, with a date 40 days back. The dates are relative to the first call, so they
        // stay meaningful whenever the program is started.
        mark(7, {{"expiry_date", now.addDays(20).toString(Qt::ISODate)}});
        mark(8, {{"expiry_date", now.addDays(-40).toString(Qt::ISODate)}});
        // Index 1 is C-102. Its lock began 80 days ago and is released in 6 days, so it counts as
        // current at the time of seeding.
        mark(1, {{"isLocked", "1"},
                 {"cus_status", "Quoted"},
                 {"locked_by", "100"},
                 {"lock_date", now.addDays(-80).toString(Qt::ISODate)},
                 {"lock_release_date", now.addDays(6).toString(Qt::ISODate)}});
        // Contact persons are kept apart from the customers, as one object keyed by customer id. A
        // customer with no key here simply has no contacts. C-102's only contact is not marked as
        // default, so a list without a default person is a state readers must accept.
        QJsonObject users;
        users.insert("C-101", QJsonArray{QJsonObject{{"id", "U-1"},
                                                     {"fname", "Ravi"},
                                                     {"lname", "Kumar"},
                                                     {"email", "ravi@mumbai-networks.test"},
                                                     {"default", "1"}},
                                         QJsonObject{{"id", "U-2"},
                                                     {"fname", "Asha"},
                                                     {"lname", "Rao"},
                                                     {"email", "asha@mumbai-networks.test"},
                                                     {"default", "0"}}});
        users.insert("C-102", QJsonArray{QJsonObject{{"id", "U-3"},
                                                     {"fname", "Neha"},
                                                     {"lname", "Singh"},
                                                     {"email", "neha@delhi-systems.test"},
                                                     {"default", "0"}}});
        users.insert("C-106", QJsonArray{QJsonObject{{"id", "U-4"},
                                                     {"fname", "Omar"},
                                                     {"lname", "Saleh"},
                                                     {"email", "omar@gulf-office.test"},
                                                     {"default", "1"}}});
        backend.state().insert("customerUsers", users);
        // The counters hold the next free number and start above the seeded ones (U-4 and C-106),
        // so generated ids such as U-10 and C-300 cannot collide with them.
        backend.state().insert("nextUserId", 10);
        backend.state().insert("nextCustomerId", 300);
        backend.state().insert("nextQuote", 1001);
    }
    return list;
}

// Returns a copy of the entry, so changing the result does not change the stored customer. Calling
// this also triggers the seeding, which customerDetails needs before it reads the contacts.
std::optional<QJsonObject> customerById(SampleBackend &backend, const QString &id)
{
    for (const QJsonValue &entry : customers(backend))
        if (entry.toObject().value("id").toString() == id)
            return entry.toObject();
    return std::nullopt;
}

// Compares names without regard to case or surrounding spaces, and skips the customer with
// exceptId so that an edit does not clash with itself. For example, " delhi systems " is taken for
// an empty exceptId but free for C-102. An empty exceptId exempts no one, since stored ids are not
// empty.
bool nameTaken(SampleBackend &backend, const QString &name, const QString &exceptId)
{
    for (const QJsonValue &entry : customers(backend)) {
        const QJsonObject o = entry.toObject();
        if (o.value("id").toString() != exceptId
            && o.value("text").toString().trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Returns the first customer holding the address, not just a yes or no, because primaryEmailCheck
// and bulkCheck show that account to the user. Case is ignored, and exceptId works as in
// nameTaken.
std::optional<QJsonObject> emailOwner(SampleBackend &backend, const QString &email, const QString &exceptId)
{
    for (const QJsonValue &entry : customers(backend)) {
        const QJsonObject o = entry.toObject();
        if (o.value("id").toString() != exceptId
            && o.value("email1").toString().compare(email.trimmed(), Qt::CaseInsensitive) == 0)
            return o;
    }
    return std::nullopt;
}

// Reshapes a stored entry into the account form used in the "already exists" answers, under other
// key names: "text" becomes "company_name" and "email1" becomes "email".
QJsonObject accountOf(const QJsonObject &customer)
{
    // The first word becomes "name" and the rest "lname": "Ravi Kumar" gives "Ravi" and "Kumar",
    // and a single word leaves "lname" empty. value(0) and mid(1) stay within bounds, so an entry
    // without a contact person gives two empty strings.
    const QStringList names = customer.value("contact_person").toString().split(QLatin1Char(' '));
    return {{"customer_id", customer.value("id")},
            {"type", customer.value("type")},
            {"country", customer.value("country")},
            {"email", customer.value("email1")},
            {"currency", customer.value("currency")},
            {"company_name", customer.value("text")},
            {"name", names.value(0)},
            {"lname", names.mid(1).join(QLatin1Char(' '))},
            {"am", customer.value("am")},
            {"am_name", customer.value("am_name")},
            {"country_code", "+971"}};
}

LoopbackResponse fromCompany(SampleBackend &backend, const LoopbackRequest &request)
{
    if (auto no = refused(request))
        return *no;
    // The returned list is not needed here; the call makes sure the customers, contacts and
    // counters are seeded.
    customers(backend);
    const auto branch = [](const char *id, const char *name, const char *country, const char *iso, const char *code,
                           const char *phone) {
        return QJsonObject{{"branch_company_id", id},
                           {"company_name", name},
                           {"country", country},
                           {"iso", iso},
                           {"state", ""},
                           {"city", ""},
                           {"address", "Business Bay"},
                           {"email", "quotes@vantorix.test"},
                           {"company_tel", "+971 4 000 0000"},
                           {"mobile", ""},
                           {"branch", code},
                           {"phone_code", phone},
                           {"parent_company_id", "1"},
                           {"created_at", "2025-01-10 09:00:00"},
                           {"created_by", "100"}};
    };
    const QJsonObject uae = branch("B-1", "Vantorix Middle East FZE", "United Arab Emirates", "AE", "uae", "+971");
    const QJsonObject china = branch("B-2", "Vantorix China Ltd", "China", "CN", "china", "+86");
    const QJsonObject india = branch("B-3", "Vantorix India Pvt Ltd", "India", "IN", "india", "+91");
    // The account's partner_id decides which sender branches it sees: "1" gets all three, "2001"
    // gets the Emirates and India, and any other value, an empty one included, gets the Emirates
    // alone.
    const QString partner = request.fields.value("partner_id");
    QJsonArray branches;
    if (partner == QLatin1String("1"))
        branches = {uae, china, india};
    else if (partner == QLatin1String("2001"))
        branches = {uae, india};
    else
        branches = {uae};
    const QJsonArray parents{
        QJsonObject{{"id", "1"}, {"text", "Vantorix"}, {"value", "1"}, {"type", "parent"}, {"country", "AE"}}};
    return reply(
        {{"status", "1"}, {"message", "Success"}, {"branch_list", branches}, {"parent_company_list", parents}});
}

LoopbackResponse currencyRate(SampleBackend &, const LoopbackRequest &request)
{
    if (auto no = refused(request))
        return *no;
    // Trimming and lower-casing let a country stored as "India " still find its rate.
    const QString country = request.fields.value("country").trimmed().toLower();
    // Rates are units of the currency for one US dollar, so USD is always present as 1. The column
    // variable must name a key of this object, because the reader uses it to pick the local rate.
    // A country not handled below keeps USD as its local currency.
    QJsonObject rates{{"USD", 1}};
    QString column = "USD";
    if (country == QLatin1String("india")) {
        rates.insert("INR", 83.2);
        column = "INR";
    } else if (country == QLatin1String("united arab emirates")) {
        rates.insert("AED", 3.6725);
        column = "AED";
    } else if (country == QLatin1String("china")) {
        rates.insert("RMB", 7.1);
        column = "RMB";
    }
    return reply({{"status", "1"}, {"local_currency_column", column}, {"current_currency", rates}});
}

LoopbackResponse customerSearch(SampleBackend &backend, const LoopbackRequest &request)
{
    if (auto no = refused(request))
        return *no;
    // An empty search lists everyone. Otherwise a name matches on any part, while an e-mail
    // address matches only as a whole and only if the search contains "@": "delhi" and
    // "it@delhi-systems.test" both find C-102, but "it@delhi" finds nothing.
    const QString search = request.fields.value("search").trimmed();
    QJsonArray list;
    for (const QJsonValue &entry : customers(backend))
        if (search.isEmpty() || entry.toObject().value("text").toString().contains(search, Qt::CaseInsensitive)
            || (search.contains(QLatin1Char('@'))
                && entry.toObject().value("email1").toString().compare(search, Qt::CaseInsensitive) == 0))
            list.append(entry);
    return replyList(list);
}

// The conversions fall back to empty values, so a customer without contacts, or an unknown id,
// gives an empty array and not an error.
QJsonArray usersOf(SampleBackend &backend, const QString &customerId)
{
    return backend.state().value("customerUsers").toObject().value(customerId).toArray();
}

// The contacts are nested inside one state value, and the object read here is a local copy. The
// whole object therefore has to be inserted again, or the change would be lost.
void setUsersOf(SampleBackend &backend, const QString &customerId, const QJsonArray &users)
{
    QJsonObject all = backend.state().value("customerUsers").toObject();
    all.insert(customerId, users);
    backend.state().insert("customerUsers", all);
}

LoopbackResponse customerDetails(SampleBackend &backend, const LoopbackRequest &request)
{
    if (auto no = refused(request))
        return *no;
    const QString id = request.fields.value("customer_id");
    const std::optional<QJsonObject> customer = customerById(backend, id);
    if (!customer)
        return SampleBackend::refuse(QStringLiteral("Customer not found"));
    // What a save sent is answered as it was sent; the seeded customers have these defaults.
    const auto saved = [&customer](const char *key, const char *fallback) {
        return customer->contains(QLatin1String(key)) ? customer->value(QLatin1String(key)) : QJsonValue(fallback);
    };
    // Form fields are stored under the names the save sent them with and answered under others,
    // for instance "baddress" as "billing_address". A rename on the saving side has to be matched
    // here.
    const QJsonObject info{{"customer_id", id},
                           {"partner_id", "2001"},
                           {"partner_role", "partner"},
                           {"company_name", customer->value("text")},
                           {"email", customer->value("email1")},
                           {"email2", ""},
                           {"country_code", saved("countrycode", "+91")},
                           {"office", saved("office", "+91 22 0000 0000")},
                           {"website", saved("website", "")},
                           {"country", customer->value("country")},
                           {"state", saved("state", "")},
                           {"city", saved("city", "")},
                           {"currency", customer->value("currency")},
                           {"trn", saved("trn", "")},
                           {"billing_address", saved("baddress", "")},
                           {"shipping_address", saved("saddress", "")},
                           {"type", customer->value("type")},
                           {"added_date", "2025-01-15T10:00:00"},
                           {"status", "Open"}};
    return reply({{"status", "1"}, {"customer_info", info}, {"cus_user_list", usersOf(backend, id)}});
}

LoopbackResponse companyNameCheck(SampleBackend &backend, const LoopbackRequest &request)
{
    if (auto no = refused(request))
        return *no;
    const QString name = request.fields.value("company_name");
    // The customer's own id is passed as the exception, so checking an unchanged name while
    // editing answers "Available". A taken name is an ordinary reply with status "0", not a
    // refusal.
    if (nameTaken(backend, name, request.fields.value("customer_id")))
        return reply({{"status", "0"},
                      {"message", "Customer Name already exist"},
                      {"countries", QJsonArray{request.fields.value("cus_country")}}});
    return reply({{"status", "1"}, {"message", "Available"}});
}

LoopbackResponse primaryEmailCheck(SampleBackend &backend, const LoopbackRequest &request)
{
    if (auto no = refused(request))
        return *no;
    // On a clash the owning account is sent along as a one-element array, in the shape accountOf
    // gives it.
    if (const auto owner = emailOwner(backend, request.fields.value("email"), request.fields.value("customer_id")))
        return reply({{"status", "0"}, {"message", "Email is already exist"}, {"data", QJsonArray{accountOf(*owner)}}});
    return reply({{"status", "1"}, {"message", "Available"}});
}

LoopbackResponse saveCustomer(SampleBackend &backend, const LoopbackRequest &request)
{
    if (auto no = refused(request))
        return *no;
    const QString id = request.fields.value("customer_id");
    // Both uniqueness checks repeat what the separate check calls do, since a save can arrive
    // without them. They run before a number is drawn or the list touched, so a refused save
    // changes nothing.
    if (nameTaken(backend, request.fields.value("cname"), id))
        return SampleBackend::refuse(QStringLiteral("Company Name already exist"));
    if (emailOwner(backend, request.fields.value("email"), id))
        return SampleBackend::refuse(QStringLiteral("Email is already exist"));
    QJsonArray &list = customers(backend);
    QString savedId = id;
    if (savedId.isEmpty()) {
        // An empty customer_id means a new customer. The counter is moved on as the number is
        // taken: the first new customer becomes C-300 and leaves 301 behind.
        const int next = backend.state().value("nextCustomerId").toInt();
        backend.state().insert("nextCustomerId", next + 1);
        savedId = QStringLiteral("C-%1").arg(next);
    }
    // An edit changes the stored customer's fields and keeps the rest (account manager, lock,
    // expiry); the form's other fields are kept for the details call.
    QJsonObject saved;
    // Stays -1 when no stored entry has this id, and that is what later separates adding from
    // replacing. It holds for a freshly drawn id and also for a sent id that is unknown, which is
    // then added under the id it came with.
    qsizetype at = -1;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i).toObject().value("id").toString() == savedId) {
            saved = list.at(i).toObject();
            at = i;
        }
    // Only a new entry gets these starting values. An edited one already carries its own, and
    // resetting them would wipe its expiry flag and country code.
    if (at < 0)
        saved = {{"expired", "0"}, {"country_iso2", ""}};
    saved.insert("id", savedId);
    saved.insert("value", savedId);
    saved.insert("type", "customer");
    saved.insert("text", request.fields.value("cname"));
    saved.insert("country", request.fields.value("country"));
    saved.insert("email1", request.fields.value("email"));
    saved.insert("currency", request.fields.value("currency"));
    // These names must stay in step with the keys customerDetails looks up, or a saved value would
    // be answered with a default there.
    for (const char *key : {"office", "website", "state", "city", "baddress", "saddress", "trn", "countrycode"})
        saved.insert(QLatin1String(key), request.fields.value(QLatin1String(key)));
    if (at < 0)
        list.append(saved);
    else
        list.replace(at, saved);
    return reply({{"status", "1"}, {"message", "Customer saved"}, {"customer_data", QJsonArray{saved}}});
}

LoopbackResponse saveCustomerUser(SampleBackend &backend, const LoopbackRequest &request)
{
    if (auto no = refused(request))
        return *no;
    if (contactSavesFailing())
        return SampleBackend::refuse(QStringLiteral("The sample back-end was told to refuse contact persons"));
    const QString customerId = request.fields.value("customer_id");
    // Despite the plural field name, "users" holds one JSON object, a single contact person. An
    // array or unreadable text fails the isObject test and is refused.
    const QJsonDocument user = QJsonDocument::fromJson(request.fields.value("users").toUtf8());
    if (!user.isObject() || customerId.isEmpty())
        return SampleBackend::refuse(QStringLiteral("The contact person could not be read"));
    // The editor is the signed-in account, and the app names it.
    const std::optional<DemoIdentity> who = demoIdentityForToken(request.header("authorization"));
    if (!who || request.fields.value("user_id") != who->userId)
        return SampleBackend::refuse(QStringLiteral("The contact person's editor is not the signed-in user"));
    QJsonObject person = user.object();
    // The whole name counts, as the app's form checks it.
    const QString name =
        (person.value("fname").toString().trimmed() + QLatin1Char(' ') + person.value("lname").toString().trimmed())
            .trimmed();
    if (name.size() < 2)
        return SampleBackend::refuse(QStringLiteral("Please provide the valid name"));
    // A person without an id is new and gets the next number, so that the answer carries an id the
    // app can use for later edits or deletion.
    if (person.value("id").toString().isEmpty()) {
        const int next = backend.state().value("nextUserId").toInt();
        backend.state().insert("nextUserId", next + 1);
        person.insert("id", QStringLiteral("U-%1").arg(next));
    }
    // One pass both replaces the edited person and keeps at most one default. If U-2 of C-101 is
    // saved with default "1", U-1 is set to "0" and U-2 is replaced. Saving someone with default
    // "0" leaves the others alone, so a customer may end up with no default at all.
    QJsonArray users = usersOf(backend, customerId);
    bool replaced = false;
    for (qsizetype i = 0; i < users.size(); ++i) {
        QJsonObject other = users.at(i).toObject();
        if (other.value("id") == person.value("id")) {
            // The stored person is replaced as a whole, not merged, so a field left out of the
            // request is gone afterwards.
            users.replace(i, person);
            replaced = true;
        } else if (person.value("default") == QLatin1String("1")) {
            other.insert("default", "0");
            users.replace(i, other);
        }
    }
    // Covers new persons and also a sent id that this customer does not have yet.
    if (!replaced)
        users.append(person);
    setUsersOf(backend, customerId, users);
    return reply({{"status", "1"}, {"message", "Saved"}, {"customer_user_data", QJsonArray{person}}});
}

LoopbackResponse deleteCustomerUser(SampleBackend &backend, const LoopbackRequest &request)
{
    if (auto no = refused(request))
        return *no;
    const QString userId = request.fields.value("cust_user_id");
    QJsonObject all = backend.state().value("customerUsers").toObject();
    // The request names only the contact person, so every customer's list is searched. This relies
    // on user ids being unique across customers, which the shared nextUserId counter provides for
    // generated ones.
    for (const QString &customerId : all.keys()) {
        QJsonArray users = all.value(customerId).toArray();
        for (qsizetype i = 0; i < users.size(); ++i) {
            if (users.at(i).toObject().value("id").toString() == userId) {
                // Removing an element shifts the later ones, but the function returns right after
                // writing the list back, so the loops never continue over changed data.
                users.removeAt(i);
                all.insert(customerId, users);
                backend.state().insert("customerUsers", all);
                return reply({{"status", "1"}, {"message", "User deleted"}});
            }
        }
    }
    return SampleBackend::refuse(QStringLiteral("User not found"));
}

// Every row is checked against the other rows of the batch first (a repeated company name or
// e-mail address), then against the stored customers; the answer codes are those the app reads.
LoopbackResponse bulkCheck(SampleBackend &backend, const LoopbackRequest &request)
{
    if (auto no = refused(request))
        return *no;
    const QJsonDocument rows = QJsonDocument::fromJson(request.fields.value("customer_list").toUtf8());
    if (!rows.isArray())
        return SampleBackend::refuse(QStringLiteral("The customer list could not be read"));
    const QJsonArray sent = rows.array();
    // The same normal form serves for counting and for lookup, so "Acme" and " acme " share one
    // key and both rows count as repeated.
    const auto key = [](const QJsonValue &v) { return v.toString().trimmed().toLower(); };
    QHash<QString, int> names;
    QHash<QString, int> emails;
    // A full counting pass comes first, so that every row of a repeated pair is marked and not
    // only the later one. Blank values are counted too, under the empty key, and the emptiness
    // tests below keep them from being reported as repeats.
    for (const QJsonValue &row : sent) {
        ++names[key(row.toObject().value("company_name"))];
        ++emails[key(row.toObject().value("email"))];
    }
    QJsonArray checked;
    for (const QJsonValue &row : sent) {
        QJsonObject o = row.toObject();
        const QString name = key(o.value("company_name"));
        const QString email = key(o.value("email"));
        const bool nameTwice = !name.isEmpty() && names.value(name) > 1;
        const bool emailTwice = !email.isEmpty() && emails.value(email) > 1;
        QJsonArray existing;
        for (const QJsonValue &entry : customers(backend))
            if (!name.isEmpty() && key(entry.toObject().value("text")) == name)
                existing.append(accountOf(entry.toObject()));
        // Must be taken before the e-mail owner is appended to the same array; otherwise an e-mail
        // match alone would be reported as a name match.
        const bool nameExists = !existing.isEmpty();
        // A blank address is not looked up, so it cannot match a stored customer whose address is
        // empty. No id is exempted, because the rows are treated as new customers.
        const std::optional<QJsonObject> owner = email.isEmpty() ? std::nullopt : emailOwner(backend, email, QString());
        if (owner)
            existing.append(accountOf(*owner));
        // Repeats within the batch win over matches with stored customers: a row whose name is
        // repeated and whose e-mail is already stored gets only ERR_COMPANY_NAME_DUPLICATE. A row
        // without any clash keeps an empty code.
        QString code;
        if (nameTwice && emailTwice)
            code = "ERR_COMPANY_NAME_AND_EMAIL_DUPLICATE";
        else if (nameTwice)
            code = "ERR_COMPANY_NAME_DUPLICATE";
        else if (emailTwice)
            code = "ERR_EMAIL_DUPLICATE";
        else if (nameExists && owner)
            code = "ERR_COMPANY_NAME_AND_EMAIL_EXISTS";
        else if (nameExists)
            code = "ERR_COMPANY_NAME_EXISTS";
        else if (owner)
            code = "ERR_EMAIL_EXISTS";
        o.insert("err_code", code);
        // The matching accounts are sent only with the codes ending in "_EXISTS". A row reported
        // as a repeat gets an empty array even if stored matches were found.
        o.insert("exist_account", code.endsWith(QLatin1String("_EXISTS")) ? existing : QJsonArray());
        checked.append(o);
    }
    return reply({{"status", "1"}, {"customer_data", checked}});
}

// Saves every row as a new end customer with its contact person and answers the new ids in row
// order; a company name already stored refuses the whole batch.
LoopbackResponse bulkImport(SampleBackend &backend, const LoopbackRequest &request)
{
    if (auto no = refused(request))
        return *no;
    const QJsonDocument rows = QJsonDocument::fromJson(request.fields.value("customer_list").toUtf8());
    if (!rows.isArray())
        return SampleBackend::refuse(QStringLiteral("The customer list could not be read"));
    // All rows are checked before the first one is stored, so a refusal leaves no part of the
    // batch behind.
    for (const QJsonValue &row : rows.array()) {
        if (!row.isObject() || row.toObject().value("company_name").toString().trimmed().isEmpty())
            return SampleBackend::refuse(QStringLiteral("Please provide the company name"));
        if (nameTaken(backend, row.toObject().value("company_name").toString(), QString()))
            return SampleBackend::refuse(QStringLiteral("Company Name already exist"));
    }
    // Fetched before the contacts are read, because this call seeds them when the batch is empty
    // and the check loop has not touched the customers.
    QJsonArray &list = customers(backend);
    QJsonObject users = backend.state().value("customerUsers").toObject();
    QJsonArray ids;
    for (const QJsonValue &row : rows.array()) {
        const QJsonObject o = row.toObject();
        // The counter is shared with saveCustomer, so single and bulk additions draw from one
        // series and cannot receive the same id.
        const int next = backend.state().value("nextCustomerId").toInt();
        backend.state().insert("nextCustomerId", next + 1);
        const QString id = QStringLiteral("C-%1").arg(next);
        const QString person = o.value("person_name").toString().trimmed();
        list.append(QJsonObject{{"id", id},
                                {"value", id},
                                {"type", "customer"},
                                {"text", o.value("company_name")},
                                {"country", o.value("country")},
                                {"email1", o.value("primary_email")},
                                {"currency", o.value("currency")},
                                {"expired", "0"},
                                {"am", "100"},
                                {"am_name", "Dana Admin"},
                                {"contact_person", person}});
        // A row without a person name is imported without a contact entry and uses up no user
        // number.
        if (!person.isEmpty()) {
            const int userId = backend.state().value("nextUserId").toInt();
            backend.state().insert("nextUserId", userId + 1);
            // Skipping empty parts makes repeated spaces harmless: "Asha  Rao" gives "Asha" and
            // "Rao". Everything after the first word goes into the last name. As the customer's
            // only contact, the person is marked as default.
            const QStringList parts = person.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            users.insert(id, QJsonArray{QJsonObject{{"id", QStringLiteral("U-%1").arg(userId)},
                                                    {"fname", parts.value(0)},
                                                    {"lname", parts.mid(1).join(QLatin1Char(' '))},
                                                    {"email", o.value("primary_email")},
                                                    {"default", "1"}}});
        }
        ids.append(id);
    }
    // The contacts are gathered in a local copy and written back once after the loop. Nothing
    // inside the loop may change "customerUsers" in the state, as this insert would overwrite it.
    backend.state().insert("customerUsers", users);
    return reply({{"status", "1"}, {"message", "Customers imported"}, {"customer_ids", ids}});
}

// Checks the request and acknowledges it without storing anything; fromCompany goes on answering
// its fixed branches.
LoopbackResponse saveFromCompany(SampleBackend &, const LoopbackRequest &request)
{
    if (auto no = refused(request))
        return *no;
    // Sender companies are the administrators' to add and change.
    const std::optional<DemoIdentity> who = demoIdentityForToken(request.header("authorization"));
    if (!who || who->role != QLatin1String("admin"))
        return SampleBackend::refuse(QStringLiteral("Only administrators can save a company"));
    if (request.fields.value("company_name").trimmed().isEmpty())
        return SampleBackend::refuse(QStringLiteral("Please provide the company name"));
    return reply({{"status", "1"}, {"message", "Company saved"}});
}

// Shared by saving and downloading, so both answer in the same form. Only the exact type "pdf"
// gives a PDF; any other value, an empty one included, gives a workbook.
LoopbackResponse documentReply(const QString &quoteNo, const QJsonObject &quote, const QString &type)
{
    const bool pdf = type == QLatin1String("pdf");
    const QByteArray bytes = pdf ? QuoteDocuments::pdf(quoteNo, quote) : QuoteDocuments::workbook(quoteNo, quote);
    if (bytes.isEmpty())
        return SampleBackend::refuse(QStringLiteral("The document could not be made"));
    const QString mime = pdf ? QStringLiteral("application/pdf")
                             : QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    // The document travels inside the JSON as a base64 data URI, with a file name built from the
    // number, for example Quote_Q-1001.pdf.
    return reply({{"status", "1"},
                  {"message", "Quote saved"},
                  {"quote_no", quoteNo},
                  {"file_name", QStringLiteral("Quote_%1.%2").arg(quoteNo, pdf ? "pdf" : "xlsx")},
                  {"file", QStringLiteral("data:%1;base64,").arg(mime) + QString::fromLatin1(bytes.toBase64())}});
}

LoopbackResponse saveQuote(SampleBackend &backend, const LoopbackRequest &request)
{
    if (auto no = refused(request))
        return *no;
    // Seeds the state if no earlier call has, since nextQuote gets its starting value of 1001
    // there. Without it a quote saved first of all would be numbered from 0.
    customers(backend);
    const QJsonDocument post = QJsonDocument::fromJson(request.fields.value("post_data").toUtf8());
    if (!post.isObject())
        return SampleBackend::refuse(QStringLiteral("The quote could not be read"));
    const QJsonObject quote = post.object();
    if (!quote.value("product_list").isArray() || quote.value("product_list").toArray().isEmpty())
        return SampleBackend::refuse(QStringLiteral("The quote has no products"));
    QJsonObject quotes = backend.state().value("quotes").toObject();
    QString number = quote.value("quote_no").toString();
    // A number is reused only if a quote is stored under it, and that quote is then overwritten.
    // An empty or unknown number gets the next one, so a first save sent as "Q-5000" becomes
    // Q-1001.
    if (number.isEmpty() || !quotes.contains(number)) {
        const int next = backend.state().value("nextQuote").toInt();
        backend.state().insert("nextQuote", next + 1);
        number = QStringLiteral("Q-%1").arg(next);
    }
    // The quote is stored exactly as sent, so its own "quote_no" may be empty or differ from the
    // key. The key is the valid number, which is why documentReply takes it separately.
    quotes.insert(number, quote);
    backend.state().insert("quotes", quotes);
    return documentReply(number, quote, quote.value("type").toString());
}

LoopbackResponse downloadQuote(SampleBackend &backend, const LoopbackRequest &request)
{
    if (auto no = refused(request))
        return *no;
    const QString number = request.fields.value("quote_id");
    const QJsonObject quotes = backend.state().value("quotes").toObject();
    if (!quotes.contains(number))
        return SampleBackend::refuse(QStringLiteral("Quote not found"));
    // The format comes from this request and not from the stored quote, so a quote saved as a PDF
    // can also be fetched as a workbook. The document is made anew from the stored data each time.
    return documentReply(number, quotes.value(number).toObject(), request.fields.value("export_type"));
}

std::optional<LoopbackResponse> quoteToolControl(SampleBackend &, const LoopbackRequest &request)
{
    // An empty optional tells the caller that this path is not handled here, as opposed to a
    // refusal, which is an answer.
    if (request.path != QLatin1String("/sample-control/quote-tool"))
        return std::nullopt;
    const QString action = request.fields.value("action");
    // The two switches are independent, and "heal" clears both. With both on, contact saves get
    // the general failure message, because refused() runs first in saveCustomerUser.
    if (action == QLatin1String("fail"))
        failing() = true;
    else if (action == QLatin1String("fail-contacts"))
        contactSavesFailing() = true;
    else if (action == QLatin1String("heal"))
        failing() = contactSavesFailing() = false;
    else
        return SampleBackend::refuse(QStringLiteral("Unknown action"));
    return SampleBackend::ok(QJsonValue(action));
}

} // namespace

// Ties each address name to its handler. These handlers share one signature, taking the back-end
// and the request and returning a response; those that need no state leave the back-end parameter
// unnamed.
SAMPLE_BACKEND_HANDLER("QUOTE_TOOL_FROM_COMPANY_API_URL", fromCompany);
SAMPLE_BACKEND_HANDLER("CURRENCY_EXCHANGE_RATE_API_URL", currencyRate);
SAMPLE_BACKEND_HANDLER("QUOTE_TOOL_AM_PARTNERS_AND_CUSTOMERS_API_URL", customerSearch);
SAMPLE_BACKEND_HANDLER("CUSTOMER_DETAILS_API_URL", customerDetails);
SAMPLE_BACKEND_HANDLER("QUOTE_TOOL_CUSTOMER_COMPANY_NAME_VALIDATION_API_URL", companyNameCheck);
SAMPLE_BACKEND_HANDLER("QUOTE_TOOL_CUSTOMER_PRIMARY_EMAIL_VALIDATION_API_URL", primaryEmailCheck);
SAMPLE_BACKEND_HANDLER("SAVE_CUSTOMER_API_URL", saveCustomer);
SAMPLE_BACKEND_HANDLER("SAVE_CUSTOMER_USERS_API_URL", saveCustomerUser);
SAMPLE_BACKEND_HANDLER("DELETE_CUSTOMER_USER_API_URL", deleteCustomerUser);
SAMPLE_BACKEND_HANDLER("CUSTOMER_BULK_VALIDATION_API_URL", bulkCheck);
SAMPLE_BACKEND_HANDLER("CUSTOMER_BULK_IMPORT_API_URL", bulkImport);
SAMPLE_BACKEND_HANDLER("SAVE_FROM_COMPANY_API_URL", saveFromCompany);
// Despite the name of the address, this is the call that stores a quote and returns its document.
SAMPLE_BACKEND_HANDLER("GET_QUOTE_PRODUCT_API_URL", saveQuote);
SAMPLE_BACKEND_HANDLER("GET_DOWNLOAD_QUOTE_FILE_API_URL", downloadQuote);
// Registered without an address name: the handler compares the request path itself and may decline
// by returning an empty optional, unlike the ones above.
SAMPLE_BACKEND_PATH_HANDLER(quoteToolControl);
