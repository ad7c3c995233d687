#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One partner of the partner list. Every key of the reply is optional and, when present and not
// null, must be a text; eleven of them are kept, as they are sent (the card trims them).
struct PartnerLocatorSinglePartnerRemoteModel {
    std::optional<QString> companyName;
    std::optional<QString> companyWebsite;
    std::optional<QString> country;
    std::optional<QString> countryIso2;
    std::optional<QString> partnerType;
    std::optional<QString> address;
    std::optional<QString> continent;
    // The logo's address on the maker's web server (the reply's location joined onto it); none
    // when the reply has no logo key.
    std::optional<QString> logoUrl;
    std::optional<QString> technology;
    std::optional<QString> industry;
    std::optional<QString> workSpecialization;

    // Throws ReplyFormatError when a present key is not a text.
    [[nodiscard]] static PartnerLocatorSinglePartnerRemoteModel fromMap(const QJsonObject &map);

    bool operator==(const PartnerLocatorSinglePartnerRemoteModel &) const = default;
};
