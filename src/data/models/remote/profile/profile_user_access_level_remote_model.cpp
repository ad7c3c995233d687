/*
 * Turns the JSON reply about a team member's access rights into typed values.
 * ProfileUserAccessLevelRemoteModel::fromMap passes its two lists through profileAccessList to
 * ReplyReader::recordList, and an entry's key is then looked up by getAccessLevel in one shared
 * table. Keys are treated leniently and structure strictly: an unknown key becomes otherNull,
 * while a list value of another JSON type throws ReplyFormatError and no model is returned. The
 * table is the only state that outlives a call, and nothing here changes it once it is built.
 */
#include "profile_user_access_level_remote_model.h"

#include "data/models/remote/reply_reader.h"

#include <QHash>

namespace {

// Names the record in error texts; for the key "usermenu" the list check below gives: The access
// levels: "usermenu" is not a list.
constexpr const char *kAccessLevelRecord = "The access levels";

// Hands out the table by reference, so a lookup copies nothing. QHash compares the keys
// case-sensitively: "Broadcast" is found with its capital, "broadcast" is not.
const QHash<QString, AccessLevelEnum> &profileAccessKeys()
{
    // Built on the first call, and C++ makes that first build thread-safe. Keys must stay unique,
    // as a repeated one would silently replace the earlier value. Values may repeat, as
    // productMatrix does, so the table cannot be reversed to find the one key of an access level.
    // Some values are spelled unlike their key, such as "marketing" for gallery.
    static const QHash<QString, AccessLevelEnum> keys{
        {"dashboard", AccessLevelEnum::dashboard},
        {"cost_list", AccessLevelEnum::productMatrix},
        {"price_list", AccessLevelEnum::productMatrix},
        {"crm_matrix", AccessLevelEnum::crm},
        {"crm_import", AccessLevelEnum::crmMultiLeadsImport},
        {"india_stock", AccessLevelEnum::indiaStock},
        {"edit_stock_india_profile", AccessLevelEnum::editStockIndiaProfile},
        {"uae_stock", AccessLevelEnum::uaeStock},
        {"china_stock", AccessLevelEnum::chinaStock},
        {"support", AccessLevelEnum::support},
        {"stock_qty", AccessLevelEnum::stockQty},
        {"stock_color", AccessLevelEnum::stockColor},
        {"marketing", AccessLevelEnum::gallery},
        {"partner_application_form", AccessLevelEnum::partnerApplicationForm},
        {"welcome_visitor", AccessLevelEnum::welcomeVisitor},
        {"marketing_collateral_form", AccessLevelEnum::marketingCollateralForm},
        {"quote_tool", AccessLevelEnum::quoteTool},
        {"Broadcast", AccessLevelEnum::broadcast},
        {"quote_matrix", AccessLevelEnum::quoteMatrix},
        {"order_matrix", AccessLevelEnum::orderMatrix},
        {"stock_uae_incoming", AccessLevelEnum::stockUaeIncoming},
        {"partner", AccessLevelEnum::partner},
        {"stock_china_incoming", AccessLevelEnum::stockChinaIncoming},
        {"edit_stock_china_incoming_profile", AccessLevelEnum::editStockChinaIncomingProfile},
        {"edit_stock_uae_incoming_profile", AccessLevelEnum::editStockUaeIncomingProfile},
        {"edit_stock_china_profile", AccessLevelEnum::editStockChinaProfile},
        {"internal_user_edit", AccessLevelEnum::internalUserEdit},
        {"internal_user", AccessLevelEnum::internalUser},
        {"favourite_products", AccessLevelEnum::favouriteProducts},
        {"manage_promotion", AccessLevelEnum::managePromotion},
        {"promotions", AccessLevelEnum::promotions},
        {"edit_stock_uae_profile", AccessLevelEnum::editStockUaeProfile},
        {"manage_users", AccessLevelEnum::manageUsers},
        {"usa_stock", AccessLevelEnum::usaStock},
        {"stock_usa_incoming", AccessLevelEnum::stockUsaIncoming},
        {"edit_stock_usa_profile", AccessLevelEnum::editStockUsaProfile},
        {"edit_stock_usa_incoming_profile", AccessLevelEnum::editStockUsaIncomingProfile},
        {"guest_list", AccessLevelEnum::guestList},
        {"analytics", AccessLevelEnum::analytics},
        {"application_partner", AccessLevelEnum::applicationPartner},
        {"docs_partner", AccessLevelEnum::docsPartner},
        {"review_partner", AccessLevelEnum::reviewPartner},
        {"newly_approve_partner", AccessLevelEnum::newlyApprovePartner},
        {"approve_partner", AccessLevelEnum::approvePartner},
        {"expired_partner", AccessLevelEnum::expiredPartner},
        {"unapprove_partner", AccessLevelEnum::unapprovePartner},
        {"price", AccessLevelEnum::price},
        {"edit_price", AccessLevelEnum::editPrice},
        {"promotionlist", AccessLevelEnum::promotionList},
        {"lead_distribution", AccessLevelEnum::leadDistribution},
        {"carton_edit", AccessLevelEnum::cartonEdit},
        {"carton_view", AccessLevelEnum::cartonView},
        {"my_product", AccessLevelEnum::myProductMatrix},
        {"my_order_matrix", AccessLevelEnum::myOrderMatrix},
        {"my_product_price", AccessLevelEnum::myPriceView},
        {"my_product_edit_price", AccessLevelEnum::myPriceEdit},
        {"my_product_stock", AccessLevelEnum::myStockView},
        {"my_product_edit_stock", AccessLevelEnum::myStockEdit},
        {"customer_matrix", AccessLevelEnum::customerMatrix},
        {"china_usd_price", AccessLevelEnum::chinaVTXusdVTXprice},
        {"china_rmb_price", AccessLevelEnum::chinaVTXrmbVTXprice},
        {"uae_usd_price", AccessLevelEnum::uaeVTXusdVTXprice},
        {"uae_aed_price", AccessLevelEnum::uaeVTXaedVTXprice},
        {"india_inr_price", AccessLevelEnum::indiaVTXinrVTXprice},
        {"stock_india_incoming", AccessLevelEnum::stockIndiaIncoming},
        {"edit_stock_india_incoming_profile", AccessLevelEnum::editStockIndiaIncomingProfile},
        {"l1_price", AccessLevelEnum::l1price},
        {"l2_price", AccessLevelEnum::l2price},
        {"l3_price", AccessLevelEnum::l3price},
        {"guest_price_view", AccessLevelEnum::guestPrice},
        {"guest_gpl", AccessLevelEnum::guestGpl},
        {"guest_uae_stock", AccessLevelEnum::guestUaeStock},
        {"guest_china_stock", AccessLevelEnum::guestChinaStock},
        {"guest_stock_color", AccessLevelEnum::guestStockColor},
        {"guest_stock_qty", AccessLevelEnum::guestStockQty},
        {"guest_china_usd", AccessLevelEnum::guestVTXchinaVTXusd},
        {"guest_china_rmb", AccessLevelEnum::guestVTXchinaVTXrmb},
        {"guest_uae_usd", AccessLevelEnum::guestVTXuaeVTXusd},
        {"guest_uae_aed", AccessLevelEnum::guestVTXuaeVTXaed},
        {"guest_india_inr", AccessLevelEnum::guestVTXindiaVTXinr},
        {"guest_pricelevel_1", AccessLevelEnum::guestL1price},
        {"guest_pricelevel_2", AccessLevelEnum::guestL2price},
        {"guest_pricelevel_3", AccessLevelEnum::guestL3price},
    };
    return keys;
}

// Keeps three cases apart: a missing or null value gives none, an array goes on to recordList even
// when it has no entries, and a value of another type throws. The key must be a non-null,
// zero-terminated text, since it serves both the lookup and the error text.
std::optional<QList<ProfileUserAccessLevelObjectModel>> profileAccessList(const QJsonObject &map, const char *key)
{
    const QString name = QLatin1String(key);
    const QJsonValue value = map.value(name);
    // QJsonObject::value gives Undefined for an absent key, which differs from an explicit null,
    // so both are tested.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // The std::string around the label is needed because two C string pointers cannot be joined
    // with +.
    if (!value.isArray())
        throw ReplyFormatError(std::string(kAccessLevelRecord) + ": \"" + key + "\" is not a list");
    return ReplyReader::recordList<ProfileUserAccessLevelObjectModel>(map, name);
}

} // namespace

