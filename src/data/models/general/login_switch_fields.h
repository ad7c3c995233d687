#pragma once

// Guest access switches of the global settings, in declaration order: X(field, reply key).
#define VTX_GUEST_ACCESS_SWITCHES(X)                                                                                   \
    X(guestUaeUsdPrice, "guest_uae_usd_price")                                                                         \
    X(guestUaeAedPrice, "guest_uae_aed_price")                                                                         \
    X(productMatrix, "product_matrix")                                                                                 \
    X(newsList, "news_list")                                                                                           \
    X(gallery, "gallery")                                                                                              \
    X(guestUaeStock, "guest_uae_stock")                                                                                \
    X(guestChinaStock, "guest_china_stock")                                                                            \
    X(guestPriceLevelStandard, "guest_pricelevel_standard")                                                            \
    X(guestChinaUsdPrice, "guest_china_usd_price")                                                                     \
    X(guestChinaRmbPrice, "guest_china_rmb_price")                                                                     \
    X(guestStockColor, "guest_stock_color")                                                                            \
    X(guestGpl, "guest_gp")

// Notification switches of the global settings, in declaration order: X(field, reply key).
#define VTX_NOTIFICATION_SWITCHES(X)                                                                                   \
    X(notificationImportant, "notification_important")                                                                 \
    X(notificationGeneral, "notification_general")                                                                     \
    X(notificationPromotions, "notification_promotions")                                                               \
    X(deviceNotificationMobile, "device_notification_mobile")                                                          \
    X(deviceNotificationDesktop, "device_notification_desktop")                                                        \
    X(deviceNotificationEmail, "device_notification_email")                                                            \
    X(notificationOffers, "notification_offers")
