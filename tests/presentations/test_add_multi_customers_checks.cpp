// The bulk customer import's checks: the local rules, the entries each answer code of the
// back-end adds, their order and texts, the ordinals of the remove question and the rows as
// the save request sends them.
#include "presentations/menu/quote_tool/widgets/add_multi_customers_checks.h"

#include <QtTest>

namespace {

// The three text arguments and the country are all QStrings, so a swapped pair still compiles; the
// country comes before the person. A null country leaves row.country unset, while an empty but
// non-null one sets a country whose name is empty. localRules needs that difference to test "no
// country" and "a country without name" apart.
CustomerInfoEntity checkRow(const QString &company, const QString &email, const QString &country, const QString &person)
{
    CustomerInfoEntity row;
    row.companyName = company;
    row.primaryEmail = email;
    row.personName = person;
    if (!country.isNull()) {
        CountryRemoteModel c;
        c.countryName = country;
        // Fixed whatever the country is. requestsSendTheRows expects this value back as
        // "country_code", so a change here must be made there too.
        c.phonecode = QStringLiteral("+91");
        row.country = c;
    }
    return row;
}

// Passes all the local rules, so whatever entries answerCodes finds for it come from the
// back-end's answer alone. A value changed here to one that breaks a rule would add an entry to
// the results of that whole table.
CustomerInfoEntity goodRow()
{
    return checkRow(QStringLiteral("Acme Trading"), QStringLiteral("desk@acme.test"), QStringLiteral("India"),
                    QStringLiteral("Ravi Kumar"));
}

// A null country leaves the field unset, a blank one such as " " sets it; the checks must leave
// out both. The result is an optional because the answer's account list holds optionals.
std::optional<CustomerRemoteModel> account(const char *id, const char *country)
{
    CustomerRemoteModel c;
    c.id = QString::fromLatin1(id);
    if (country)
        c.country = QString::fromLatin1(country);
    return c;
}

QString kindName(CustomerDataErrorEnum kind)
{
    // There is no default case: a kind without a case here ends at the empty string, and its entry
    // then reads "0:" with nothing after the colon.
    switch (kind) {
    case CustomerDataErrorEnum::companyNameInvalid: return QStringLiteral("nameInvalid");
    case CustomerDataErrorEnum::companyNameDuplicate: return QStringLiteral("nameDuplicate");
    case CustomerDataErrorEnum::companyNameAlreadyExists: return QStringLiteral("nameExists");
    case CustomerDataErrorEnum::primaryEmailInvalid: return QStringLiteral("emailInvalid");
    case CustomerDataErrorEnum::primaryEmailDuplicate: return QStringLiteral("emailDuplicate");
    case CustomerDataErrorEnum::primaryEmailAlreadyExists: return QStringLiteral("emailExists");
    case CustomerDataErrorEnum::countryInvalid: return QStringLiteral("countryInvalid");
    case CustomerDataErrorEnum::personNameInvalid: return QStringLiteral("personInvalid");
    }
    return {};
}

// "row:kind[countries]@account" for each entry, in order.
QStringList described(const QList<CustomerDataErrorEntry> &entries)
{
    QStringList out;
    for (const CustomerDataErrorEntry &e : entries) {
        QString text = QString::number(e.index) + QLatin1Char(':') + kindName(e.value);
        // A country list that is set but empty would print as "[]". An expected "0:nameExists@A-2"
        // therefore also demands that the list was left unset, which a comparison of the joined
        // names alone would miss.
        if (e.countries)
            text += QLatin1Char('[') + e.countries->join(QLatin1Char(',')) + QLatin1Char(']');
        // An entry without an account gets no "@" part, while an account without an id prints
        // "@?", so the two cases stay apart.
        if (e.customer)
            text += QLatin1Char('@') + e.customer->id.value_or(QStringLiteral("?"));
        out.append(text);
    }
    return out;
}

} // namespace

class TestAddMultiCustomersChecks final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answerCodes_data();
    void answerCodes();
    void localRules_data();
    void localRules();
    void entriesKeepTheirOrder();
    void messages_data();
    void messages();
    void ordinals_data();
    void ordinals();
    void requestsSendTheRows();
};

