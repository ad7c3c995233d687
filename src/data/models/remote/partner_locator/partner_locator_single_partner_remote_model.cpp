/*
 * Reads one partner of the partner list in two passes over the same object. The first checks the
 * kind of the listed keys, and the second copies those that the model keeps. A value of the wrong
 * kind throws ReplyFormatError out of fromMap, so no half-filled partner is returned.
 */
#include "partner_locator_single_partner_remote_model.h"

#include "core/web_address.h"
#include "data/models/remote/reply_reader.h"

namespace {

constexpr const char *partnerRecord = "A partner";

// The keys of a partner in the order they are read; those not kept must still be texts.
const char *const partnerKeys[] = {"verified_partner_id",
                                   "whatsapp",
                                   "partner_id",
                                   "register_id",
                                   "comapny_name",
                                   "email1",
                                   "mobile",
                                   "company_website",
                                   "country",
                                   "country_iso2",
                                   "city",
                                   "company_logo",
                                   "partner_type",
                                   "address",
                                   "coordinates",
                                   "continent",
                                   "partner_locator_logo",
                                   "company_profile",
                                   "networking_sell_brand",
                                   "category_intersted",
                                   "technology",
                                   "industry",
                                   "work_specialization"};

} // namespace

PartnerLocatorSinglePartnerRemoteModel PartnerLocatorSinglePartnerRemoteModel::fromMap(const QJsonObject &map)
{
    // The results are thrown away; the pass is there for its exceptions. A number under "email1"
    // fails the partner although that key is not kept, and with several bad keys the first in the
    // table's order is the one reported.
    for (const char *key : partnerKeys)
        (void)ReplyReader::text(map, QLatin1String(key), partnerRecord);
    const auto text = [&map](const char *key) { return ReplyReader::text(map, QLatin1String(key), partnerRecord); };
    PartnerLocatorSinglePartnerRemoteModel partner;
    // The key is spelled "comapny_name" here and in the table above; a corrected spelling would
    // read another key and leave the name empty without an error.
    partner.companyName = text("comapny_name");
    partner.companyWebsite = text("company_website");
    partner.country = text("country");
    partner.countryIso2 = text("country_iso2");
    partner.partnerType = text("partner_type");
    partner.address = text("address");
    partner.continent = text("continent");
    // Trimmed first, so that blanks around the location do not end up inside the joined address.
    // An absent key skips the join and leaves logoUrl without a value.
    if (const std::optional<QString> logo = text("partner_locator_logo"))
        partner.logoUrl = WebAddress::of(logo->trimmed());
    partner.technology = text("technology");
    partner.industry = text("industry");
    partner.workSpecialization = text("work_specialization");
    return partner;
}
