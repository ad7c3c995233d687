/*
 * Turns a sign-in record into access flags and a grid of visible prices, all within the
 * constructor. The order of its steps matters: reset() sizes the grid that applyPriceGrid()
 * indexes, applyRoles() sets the role flags that applyEntry() reads, and finish() narrows or
 * widens what the entries granted. Afterwards getAccessLevelDataList() combines the grid with the
 * price columns to give the columns the user may see.
 */
#include "app_access_level_entity.h"

#include <QSet>

namespace {

const QString kUser = QStringLiteral("user");

// Only the exact text "1" grants editing; any other value leaves the entry as a right to view.
bool grantsEdit(const LoginAccessLevelLocalModel &entry)
{
    return entry.editStatus == QLatin1String("1");
}

// These keys are handled by applyPriceGrid() and fall to the default case in applyEntry(). A new
// price key has to be listed here, or its grid cell stays false.
bool isPriceGridKey(AccessLevelEnum type)
{
    switch (type) {
    case AccessLevelEnum::chinaVTXusdVTXprice:
    case AccessLevelEnum::chinaVTXrmbVTXprice:
    case AccessLevelEnum::uaeVTXaedVTXprice:
    case AccessLevelEnum::uaeVTXusdVTXprice:
    case AccessLevelEnum::indiaVTXinrVTXprice:
    case AccessLevelEnum::guestVTXchinaVTXusd:
    case AccessLevelEnum::guestVTXchinaVTXrmb:
    case AccessLevelEnum::guestVTXuaeVTXusd:
    case AccessLevelEnum::guestVTXuaeVTXaed:
    case AccessLevelEnum::guestVTXindiaVTXinr: return true;
    default: return false;
    }
}

// The region and currency words of a grid key's name: "guestVTXuaeVTXaed" gives uae, aed.
QStringList gridWords(AccessLevelEnum type)
{
    // The words keep the order they have in the name: "chinaVTXusdVTXprice" gives china, usd.
    QStringList words;
    for (const QString &part : AccessLevel::name(type).split(QStringLiteral("VTX"))) {
        const QString word = part.toLower();
        if (word != QLatin1String("guest") && word != QLatin1String("price"))
            words.append(word);
    }
    return words;
}

// The place of the first item whose name, lower-cased, is one of the words (tried in their
// order), or -1.
template<class Items, class Name>
qsizetype placeOfWord(const QStringList &words, const Items &items, Name name)
{
    // Words form the outer loop, so an earlier word wins over an earlier item. The words must
    // already be in lower case, as gridWords() makes them, since only the item's name is lowered
    // here.
    for (const QString &word : words) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (name(items[i]).toLower() == word)
                return i;
        }
    }
    return -1;
}

} // namespace

AppAccessLevelEntity::AppAccessLevelEntity(std::optional<LoginLocalModel> model,
                                           QList<ProductPriceV2ColumnFilterDataEntity> columns)
    : loginModel(std::move(model)), priceColumns(std::move(columns))
{
    // The constructor's parameters have been moved from by now, so the body reads the members
    // instead.
    reset(priceColumns);
    // A missing record or a record without access levels gives an empty list, and the steps below
    // still run.
    const QList<LoginAccessLevelLocalModel> entries =
        loginModel && loginModel->accessLevels ? *loginModel->accessLevels : QList<LoginAccessLevelLocalModel>{};
    applyRoles();
    applyPriceGrid(entries);
    for (const auto &entry : entries)
        applyEntry(entry);
    finish();
}

void AppAccessLevelEntity::reset(const QList<ProductPriceV2ColumnFilterDataEntity> &columns)
{
// The macro expands to one assignment per listed flag, so a flag added to VTX_ACCESS_FLAGS gets
// its field and its reset together.
#define VTX_RESET_FLAG(flag) flag = false;
    VTX_ACCESS_FLAGS(VTX_RESET_FLAG)
#undef VTX_RESET_FLAG
    priceGrid.clear();
    // A column without currencies still gets an empty row, which keeps row numbers equal to column
    // numbers.
    for (const auto &column : columns)
        priceGrid.append(QList<bool>(column.currencies.size(), false));
}

