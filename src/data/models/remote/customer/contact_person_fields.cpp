/*
 * Fills the six contact texts one after another; each assignment replaces the old value, even with
 * none, and a failure midway leaves the earlier fields already changed.
 */
#include "contact_person_fields.h"

#include "data/models/remote/reply_reader.h"

void ContactPersonFields::read(const QJsonObject &map, const char *record)
{
    using ReplyReader::text;
    fname = text(map, QStringLiteral("fname"), record);
    lname = text(map, QStringLiteral("lname"), record);
    email = text(map, QStringLiteral("email"), record);
    whatsapp = text(map, QStringLiteral("whatsapp"), record);
    mobile = text(map, QStringLiteral("mobile"), record);
    designation = text(map, QStringLiteral("designation"), record);
}
