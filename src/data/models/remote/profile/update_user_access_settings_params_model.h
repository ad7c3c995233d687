/*
 * Holds the access rights of one team member as plain numbers and describes how they are sent.
 * Three X-macro lists are the single source for both the struct's fields and the keys that toMap
 * writes, so a right added to a list appears in both places. Data flows from the fields through
 * the list's toMap and toJson into one text, which UpdateUserAccessSettingsParamsModel sends
 * beside the role and the ids. A default-built set grants nothing, because the rights start at 0.
 */
#pragma once

#include "data/models/general/access_level_enum.h"
#include "data/models/remote/params/ordered_json.h"
#include "data/models/remote/params/request_fields.h"

#include <QList>
#include <QPair>
#include <QString>

// One module's view and edit rights, each 0 or 1.
struct UpdateUserAccessSettingsListSingleObjectParamsModel {
    // Written to the JSON as it stands, so the caller has to keep it to 0 or 1.
    int view = 0;
    // Held apart from view: setting one does not change the other, and both are sent.
    int edit = 0;
    // {"view": view, "edit": edit}
    [[nodiscard]] QJsonObject toMap() const;
    bool operator==(const UpdateUserAccessSettingsListSingleObjectParamsModel &) const = default;
};

// X(field, key) of the single rights after the price columns, in the order they are sent.
#define VTX_ACCESS_SETTINGS_LEADING(X)                                                                                 \
    X(price, "price")                                                                                                  \
    X(editPrice, "edit_price")                                                                                         \
    X(l1Price, "l1_price")                                                                                             \
    X(l2Price, "l2_price")                                                                                             \
    X(l3Price, "l3_price")
// An entry such as X(cartonView, "carton_view") becomes an int field in the struct and one
// insertion in toMap. Field names must differ across the three lists, since they share one struct,
// and a repeated key would overwrite the earlier value. VTX_ACCESS_PARTNER_REVIEW_RIGHTS is handed
// the same X, so its place here decides where its rights are sent. Every line but the last needs
// its closing backslash, and a // comment inside the list would swallow the lines after it.
#define VTX_ACCESS_SETTINGS_TRAILING(X)                                                                                \
    X(uaeStock, "uae_stock")                                                                                           \
    X(chinaStock, "china_stock")                                                                                       \
    X(usaStock, "usa_stock")                                                                                           \
    X(indiaStock, "india_stock")                                                                                       \
    X(stockColor, "stock_color")                                                                                       \
    X(stockQty, "stock_qty")                                                                                           \
    X(editStockUaeProfile, "edit_stock_uae_profile")                                                                   \
    X(editStockChinaProfile, "edit_stock_china_profile")                                                               \
    X(editStockUsaProfile, "edit_stock_usa_profile")                                                                   \
    X(editStockIndiaProfile, "edit_stock_india_profile")                                                               \
    X(editStockUaeIncomingProfile, "edit_stock_uae_incoming_profile")                                                  \
    X(editStockChinaIncomingProfile, "edit_stock_china_incoming_profile")                                              \
    X(editStockUsaIncomingProfile, "edit_stock_usa_incoming_profile")                                                  \
    X(editStockIndiaIncomingProfile, "edit_stock_india_incoming_profile")                                              \
    X(stockUaeIncoming, "stock_uae_incoming")                                                                          \
    X(stockChinaIncoming, "stock_china_incoming")                                                                      \
    X(stockUsaIncoming, "stock_usa_incoming")                                                                          \
    X(stockIndiaIncoming, "stock_india_incoming")                                                                      \
    X(myProductPrice, "my_product_price")                                                                              \
    X(myProductEditPrice, "my_product_edit_price")                                                                     \
    X(myProductStock, "my_product_stock")                                                                              \
    X(myProductEditStock, "my_product_edit_stock")                                                                     \
    VTX_ACCESS_PARTNER_REVIEW_RIGHTS(X)                                                                                \
    X(cartonView, "carton_view")                                                                                       \
    X(cartonEdit, "carton_edit")                                                                                       \
    X(crmImport, "crm_import")
