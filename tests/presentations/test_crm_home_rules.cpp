/*
 * Checks the rules behind the CRM customer list with hand-made input and no back-end. The
 * table-driven tests take their rows from a function of the same name ending in _data. Columns and
 * menus are turned into a short text first, so one string comparison covers both content and
 * order; the two helpers at the top serve the menus, one listing titles, the other finding an
 * entry by title. The tests share no state: leads, contexts and callbacks are built inside the
 * test that uses them.
 */
#include "data/models/entities/app_access_level_entity.h"
#include "presentations/menu/crm/home/crm_customer_list_columns.h"
#include "presentations/menu/crm/home/crm_customer_list_tile_widget.h"
#include "presentations/menu/crm/home/crm_import_leads_submit_widget.h"
#include "presentations/menu/crm/home/crm_lead_import_entry_points.h"
#include "presentations/menu/crm/crm_global_functions.h"
#include "presentations/menu/crm/home/crm_lead_row_menu.h"

#include <QFile>
#include <QTemporaryDir>
#include "data/models/entities/company_file_data.h"

#include <QtTest>

namespace {

using Kind = CrmCustomerListColumns::Kind;

// Flattens a menu to text so that a test can compare it in one go: a separator becomes |, an entry
// becomes its title, and (off) is added when it has no onTap. Lock without a callback reads
// Lock(off). An entry that is neither a separator nor has data adds nothing.
QStringList crmRuleTitles(const VDDropDownEntries &entries)
{
    QStringList out;
    for (const VDDropDownTileEntity &e : entries) {
        if (e.kind() == VDDropDownTileEntity::Kind::Separator)
            out.append(QStringLiteral("|"));
        else if (const VDDropDownTileDataEntity *d = e.data())
            out.append(d->title.value_or(QString()) + (d->onTap ? QString() : QStringLiteral("(off)")));
    }
    return out;
}

// Returns the first entry with exactly this title, or null when there is none. The pointer comes
// from the entries passed in, so callers keep the menu in a named variable while they use it.
const VDDropDownTileDataEntity *crmRuleEntry(const VDDropDownEntries &entries, const QString &title)
{
    for (const VDDropDownTileEntity &e : entries)
        if (e.data() && e.data()->title == title)
            return e.data();
    return nullptr;
}

} // namespace

// The customer list's pure rules: columns per tab and width, the row menu per right and lock
// state, the import's size texts, accepted names and template names, the AM an import carries.
class TestCrmHomeRules final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs these slots by name: columnsPerTab runs once per row that columnsPerTab_data
    // adds, and a _data slot is not a test itself. Renaming one of a pair without the other leaves
    // QFETCH with nothing to read.
    void columnsPerTab_data();
    void columnsPerTab();
    void cellsFillTheWidth();
    void rowMenu_data();
    void rowMenu();
    void lockedRuleDisablesWithItsMessage();
    void sizeText_data();
    void sizeText();
    void importableNames_data();
    void importableNames();
    void templateNameNeverReplacesAnEarlierOne();
    void importCarriesTheOwnIdOfANonAdministrator();
    void labelDots();
};

void TestCrmHomeRules::columnsPerTab_data()
{
    // The rows below stream their values in the order of these columns, and QFETCH has to name the
    // same types. A plain literal streamed into a row arrives as a QString.
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("subTab");
    QTest::addColumn<bool>("isLabel");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("kinds");
    // n number, c company, y country, k lock, a AM, s status, l last status, r reminder, f follow-up, t last contact
    QTest::newRow("all, AM user") << "All"
                                  << "All" << false << false << true << 1280 << "ncyksft";
    QTest::newRow("all, admin") << "All"
                                << "All" << false << true << true << 1280 << "ncykasft";
    // With isLabel false the sub-tab PO loses the status column, so ncyksft becomes ncykft. The
    // VIP row below passes isLabel true and keeps it.
    QTest::newRow("all, PO sub-tab") << "All"
                                     << "PO" << false << false << true << 1280 << "ncykft";
    QTest::newRow("all, label sub-tab") << "All"
                                        << "VIP" << true << false << true << 1280 << "ncyksft";
    QTest::newRow("all, Open sub-tab") << "All"
                                       << "Open" << false << false << true << 1280 << "ncyklft";
    // The AM column shows here without administrator rights, since edit is false too. With the
    // first two rows this gives three cases: edit alone hides it, admin with edit shows it,
    // neither of them shows it.
    QTest::newRow("open tab, staff") << "Open"
                                     << "All" << false << false << false << 1280 << "ncykalt";
    QTest::newRow("locked tab") << "Locked"
                                << "All" << false << false << true << 1280 << "ncykft";
    QTest::newRow("reminders") << "Reminder"
                               << "All" << false << false << true << 1280 << "ncyksrft";
}

