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

    // Throws ReplyFormatError when one of the five lists is missing or no list. A single entry
    // that is malformed (an option that is no text, a country entry that gives no country) is
    // dropped, and the others are kept. `countryKeys` holds the keys of each "countries" entry
    // in the reply's order (QJsonObject sorts them); without it an entry's keys are taken sorted.
    [[nodiscard]] static PartnerLocatorFiltersRemoteModel fromMap(const QJsonObject &map,
                                                                  const QList<QStringList> &countryKeys = {});
    // A "countries" entry is an object whose first key (in `keys`, the reply's order) is the
    // country's name and whose first value is a text, list or object that is not empty; anything
    // else gives none.
    [[nodiscard]] static std::optional<QString> countryOf(const QJsonObject &entry, const QStringList &keys);

    bool operator==(const PartnerLocatorFiltersRemoteModel &) const = default;
};