AccessLevelEnum getAccessLevel(const std::optional<QString> &fixValue)
{
    if (!fixValue)
        return AccessLevelEnum::otherNull;
    // The fallback is returned without being added to the table. The text is neither trimmed nor
    // changed in case, so "crm_matrix" gives crm but "CRM_Matrix" gives otherNull, the same result
    // as a missing value.
    return profileAccessKeys().value(*fixValue, AccessLevelEnum::otherNull);
}

// An unknown key does not drop the entry: it stays as otherNull with its own edit status, which
// code that walks the list has to expect.
ProfileUserAccessLevelObjectModel ProfileUserAccessLevelObjectModel::fromMap(const QJsonObject &map)
{
    ProfileUserAccessLevelObjectModel m;
    m.accessType = getAccessLevel(ReplyReader::text(map, QStringLiteral("fix_value"), kAccessLevelRecord));
    // Read with textForm instead of text. canEdit compares the result with exactly "1", so "01" or
    // "true" grants no edit right.
    m.editStatus = ReplyReader::textForm(map, QStringLiteral("edit_status"));
    return m;
}

// The results of the first two reads are dropped; the calls stay for their type check alone. The
// model is filled as a local object, so an exception leaves the caller without a half-read one.
ProfileUserAccessLevelRemoteModel ProfileUserAccessLevelRemoteModel::fromMap(const QJsonObject &map)
{
    (void)ReplyReader::text(map, QStringLiteral("uid"), kAccessLevelRecord);
    (void)ReplyReader::text(map, QStringLiteral("usertype"), kAccessLevelRecord);
    ProfileUserAccessLevelRemoteModel m;
    m.usermenu = profileAccessList(map, "usermenu");
    m.userCategory = ReplyReader::text(map, QStringLiteral("user_category"), kAccessLevelRecord);
    m.allowedToPartner = profileAccessList(map, "allowed_to_partner");
    return m;
}