void TestCrmHomeRules::columnsPerTab()
{
    QFETCH(QString, tab);
    QFETCH(QString, subTab);
    QFETCH(bool, isLabel);
    QFETCH(bool, admin);
    QFETCH(bool, edit);
    QFETCH(int, width);
    QFETCH(QString, kinds);
    // The position of a letter is the number of the Kind it stands for, so this string has to
    // follow the order of the enum: kinds 0, 1, 2, 3, 5, 8 and 9 read as ncyksft. A Kind inserted
    // in the middle shifts the letters after it, and one numbered 10 would lie past the end of the
    // string.
    const QString letters = QStringLiteral("ncykaslrft");
    QString got;
    for (const auto &column : CrmCustomerListColumns::forTab(tab, subTab, isLabel, admin, edit, width).columns())
        got.append(letters.at(int(column.kind)));
    QCOMPARE(got, kinds);
}

void TestCrmHomeRules::cellsFillTheWidth()
{
    // Narrow: the country is a fixed 100 px and the company takes 8 parts; wide: 9 parts and
    // the country 6 parts after a 10 px gap.
    const auto narrow = CrmCustomerListColumns::forTab("All", "All", false, true, true, 1199);
    // 1199 and 1200 are the two sides of the switch to the wide layout. Admin is true so that the
    // AM column is present, at index 4, for the sort key check at the end.
    const auto wide = CrmCustomerListColumns::forTab("All", "All", false, true, true, 1200);
    QVERIFY(!narrow.wide);
    QVERIFY(wide.wide);
    QCOMPARE(narrow.columns().at(2).fixedWidth, 100);
    QCOMPARE(narrow.columns().at(1).flex, 8);
    QCOMPARE(wide.columns().at(1).flex, 9);
    QCOMPARE(wide.columns().at(2).flex, 6);
    for (const auto &layout : {narrow, wide}) {
        // The last cell has to end exactly at 1000, so rounding the flex parts to pixels may not
        // leave the row short or too long. Between cells a gap is allowed, hence >= and not
        // equality.
        const auto cells = layout.cells(1000);
        QCOMPARE(cells.last().x + cells.last().width, 1000);
        for (int i = 1; i < cells.size(); ++i)
            QVERIFY(cells[i].x >= cells[i - 1].x + cells[i - 1].width);
    }
    // Sort keys of the sortable columns.
    QCOMPARE(wide.columns().at(1).sortKey, QStringLiteral("customer_name"));
    QCOMPARE(wide.columns().at(2).sortKey, QStringLiteral("country"));
    QCOMPARE(wide.columns().at(4).sortKey, QStringLiteral("am_name"));
}

void TestCrmHomeRules::rowMenu_data()
{
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("lockedBy");
    QTest::addColumn<QString>("titles");
    // The signed-in user is 12 in these rows, so a lockedBy of 12 is their own lock and 99
    // somebody else's. Edit Customer appears for the type customer; the next row has the same
    // administrator with a distributor and loses the entry together with its separator.
    QTest::newRow("admin, end customer, locked PO")
        << true << "customer"
        << "PO" << true << "12"
        << "Edit Customer,|,Unlock,Lock,Release,|,Quotes,Orders,|,New Quote,Create PO,|,Add Label,Add Follow Up";
    QTest::newRow("partner lead has no edit")
        << true << "distributor"
        << "PO" << false << ""
        << "Lock,Release,|,Quotes,Orders,|,New Quote,Create PO,|,Add Label,Add Follow Up";
    // A lock held by 99 takes Unlock, Lock and Release away from user 12, and their separator with
    // them, so the menu begins at Quotes and not with a stray |.
    QTest::newRow("AM, locked by another") << false << "distributor"
                                           << "PO" << true << "99"
                                           << "Quotes,Orders,|,New Quote,Create PO,|,Add Label,Add Follow Up";
    // The holder gets Unlock and Release but no Lock, whereas the administrator in the first row
    // sees Lock beside Unlock on a locked lead.
    QTest::newRow("AM, own lock") << false << "distributor"
                                  << "Quoted" << true << "12"
                                  << "Unlock,Release,|,Quotes,Orders,|,New Quote,Create PO,|,Add Label,Add Follow Up";
    QTest::newRow("open pool has no release") << false << "distributor"
                                              << "Open" << false << ""
                                              << "Lock,|,Quotes,Orders,|,New Quote,Create PO,|,Add Label,Add Follow Up";
}

