// The partner list: about forty partners of the maker, generated the same way on every start,
// with the filter choices they fall into. Among them are partners without web site, logo or
// country code, accented names and cities, and "countries" entries that give no country.
//   POST /sample-control/partners  action=fail  (the list answers HTTP 500)
//                                  action=heal  (it answers again)
// Partner logos are small generated pictures under /files/partner_logos/<n>.png.
#include "sample_backend.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>

namespace {

// One row supplies the country, continent and city of a partner together, so these three fields
// always agree. The texts are UTF-8 because of names such as "Türkiye"; iso2 is plain lower-case
// ASCII.
struct SamplePartnerCountry {
    const char *name;
    const char *iso2;
    const char *continent;
    const char *city;
};

// The row order matters: samplePartner() picks row index % 8, so forty partners give five to each
// country, and partner 8 is in India again. Adding or removing a row moves most partners to
// another country.
const SamplePartnerCountry kPartnerCountries[] = {
    {"India", "in", "Asia", "Mumbai"},
    {"United Arab Emirates", "ae", "Asia", "Dubai"},
    {"Brazil", "br", "South America", "São Paulo"},
    {"Germany", "de", "Europe", "München"},
    {"Kenya", "ke", "Africa", "Nairobi"},
    {"South Africa", "za", "Africa", "Johannesburg"},
    {"China", "cn", "Asia", "Shenzhen"},
    {"Türkiye", "tr", "Europe", "İstanbul"},
};

// Forty names for forty partners, so none repeats. With more partners than names the index would
// wrap round and start again at the first.
const char *const kPartnerNames[] = {
    "Café Net Soluções", "Nordlicht Netzwerke", "Savanna Links",          "Blue Dune Systems",
    "Atlas Integrators", "Kilimanjaro Data",    "Harbor Secure",          "Lotus Wireless",
    "Jaguar Telecom",    "Cedar Networks",      "Everest Cabling",        "Orion Surveillance",
    "Delta Fibre Works", "Zenith Infotech",     "Baobab Connect",         "Crescent IT",
    "Pampas Redes",      "Rhein Sicherheit",    "Monsoon Systems",        "Oasis Technologies",
    "Table Mountain IT", "Yangtze Smart Tech",  "Bosphorus Bilişim",      "Marina Digital",
    "Serengeti Secure",  "Ganges Wireless",     "Amazonia Conectividade", "Black Forest Data",
    "Nile Networks",     "Pearl Systems",       "Sahara Surveillance",    "Kaveri Infra",
    "Iguaçu Telecom",    "Elbe Netz",           "Limpopo Links",          "Golden Gate Integrations",
    "Himalaya Cloud",    "Dragon Gate Tech",    "Anatolia Teknoloji",     "Coral Reef IT",
};

// samplePartner() indexes this list, kExpertise and kIndustries with a fixed % 5, so each needs at
// least five entries. A sixth specialization or expertise would appear among the filter choices
// without any partner having it.
const char *const kSpecializations[] = {"Surveillance", "Networking", "Structured Cabling", "Wireless",
                                        "Access Control"};
const char *const kExpertise[] = {"IP Cameras", "Switches", "Routers", "NVR", "Access Points"};
const char *const kPartnerships[] = {"Gold Partner", "Silver Partner", "Distributor", "System Integrator"};
const char *const kIndustries[] = {"Hospitality", "Retail", "Education", "Government", "Healthcare"};

// Every field follows from index alone, with different steps per list so that the values mix.
// Partner 9, for example, is Cedar Networks in Dubai (9 % 8 = 1), a Silver Partner (9 % 4 = 1),
// with "Access Points, Switches" (entries 4 and 11 % 5 = 1), Structured Cabling (27 % 5 = 2) and
// Hospitality (10 % 5 = 0), and has no logo (9 % 5 = 4).
QJsonObject samplePartner(int index)
{
    const SamplePartnerCountry &country = kPartnerCountries[index % std::size(kPartnerCountries)];
    const QString name = QString::fromUtf8(kPartnerNames[index % std::size(kPartnerNames)]);
    QJsonObject partner{
        {QStringLiteral("partner_id"), QString::number(5000 + index)},
        {QStringLiteral("comapny_name"), name},
        {QStringLiteral("country"), QString::fromUtf8(country.name)},
        {QStringLiteral("continent"), QString::fromUtf8(country.continent)},
        {QStringLiteral("city"), QString::fromUtf8(country.city)},
        {QStringLiteral("partner_type"), QString::fromUtf8(kPartnerships[index % std::size(kPartnerships)])},
        {QStringLiteral("technology"), QStringLiteral("%1, %2").arg(QString::fromUtf8(kExpertise[index % 5]),
                                                                    QString::fromUtf8(kExpertise[(index + 2) % 5]))},
        {QStringLiteral("work_specialization"), QString::fromUtf8(kSpecializations[(index * 3) % 5])},
        {QStringLiteral("industry"), QString::fromUtf8(kIndustries[(index + 1) % 5])},
        {QStringLiteral("address"),
         QStringLiteral("%1 Market Street, %2").arg(10 + index).arg(QString::fromUtf8(country.city))},
        {QStringLiteral("email1"), QStringLiteral("sales%1@partner.example").arg(index)},
        {QStringLiteral("mobile"), QStringLiteral("+1 555 01%1").arg(index, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("coordinates"), QStringLiteral("0,0")},
    };
    // Every seventh has no web site, every fifth no logo, every eleventh no country code.
    if (index % 7 != 3)
        partner.insert(QStringLiteral("company_website"), QStringLiteral("https://partner%1.example").arg(index));
    // The location is relative to the web server's base, which is this server's /files already.
    if (index % 5 != 4)
        partner.insert(QStringLiteral("partner_locator_logo"), QStringLiteral(" partner_logos/%1.png ").arg(index));
    // The gaps overlap for some partners: 17 lacks both web site and country code, 24 web site and
    // logo, 39 logo and country code. The code is upper case here but lower case in the
    // "countries" filter, so matching the two has to ignore case.
    if (index % 11 != 6)
        partner.insert(QStringLiteral("country_iso2"), QString::fromLatin1(country.iso2).toUpper());
    return partner;
}

// The count is passed separately because the array arrives as a bare pointer, which no longer
// knows its length.
QJsonArray textsOf(const char *const *texts, std::size_t count)
{
    QJsonArray list;
    for (std::size_t i = 0; i < count; ++i)
        list.append(QString::fromUtf8(texts[i]));
    return list;
}

// The request is not looked at: every call returns all forty partners and all filter choices, with
// no filtering or paging on this side.
LoopbackResponse partnersList(SampleBackend &backend, const LoopbackRequest &)
{
    // Until "partners_failing" has been set the value reads as false, so the list answers normally
    // from the start.
    if (backend.state().value(QStringLiteral("partners_failing")).toBool())
        return LoopbackResponse::json(R"({"message":"The sample back-end was told to fail"})", 500);
    QJsonArray partners;
    // The same 40 bounds the logo numbers in partnerLocatorFiles(); the two must change together,
    // or listed logos would answer 404.
    for (int i = 0; i < 40; ++i)
        partners.append(samplePartner(i));
    QJsonArray countries;
    // Each entry is an object with a single pair, the country name as key and its code as value,
    // such as {"India": "in"}.
    for (const SamplePartnerCountry &country : kPartnerCountries)
        countries.append(QJsonObject{{QString::fromUtf8(country.name), QString::fromLatin1(country.iso2)}});
    // Entries that give no country: empty, a blank name, an empty value.
    countries.append(QJsonObject());
    countries.append(QJsonObject{{QString(), QStringLiteral("xx")}});
    countries.append(QJsonObject{{QStringLiteral("Atlantis"), QJsonArray()}});
    // The regions are written out by hand, so a new continent in kPartnerCountries has to be added
    // here too.
    const QJsonObject filters{
        {QStringLiteral("work_specialization"), textsOf(kSpecializations, std::size(kSpecializations))},
        {QStringLiteral("category_intersted"), textsOf(kExpertise, std::size(kExpertise))},
        {QStringLiteral("partnership"), textsOf(kPartnerships, std::size(kPartnerships))},
        {QStringLiteral("regions"), QJsonArray{QStringLiteral("Asia"), QStringLiteral("Europe"),
                                               QStringLiteral("Africa"), QStringLiteral("South America")}},
        {QStringLiteral("countries"), countries},
    };
    const QJsonObject reply{{QStringLiteral("partners"), partners}, {QStringLiteral("filters"), filters}};
    return LoopbackResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

// Answers the control path and the logo pictures; std::nullopt means that the path belongs to
// neither.
std::optional<LoopbackResponse> partnerLocatorFiles(SampleBackend &backend, const LoopbackRequest &request)
{
    static const QString logos = QStringLiteral("/files/partner_logos/");
    if (request.path == QLatin1String("/sample-control/partners")) {
        const QString action = request.fields.value(QStringLiteral("action"));
        // Checked before the state is touched, so an unknown action leaves the list failing or
        // working as it was.
        if (action != QLatin1String("fail") && action != QLatin1String("heal"))
            return SampleBackend::refuse(QStringLiteral("Unknown action"));
        backend.state().insert(QStringLiteral("partners_failing"), action == QLatin1String("fail"));
        return SampleBackend::ok(QJsonValue(action));
    }
    if (!request.path.startsWith(logos) || !request.path.endsWith(QLatin1String(".png")))
        return std::nullopt;
    bool ok = false;
    // What remains between the folder and ".png" must be a whole number: "12.png" gives 12, while
    // ".png" leaves an empty text, fails to convert and ends in 404. Partners listed without a
    // logo still have a picture here.
    const int index = request.path.mid(logos.size()).chopped(4).toInt(&ok);
    if (!ok || index < 0 || index >= 40)
        return LoopbackResponse::text("Not Found", 404);
    QImage logo(200, 80, QImage::Format_ARGB32_Premultiplied);
    // 37 shares no factor with 360, so the forty hues all differ; index 10 gives 370 % 360 = 10.
    logo.fill(QColor::fromHsv((index * 37) % 360, 120, 230));
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(16, 16, 48, 48));
    // The bar is 100, 88, 76 or 64 pixels wide, depending on index % 4.
    painter.drawRoundedRect(QRect(76, 28, 100 - (index % 4) * 12, 24), 6, 6);
    // Painting has to be finished before the image is saved below.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    return LoopbackResponse{200, png, "image/png"};
}

} // namespace

// partnersList is registered under a name and never checks a path, whereas partnerLocatorFiles is
// registered without one and sorts out the paths itself.
SAMPLE_BACKEND_HANDLER("PARTNERS_LIST_API_URL", partnersList);
SAMPLE_BACKEND_PATH_HANDLER(partnerLocatorFiles);
