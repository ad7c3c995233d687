#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct ProductSidebarTileDataRemoteModel;
struct ProductsListRemoteModel;

// The category menu and product list requests, and the download of one product image.
class ProductsRemoteRepository final {
public:
    // The category menu, as the server sent it (pruning is the tree builder's work).
    QCoro::Task<QList<ProductSidebarTileDataRemoteModel>> getDynamicProductMenu();
    // The product list for the partner and role (texts, empty when signed out), with the
    // session's token header while a record is held. A reply that is not HTTP 200 or not a
    // well-formed product list fails, so a server error is never taken for an empty catalog.
    QCoro::Task<ProductsListRemoteModel> fetchProductsList(QString partnerId, QString role);
    // Downloads the file at the address to the local path; failures pass unchanged.
    QCoro::Task<void> downloadPhoto(QString url, QString localPath, std::function<void(double)> onProgress);
};