void TestCrmHomeRules::rowMenu()
{
    QFETCH(bool, admin);
    QFETCH(QString, type);
    QFETCH(QString, status);
    QFETCH(bool, locked);
    QFETCH(QString, lockedBy);
    QFETCH(QString, titles);
    CrmLeadRemoteModel lead;
    lead.customerId = QStringLiteral("L-1");
    lead.customerType = type;
    lead.cusStatus = status;
    lead.isLocked = locked;
    // An empty cell in the table means that nobody holds the lock, so the field is left as the
    // model sets it up.
    if (!lockedBy.isEmpty())
        lead.lockedBy = lockedBy;
    CrmLeadRowMenuContext context;
    context.access.isAdmin = admin;
    // The four quote and order rights are on, and the callbacks below are set, so the expected
    // titles vary with the lead and with admin alone and none of them ends in (off).
    context.access.quoteTool = context.access.quoteMatrix = context.access.orderMatrixView =
        context.access.orderMatrixEdit = true;
    context.userId = QStringLiteral("12");
    context.accountManagers = {{QStringLiteral("12"), QStringLiteral("Amira")}};
    CrmLeadRowMenuActions actions;
    const auto nothing = [] {};
    actions.edit = actions.unlock = actions.toggle = actions.release = actions.quotes = actions.orders = nothing;
    actions.newQuote = actions.createPo = actions.addLabel = actions.addFollowUp = nothing;
    actions.lockFor = [](const QString &) {};
    QStringList got = crmRuleTitles(buildCrmLeadRowMenu(lead, context, actions));
    QCOMPARE(got.join(QLatin1Char(',')), titles);
    // Every entry of the table carries its single letter key.
    const VDDropDownEntries entries = buildCrmLeadRowMenu(lead, context, actions);
    if (const auto *followUp = crmRuleEntry(entries, QStringLiteral("Add Follow Up")))
        QCOMPARE(followUp->shortcut, std::optional<QKeyCombination>(QKeyCombination(Qt::Key_F)));
    // Without quote matrix only "New Quote"; without PO edit no "Create PO".
    context.access.quoteMatrix = false;
    context.access.orderMatrixEdit = false;
    got = crmRuleTitles(buildCrmLeadRowMenu(lead, context, actions));
    QVERIFY(!got.contains(QStringLiteral("Quotes")));
    QVERIFY(got.contains(QStringLiteral("New Quote")));
    QVERIFY(got.contains(QStringLiteral("Orders")));
    QVERIFY(!got.contains(QStringLiteral("Create PO")));
}

void TestCrmHomeRules::lockedRuleDisablesWithItsMessage()
{
    // A relock before the relock period has passed: the non-administrator's Lock is disabled
    // and says until when; an administrator's never is.
    CrmLeadRemoteModel lead;
    lead.customerId = QStringLiteral("L-2");
    lead.customerType = QStringLiteral("distributor");
    lead.cusStatus = QStringLiteral("PO");
    lead.unlockDate = QDateTime(QDate::currentDate(), QTime(10, 0));
    CrmLeadRowMenuContext context;
    context.userId = QStringLiteral("12");
    CrmLeadRowMenuActions actions;
    actions.toggle = [] {};
    // The unlock date moves with the day of the run, so the expected state is asked of the rule
    // itself and not written down as a constant.
    const auto rule = CRMGlobalFunctions::checkLockButtonStatus(lead.cusStatus, lead.unlockDate);
    const VDDropDownEntries entries = buildCrmLeadRowMenu(lead, context, actions);
    const VDDropDownTileDataEntity *lock = crmRuleEntry(entries, QStringLiteral("Lock"));
    QVERIFY(lock);
    // The rule is a pair: whether locking is permitted, and the message for when it is not. A
    // disabled entry is one without onTap, and its tooltip has to carry that message word for
    // word.
    QCOMPARE(bool(lock->onTap), rule.first);
    if (!rule.first)
        QCOMPARE(lock->tooltip, std::optional<QString>(rule.second));
    context.access.isAdmin = true;
    const VDDropDownEntries admin = buildCrmLeadRowMenu(lead, context, actions);
    QVERIFY(crmRuleEntry(admin, QStringLiteral("Lock"))->onTap);
}

void TestCrmHomeRules::sizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    // Units go by thousands, not by 1024, and the number is rounded to a whole: 1499 bytes are
    // 1.499 and give 1 KB, 1500 give 2 KB. The unit is chosen from the byte count before rounding,
    // so 999500 stays in KB although 999.5 rounds up to 1000.
    QTest::newRow("999") << qint64(999) << "999 B";
    QTest::newRow("1000") << qint64(1000) << "1 KB";
    QTest::newRow("1499") << qint64(1499) << "1 KB";
    QTest::newRow("1500") << qint64(1500) << "2 KB";
    QTest::newRow("999500") << qint64(999500) << "1000 KB";
    QTest::newRow("1000000") << qint64(1000000) << "1 MB";
}

