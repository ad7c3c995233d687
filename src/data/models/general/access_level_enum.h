/*
 * Defines the access keys as one macro list, from which both the enum here and the table of names
 * and reply texts in the source file are generated, so that ordinal, name and reply text stay
 * aligned. An access entry of the sign-in reply enters through getAccessType and becomes an enum
 * value; the stored record keeps that value's ordinal, and fromOrdinal turns the number back into
 * the value. Both ways in answer otherNull for what they do not recognise. The functions name and
 * toText lead from a value to text, and no inverse of them is declared here.
 */
#pragma once

#include <QString>

#include <cstdint>

// A declaration is enough because getAccessType takes the entry by const reference, and it spares
// files that only use the enum the JSON header. A file that builds an entry or looks inside one
// has to include <QJsonObject> itself. The declaration must stay at global scope: inside the
// AccessLevel namespace it would introduce a different type, and getAccessType, which is global as
// well, would no longer accept Qt's class.
class QJsonObject;

// X(value, key) of the partner-application review rights, which the sign-in reply and the team
// member's access settings name alike.
#define VTX_ACCESS_PARTNER_REVIEW_RIGHTS(X)                                                                            \
    X(applicationPartner, "application_partner")                                                                       \
    X(docsPartner, "docs_partner")                                                                                     \
    X(reviewPartner, "review_partner")                                                                                 \
    X(newlyApprovePartner, "newly_approve_partner")                                                                    \
    X(approvePartner, "approve_partner")                                                                               \
    X(expiredPartner, "expired_partner")                                                                               \
    X(unapprovePartner, "unapprove_partner")

// One access key of the back-end. The ordinal is what the stored sign-in record keeps, so the
// order below is part of the stored format: never reorder, only append.
// X(value, reply text); an empty text has no fix_value of its own.
#define VTX_ACCESS_LEVEL_VALUES(X)                                                                                     \
    X(dashboard, "dashboard")                                                                                          \
    X(productMatrix, "")                                                                                               \
    X(customerMatrix, "customer_matrix")                                                                               \
    X(indiaStock, "india_stock")                                                                                       \
    X(uaeStock, "uae_stock")                                                                                           \
    X(chinaStock, "china_stock")                                                                                       \
    X(support, "support")                                                                                              \
    X(stockQty, "stock_qty")                                                                                           \
    X(stockColor, "stock_color")                                                                                       \
    X(gallery, "marketing")                                                                                            \
    X(partnerApplicationForm, "partner_application_form")                                                              \
    X(welcomeVisitor, "welcome_visitor")                                                                               \
    X(marketingCollateralForm, "marketing_collateral_form")                                                            \
    X(quoteTool, "quote_tool")                                                                                         \
    X(broadcast, "Broadcast")                                                                                          \
    X(quoteMatrix, "quote_matrix")                                                                                     \
    X(orderMatrix, "order_matrix")                                                                                     \
    X(stockUaeIncoming, "stock_uae_incoming")                                                                          \
    X(partner, "partner")                                                                                              \
    X(stockChinaIncoming, "stock_china_incoming")                                                                      \
    X(stockIndiaIncoming, "stock_india_incoming")                                                                      \
    X(editStockChinaIncomingProfile, "edit_stock_china_incoming_profile")                                              \
    X(editStockIndiaIncomingProfile, "edit_stock_india_incoming_profile")                                              \
    X(editStockUaeIncomingProfile, "edit_stock_uae_incoming_profile")                                                  \
    X(editStockChinaProfile, "edit_stock_china_profile")                                                               \
    X(editStockIndiaProfile, "edit_stock_india_profile")                                                               \
    X(internalUserEdit, "internal_user_edit")                                                                          \
    X(internalUser, "internal_user")                                                                                   \
    X(favouriteProducts, "favourite_products")                                                                         \
    X(managePromotion, "manage_promotion")                                                                             \
    X(promotions, "promotions")                                                                                        \
    X(editStockUaeProfile, "edit_stock_uae_profile")                                                                   \
    X(manageUsers, "manage_users")                                                                                     \
    X(usaStock, "usa_stock")                                                                                           \
    X(stockUsaIncoming, "stock_usa_incoming")                                                                          \
    X(editStockUsaProfile, "edit_stock_usa_profile")                                                                   \
    X(editStockUsaIncomingProfile, "edit_stock_usa_incoming_profile")                                                  \
    X(downloadPrice, "")                                                                                               \
    X(guestList, "guest_list")                                                                                         \
    X(analytics, "analytics")                                                                                          \
    VTX_ACCESS_PARTNER_REVIEW_RIGHTS(X)                                                                                \
    X(price, "price")                                                                                                  \
    X(editPrice, "edit_price")                                                                                         \
    X(promotionList, "promotionlist")                                                                                  \
    X(leadDistribution, "lead_distribution")                                                                           \
    X(effectivePrice, "")                                                                                              \
    X(cartonEdit, "carton_edit")                                                                                       \
    X(cartonView, "carton_view")                                                                                       \
    X(chinaVTXusdVTXprice, "china_usd_price")                                                                          \
    X(chinaVTXrmbVTXprice, "china_rmb_price")                                                                          \
    X(uaeVTXusdVTXprice, "uae_usd_price")                                                                              \
    X(uaeVTXaedVTXprice, "uae_aed_price")                                                                              \
    X(indiaVTXinrVTXprice, "india_inr_price")                                                                          \
    X(l1price, "l1_price")                                                                                             \
    X(l2price, "l2_price")                                                                                             \
    X(l3price, "l3_price")                                                                                             \
    X(myProductMatrix, "my_product")                                                                                   \
    X(myOrderMatrix, "my_order_matrix")                                                                                \
    X(myStockView, "my_product_stock")                                                                                 \
    X(myStockEdit, "my_product_edit_stock")                                                                            \
    X(myPriceView, "my_product_price")                                                                                 \
    X(myPriceEdit, "my_product_edit_price")                                                                            \
    X(guestVTXchinaVTXusd, "guest_china_usd")                                                                          \
    X(guestVTXchinaVTXrmb, "guest_china_rmb")                                                                          \
    X(guestVTXuaeVTXusd, "guest_uae_usd")                                                                              \
    X(guestVTXuaeVTXaed, "guest_uae_aed")                                                                              \
    X(guestVTXindiaVTXinr, "guest_india_inr")                                                                          \
    X(guestL1price, "guest_pricelevel_1")                                                                              \
    X(guestL2price, "guest_pricelevel_2")                                                                              \
    X(guestL3price, "guest_pricelevel_3")                                                                              \
    X(guestPrice, "guest_price_view")                                                                                  \
    X(guestGpl, "guest_gpl")                                                                                           \
    X(guestUaeStock, "guest_uae_stock")                                                                                \
    X(guestChinaStock, "guest_china_stock")                                                                            \
    X(guestStockColor, "guest_stock_color")                                                                            \
    X(guestStockQty, "guest_stock_qty")                                                                                \
    X(otherNull, "")                                                                                                   \
    X(crm, "crm_matrix")                                                                                               \
    X(crmMultiLeadsImport, "crm_import")

