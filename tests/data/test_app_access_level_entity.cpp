/*
 * Checks how a login record becomes access flags, and how its price keys narrow the configured
 * price columns. The tables are written in small text notations: record() and columnFilters()
 * expand them into the models, AppAccessLevelEntity is built from both, and flagsSet() and
 * columnsText() turn the outcome back into text. The comparison covers the complete result, so a
 * flag or currency too many fails a row just like a missing one.
 */
#include "data/models/entities/app_access_level_entity.h"

#include <QtTest>

namespace {

// Looks the key up by name among all enum values. An unknown name aborts the program, so a
// misspelt key in a table can't pass for one that grants nothing. qFatal() does not return, hence
// no return after the loop.
AccessLevelEnum accessByName(const QString &name)
{
    for (int i = 0; i < AccessLevel::valueCount; ++i) {
        if (AccessLevel::name(static_cast<AccessLevelEnum>(i)) == name)
            return static_cast<AccessLevelEnum>(i);
    }
    qFatal("unknown access key %s", qPrintable(name));
}

// "role/accountType/department/group"; an empty part is absent. "-" means no record at all.
// Entries are "key" or "key:editStatus".
std::optional<LoginLocalModel> record(const QString &account, const QStringList &entries)
{
    if (account == QLatin1String("-"))
        return std::nullopt;
    const QStringList parts = account.split(QLatin1Char('/'));
    // A part beyond the end and an empty part both become absent. "user///CHANGE" splits into four
    // parts and sets just the role and the group; "user/1" leaves department and group absent.
    const auto part = [&](int i) -> std::optional<QString> {
        return i < parts.size() && !parts[i].isEmpty() ? std::optional<QString>(parts[i]) : std::nullopt;
    };
    LoginProfileGeneralLocalModel general;
    general.role = part(0);
    general.accountType = part(1);
    general.group = part(3);
    // The department belongs to the user part of the profile, while role, account type and group
    // belong to the general part.
    LoginProfileUserLocalModel user;
    user.department = part(2);
    LoginLocalModel r;
    r.profile = LoginProfileLocalModel{{}, general, user, true};
    QList<LoginAccessLevelLocalModel> levels;
    // Entries are kept in order and duplicates stay, because a row below depends on which of two
    // statuses for one key comes last.
    for (const QString &e : entries) {
        LoginAccessLevelLocalModel level;
        // Nothing is trimmed: "crm: 1" gives the status " 1" with its blank. A key without a colon
        // leaves editStatus unset.
        const QStringList kv = e.split(QLatin1Char(':'));
        level.accessType = accessByName(kv[0]);
        if (kv.size() > 1)
            level.editStatus = kv[1];
        levels.append(level);
    }
    r.accessLevels = levels;
    return r;
}

QStringList flagsSet(const AppAccessLevelEntity &a)
{
    QStringList set;
// Applied by VTX_ACCESS_FLAGS to each flag it lists, so a flag added there is collected here
// without further work, and every row in which it is set then has to name it.
#define VTX_COLLECT(flag)                                                                                              \
    if (a.flag)                                                                                                        \
        set.append(QStringLiteral(#flag));
    VTX_ACCESS_FLAGS(VTX_COLLECT)
#undef VTX_COLLECT
    set.sort();
    return set;
}

// "uae:usd,aed;china:usd,rmb"
QList<ProductPriceV2ColumnFilterDataEntity> columnFilters(const QString &text)
{
    // "uae:usd,aed" becomes one column with country "uae", second field "ua", and the currencies
    // usd and aed, each paired with its upper-case form. An empty text gives no columns, and a
    // column without a colon gets no currencies.
    QList<ProductPriceV2ColumnFilterDataEntity> list;
    for (const QString &column : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList kv = column.split(QLatin1Char(':'));
        ProductPriceV2ColumnFilterDataEntity c{kv[0], kv[0].left(2), {}};
        for (const QString &cur : kv.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            c.currencies.append({cur, cur.toUpper()});
        list.append(c);
    }
    return list;
}

// The reverse of columnFilters() for country and currency, in list order and with the case
// unchanged. An empty list gives an empty text.
QString columnsText(const QList<ProductPriceV2ColumnFilterDataEntity> &list)
{
    QStringList out;
    for (const auto &c : list) {
        QStringList cur;
        for (const auto &x : c.currencies)
            cur.append(x.currency);
        out.append(c.country + QLatin1Char(':') + cur.join(QLatin1Char(',')));
    }
    return out.join(QLatin1Char(';'));
}

} // namespace

class TestAppAccessLevelEntity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void flags_data();
    void flags();
    void priceGrid_data();
    void priceGrid();
};

void TestAppAccessLevelEntity::flags_data()
{
    // The account and entries follow the notation of record(); "expected" names every flag that
    // must be set, and all others must be off.
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("no record") << "-" << QStringList{} << QStringList{};
    QTest::newRow("admin without entries")
        << "admin" << QStringList{}
        << QStringList{"canEditMinStock", "canEditProductData", "isAdmin", "isAdminOrInternal"};
    // The role is compared with its case, so "Admin" sets no role flag. The crm entry still
    // counts, as that right does not hang on a known role.
    QTest::newRow("role with a capital is no role") << "Admin" << QStringList{"crm"} << QStringList{"crmView"};
    // Account type 1 makes a user internal, and type 0 makes one a partner's user.
    QTest::newRow("internal logistics user may download prices")
        << "user/1/Logistics" << QStringList{"downloadPrice"}
        << QStringList{"downloadPrice", "isAdminOrInternal", "isInternalUser", "isLogisticsUser", "isUser"};
    // The key is the same as in the row above, but the role withholds it. The two "my" views come
    // with the partner role, without any entry.
    QTest::newRow("partner may not download prices")
        << "partner" << QStringList{"downloadPrice"} << QStringList{"isPartner", "myPriceView", "myStockView"};
    // The department alone is not enough: with type 2 the logistics flag stays off, and the
    // download right with it.
    QTest::newRow("logistics needs account type 0 or 1")
        << "user/2/Logistics" << QStringList{"downloadPrice"} << QStringList{"isUser"};
    QTest::newRow("partner's team logistics user")
        << "user/0/Logistics" << QStringList{} << QStringList{"isLogisticsUser", "isPartnerUser", "isUser"};
    QTest::newRow("change group") << "user///CHANGE" << QStringList{} << QStringList{"isChangeGroupUser", "isUser"};
    // Status 1 on the matrix gives the view only. The next two rows supply what is missing, first
    // through a carton edit right and then through the admin role.
    QTest::newRow("product matrix edit needs an edit right")
        << "user/1" << QStringList{"productMatrix:1"}
        << QStringList{"isAdminOrInternal", "isInternalUser", "isUser", "productMatrixView"};
    QTest::newRow("product matrix edit with carton edit")
        << "user/1" << QStringList{"productMatrix:1", "cartonEdit"}
        << QStringList{"cartonEdit", "isAdminOrInternal", "isInternalUser",
                       "isUser",     "productMatrixEdit", "productMatrixView"};
    QTest::newRow("admin edits the product matrix by role")
        << "admin" << QStringList{"productMatrix:1"}
        << QStringList{"canEditMinStock",   "canEditProductData", "isAdmin",
                       "isAdminOrInternal", "productMatrixEdit",  "productMatrixView"};
    // Both entries are for crm. The last status, 0, wins, so the view remains and no edit flag
    // appears.
    QTest::newRow("the later edit status decides")
        << "guest" << QStringList{"crm:1", "crm:0"} << QStringList{"crmView", "isGuest"};
    // Neither "true" nor " 1" with a blank counts as 1; both keys still open their views.
    QTest::newRow("edit status must be exactly 1")
        << "guest" << QStringList{"orderMatrix:true", "crm: 1"} << QStringList{"crmView", "isGuest", "orderMatrixView"};
    // The same pattern as for the product matrix, but for a partner's user it takes an edit right
    // on prices or stock, which the next row adds.
    QTest::newRow("partner user needs a price or stock edit")
        << "user/0" << QStringList{"myProductMatrix:1"}
        << QStringList{"isPartnerUser", "isUser", "myProductMatrixView"};
    QTest::newRow("partner user with stock edit")
        << "user/0" << QStringList{"myProductMatrix:1", "myStockEdit"}
        << QStringList{"isPartnerUser", "isUser", "myProductMatrixEdit", "myProductMatrixView", "myStockEdit"};
    QTest::newRow("partner edits its own matrix and always sees its prices and stock")
        << "partner" << QStringList{"myProductMatrix:1"}
        << QStringList{"isPartner", "myPriceView", "myProductMatrixEdit", "myProductMatrixView", "myStockView"};
    // Both flags are set, but neither of them raises anyStock; incoming stock in the USA does, as
    // a row below shows.
    QTest::newRow("india stock and china incoming are no stock of anyStock")
        << "guest" << QStringList{"indiaStock", "stockChinaIncoming"}
        << QStringList{"chinaIncoming", "indiaStock", "isGuest"};
    // One key sets three flags: the total, the office and the warehouse.
    QTest::newRow("uae stock opens both uae stores")
        << "user/1" << QStringList{"uaeStock"}
        << QStringList{"anyStock",       "isAdminOrInternal", "isInternalUser",   "isUser",
                       "uaeOfficeStock", "uaeStock",          "uaeWarehouseStock"};
    // The guest key sets the same uaeStock flag as the regular one, but not the office and
    // warehouse flags. Quantity and colour also share their flags with the regular keys.
    QTest::newRow("guest uae stock opens the uae total only")
        << "guest" << QStringList{"guestUaeStock", "guestStockQty", "guestStockColor"}
        << QStringList{"anyStock", "isGuest", "stockColor", "stockQty", "uaeStock"};
    QTest::newRow("usa incoming counts as stock")
        << "guest" << QStringList{"stockUsaIncoming"} << QStringList{"anyStock", "isGuest", "usaIncoming"};
    // guestGpl has no effect for a partner; the next row shows it working for a guest.
    QTest::newRow("guest gpl for a partner")
        << "partner" << QStringList{"guestGpl"} << QStringList{"isPartner", "myPriceView", "myStockView"};
    QTest::newRow("guest gpl for a guest") << "guest" << QStringList{"guestGpl"} << QStringList{"isGuest", "showGpl"};
    // Compare with the two rows that follow: guestPrice gives priceView alone, price adds showGpl,
    // and showDiscount comes on top for internal staff but not for a partner.
    QTest::newRow("guest price shows prices only")
        << "user/1" << QStringList{"guestPrice"}
        << QStringList{"isAdminOrInternal", "isInternalUser", "isUser", "priceView"};
    QTest::newRow("price with discount for internal staff")
        << "user/1" << QStringList{"price"}
        << QStringList{"isAdminOrInternal", "isInternalUser", "isUser", "priceView", "showDiscount", "showGpl"};
    QTest::newRow("price without discount for a partner")
        << "partner" << QStringList{"price"}
        << QStringList{"isPartner", "myPriceView", "myStockView", "priceView", "showGpl"};
    QTest::newRow("price levels, guest and regular")
        << "guest" << QStringList{"l1price", "guestL2price", "guestL3price"}
        << QStringList{"isGuest", "showL1price", "showL2price", "showL3price"};
    QTest::newRow("edit rights by region")
        << "guest" << QStringList{"editStockUaeProfile", "editStockUsaIncomingProfile", "editPrice", "myPriceEdit"}
        << QStringList{"editPrice", "editStockUae", "editStockUsaIncoming", "isGuest", "myPriceEdit"};
    // The last key is a price grid key. It sets no flag, but it does act on the price columns,
    // which priceGrid() tests.
    QTest::newRow("keys that grant nothing")
        << "guest"
        << QStringList{"dashboard", "gallery", "manageUsers", "effectivePrice", "otherNull", "uaeVTXusdVTXprice"}
        << QStringList{"isGuest"};
    // Key and flag names need not match: crmMultiLeadsImport sets crmLeadsImport.
    QTest::newRow("sections") << "guest"
                              << QStringList{"quoteTool", "quoteMatrix", "myOrderMatrix", "crmMultiLeadsImport",
                                             "cartonView"}
                              << QStringList{"cartonView",    "crmLeadsImport", "isGuest",
                                             "myOrderMatrix", "quoteMatrix",    "quoteTool"};
}

void TestAppAccessLevelEntity::flags()
{
    QFETCH(QString, account);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, expected);
    // flagsSet() returns its names sorted, so the rows are sorted as well and may list their flags
    // in any order.
    expected.sort();
    const AppAccessLevelEntity access(record(account, entries), columnFilters("uae:usd,aed"));
    QCOMPARE(flagsSet(access), expected);
}

void TestAppAccessLevelEntity::priceGrid_data()
{
    // "columns" is what the settings offer, "entries" are the keys granted, and "visible" is what
    // is left of the columns, in the same notation.
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("visible");

    // A grid key names a region and a currency, in a regular or a guest form. The first key keeps
    // aed in the uae column, the second keeps rmb in the china column, and usd goes from both.
    QTest::newRow("one currency in each of two regions")
        << "uae:usd,aed;china:usd,rmb" << QStringList{"uaeVTXaedVTXprice", "guestVTXchinaVTXrmb"}
        << "uae:aed;china:rmb";
    QTest::newRow("only the granted currency stays")
        << "uae:usd,aed,inr" << QStringList{"uaeVTXusdVTXprice"} << "uae:usd";
    // The match ignores case, while the result keeps the spelling of the settings.
    QTest::newRow("country compared without case") << "UAE:USD" << QStringList{"guestVTXuaeVTXusd"} << "UAE:USD";
    QTest::newRow("unknown region is dropped") << "usa:usd;uae:usd" << QStringList{"uaeVTXusdVTXprice"} << "uae:usd";
    // No column is there for india, and the uae column has no key of its own, so nothing is
    // visible.
    QTest::newRow("key without a column changes nothing") << "uae:usd" << QStringList{"indiaVTXinrVTXprice"} << "";
    // Two columns of one country are not merged. Although both currencies are granted, neither
    // column is shown.
    QTest::newRow("a second column of the same country drops both")
        << "uae:usd;uae:aed" << QStringList{"uaeVTXusdVTXprice", "uaeVTXaedVTXprice"} << "";
    QTest::newRow("no columns") << "" << QStringList{"uaeVTXusdVTXprice"} << "";
    QTest::newRow("every grid key") << "china:usd,rmb;uae:usd,aed;india:inr"
                                    << QStringList{"chinaVTXusdVTXprice", "chinaVTXrmbVTXprice", "guestVTXuaeVTXusd",
                                                   "guestVTXuaeVTXaed", "guestVTXindiaVTXinr"}
                                    << "china:usd,rmb;uae:usd,aed;india:inr";
}

void TestAppAccessLevelEntity::priceGrid()
{
    QFETCH(QString, columns);
    QFETCH(QStringList, entries);
    QFETCH(QString, visible);
    const auto list = columnFilters(columns);
    const AppAccessLevelEntity access(record(QStringLiteral("partner"), entries), list);
    // The grid keeps one element per configured column, even when nothing in it is visible: the
    // row with two uae columns has a grid of 2 and an empty visible text.
    QCOMPARE(access.priceGrid.size(), list.size());
    QCOMPARE(columnsText(access.getAccessLevelDataList()), visible);
    // The settings' own list is left as it was.
    QCOMPARE(access.priceColumns, list);
    // Without a login record no column is visible, whatever the settings offer.
    const AppAccessLevelEntity none(std::nullopt, list);
    QCOMPARE(columnsText(none.getAccessLevelDataList()), QString());
}

QTEST_GUILESS_MAIN(TestAppAccessLevelEntity)
#include "test_app_access_level_entity.moc"
