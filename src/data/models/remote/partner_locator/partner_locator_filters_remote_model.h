#pragma once

#include <QJsonObject>
#include <QStringList>

#include <optional>

// The choices of the partner locator's five filters, as the partner list sends them.
struct PartnerLocatorFiltersRemoteModel {
    QStringList workSpecializations;
    QStringList categoryIntersted;
    QStringList partnership;
    QStringList regions;
    // One country name per usable entry of "countries" (see countryOf).
    QStringList countries;

    // Throws ReplyFormatError when a list is missing or holds something else than it should.
    [[nodiscard]] static PartnerLocatorFiltersRemoteModel fromMap(const QJsonObject &map);
    // A "countries" entry is an object whose first key is the country's name and whose first
    // value is not empty; an empty object, an empty first key or an empty first value gives none.
    // A first value that is no text, list or object fails the reply.
    [[nodiscard]] static std::optional<QString> countryOf(const QJsonObject &entry);

    bool operator==(const PartnerLocatorFiltersRemoteModel &) const = default;
};
