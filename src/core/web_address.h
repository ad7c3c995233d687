#pragma once

#include <QString>
#include <QStringList>

class QUrl;

#include <optional>

// Addresses on the maker's web server (VTX_WEB_BASE_URL) and the other configured bases. A
// relative location from the back-end always lands in the base's path: exactly one "/" joins the
// two, so a location such as "@other.host/x" or ".other.host" cannot move the request to another
// host. An absolute address from the back-end is not accepted as one; it is joined like any text.
namespace WebAddress {

// base + "/" + relative, without doubled or missing slashes at the seam. An empty base gives the
// relative text alone.
[[nodiscard]] QString join(const QString &base, const QString &relative);
// The web server's own address (VTX_WEB_BASE_URL).
[[nodiscard]] QString base();
// The location on the web server.
[[nodiscard]] QString of(const QString &relative);
// The hosts files may come from: those of the web server (VTX_WEB_BASE_URL) and of the back-end's
// endpoints (the keys ending in "_API_URL").
[[nodiscard]] QStringList configuredHosts();
// Whether an http address names a host whose configured address is https: fetching it would
// drop the encryption the configuration asks for.
[[nodiscard]] bool isDowngrade(const QUrl &url);
// Where to fetch a location the back-end gave: a relative one joined with the web server's
// address; an absolute one only over http(s), on a configured host, and over https where that
// host is configured with https. None for anything else ("file:", "qrc:", another host) and for
// an empty location.
[[nodiscard]] std::optional<QString> serverLocation(const QString &location);
// Whether a URL's host (QUrl::host(), which writes an IP address in its canonical form) names this
// machine: "localhost", an IPv4 address in 127.0.0.0/8, the IPv6 loopback ::1 (with or without a
// zone) or an IPv4 loopback address mapped into IPv6 (::ffff:127.x.y.z).
[[nodiscard]] bool isLoopbackHost(const QString &host);

} // namespace WebAddress
