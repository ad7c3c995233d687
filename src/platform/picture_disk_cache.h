#pragma once

#include "platform/platform_interface.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QUrl;

// The pictures kept on disk for the image cache, one file each, keyed by address. Made by the
// network transport (HttpTransport::pictureCache), whose library holds the disk cache itself.
class PictureDiskCache : public PlatformInterface {
public:
    // The folder the pictures are kept in.
    [[nodiscard]] virtual QString directory() const = 0;
    [[nodiscard]] virtual bool contains(const QUrl &url) const = 0;
    // The kept bytes of the address, at most `maxBytes` + 1 of them; none when nothing is kept.
    [[nodiscard]] virtual std::optional<QByteArray> read(const QUrl &url, qint64 maxBytes) const = 0;
    // Keeps `bytes` for the address for `keepDays` days, whatever the server says of freshness
    // (the cache's size limit evicts them); nothing is kept when they cannot be written whole.
    virtual void keep(const QUrl &url, const QByteArray &bytes, int keepDays) = 0;
    virtual void remove(const QUrl &url) = 0;
    virtual void clear() = 0;
};
