#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// What a customer's contact person is called and reached by, under the keys the customer and
// the CRM replies both send.
struct ContactPersonFields {
    std::optional<QString> fname;
    std::optional<QString> lname;
    std::optional<QString> email;
    std::optional<QString> whatsapp;
    std::optional<QString> mobile;
    std::optional<QString> designation;

    // Each field from its key, in the order above: a text, or none when missing or null; any
    // other value fails with ReplyFormatError naming `record`.
    void read(const QJsonObject &map, const char *record);

    bool operator==(const ContactPersonFields &) const = default;
};
