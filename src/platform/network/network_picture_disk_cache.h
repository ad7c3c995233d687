/*
 * Declares the PictureDiskCache implementation that forwards to a QNetworkDiskCache it owns.
 */
#pragma once

#include "platform/picture_disk_cache.h"

#include <memory>

class QNetworkDiskCache;

// The pictures on disk through the network module's disk cache.
class NetworkPictureDiskCache final : public PictureDiskCache {
public:
    explicit NetworkPictureDiskCache(const QString &directory);
    ~NetworkPictureDiskCache() override;

    [[nodiscard]] QString directory() const override;
    [[nodiscard]] bool contains(const QUrl &url) const override;
    [[nodiscard]] std::optional<QByteArray> read(const QUrl &url, qint64 maxBytes) const override;
    void keep(const QUrl &url, const QByteArray &bytes, int keepDays) override;
    void remove(const QUrl &url) override;
    void clear() override;

private:
    // The type is only forward-declared here, so the destructor is defaulted in the source file,
    // where it is complete and unique_ptr can delete it.
    std::unique_ptr<QNetworkDiskCache> m_cache;
};