// X(field, key) of the modules with view and edit.
#define VTX_ACCESS_SETTINGS_MODULES(X)                                                                                 \
    X(dashboard, "dashboard")                                                                                          \
    X(costList, "cost_list")                                                                                           \
    X(myProduct, "my_product")                                                                                         \
    X(promotionlist, "promotionlist")                                                                                  \
    X(orderMatrix, "order_matrix")                                                                                     \
    X(myOrderMatrix, "my_order_matrix")                                                                                \
    X(quoteMatrix, "quote_matrix")                                                                                     \
    X(quoteTool, "quote_tool")                                                                                         \
    X(marketing, "marketing")                                                                                          \
    X(crmMatrix, "crm_matrix")                                                                                         \
    X(customerMatrix, "customer_matrix")

// A team member's whole access set: every member is always sent, as the numbers 0 or 1.
struct UpdateUserAccessSettingsListParamsModel {
// Turns X(editPrice, "edit_price") into int editPrice = 0; and ignores the key, which matters only
// when sending. The macro is undefined again after use so that it does not leak into files that
// include this header.
#define VTX_ACCESS_SETTINGS_INT(field, key) int field = 0;
    // The fields are declared as leading, trailing, price columns, modules, while toMap sends the
    // price columns before the trailing rights. Aggregate initialisation follows the declaration
    // order, so moving a list entry also moves its place in an initialiser.
    VTX_ACCESS_SETTINGS_LEADING(VTX_ACCESS_SETTINGS_INT)
    VTX_ACCESS_SETTINGS_TRAILING(VTX_ACCESS_SETTINGS_INT)
#undef VTX_ACCESS_SETTINGS_INT
    // One member per price column: "<country>_<currency>_price" in lower case, 0 or 1.
    QList<QPair<QString, int>> priceColumns;
// Turns X(dashboard, "dashboard") into a member holding two numbers, which starts with view 0 and
// edit 0.
#define VTX_ACCESS_SETTINGS_PAIR(field, key) UpdateUserAccessSettingsListSingleObjectParamsModel field;
    // A module sits in the text as a nested object, such as "dashboard":{"view":1,"edit":0},
    // whereas a single right is a bare number.
    VTX_ACCESS_SETTINGS_MODULES(VTX_ACCESS_SETTINGS_PAIR)
#undef VTX_ACCESS_SETTINGS_PAIR

    // The five price rights, the price columns, the other single rights, then the modules; a key
    // inserted again keeps its first place and takes the later value.
    [[nodiscard]] OrderedJsonPairs toMap() const;
    // The compact JSON object of toMap().
    [[nodiscard]] QString toJson() const;
    // Compares member by member, including the order of priceColumns: the same columns in another
    // order make two sets unequal. A column left out is also different from one that is present
    // with 0, as only the second has a key in the text.
    bool operator==(const UpdateUserAccessSettingsListParamsModel &) const = default;
};

// The complete request: whose rights are changed, and the full new set. toMap reads the fields at
// the moment of the call, so later changes to accessLevelList do not reach fields already built.
struct UpdateUserAccessSettingsParamsModel {
    QString role;
    // This and the next two members are all QString, so swapping them in an aggregate initialiser
    // still compiles. The declaration order also differs from the sending order, where user_id
    // comes before partner_name.
    QString partnerId;
    QString partnerName;
    QString userId;
    // Left untouched, it sends 0 for the rights in the macro lists and no price column at all, so
    // fill it completely before calling toMap.
    UpdateUserAccessSettingsListParamsModel accessLevelList;
    // "role", "partner_id", "user_id", "partner_name", "access_level_list" (JSON text).
    [[nodiscard]] RequestFields toMap() const;
    // The access set is already text when the outer JSON is made, so it goes in as a string value
    // and not as a nested object.
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
    // Includes accessLevelList, so two requests for the same user with different rights are
    // unequal.
    bool operator==(const UpdateUserAccessSettingsParamsModel &) const = default;
};