void AppAccessLevelEntity::applyRoles()
{
    // Absent parts of the record become unset values below. An unset value equals no text, so each
    // comparison with one is false.
    const LoginProfileGeneralLocalModel *general = loginModel ? loginModel->general() : nullptr;
    const LoginProfileUserLocalModel *user = loginModel ? loginModel->user() : nullptr;
    const std::optional<QString> role = general ? general->role : std::nullopt;
    const std::optional<QString> accountType = general ? general->accountType : std::nullopt;
    const std::optional<QString> group = general ? general->group : std::nullopt;
    const std::optional<QString> department = user ? user->department : std::nullopt;

    isAdmin = role == QLatin1String("admin");
    isPartner = role == QLatin1String("partner");
    isUser = role == kUser;
    isGuest = role == QLatin1String("guest");
    // The account type splits users into internal ("1") and partner ("0"); a user with another or
    // no account type is neither.
    isInternalUser = isUser && accountType == QLatin1String("1");
    isPartnerUser = isUser && accountType == QLatin1String("0");
    isLogisticsUser = isUser && department == QLatin1String("Logistics")
                      && (accountType == QLatin1String("0") || accountType == QLatin1String("1"));
    isChangeGroupUser = isUser && group == QLatin1String("CHANGE");
    isAdminOrInternal = isAdmin || isInternalUser;
    // These two rights come from the role alone. finish() counts them among the product edit
    // rights.
    canEditProductData = isAdmin;
    canEditMinStock = isAdmin;
}

void AppAccessLevelEntity::applyPriceGrid(const QList<LoginAccessLevelLocalModel> &entries)
{
    for (const auto &entry : entries) {
        if (!isPriceGridKey(entry.accessType))
            continue;
        const QStringList words = gridWords(entry.accessType);
        // The same words serve both searches. With the columns China (USD, RMB) and UAE (USD,
        // AED), "guestVTXuaeVTXaed" finds row 1 by "uae" and cell 1 by "aed". A key whose country
        // or currency is not among the columns changes nothing.
        const qsizetype row =
            placeOfWord(words, priceColumns, [](const ProductPriceV2ColumnFilterDataEntity &c) { return c.country; });
        if (row < 0)
            continue;
        const qsizetype cell =
            placeOfWord(words, priceColumns[row].currencies,
                        [](const ProductPriceV2SinglePriceColumnFilterDataEntity &c) { return c.currency; });
        if (cell >= 0)
            priceGrid[row][cell] = true;
    }
}