// Each row gives one answer code with its accounts and the entries expected for a single good row,
// hence the "0:" in front of all of them.
void TestAddMultiCustomersChecks::answerCodes_data()
{
    using Accounts = QList<std::optional<CustomerRemoteModel>>;
    QTest::addColumn<QString>("code");
    QTest::addColumn<Accounts>("accounts");
    QTest::addColumn<QStringList>("entries");
    // One account of each sort: a country with spaces around it, no country, and a plain country.
    // Read in full they give [India,Kenya], which needs the first one trimmed and the second one
    // skipped.
    const Accounts three{account("A-1", " India "), account("A-2", nullptr), account("A-3", "Kenya")};
    QTest::newRow("name repeated in the batch")
        << "ERR_COMPANY_NAME_DUPLICATE" << Accounts{} << QStringList{"0:nameDuplicate"};
    QTest::newRow("e-mail repeated in the batch")
        << "ERR_EMAIL_DUPLICATE" << Accounts{} << QStringList{"0:emailDuplicate"};
    QTest::newRow("both repeated") << "ERR_COMPANY_NAME_AND_EMAIL_DUPLICATE" << Accounts{}
                                   << QStringList{"0:nameDuplicate", "0:emailDuplicate"};
    // The entry names all the countries but carries only one account, the first: A-1.
    QTest::newRow("name exists: every account's country, empty ones left out")
        << "ERR_COMPANY_NAME_EXISTS" << three << QStringList{"0:nameExists[India,Kenya]@A-1"};
    // The single space is empty once trimmed, so no country is left and the list must be unset,
    // not an empty "[]".
    QTest::newRow("name exists with one account without country")
        << "ERR_COMPANY_NAME_EXISTS" << Accounts{account("A-2", " ")} << QStringList{"0:nameExists@A-2"};
    QTest::newRow("name exists without accounts")
        << "ERR_COMPANY_NAME_EXISTS" << Accounts{} << QStringList{"0:nameExists"};
    // The e-mail's owner is taken from the end of the list, A-3 of the three, and the entry has no
    // countries.
    QTest::newRow("e-mail exists: the last account") << "ERR_EMAIL_EXISTS" << three << QStringList{"0:emailExists@A-3"};
    // The last account is kept for the e-mail, so the name's countries come from the ones before
    // it: A-1 gives India, A-2 gives nothing, and A-3's Kenya is left out. With the name code
    // alone, the same accounts give both countries.
    QTest::newRow("both exist: the last account owns the e-mail")
        << "ERR_COMPANY_NAME_AND_EMAIL_EXISTS" << three << QStringList{"0:nameExists[India]@A-1", "0:emailExists@A-3"};
    // The accounts alone add nothing: without a code the checks know, they are ignored.
    QTest::newRow("unknown code") << "ERR_SOMETHING_ELSE" << three << QStringList{};
    QTest::newRow("no code") << "" << three << QStringList{};
}

void TestAddMultiCustomersChecks::answerCodes()
{
    using Accounts = QList<std::optional<CustomerRemoteModel>>;
    // QFETCH looks a column up by the variable's name and checks its type, so these names and the
    // Accounts alias must match those in answerCodes_data().
    QFETCH(QString, code);
    QFETCH(Accounts, accounts);
    QFETCH(QStringList, entries);
    QuoteToolSingleCustomerValidationRemoteModel answer;
    // An empty code in the table means that errCode stays unset, so "no code" tests a field that
    // is absent and not an empty text.
    if (!code.isEmpty())
        answer.errCode = code;
    answer.existAccount = accounts;
    // Through the whole check, so the answer meets its own table row.
    QCOMPARE(described(AddMultiCustomersChecks::entries({goodRow()}, {answer})), entries);
}

// In the country column QString() and "" are different inputs: the first is null and leaves the
// row without a country, the second gives it a country with an empty name.
void TestAddMultiCustomersChecks::localRules_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("person");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("all good") << "Acme"
                              << "a@acme.test"
                              << "India"
                              << "Ravi" << QStringList{};
    // "Acm" fails and the "Acme" of the row above passes, so the two rows fix the shortest company
    // name at four characters.
    QTest::newRow("three letters are too short") << "Acm"
                                                 << "a@acme.test"
                                                 << "India"
                                                 << "Ravi" << QStringList{"0:nameInvalid"};
    // Seven characters as typed, three once trimmed: the length is taken after trimming.
    QTest::newRow("spaces do not make a name longer") << "  Acm  "
                                                      << "a@acme.test"
                                                      << "India"
                                                      << "Ravi" << QStringList{"0:nameInvalid"};
    QTest::newRow("a one-letter top domain") << "Acme"
                                             << "a@acme.t"
                                             << "India"
                                             << "Ravi" << QStringList{"0:emailInvalid"};
    QTest::newRow("no at sign") << "Acme"
                                << "acme.test"
                                << "India"
                                << "Ravi" << QStringList{"0:emailInvalid"};
    QTest::newRow("empty e-mail") << "Acme"
                                  << ""
                                  << "India"
                                  << "Ravi" << QStringList{"0:emailInvalid"};
    QTest::newRow("no country") << "Acme"
                                << "a@acme.test" << QString() << "Ravi" << QStringList{"0:countryInvalid"};
    QTest::newRow("a country without name") << "Acme"
                                            << "a@acme.test"
                                            << ""
                                            << "Ravi" << QStringList{"0:countryInvalid"};
    // Four characters as typed but two once trimmed. "Ravi" passes in the rows above, so the
    // length of the person's name is measured without its spaces too.
    QTest::newRow("two-letter person") << "Acme"
                                       << "a@acme.test"
                                       << "India"
                                       << " Ra " << QStringList{"0:personInvalid"};
    // One row can have several entries. Their order is fixed as well: name, e-mail, country,
    // person.
    QTest::newRow("everything wrong") << ""
                                      << "" << QString() << ""
                                      << QStringList{"0:nameInvalid", "0:emailInvalid", "0:countryInvalid",
                                                     "0:personInvalid"};
}