// Ordinals run from 0 in list order: dashboard is 0, productMatrix 1. The partner review rights
// are spliced into the middle, from applicationPartner at 40 to unapprovePartner at 46, and price
// follows at 47. Appending an eighth right to that shared list would therefore not be an append
// here: price would move to 48, every later key would shift by one, and a stored 47 would read
// back as the new right instead of price. A new key has to go after crmMultiLeadsImport, which is
// 84, even if it belongs with an earlier group.
enum class AccessLevelEnum : std::uint8_t {
// Keeps the value, drops the text and adds a comma; the comma left after the last enumerator is
// legal. The source file expands the same list with a macro that turns the value into a string, so
// an entry's first part must be a valid identifier and is also what AccessLevel::name returns:
// renaming it changes that text but not the ordinal. The second part must be a string literal, is
// read as Latin-1 and is matched with its case: "Broadcast" gives broadcast, whereas "broadcast"
// is unknown and gives otherNull.
#define VTX_ACCESS_LEVEL_ENUMERATOR(value, text) value,
    // otherNull is 82, with crm at 83 and crmMultiLeadsImport at 84 after it, so it marks neither
    // the end of the list nor a loop bound; valueCount does that. It is not the zero value either:
    // AccessLevelEnum{} is dashboard, so code that means "no known key" has to write otherNull
    // out. productMatrix, downloadPrice and effectivePrice are told apart by label: fix_value
    // "cost_list" with "Download Price" gives downloadPrice, ordinal 37. The one-byte storage has
    // room for ordinals up to 255, and an enumerator beyond that would not compile.
    VTX_ACCESS_LEVEL_VALUES(VTX_ACCESS_LEVEL_ENUMERATOR)
#undef VTX_ACCESS_LEVEL_ENUMERATOR
};

namespace AccessLevel {

// One more than the last ordinal, 84 + 1 = 85. The last enumerator is named by hand, so whoever
// appends a key must name the new one here. The value sizes the row table in the source file,
// bounds the loop that fills the lookup and limits fromOrdinal. If it is left behind after an
// append, the table has more rows than its array holds and the build stops. With 85, fromOrdinal
// turns 84 into crmMultiLeadsImport, and -1 or 85 into otherNull, so an ordinal stored by a build
// with a longer list reads as no known key.
inline constexpr int valueCount = static_cast<int>(AccessLevelEnum::crmMultiLeadsImport) + 1;

// The value's name, as in "chinaVTXusdVTXprice".
[[nodiscard]] QString name(AccessLevelEnum value);
// "AccessLevelEnum." followed by the name.
[[nodiscard]] QString toText(AccessLevelEnum value);
// The stored ordinal read back; anything that is no ordinal gives otherNull.
[[nodiscard]] AccessLevelEnum fromOrdinal(int ordinal);

} // namespace AccessLevel

// The access key named by one access entry of the sign-in reply ("fix_value", and for
// "cost_list" its "access_label"). Unknown keys give otherNull; a value that is neither a
// text nor absent raises ReplyFormatError.
[[nodiscard]] AccessLevelEnum getAccessType(const QJsonObject &entry);