// The presence of an entry grants the view; its edit status matters just for the four matrix keys
// at the top. If such a key occurs twice, the later entry decides the edit flag, while the view
// flag stays on.
void AppAccessLevelEntity::applyEntry(const LoginAccessLevelLocalModel &entry)
{
    using A = AccessLevelEnum;
    switch (entry.accessType) {
    case A::productMatrix:
        productMatrixView = true;
        productMatrixEdit = grantsEdit(entry);
        break;
    case A::crm:
        crmView = true;
        crmEdit = grantsEdit(entry);
        break;
    case A::orderMatrix:
        orderMatrixView = true;
        orderMatrixEdit = grantsEdit(entry);
        break;
    case A::myProductMatrix:
        myProductMatrixView = true;
        myProductMatrixEdit = grantsEdit(entry);
        break;
    // This key opens the office and warehouse figures too; the guest key below sets uaeStock
    // alone.
    case A::uaeStock: uaeStock = uaeOfficeStock = uaeWarehouseStock = true; break;
    case A::guestUaeStock: uaeStock = true; break;
    case A::price:
        priceView = showGpl = true;
        // The discount needs a fitting role besides the entry, which is why applyRoles() must have
        // run. The guest price key grants neither showGpl nor showDiscount.
        showDiscount = isAdmin || isInternalUser;
        break;
    case A::guestPrice: priceView = true; break;
    case A::downloadPrice:
        // The entry is not enough by itself: without one of these roles it is ignored.
        if (isAdmin || isLogisticsUser)
            downloadPrice = true;
        break;
    case A::guestGpl:
        if (isGuest)
            showGpl = true;
        break;
    case A::crmMultiLeadsImport: crmLeadsImport = true; break;
    case A::quoteTool: quoteTool = true; break;
    case A::quoteMatrix: quoteMatrix = true; break;
    case A::myOrderMatrix: myOrderMatrix = true; break;
    case A::stockQty:
    case A::guestStockQty: stockQty = true; break;
    case A::stockColor:
    case A::guestStockColor: stockColor = true; break;
    case A::indiaStock: indiaStock = true; break;
    case A::chinaStock:
    case A::guestChinaStock: chinaStock = true; break;
    case A::stockUaeIncoming: uaeIncoming = true; break;
    case A::stockChinaIncoming: chinaIncoming = true; break;
    case A::stockIndiaIncoming: indiaIncoming = true; break;
    case A::usaStock: usaStock = true; break;
    case A::stockUsaIncoming: usaIncoming = true; break;
    case A::myStockView: myStockView = true; break;
    case A::editStockChinaIncomingProfile: editStockChinaIncoming = true; break;
    case A::editStockUaeIncomingProfile: editStockUaeIncoming = true; break;
    case A::editStockChinaProfile: editStockChina = true; break;
    case A::editStockIndiaProfile: editStockIndia = true; break;
    case A::editStockIndiaIncomingProfile: editStockIndiaIncoming = true; break;
    case A::editStockUaeProfile: editStockUae = true; break;
    case A::editStockUsaProfile: editStockUsa = true; break;
    case A::editStockUsaIncomingProfile: editStockUsaIncoming = true; break;
    case A::myStockEdit: myStockEdit = true; break;
    case A::l1price:
    case A::guestL1price: showL1price = true; break;
    case A::l2price:
    case A::guestL2price: showL2price = true; break;
    case A::l3price:
    case A::guestL3price: showL3price = true; break;
    case A::myPriceView: myPriceView = true; break;
    case A::editPrice: editPrice = true; break;
    case A::myPriceEdit: myPriceEdit = true; break;
    case A::cartonView: cartonView = true; break;
    case A::cartonEdit: cartonEdit = true; break;
    default: break; // keys that grant nothing here, the price-grid keys and otherNull
    }
}

void AppAccessLevelEntity::finish()
{
    const bool anyProductEditRight = editStockUae || editStockUaeIncoming || editStockChina || editStockChinaIncoming
                                     || editStockIndia || editStockIndiaIncoming || editStockUsa || editStockUsaIncoming
                                     || canEditMinStock || editPrice || cartonEdit || canEditProductData;
    // Editing the matrix stays on only if something in it can be edited. An administrator always
    // passes this test through canEditMinStock, but still needs the matrix entry's own edit
    // status.
    productMatrixEdit = productMatrixEdit && anyProductEditRight;
    // Only partner users are narrowed this way; for others the entry's edit status stands.
    if (isPartnerUser)
        myProductMatrixEdit = myProductMatrixEdit && (myPriceEdit || myStockEdit);
    // Partners get both views even without an entry for them.
    if (isPartner)
        myPriceView = myStockView = true;
    anyStock = uaeStock || chinaStock || usaStock || uaeIncoming || usaIncoming;
}

QList<ProductPriceV2ColumnFilterDataEntity> AppAccessLevelEntity::getAccessLevelDataList() const
{
    QList<ProductPriceV2ColumnFilterDataEntity> copy;
    copy.reserve(priceColumns.size());
    QSet<QString> hiddenCountries;
    for (qsizetype i = 0; i < priceColumns.size(); ++i) {
        ProductPriceV2ColumnFilterDataEntity column{priceColumns[i].country, priceColumns[i].iso2, {}};
        // Both lists are public members, so their lengths are not taken for granted: a missing row
        // or cell counts as hidden.
        const QList<bool> row = i < priceGrid.size() ? priceGrid[i] : QList<bool>{};
        for (qsizetype c = 0; c < priceColumns[i].currencies.size(); ++c) {
            if (c < row.size() && row[c])
                column.currencies.append(priceColumns[i].currencies[c]);
        }
        // The country is noted here, before the column is moved into the copy.
        if (column.currencies.isEmpty())
            hiddenCountries.insert(column.country);
        copy.append(std::move(column));
    }
    // Removal waits for the end of the loop because a later column can hide an earlier one. If a
    // country has two columns and one of them has no visible currency, both go.
    copy.removeIf([&](const auto &column) { return hiddenCountries.contains(column.country); });
    return copy;
}