// The answer list is empty, so the row has no answer at all and only the local rules can add
// entries.
void TestAddMultiCustomersChecks::localRules()
{
    QFETCH(QString, company);
    QFETCH(QString, email);
    QFETCH(QString, country);
    QFETCH(QString, person);
    QFETCH(QStringList, entries);
    QCOMPARE(described(AddMultiCustomersChecks::entries({checkRow(company, email, country, person)}, {})), entries);
}

void TestAddMultiCustomersChecks::entriesKeepTheirOrder()
{
    // Local entries of every row first, then per row the answer's, country and person entries;
    // a row the answer does not reach gets local entries only.
    const QList<CustomerInfoEntity> rows{checkRow("Acm", "a@acme.test", "India", "Ravi"), goodRow(),
                                         checkRow("Bolt Ltd", "x", QString(), "Li")};
    // Answers belong to rows by position. Two answers for three rows leave row 2 without one,
    // which must neither fail nor hide what the local rules find there.
    QuoteToolSingleCustomerValidationRemoteModel first;
    first.errCode = QStringLiteral("ERR_COMPANY_NAME_DUPLICATE");
    QuoteToolSingleCustomerValidationRemoteModel second;
    second.errCode = QStringLiteral("ERR_EMAIL_DUPLICATE");
    // The first pass gives the name and e-mail findings, 0 and 2. The second goes row by row: row
    // 0 its repeated name, row 1 its repeated e-mail, row 2 its country and person. Sorting by row
    // would put 0:nameDuplicate before 2:emailInvalid and fail here.
    QCOMPARE(described(AddMultiCustomersChecks::entries(rows, {first, second})),
             (QStringList{"0:nameInvalid", "2:emailInvalid", "0:nameDuplicate", "1:emailDuplicate", "2:countryInvalid",
                          "2:personInvalid"}));
    // Row 0 has two entries for its name cell, nameInvalid and nameDuplicate. The earlier one in
    // the list is returned, so the order checked above decides which finding the cell shows first.
    const auto firstOfRow = AddMultiCustomersChecks::firstOf(AddMultiCustomersChecks::entries(rows, {first, second}), 0,
                                                             CustomerColumnEnum::companyName);
    QVERIFY(firstOfRow);
    QCOMPARE(firstOfRow->value, CustomerDataErrorEnum::companyNameInvalid);
}

void TestAddMultiCustomersChecks::messages_data()
{
    // The kind travels through the table as an int and messages() casts it back to the enum.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("countries");
    QTest::addColumn<QString>("text");
    QTest::newRow("invalid name") << int(CustomerDataErrorEnum::companyNameInvalid) << QStringList{}
                                  << "Please provide a valid company name";
    // With countries the text quotes each name, joins them with a comma and a space, and ends with
    // a full stop. Without them, as in the next row, it has no full stop.
    QTest::newRow("name in two countries")
        << int(CustomerDataErrorEnum::companyNameAlreadyExists) << QStringList{"India", "Kenya"}
        << "Company name already exists in \"India\", \"Kenya\".";
    QTest::newRow("name without countries")
        << int(CustomerDataErrorEnum::companyNameAlreadyExists) << QStringList{} << "Company name already exists";
    QTest::newRow("repeated name") << int(CustomerDataErrorEnum::companyNameDuplicate) << QStringList{}
                                   << "Duplicate company name exists among these records";
    QTest::newRow("invalid e-mail") << int(CustomerDataErrorEnum::primaryEmailInvalid) << QStringList{}
                                    << "Please provide the valid email address";
    QTest::newRow("e-mail exists") << int(CustomerDataErrorEnum::primaryEmailAlreadyExists) << QStringList{}
                                   << "Email already exists";
    QTest::newRow("country") << int(CustomerDataErrorEnum::countryInvalid) << QStringList{} << "Please select country";
    QTest::newRow("person") << int(CustomerDataErrorEnum::personNameInvalid) << QStringList{}
                            << "Please provide the valid name";
}

