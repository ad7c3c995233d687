#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// An account manager on a customer's contact card.
struct CustomerAnalysisAMRemoteModel {
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> whatsapp;
    std::optional<QString> mobile;

    // Each member a text or null; "id" and "designation" must be so too and are not kept.
    [[nodiscard]] static CustomerAnalysisAMRemoteModel fromMap(const QJsonObject &map);
    friend bool operator==(const CustomerAnalysisAMRemoteModel &, const CustomerAnalysisAMRemoteModel &) = default;
};