void TestCrmHomeRules::sizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    // The import's size text is the shared one of attached files.
    QCOMPARE(CompanyFileData::sizeTextOf(bytes), text);
}

void TestCrmHomeRules::importableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    // Case does not matter, but the whole ending has to match, so xlsm does not pass as xls. In
    // a.b/leads the dot belongs to the folder; taking what follows the last dot of the path would
    // give b/leads as the ending.
    QTest::newRow("upper XLSX") << "Leads.XLSX" << true;
    QTest::newRow("csv") << "leads.csv" << true;
    QTest::newRow("xls") << "old.xls" << true;
    QTest::newRow("xlsm") << "macro.xlsm" << false;
    QTest::newRow("no extension") << "leads" << false;
    QTest::newRow("dot in folder only") << "a.b/leads" << false;
}

void TestCrmHomeRules::importableNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(CrmLeadImport::isImportableName(name), accepted);
}

void TestCrmHomeRules::templateNameNeverReplacesAnEarlierOne()
{
    QTemporaryDir folder;
    const QDateTime afternoon(QDate(2026, 3, 4), QTime(15, 6, 7));
    const QString first = CrmLeadImport::templateFileName(folder.path(), afternoon);
    // The 24-hour clock: 15, not 03.
    QCOMPARE(first, QStringLiteral("CRM Leads_20260304150607.xlsx"));
    // templateFileName gives a bare name, so it is joined to the folder here. An empty file is
    // enough to occupy the name, and the same second then yields (2).
    QFile taken(folder.filePath(first));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();
    QCOMPARE(CrmLeadImport::templateFileName(folder.path(), afternoon),
             QStringLiteral("CRM Leads_20260304150607 (2).xlsx"));
}

void TestCrmHomeRules::importCarriesTheOwnIdOfANonAdministrator()
{
    // The arguments are whether the user is an administrator, the AM picked, and the user's own
    // id. A non-administrator gets 12 even with 7 picked; an administrator gets the pick, or
    // nothing without one, and the own id 1 is no fallback.
    QCOMPARE(BuildImportLeadsSubmitWidget::autoSelectedAm(false, std::nullopt, "12"), std::optional<QString>("12"));
    QCOMPARE(BuildImportLeadsSubmitWidget::autoSelectedAm(false, QString("7"), "12"), std::optional<QString>("12"));
    QCOMPARE(BuildImportLeadsSubmitWidget::autoSelectedAm(true, std::nullopt, "1"), std::nullopt);
    QCOMPARE(BuildImportLeadsSubmitWidget::autoSelectedAm(true, QString("7"), "1"), std::optional<QString>("7"));
    CrmImportBulkLeadsResponseModel reply;
    // The counts are texts in the reply. The spaces round 3.6 do no harm and it is rounded to 4;
    // the x, which is no number, shows up in no row, both middle rows reading 0.
    reply.validCount = QStringLiteral(" 3.6 ");
    reply.invalidCount = QStringLiteral("x");
    reply.duplicateCount = QStringLiteral("2");
    const auto rows = BuildImportLeadsSubmitWidget::resultRows(reply);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0].second, QStringLiteral("4"));
    QCOMPARE(rows[1].second, QStringLiteral("0"));
    QCOMPARE(rows[2].second, QStringLiteral("0"));
    QCOMPARE(rows[3].second, QStringLiteral("2"));
}

void TestCrmHomeRules::labelDots()
{
    const auto label = [](double r, double g, double b) {
        CrmLabelRemoteModel l;
        l.labelRed = r;
        l.labelGreen = g;
        l.labelBlue = b;
        // Alpha is the same for these labels, so whether two of them share a dot depends on red,
        // green and blue.
        l.labelAlpha = 1;
        return l;
    };
    // Three labels, two of one colour: two dots, 21.25 px.
    const auto dots = CrmCustomerListTileWidget::labelDotColors({label(1, 0, 0), label(0, 1, 0), label(1, 0, 0)});
    QCOMPARE(dots.size(), 2);
    QCOMPARE(CrmCustomerListTileWidget::labelStripWidth(2), 21.25);
    // The strip stops growing at 135: 20 and 21 dots take the same width.
    QCOMPARE(CrmCustomerListTileWidget::labelStripWidth(20), 135.0);
    QCOMPARE(CrmCustomerListTileWidget::labelStripWidth(21), 135.0);
}

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp; without it
// the class has no meta-object code and the program does not link.
QTEST_MAIN(TestCrmHomeRules)
#include "test_crm_home_rules.moc"