void TestAddMultiCustomersChecks::messages()
{
    QFETCH(int, kind);
    QFETCH(QStringList, countries);
    QFETCH(QString, text);
    CustomerDataErrorEntry entry;
    entry.value = CustomerDataErrorEnum(kind);
    // An empty list in the table leaves the entry's countries unset, the same form that the checks
    // produce when no account has a country.
    if (!countries.isEmpty())
        entry.countries = countries;
    QCOMPARE(AddMultiCustomersChecks::message(entry), text);
}

void TestAddMultiCustomersChecks::ordinals_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    // The text serves both as the row's name and as the expected result. 11, 12, 13 and 112 take
    // "th" in spite of their last digit, while 21, 22, 23 and 101 follow it, so a rule that looks
    // at the last digit alone fails, and so does one that excepts only 11 to 13 themselves.
    for (const auto &[n, t] : QList<QPair<int, const char *>>{{1, "1st"},
                                                              {2, "2nd"},
                                                              {3, "3rd"},
                                                              {4, "4th"},
                                                              {11, "11th"},
                                                              {12, "12th"},
                                                              {13, "13th"},
                                                              {21, "21st"},
                                                              {22, "22nd"},
                                                              {23, "23rd"},
                                                              {101, "101st"},
                                                              {112, "112th"}})
        QTest::newRow(t) << n << QString::fromLatin1(t);
}

void TestAddMultiCustomersChecks::ordinals()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QCOMPARE(AddMultiCustomersChecks::ordinal(number), text);
}

void TestAddMultiCustomersChecks::requestsSendTheRows()
{
    CustomerInfoEntity row = goodRow();
    // The spaces must reach both requests as typed. Trimming serves the length rule only and does
    // not change what is sent.
    row.companyName = QStringLiteral(" Acme ");
    // The row holds the currency as code and symbol; the save sends only the part after the dash,
    // here "₹".
    row.currency = QStringLiteral("INR - ₹");
    row.telephone = QStringLiteral("+919876543210");
    row.address = QStringLiteral("INDIA");
    // A row with almost nothing set shows that unset fields are sent as empty strings and keep
    // their keys, and that one secondary e-mail becomes a list of one where the row above sends an
    // empty list.
    CustomerInfoEntity bare;
    bare.companyName = QStringLiteral("Bolt");
    bare.secondaryEmail = QStringLiteral("b@bolt.test");
    bare.currency = QStringLiteral("USD - $");

    // The customer list is itself JSON text inside the request's map. It is compared as text, so
    // the order of the keys counts as well as their values.
    QCOMPARE(AddMultiCustomersChecks::validationRequest({row, bare}).toMap().value(QStringLiteral("customer_list")),
             QStringLiteral(R"([{"company_name":" Acme ","email":"desk@acme.test","country":"India"},)"
                            R"({"company_name":"Bolt","email":"","country":""}])"));
    QCOMPARE(AddMultiCustomersChecks::saveRow(row).toJson(),
             QStringLiteral(
                 R"({"company_name":" Acme ","primary_email":"desk@acme.test","secondary_email":[],"currency":"₹",)"
                 R"("company_website":"","country":"India","country_code":"+91","person_name":"Ravi Kumar",)"
                 R"("telephone":"+919876543210","mobile":"","whatsapp":"","designation":"","address":"INDIA"})"));
    QCOMPARE(
        AddMultiCustomersChecks::saveRow(bare).toJson(),
        QStringLiteral(R"({"company_name":"Bolt","primary_email":"","secondary_email":["b@bolt.test"],"currency":"$",)"
                       R"("company_website":"","country":"","country_code":"","person_name":"","telephone":"",)"
                       R"("mobile":"","whatsapp":"","designation":"","address":""})"));
}

// Runs with a QCoreApplication only, so the checks must stay usable without widgets or a screen.
QTEST_GUILESS_MAIN(TestAddMultiCustomersChecks)
#include "test_add_multi_customers_checks.moc"
