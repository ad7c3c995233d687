/*
 * Builds a repeatable sample product catalog in memory and renders it as JSON replies, guide
 * pages, PDFs, zip archives and descriptions of pictures. The constructor deals products out over
 * the series table in turn; their details then come mostly from pick(), keyed by the product's
 * index, so asking twice gives the same answer. The state that changes is the product list with
 * its revisions, stamps and edited fields. m_byModelId maps a model id to a position in that list,
 * so reindex() has to follow an insertion or a removal. webFile() serves paths that the JSON
 * replies hand out, so the two sides must keep building names alike.
 */
#include "catalog_generator.h"

#include <QJsonDocument>
#include <QSet>

#include <array>
#include <cmath>

namespace {

struct CategoryInfo {
    const char *folder; // the web server's folder of its pictures and files
    const char *title;
    // The menu's machine name of the category, which its products' facet category repeats: the
    // category tabs, the card routes and the facet lists all find a category's products by it.
    const char *machineName;
    // These three flags decide which guide kinds makeProduct() gives a product. The first two also
    // decide whether softwareFilesOf() offers firmware for the category's series.
    bool cli;
    bool gui;
    bool datasheet;
    // Base colour of the pictures webFile() describes: menu pictures use it as it is, product
    // pictures use a variation of it.
    quint32 colour;
};

// One product line. Its position in kSeries is the series number that products store, and the
// category field is an index into kCategories.
struct SeriesInfo {
    int category;
    const char *machineName;
    const char *title;
    // Lower-cased, this starts the model id, so it must differ between series. Two series with one
    // prefix would produce equal model ids, and the index would keep only one product of each
    // pair.
    const char *prefix;
    double basePrice; // L1 in US dollars
    // Each product draws one of the three, so a repeated number weighs more: {1, 2, 2} gives two
    // ports in about two cases of three. Zero stands for no port count, which then goes out as
    // null.
    std::array<int, 3> ports;
    // Says only that models of the series may have PoE; productObject() still leaves it out for
    // about a third of them.
    bool poe;
    const char *distance; // optics only
};

// The order is part of the data. Series refer to a category by its position, kCategoryTools runs
// parallel to this table, productObject() gives speeds to positions 0 to 6, and the position plus
// one goes out as the priority.
constexpr std::array<CategoryInfo, 10> kCategories{{
    {"switches", "Switches", "Switch", true, true, true, 0x1DA1F2},
    {"routers", "Routers", "Router", true, true, true, 0x0059C1},
    {"wireless", "Wireless", "Wireless", false, true, true, 0x4CAF50},
    {"cameras", "Cameras", "Camera", false, true, true, 0xDF514C},
    {"recorders", "Recorders", "Recorder", false, true, true, 0x9C27B0},
    {"firewalls", "Firewalls", "Firewall", true, true, true, 0xFF7043},
    {"optics", "Optical Modules", "Optical", false, false, true, 0x607D8B},
    {"cabling", "Cabling", "Cabling", false, false, false, 0x795548},
    {"power", "Power", "Power", false, false, true, 0xFFCA00},
    {"accessories", "Accessories", "Accessory", false, false, false, 0x9B9BAF},
}};

// The constructor hands product i to row i % 26, so product 26 is the second one of the first row,
// and a catalog of fewer than 26 products leaves the last rows empty. Moving rows changes which
// index, and so which derived values, a series gets.
constexpr std::array<SeriesInfo, 26> kSeries{{
    {0, "managed", "Managed Switches", "VS-M", 420, {8, 24, 48}, false, nullptr},
    {0, "unmanaged", "Unmanaged Switches", "VS-U", 90, {5, 8, 16}, false, nullptr},
    {0, "poe", "PoE Switches", "VS-P", 310, {8, 16, 24}, true, nullptr},
    {0, "industrial", "Industrial Switches", "VS-I", 650, {6, 8, 10}, true, nullptr},
    {1, "enterprise", "Enterprise Routers", "VR-E", 1800, {8, 16, 24}, false, nullptr},
    {1, "branch", "Branch Routers", "VR-B", 520, {4, 5, 8}, true, nullptr},
    {1, "sdwan", "SD-WAN Gateways", "VR-G", 980, {4, 8, 10}, false, nullptr},
    {2, "indoor", "Indoor Access Points", "VW-I", 160, {1, 2, 2}, true, nullptr},
    {2, "outdoor", "Outdoor Access Points", "VW-O", 290, {1, 2, 2}, true, nullptr},
    {2, "controllers", "Wireless Controllers", "VW-C", 1200, {4, 8, 8}, false, nullptr},
    {3, "dome", "Dome Cameras", "VC-D", 85, {1, 1, 1}, true, nullptr},
    {3, "bullet", "Bullet Cameras", "VC-B", 95, {1, 1, 1}, true, nullptr},
    {3, "ptz", "PTZ Cameras", "VC-P", 460, {1, 1, 1}, true, nullptr},
    {4, "nvr", "Network Video Recorders", "VN-R", 340, {4, 8, 16}, true, nullptr},
    {4, "vms", "Video Management Servers", "VN-S", 2600, {2, 4, 4}, false, nullptr},
    {5, "ngfw", "Next-Generation Firewalls", "VF-N", 2200, {8, 16, 24}, false, nullptr},
    {5, "utm", "UTM Appliances", "VF-U", 780, {4, 6, 8}, false, nullptr},
    {6, "sfp", "SFP Modules", "VO-S", 25, {1, 1, 1}, false, "10 km"},
    {6, "converters", "Media Converters", "VO-M", 45, {2, 2, 2}, false, "20 km"},
    {7, "cords", "Patch Cords", "VK-C", 4, {0, 0, 0}, false, nullptr},
    {7, "panels", "Patch Panels", "VK-P", 38, {12, 24, 48}, false, nullptr},
    {8, "injectors", "PoE Injectors", "VP-I", 29, {1, 1, 2}, true, nullptr},
    {8, "ups", "UPS Units", "VP-U", 210, {0, 0, 0}, false, nullptr},
    {9, "racks", "Network Racks", "VA-R", 180, {0, 0, 0}, false, nullptr},
    {9, "mounts", "Mounting Kits", "VA-M", 12, {0, 0, 0}, false, nullptr},
    {9, "enclosures", "Outdoor Enclosures", "VA-E", 75, {0, 0, 0}, false, nullptr},
}};

// A product shows the first three to five of these, so the first three appear in every
// command-line guide.
const QStringList kCliSections{QStringLiteral("Getting Started"), QStringLiteral("Interfaces"), QStringLiteral("VLANs"),
                               QStringLiteral("Routing"), QStringLiteral("Security")};
const QStringList kGuiSections{QStringLiteral("Dashboard"), QStringLiteral("Network Settings"),
                               QStringLiteral("System")};
const QStringList kDatasheetSections{QStringLiteral("Overview"), QStringLiteral("Specifications"),
                                     QStringLiteral("Ordering Information")};

// Factors from a dollar price to the local currency. Prices are computed with them and
// productListReply() reports them, so a client that converts by the reported rates works with the
// same numbers.
constexpr double kAedRate = 3.6725;
constexpr double kRmbRate = 7.10;
constexpr double kInrRate = 83.2;

// The SplitMix64 step: neighbouring inputs give unrelated outputs, which lets consecutive product
// indexes look random. It relies on unsigned arithmetic wrapping around at 64 bits.
quint64 mix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// A value in [0, n) fixed by the product and what it is for.
int pick(int index, int salt, int n)
{
    // The salt separates the uses, so one product draws its port count and its stock
    // independently, while the same salt and range repeat the same draw. Salts must stay below 131
    // to keep the inputs distinct: index 1 with salt 0 equals index 0 with salt 131. A range of
    // zero or less gives 0 and avoids the modulo by zero.
    return n <= 0 ? 0 : int(mix(quint64(index) * 131 + quint64(salt)) % quint64(n));
}

// Amounts leave as text with exactly two decimals, so 399 becomes "399.00".
QString money(double value)
{
    return QString::number(std::round(value * 100) / 100, 'f', 2);
}

// Converts to UTC first, so the text ends in Z whatever time zone the caller's value carries, as
// in 2026-01-05T08:00:00Z.
QString stamp(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODate);
}

// Turns "Getting Started" into "getting-started". sections() writes paths with it and webFile()
// recognises them with it, so a change here alters both together. Only spaces are replaced; a
// title with other characters special to URLs would keep them.
QString slug(const QString &title)
{
    return title.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

// The bands are 0, 1 to 9, 10 to 49, and 50 or more. Zero has to be tested first because it also
// lies below ten.
QString stockColour(int quantity)
{
    if (quantity == 0)
        return QStringLiteral("#9B9BAF");
    if (quantity < 10)
        return QStringLiteral("#DF514C");
    return quantity < 50 ? QStringLiteral("#FFCA00") : QStringLiteral("#00D748");
}

// A fixed time instead of the clock, so a newly built catalog carries the same stamps on each run.
const QDateTime &baseStamp()
{
    static const QDateTime base(QDate(2026, 1, 5), QTime(8, 0), Qt::UTC);
    return base;
}

// Both sections() and webFile() take their titles from here, which keeps the listed sections and
// the served pages in step. An unknown kind falls through to the datasheet titles, so callers have
// to check the kind beforehand.
QStringList sectionTitles(const QString &kind, int index)
{
    // The draw is 0, 1 or 2, so the guide has 3, 4 or 5 sections, fixed for each product.
    if (kind == QLatin1String("cli"))
        return kCliSections.mid(0, 3 + pick(index, 41, 3));
    if (kind == QLatin1String("gui"))
        return kGuiSections;
    return kDatasheetSections;
}

// A downloadable file of a series: its label in the list and its file name.
struct SoftwareFile {
    QString model;
    QString filename;
};

// The category's own tool, offered with every series of it (none for the passive categories).
const char *const kCategoryTools[] = {"Switch Manager",
                                      "Router Backup Tool",
                                      "Wireless Planner",
                                      "Camera Viewer",
                                      "NVR Client",
                                      "VPN Client",
                                      "Transceiver Diagnostics",
                                      nullptr,
                                      "UPS Monitor",
                                      nullptr};

// Uses three salts in a row, from salt to salt + 2, so callers must leave room between theirs: 50
// takes 50 to 52 and 60 takes 60 to 62. Results range from 1.0.0 to 5.9.19. The first argument is
// only a seed, which is why a category number may be passed as well.
QString version(int series, int salt)
{
    return QStringLiteral("%1.%2.%3")
        .arg(1 + pick(series, salt, 5))
        .arg(pick(series, salt + 1, 10))
        .arg(pick(series, salt + 2, 20));
}

// Firmware for the managed categories (those with a command-line or web guide), then the category tool.
QList<SoftwareFile> softwareFilesOf(int series)
{
    const SeriesInfo &info = kSeries[series];
    const CategoryInfo &category = kCategories[info.category];
    QList<SoftwareFile> files;
    // The firmware version is drawn from the series number, so it is the same for all products of
    // a series and does not move when a product changes.
    if (category.cli || category.gui) {
        const QString v = version(series, 50);
        files.append({QStringLiteral("Firmware %1").arg(v),
                      QStringLiteral("vtx-%1-%2-firmware-%3.zip").arg(category.folder, info.machineName, v)});
    }
    // A null entry means that the category has no tool. Cabling and accessories have neither
    // firmware nor a tool, so their series get an empty list.
    if (const char *tool = kCategoryTools[info.category]) {
        // Seeded by the category, not the series, so all series of a category name the same tool
        // file. A download request can therefore be answered from whichever of them matches first.
        const QString v = version(info.category, 60);
        files.append({QStringLiteral("%1 (Windows)").arg(QString::fromLatin1(tool)),
                      QStringLiteral("vtx-%1-%2.zip").arg(slug(QString::fromLatin1(tool)), v)});
    }
    return files;
}

// The CRC-32 that the zip format asks for, computed bit by bit without a table. The register
// starts with all bits set and is inverted at the end; leaving out either step gives checksums
// that unzip tools reject.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // The cast stops a byte of 0x80 or more from being sign-extended where char is signed,
        // which would disturb the upper 24 bits.
        crc ^= quint8(byte);
        // Zero minus the low bit is all ones when the bit is set and zero otherwise, so the
        // polynomial is applied only when a one is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes the low byte first, as zip fields need: 0x04034B50 in four bytes becomes 50 4B 03 04.
// Higher bytes beyond the requested count are dropped, so a value written in two bytes must stay
// below 65536.
void putLittleEndian(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// A zip archive holding one stored (uncompressed) text file.
QByteArray zipOf(const QByteArray &name, const QByteArray &text)
{
    // The checksum covers the uncompressed text and is needed before any output, because it stands
    // in the local header ahead of the data.
    const quint32 crc = crc32(text);
    // The local header and the central directory entry share their fields from the needed version
    // to the extra length, so one lambda writes both and they cannot disagree. The central form
    // adds a version at the front and five fields before the name.
    const auto header = [&](QByteArray &out, bool central) {
        putLittleEndian(out, central ? 0x02014B50u : 0x04034B50u, 4);
        if (central)
            putLittleEndian(out, 20, 2);                   // made by
        putLittleEndian(out, 20, 2);                       // version needed
        putLittleEndian(out, 0, 2);                        // flags
        putLittleEndian(out, 0, 2);                        // stored
        putLittleEndian(out, 0, 2);                        // time
        // A zip date packs the years since 1980 from bit 9, the month from bit 5 and the day in
        // the low bits: 46, 1 and 5 give 5 January 2026. Being constant, it keeps the archive's
        // bytes the same on each call.
        putLittleEndian(out, (46 << 9) | (1 << 5) | 5, 2); // 2026-01-05
        putLittleEndian(out, crc, 4);
        // First the compressed, then the uncompressed size; they are equal because the text is
        // stored as it is.
        putLittleEndian(out, quint32(text.size()), 4);
        putLittleEndian(out, quint32(text.size()), 4);
        putLittleEndian(out, quint32(name.size()), 2);
        putLittleEndian(out, 0, 2); // extra
        if (central) {
            putLittleEndian(out, 0, 2); // comment
            putLittleEndian(out, 0, 2); // disk
            putLittleEndian(out, 0, 2); // internal attributes
            putLittleEndian(out, 0, 4); // external attributes
            // Zero holds only because the single local header is the first thing in the archive. A
            // second file would need its own offset here.
            putLittleEndian(out, 0, 4); // offset of the local header
        }
        out += name;
    };
    QByteArray out;
    header(out, false);
    out += text;
    // The closing record needs the start and the length of the central directory, so the position
    // is taken before the directory is appended.
    const qsizetype directory = out.size();
    header(out, true);
    const qsizetype directorySize = out.size() - directory;
    // The end record, which readers look for first, from the end of the file. It leads them to the
    // directory and from there to the data.
    putLittleEndian(out, 0x06054B50u, 4);
    putLittleEndian(out, 0, 4); // disk numbers
    // The number of entries on this disk, then the number in the whole archive.
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, quint32(directorySize), 4);
    putLittleEndian(out, quint32(directory), 4);
    putLittleEndian(out, 0, 2);
    return out;
}

// The bytes depend only on the label and the file name. softwareList() measures this archive and
// webFile() serves it, so the listed size belongs to the file that is downloaded.
QByteArray softwareArchive(const SoftwareFile &file)
{
    return zipOf("README.txt", file.model.toUtf8() + "\n" + file.filename.toUtf8() + "\nSample download.\n");
}

// One-based rank of a series among those of its category, found by counting earlier rows. Series 5
// has one earlier row in category 1, row 4, and so gets 2.
int seriesPositionInCategory(int series)
{
    int position = 1;
    for (int i = 0; i < series; ++i)
        position += kSeries[i].category == kSeries[series].category ? 1 : 0;
    return position;
}

// Derives the whole column from the L1 price: L2 is 5 percent lower, L3 10 percent lower and the
// gpl 20 percent higher. An L1 of 100 gives 95.00, 90.00 and 120.00. The discount is only reported
// and does not enter the amounts, and without L3 the field stays present as null.
QJsonObject priceOf(const char *currency, const char *symbol, double l1, int discount, bool withL3)
{
    return QJsonObject{{"currency", currency},
                       {"symbol", symbol},
                       {"L1", money(l1)},
                       {"L2", money(l1 * 0.95)},
                       {"L3", withL3 ? QJsonValue(money(l1 * 0.9)) : QJsonValue(QJsonValue::Null)},
                       {"gpl", money(l1 * 1.2)},
                       {"discount", QString::number(discount)}};
}

} // namespace

// Deals the products over the series in turn, so series sizes differ by one at most. A count of
// zero or less leaves the catalog empty.
CatalogGenerator::CatalogGenerator(int productCount)
{
    const int seriesCount = int(kSeries.size());
    // Each product is stamped a minute after the one before, so the stamps differ and rise with
    // the list.
    for (int i = 0; i < productCount; ++i)
        m_products.append(makeProduct(i % seriesCount, baseStamp().addSecs(qint64(i) * 60)));
    // Indexing once after the loop is enough, since makeProduct() does not look products up.
    reindex();
}

// Creates a product without adding it to the list; the caller appends it and then reindexes. The
// series must be a valid row of kSeries, as it is used as an index unchecked.
CatalogGenerator::Product CatalogGenerator::makeProduct(int series, const QDateTime &at)
{
    Product product;
    // This counter and the one per series only move forward, and removeProduct() leaves them
    // alone. A removed product's model id and derived values are therefore not given to a later
    // one.
    product.index = m_nextIndex++;
    product.series = series;
    product.category = kSeries[series].category;
    product.position = ++m_nextPosition[series];
    // Position 1 of the first series gives "vs-m101". Ids are lower case throughout, and the part
    // code is the same text in upper case, which modelIdOfPartcode() relies on.
    product.modelId = QString::fromLatin1(kSeries[series].prefix).toLower() + QString::number(100 + product.position);
    product.lastModified = at;
    const CategoryInfo &category = kCategories[product.category];
    const std::array<std::pair<QString, bool>, 3> kinds{{{QStringLiteral("cli"), category.cli},
                                                         {QStringLiteral("gui"), category.gui},
                                                         {QStringLiteral("datasheet"), category.datasheet}}};
    // Only the kinds that the category has get an entry. The presence of the key is what tells the
    // other methods that the guide exists.
    for (const auto &[kind, has] : kinds) {
        if (!has)
            continue;
        // Revisions start at 0, so existence must be tested with contains(), not by comparing the
        // number.
        product.guideRevision.insert(kind, 0);
        product.guideStamp.insert(kind, at);
    }
    return product;
}

// Rebuilds the whole map because a removal shifts the position of every later product.
void CatalogGenerator::reindex()
{
    m_byModelId.clear();
    for (int i = 0; i < m_products.size(); ++i)
        m_byModelId.insert(m_products[i].modelId, i);
}

// The match is case-sensitive and an unknown id gives null. The pointer leads into m_products, so
// it must not be kept across addProduct() or removeProduct().
const CatalogGenerator::Product *CatalogGenerator::find(const QString &modelId) const
{
    const auto it = m_byModelId.constFind(modelId);
    return it == m_byModelId.cend() ? nullptr : &m_products[*it];
}

QStringList CatalogGenerator::modelIds() const
{
    QStringList ids;
    ids.reserve(m_products.size());
    for (const Product &product : m_products)
        ids.append(product.modelId);
    return ids;
}

bool CatalogGenerator::hasGuide(const QString &modelId, const QString &kind) const
{
    const Product *product = find(modelId);
    return product && product->guideRevision.contains(kind);
}

// Nests three levels: categories, their series and their products. Categories and series appear
// even when they hold no product, with an empty list of children.
QJsonArray CatalogGenerator::categoryMenu() const
{
    QJsonArray menu;
    for (int c = 0; c < int(kCategories.size()); ++c) {
        const CategoryInfo &category = kCategories[c];
        QJsonArray seriesNodes;
        for (int s = 0; s < int(kSeries.size()); ++s) {
            if (kSeries[s].category != c)
                continue;
            QJsonArray productNodes;
            for (const Product &product : m_products) {
                if (product.series != s)
                    continue;
                // Only product nodes carry a stamp that moves with changes; series and category
                // nodes keep the fixed base time.
                productNodes.append(QJsonObject{{"title", product.modelId.toUpper()},
                                                {"desc", QJsonValue::Null},
                                                {"machine_name", product.modelId},
                                                {"is_product", true},
                                                {"app_img", QJsonValue::Null},
                                                {"last_modified", stamp(product.lastModified)},
                                                {"children", QJsonArray()}});
            }
            const QString title = QString::fromLatin1(kSeries[s].title);
            seriesNodes.append(QJsonObject{
                {"title", title},
                {"desc", QStringLiteral("%1 for every site").arg(title)},
                {"machine_name", QString::fromLatin1(kSeries[s].machineName)},
                {"is_product", false},
                {"app_img", QStringLiteral("media/menu/%1-%2.png").arg(category.folder, kSeries[s].machineName)},
                {"last_modified", stamp(baseStamp())},
                {"children", productNodes}});
        }
        menu.append(QJsonObject{{"title", QString::fromLatin1(category.title)},
                                {"desc", QJsonValue::Null},
                                {"machine_name", QString::fromLatin1(category.machineName)},
                                {"is_product", false},
                                {"app_img", QStringLiteral("media/menu/%1.png").arg(category.folder)},
                                {"last_modified", stamp(baseStamp())},
                                {"children", seriesNodes}});
    }
    return menu;
}

// Renders the full record of one product. The role affects only the price columns. The order
// matters: generated values come first, then the special records chosen by index, and the edited
// fields last, so that an edit wins over both.
QJsonObject CatalogGenerator::productObject(const Product &product, const QString &role) const
{
    // The lasting index, not the position in the list, seeds all draws, so removing another
    // product does not alter this one.
    const int i = product.index;
    const SeriesInfo &series = kSeries[product.series];
    const CategoryInfo &category = kCategories[product.category];
    const QString partcode = product.modelId.toUpper();
    const QString seriesTitle = QString::fromLatin1(series.title);
    const QString seriesMachineName = QString::fromLatin1(series.machineName);
    const QString categoryTitle = QString::fromLatin1(category.title);
    const int port = series.ports[pick(i, 1, 3)];
    // True for a draw of 1 or 2 out of 0 to 2, and only when the series allows PoE.
    const bool poe = series.poe && pick(i, 2, 3) != 0;

    // Stock moves with every change of the product, prices by one percent.
    const int chinaStock = pick(i, 3, 240);
    // Each revision adds seven pieces and the remainder keeps the number below 400: a draw of 110
    // at revision 2 gives 124, and 119 at revision 41 gives 406, which wraps to 6.
    const int uaeStock = (pick(i, 4, 120) + 7 * product.revision) % 400;
    const int usaStock = pick(i, 5, 40);
    const int indiaStock = pick(i, 6, 90);
    // The base price, raised by up to 39 percent for the product and by one percent per revision.
    // A base of 420 with a draw of 10 at revision 2 gives 420 * 1.10 * 1.02 = 471.24.
    const double l1 = series.basePrice * (1.0 + pick(i, 7, 40) / 100.0) * (1.0 + product.revision / 100.0);

    QString description = seriesTitle;
    if (description.endsWith(QLatin1Char('s')))
        description.chop(1);
    description = QStringLiteral("%1 %2").arg(description, partcode);
    if (port > 0)
        description += QStringLiteral(", %1 ports").arg(port);
    if (poe)
        description += QStringLiteral(", PoE");
    // An unchanged product shows no letter and the first change shows "rev. B", which makes an
    // update visible in the description.
    if (product.revision > 0)
        description += QStringLiteral(", rev. %1").arg(QChar(u'A' + product.revision));

    QJsonArray speeds;
    // Covers the categories from switches to optical modules. For the others the list stays empty
    // and goes out as null.
    if (product.category <= 6) {
        speeds.append(QJsonObject{{"speed", "1G"}});
        if (pick(i, 8, 2))
            speeds.append(QJsonObject{{"speed", "10G"}});
        speeds.append(QJsonObject{{"speed", ""}}); // the back-end sends empty speeds too
    }
    // Numbers go out as text, and null means that the facet does not apply. PoE therefore has
    // three states: null when the series never has it, otherwise "Yes" or "No". The power budget
    // follows the product's own PoE draw and runs from 30 to 240 W in steps of 30.
    const QJsonObject filter{
        {"id", QString::number(i + 1)},
        {"part_code", partcode},
        {"category", category.machineName},
        {"display_category", categoryTitle},
        {"model_id", product.modelId},
        // The catalog pages find a series' products by its menu machine name.
        {"type", seriesMachineName},
        {"poe", series.poe ? QJsonValue(poe ? "Yes" : "No") : QJsonValue(QJsonValue::Null)},
        {"series", seriesMachineName},
        {"speed", speeds.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(speeds)},
        {"distance", series.distance ? QJsonValue(series.distance) : QJsonValue(QJsonValue::Null)},
        {"port", port > 0 ? QJsonValue(QString::number(port)) : QJsonValue(QJsonValue::Null)},
        {"power_budget",
         poe ? QJsonValue(QStringLiteral("%1 W").arg(30 * (1 + pick(i, 9, 8)))) : QJsonValue(QJsonValue::Null)},
        {"downlink", port > 1 ? QJsonValue(QString::number(port)) : QJsonValue(QJsonValue::Null)},
        {"uplink", port > 4 ? QJsonValue(QString::number(2 + pick(i, 10, 3))) : QJsonValue(QJsonValue::Null)},
        {"priority", QStringLiteral("%1.%2.%3")
                         .arg(product.category + 1)
                         .arg(seriesPositionInCategory(product.series))
                         .arg(product.position)},
        {"status", "1"}};

    QStringList hardware;
    if (port > 0)
        hardware << QStringLiteral("%1 ports").arg(port);
    hardware << (pick(i, 11, 2) ? QStringLiteral("Fanless") : QStringLiteral("Rack mountable"))
             << QStringLiteral("Power: %1 W").arg(5 + pick(i, 12, 60));
    if (poe)
        hardware << QStringLiteral("PoE+ on every port");
    // Two ids per product, so they do not collide: index 0 uses 1 and 2, index 1 uses 3 and 4. The
    // data of a "points" entry is a JSON array serialised into a string, so a client has to parse
    // it a second time.
    const QJsonArray software{
        QJsonObject{{"id", QString::number(i * 2 + 1)},
                    {"main_category", categoryTitle},
                    {"series", seriesTitle},
                    {"type", "heading2"},
                    {"data", "Highlights"},
                    {"sequence", "1"}},
        QJsonObject{{"id", QString::number(i * 2 + 2)},
                    {"main_category", categoryTitle},
                    {"series", seriesTitle},
                    {"type", "points"},
                    {"data", QString::fromUtf8(QJsonDocument(QJsonArray{QStringLiteral("Web interface"),
                                                                        QStringLiteral("Cloud management"),
                                                                        QStringLiteral("Five-year warranty")})
                                                   .toJson(QJsonDocument::Compact))},
                    {"sequence", "2"}}};

    // Price columns: every demo account's columns for the signed-in roles; a guest and a signed-out
    // visitor see the UAE dollar column only.
    QJsonArray levelPrices;
    // An unknown role counts as signed in; only an empty role and "guest" are restricted.
    const bool fullPrices = !role.isEmpty() && role != QLatin1String("guest");
    // The UAE entry with its dollar price must stay first for every role, because the
    // three-decimal records further down replace it by position.
    levelPrices.append(QJsonObject{{"country", "uae"},
                                   {"iso2", "AE"},
                                   {"prices", fullPrices ? QJsonArray{priceOf("usd", "$", l1, 5, true),
                                                                      priceOf("aed", "AED", l1 * kAedRate, 5, true)}
                                                         : QJsonArray{priceOf("usd", "$", l1, 5, true)}}});
    if (fullPrices) {
        // The dollar price for China is 3 percent below the UAE one, and the rmb price is
        // converted from that lower amount.
        levelPrices.append(
            QJsonObject{{"country", "china"},
                        {"iso2", "CN"},
                        {"prices", QJsonArray{priceOf("usd", "$", l1 * 0.97, 4, true),
                                              priceOf("rmb", "\u00a5", l1 * 0.97 * kRmbRate, 4, true)}}});
        // India has a single currency and no L3 price, so clients meet a null there.
        levelPrices.append(QJsonObject{{"country", "india"},
                                       {"iso2", "IN"},
                                       {"prices", QJsonArray{priceOf("inr", "\u20b9", l1 * kInrRate, 3, false)}}});
    }
    const QJsonObject price{{"level_price", levelPrices},
                            {"volume_price", QJsonObject{{"v1", "10"}, {"v2", "50"}, {"v3", "100"}}}};

    const QString updatedOn = product.lastModified.toUTC().date().toString(Qt::ISODate);
    // A few products show the back-end's thinner records: no description, hardware only, a single
    // software entry, "points" with escaped quotes, no document details.
    const int variant = i % 50;
    // Index 46, 96 and so on lose the list, 47 keeps only the heading, and 48 gets text in which
    // backslashes stand before the quotes, so it does not parse as a JSON array until they are
    // removed.
    QJsonArray softwareShown = software;
    if (variant == 46)
        softwareShown = QJsonArray();
    else if (variant == 47)
        softwareShown = QJsonArray{software.at(0)};
    else if (variant == 48)
        softwareShown = QJsonArray{software.at(0), QJsonObject{{"id", QString::number(i * 2 + 2)},
                                                               {"main_category", categoryTitle},
                                                               {"series", seriesTitle},
                                                               {"type", "points"},
                                                               {"data", "[\\\"SNMP v3\\\",\\\"Web UI\\\"]"},
                                                               {"sequence", "2"}}};
    // Null for variant 49, which is also why the links below are skipped for it: toObject() on
    // null would give an empty object and the null would be lost.
    const QJsonValue documents =
        variant == 49
            ? QJsonValue(QJsonValue::Null)
            : QJsonValue(QJsonObject{{"datasheet", category.datasheet}, {"cli", category.cli}, {"gui", category.gui}});
    // The arrival dates repeat the draw of their transit quantity, salt 13 for the UAE and 16 for
    // India, so a date appears exactly when the generated quantity is not zero. Their days run
    // from 10 to 27, which always makes two digits and a valid date. Colours are computed from the
    // same quantities as the stock texts.
    QJsonObject object{
        {"oneline_description", variant == 45 ? QJsonValue(QJsonValue::Null) : QJsonValue(description)},
        {"model_id", product.modelId},
        {"product_id", QString::number(10000 + i)},
        {"partcode", partcode},
        {"category", categoryTitle},
        {"sub_category", seriesTitle},
        {"sub_sub_category", QJsonValue::Null},
        {"china_stock", QString::number(chinaStock)},
        {"uae_stock", QString::number(uaeStock)},
        {"usa_stock", QString::number(usaStock)},
        {"india_qty", QString::number(indiaStock)},
        {"min_stock", "10"},
        {"image", QStringLiteral("/media/products/%1/%2.png").arg(category.folder, product.modelId)},
        {"hardware_specification",
         QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(hardware)).toJson(QJsonDocument::Compact))},
        {"filter", filter},
        {"document_details", documents},
        {"status", "1"},
        {"china_stock_updated_by", "stock-bot"},
        {"uae_stock_updated_by", "stock-bot"},
        {"china_stock_updated_on", updatedOn},
        {"uae_stock_updated_on", updatedOn},
        {"main_category_priority", QString::number(product.category + 1)},
        {"new_category_priority", QString::number(product.category + 1)},
        {"transit_to_uae", QString::number(pick(i, 13, 12))},
        {"transit_to_cn", QString::number(pick(i, 14, 4))},
        {"transit_to_usa", QString::number(pick(i, 15, 3))},
        {"transit_to_in", QString::number(pick(i, 16, 6))},
        {"software_specification", softwareShown},
        {"favourite", "0"},
        {"rating", QString::number(3 + pick(i, 17, 3))},
        {"uae_stock_color", stockColour(uaeStock)},
        {"china_stock_color", stockColour(chinaStock)},
        {"transit_to_uae_color", "#FFCA00"},
        {"transit_to_cn_color", "#9B9BAF"},
        {"total_uae_stock_color", stockColour(uaeStock)},
        {"total_china_stock_color", stockColour(chinaStock)},
        {"stock_color", QJsonObject{{"stockColorId", QString::number(i + 1)},
                                    {"model_id", product.modelId},
                                    {"partCode", partcode},
                                    {"blue", "0"},
                                    {"yellow", "20"},
                                    {"green", "50"},
                                    {"orange", "10"},
                                    {"red", "5"},
                                    {"gray", "0"},
                                    {"updatedAt", updatedOn},
                                    {"updatedBy", "stock-bot"}}},
        {"carton_qty", QString::number(1 + pick(i, 18, 4) * 5)},
        {"carton_weight", money(2.5 + pick(i, 19, 150) / 10.0)},
        {"hotsell", pick(i, 20, 8) == 0 ? "1" : "0"},
        {"uae_office", QString::number(pick(i, 21, 5))},
        {"uae_wh", QString::number(pick(i, 22, 30))},
        {"transit_to_uae_eta", pick(i, 13, 12) ? QJsonValue(QStringLiteral("2027-01-%1").arg(10 + pick(i, 23, 18)))
                                               : QJsonValue(QJsonValue::Null)},
        {"transit_to_cn_eta", QJsonValue::Null},
        {"product_weight", money(0.2 + pick(i, 24, 80) / 10.0)},
        {"price_v2", price},
        {"india_stock_color", stockColour(indiaStock)},
        {"transit_to_in_eta", pick(i, 16, 6) ? QJsonValue(QStringLiteral("2027-02-%1").arg(10 + pick(i, 25, 18)))
                                             : QJsonValue(QJsonValue::Null)},
        {"transit_to_in_color", "#FFCA00"},
        {"product_history", pick(i, 26, 5) == 0 ? QJsonValue(QJsonArray{
                                QJsonObject{{"product_name", QStringLiteral(" %1-v1 ").arg(product.modelId)}}})
                                                : QJsonValue(QJsonValue::Null)}};
    // The links of the share dialog, and a few records the way the back-end's editors leave them:
    // arrival notes with several dates and commas, stock written with a thousands separator, prices
    // with three decimals.
    if (variant != 49) {
        // Starts from the three flags already built, so the links join them instead of replacing
        // them.
        QJsonObject links = documents.toObject();
        links.insert(QStringLiteral("youtubelink"),
                     QStringLiteral("https://video.example.test/watch?v=%1").arg(product.modelId));
        links.insert(QStringLiteral("gallerylink"),
                     QStringLiteral("https://www.example.test/gallery/%1").arg(product.modelId));
        links.insert(QStringLiteral("datasheetlink"),
                     QStringLiteral("https://www.example.test/datasheet/%1.pdf").arg(product.modelId));
        links.insert(QStringLiteral("clilink"), QStringLiteral("https://www.example.test/cli/%1").arg(product.modelId));
        links.insert(QStringLiteral("guilink"), QStringLiteral("https://www.example.test/gui/%1").arg(product.modelId));
        object.insert(QStringLiteral("document_details"), links);
    }
    if (i % 10 == 3) {
        // Replaces the generated quantity so that it equals the sum in the note below, 20 + 20
        // units.
        object.insert(QStringLiteral("transit_to_uae"), QStringLiteral("40"));
        object.insert(QStringLiteral("transit_to_uae_eta"),
                      QStringLiteral("Jan 5, 2027 (20 units) | Feb 10, 2027, by sea (20 units)"));
        object.insert(QStringLiteral("transit_to_cn_eta"), QStringLiteral(" Mar 1, 2027 |Mar 20, 2027 "));
    }
    if (i % 10 == 4) {
        object.insert(QStringLiteral("china_stock"), QStringLiteral("1,200"));
        object.insert(QStringLiteral("carton_weight"), QStringLiteral("12.345"));
        // Qt's JSON values are copies, so a change deep inside has to be put back level by level:
        // price into the list, list into the country, country into the levels, and the levels into
        // the price object. Skipping one step would lose the change.
        QJsonObject threeDecimals = price;
        QJsonArray levels = threeDecimals.value(QLatin1String("level_price")).toArray();
        QJsonObject uae = levels.at(0).toObject();
        QJsonArray uaePrices = uae.value(QLatin1String("prices")).toArray();
        QJsonObject usd = uaePrices.at(0).toObject();
        usd.insert(QStringLiteral("L1"), QStringLiteral("1234.567"));
        usd.insert(QStringLiteral("L2"), QStringLiteral("1172.835"));
        uaePrices.replace(0, usd);
        uae.insert(QStringLiteral("prices"), uaePrices);
        levels.replace(0, uae);
        threeDecimals.insert(QStringLiteral("level_price"), levels);
        object.insert(QStringLiteral("price_v2"), threeDecimals);
    }
    // Runs last so that edited values replace generated and special ones alike. Edits apply to
    // every role, so an edited price field would look the same to a guest.
    for (auto it = product.edited.begin(); it != product.edited.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// Lower-casing undoes the upper-casing that made the part code, so "VS-M101" finds "vs-m101". An
// unknown code gives an empty string.
QString CatalogGenerator::modelIdOfPartcode(const QString &partcode) const
{
    const Product *product = find(partcode.toLower());
    return product ? product->modelId : QString();
}

// Merges the fields into earlier edits: a repeated key takes the new value and the other keys
// stay. An unknown model is ignored without a signal to the caller.
void CatalogGenerator::setEditedFields(const QString &modelId, const QJsonObject &fields, const QDateTime &at)
{
    const auto it = m_byModelId.constFind(modelId);
    if (it == m_byModelId.cend())
        return;
    Product &product = m_products[*it];
    for (auto field = fields.begin(); field != fields.end(); ++field)
        product.edited.insert(field.key(), field.value());
    // Counts as a change of the product, so UAE stock, prices and description move along unless
    // they were edited themselves. This happens even when no field was passed.
    ++product.revision;
    product.lastModified = at;
}

// An unknown model gives an empty object, so callers can test for that instead of a separate flag.
QJsonObject CatalogGenerator::product(const QString &modelId, const QString &role) const
{
    const Product *product = find(modelId);
    return product ? productObject(*product, role) : QJsonObject();
}

QJsonObject CatalogGenerator::filterValues() const
{
    // Every facet value the products of a category carry, in the order first met.
    struct Facets {
        QStringList type, series, poe, port, powerBudget, speed, distance;
    };
    QHash<int, Facets> byCategory;
    // Skips nulls, the empty speed that productObject() sends, and values already listed.
    const auto add = [](QStringList &list, const QJsonValue &value) {
        if (value.isString() && !value.toString().isEmpty() && !list.contains(value.toString()))
            list.append(value.toString());
    };
    // Reads the facets from the rendered record, so the offered values are the ones products
    // really carry, edits included. No role is needed because the filter part does not depend on
    // it.
    for (const Product &product : m_products) {
        const QJsonObject filter = productObject(product, {}).value(QLatin1String("filter")).toObject();
        Facets &facets = byCategory[product.category];
        add(facets.type, filter.value(QLatin1String("type")));
        add(facets.series, filter.value(QLatin1String("series")));
        add(facets.poe, filter.value(QLatin1String("poe")));
        add(facets.port, filter.value(QLatin1String("port")));
        add(facets.powerBudget, filter.value(QLatin1String("power_budget")));
        add(facets.distance, filter.value(QLatin1String("distance")));
        for (const QJsonValue &speed : filter.value(QLatin1String("speed")).toArray())
            add(facets.speed, speed.toObject().value(QLatin1String("speed")));
    }
    // A facet without any value is sent as null, not as an empty array, like the missing facets in
    // the products' own records.
    const auto list = [](const QStringList &values) {
        return values.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(QJsonArray::fromStringList(values));
    };
    QJsonObject param;
    for (int c = 0; c < int(kCategories.size()); ++c) {
        // A category whose products are all gone is left out of the reply entirely.
        if (!byCategory.contains(c))
            continue;
        const Facets &facets = byCategory[c];
        param.insert(QString::fromLatin1(kCategories[c].machineName),
                     QJsonObject{{"display_category", QJsonArray{QString::fromLatin1(kCategories[c].title)}},
                                 {"category", QJsonArray{QString::fromLatin1(kCategories[c].machineName)}},
                                 {"type", list(facets.type)},
                                 {"series", list(facets.series)},
                                 {"poe", list(facets.poe)},
                                 {"port", list(facets.port)},
                                 {"power_budget", list(facets.powerBudget)},
                                 {"speed", list(facets.speed)},
                                 {"distance", list(facets.distance)}});
    }
    return QJsonObject{{"category_param", param}};
}

QJsonObject CatalogGenerator::productListReply(const QString &role) const
{
    QJsonArray list;
    QJsonArray openOrders;
    // The same rule that productObject() applies to the full price columns; the two must agree, or
    // a guest would see one and not the other.
    const bool signedIn = !role.isEmpty() && role != QLatin1String("guest");
    for (const Product &product : m_products) {
        list.append(productObject(product, role));
        // Picks the products with index 0, 25, 50 and so on. Dubai gets 1 to 6 pieces and China 0
        // to 3, so an entry always has at least one open piece.
        if (signedIn && product.index % 25 == 0)
            openOrders.append(QJsonObject{{"partcode", product.modelId.toUpper()},
                                          {"model_id", product.modelId},
                                          {"Dubai", QString::number(1 + pick(product.index, 30, 6))},
                                          {"China", QString::number(pick(product.index, 31, 4))},
                                          {"India", QJsonValue::Null}});
    }
    // The rmb rate goes through money() to read "7.10", as a plain conversion would drop the final
    // zero. The other two rates would lose or gain decimals that way and are converted plainly.
    QJsonObject reply{{"status", "1"},
                      {"message", "Success"},
                      {"product_list", list},
                      {"global_currency_rate", QJsonObject{{"aed_rate", QString::number(kAedRate)},
                                                           {"rmb_rate", money(kRmbRate)},
                                                           {"inr_rate", QString::number(kInrRate)}}},
                      {"filter_values", filterValues()}};
    // For guests the key is missing altogether, which a client can tell apart from an empty list.
    if (signedIn)
        reply.insert(QStringLiteral("open_order_product"), openOrders);
    return reply;
}

// Lists the sections of one guide, all stamped with the guide's own time. The caller must make
// sure that the product has this kind, since nothing is checked here.
QJsonArray CatalogGenerator::sections(const Product &product, const QString &kind) const
{
    const SeriesInfo &series = kSeries[product.series];
    const QString facetCategory = QString::fromLatin1(kCategories[product.category].machineName);
    const QString partcode = product.modelId.toUpper();
    const QDateTime updated = product.guideStamp.value(kind);
    const bool datasheet = kind == QLatin1String("datasheet");
    QJsonArray list;
    int sequence = 0;
    for (const QString &title : sectionTitles(kind, product.index)) {
        // Gives for example /datasheets/vs-m101/vs-m101-overview.html or
        // /guides/cli/vs-m101/vlans.html. webFile() takes these apart again by segment, so a new
        // layout has to be matched there.
        const QString path = datasheet
                                 ? QStringLiteral("/datasheets/%1/%1-%2.html").arg(product.modelId, slug(title))
                                 : QStringLiteral("/guides/%1/%2/%3.html").arg(kind, product.modelId, slug(title));
        // The key that holds the path depends on the kind: content_html_path for datasheets and
        // section_filepath for the other guides. Sequence numbers start at 1.
        QJsonObject section{{"series", QString::fromLatin1(series.title)},
                            {"filter", facetCategory},
                            {"main_category", facetCategory},
                            {"sectionname", title},
                            {"subcontent", QJsonValue::Null},
                            {"content", QStringLiteral("%1 of %2").arg(title, partcode)},
                            {"update_date", stamp(updated)},
                            {"upload_date", stamp(baseStamp())},
                            {datasheet ? "content_html_path" : "section_filepath", path},
                            {"sequence", QString::number(++sequence)}};
        if (!datasheet)
            section.insert(QStringLiteral("content_pdf"), QJsonValue::Null);
        list.append(section);
    }
    return list;
}

QJsonObject CatalogGenerator::guide(const QString &modelId, const QString &kind) const
{
    const Product *product = find(modelId);
    // Datasheets are turned away because datasheet() answers them in another shape. A missing
    // guide still gets both keys, with null details and no sections.
    if (!product || !product->guideRevision.contains(kind) || kind == QLatin1String("datasheet"))
        return QJsonObject{{"document_details", QJsonValue::Null}, {"document_section_data", QJsonArray()}};
    const QString partcode = modelId.toUpper();
    const QString upper = kind.toUpper();
    // The key names are built from the kind, so "cli" yields cli_heading, cli_link and cli_pdf.
    return QJsonObject{{"document_details", QJsonObject{{"model_id", modelId},
                                                        {kind + QStringLiteral("_heading"),
                                                         QStringLiteral("%1 %2 Guide").arg(partcode, upper)},
                                                        {kind + QStringLiteral("_link"), QJsonValue::Null},
                                                        {kind + QStringLiteral("_pdf"), QJsonValue::Null}}},
                       {"document_section_data", sections(*product, kind)}};
}

// Unlike guide(), this returns a plain null when the product or its datasheet does not exist.
QJsonValue CatalogGenerator::datasheet(const QString &modelId) const
{
    const Product *product = find(modelId);
    const QString kind = QStringLiteral("datasheet");
    if (!product || !product->guideRevision.contains(kind))
        return QJsonValue::Null;
    return QJsonObject{
        {"document_details", QJsonObject{{"model_id", modelId},
                                         {"datasheet_title", QStringLiteral("%1 Datasheet").arg(modelId.toUpper())},
                                         {"datasheet_link", QStringLiteral("datasheets/%1").arg(modelId)},
                                         {"datasheet_pdf", QStringLiteral("datasheets/%1/%1.pdf").arg(modelId)}}},
        {"datasheet_section_data", sections(*product, kind)}};
}

// Lists ids and stamps only, so a client can compare them with what it holds and fetch just the
// changed items. Products and guides have separate stamps: a changed guide does not mark its
// product as changed.
QJsonObject CatalogGenerator::changeFeed() const
{
    QJsonArray products;
    QHash<QString, QJsonArray> guides;
    for (const Product &product : m_products) {
        products.append(QJsonObject{{"model_id", product.modelId}, {"last_modified", stamp(product.lastModified)}});
        for (const QString &kind : {QStringLiteral("cli"), QStringLiteral("gui"), QStringLiteral("datasheet")}) {
            if (!product.guideRevision.contains(kind))
                continue;
            guides[kind].append(QJsonObject{{"guide_id", QStringLiteral("%1-%2").arg(kind, product.modelId)},
                                            {"model_ids", QJsonArray{product.modelId}},
                                            {"last_modified", stamp(product.guideStamp.value(kind))}});
        }
    }
    // value() gives an empty array for a kind that no product has, so the three guide keys are
    // always present.
    return QJsonObject{{"products", products},
                       {"cli_guides", guides.value(QStringLiteral("cli"))},
                       {"gui_guides", guides.value(QStringLiteral("gui"))},
                       {"datasheet_guides", guides.value(QStringLiteral("datasheet"))}};
}

QJsonArray CatalogGenerator::softwareList(const QString &filesBase) const
{
    QJsonArray list;
    for (int s = 0; s < int(kSeries.size()); ++s) {
        // The first product in the list stands for its whole series: it gives the entry its name,
        // its datasheet and its guide flags. Removing it passes the entry on to the next one of
        // the series.
        const Product *first = nullptr;
        for (const Product &product : m_products) {
            if (product.series == s) {
                first = &product;
                break;
            }
        }
        const QList<SoftwareFile> files = softwareFilesOf(s);
        const bool documents = first && !first->guideRevision.isEmpty();
        // Skips a series without products, and one that has neither guides nor files, such as the
        // cabling and accessory series.
        if (!first || (!documents && files.isEmpty()))
            continue;
        const QString flag = QStringLiteral("1");
        const auto has = [&](const char *kind) { return first->guideRevision.contains(QLatin1String(kind)); };
        QJsonArray software;
        for (const SoftwareFile &file : files) {
            // Builds the real archive just to measure it, so the size shown is the one that
            // webFile() delivers.
            const qsizetype size = softwareArchive(file).size();
            software.append(QJsonObject{{"model", file.model},
                                        {"filename", file.filename},
                                        {"size", QStringLiteral("%1 KB").arg(double(size) / 1024, 0, 'f', 1)},
                                        {"path", QStringLiteral("%1/software/%2").arg(filesBase, file.filename)}});
        }
        const QString series = QString::fromLatin1(kSeries[s].title);
        // The page sorts entries into the catalog's category tabs by the category's machine name.
        list.append(QJsonObject{
            {"product", QStringLiteral("%1 %2").arg(first->modelId.toUpper(), series)},
            {"category", QString::fromLatin1(kCategories[kSeries[s].category].machineName)},
            {"series", series},
            {"datasheet", has("datasheet") ? QStringLiteral("datasheets/%1/%1.pdf").arg(first->modelId) : QString()},
            {"cli", has("cli") ? flag : QString()},
            {"gui", has("gui") ? flag : QString()},
            {"software", software}});
    }
    // Entries the back-end sends too: documentation only (no "software" key), a file without
    // an address, and one that offers nothing (never shown).
    if (!m_products.isEmpty()) {
        const Product &first = m_products.first();
        const QString category = QString::fromLatin1(kCategories[first.category].machineName);
        list.append(QJsonObject{{"product", QStringLiteral("%1 Documentation").arg(first.modelId.toUpper())},
                                {"category", category},
                                {"series", QStringLiteral("Documentation Only")},
                                {"datasheet", QStringLiteral("datasheets/%1/%1.pdf").arg(first.modelId)},
                                {"cli", QStringLiteral("1")},
                                {"gui", QString()}});
        // Its software entry has no "path" key, so a client must not assume that one is there.
        list.append(QJsonObject{{"product", QStringLiteral("Legacy Utility")},
                                {"category", category},
                                {"series", QStringLiteral("Legacy Tools")},
                                {"datasheet", QString()},
                                {"software", QJsonArray{QJsonObject{{"model", "Legacy Utility (retired)"},
                                                                    {"filename", "legacy-utility.zip"},
                                                                    {"size", "0 KB"}}}}});
        list.append(QJsonObject{{"product", QStringLiteral("Empty Entry")},
                                {"category", category},
                                {"series", QStringLiteral("Nothing Offered")},
                                {"datasheet", QString()},
                                {"cli", QString()},
                                {"gui", QString()},
                                {"software", QJsonArray()}});
    }
    return list;
}

// The edition is the guide's revision plus one, so changeGuide() alters the bytes of the page and
// a client can see that it got the new one.
QByteArray CatalogGenerator::sectionPage(const Product &product, const QString &kind, const QString &section) const
{
    const QString partcode = product.modelId.toUpper();
    const int revision = product.guideRevision.value(kind);
    // The four texts are filled in by one arg() call, which keeps a percent sign inside a text
    // from being taken for a marker. The edition is a number and needs its own call, which fills
    // the remaining %5.
    QString body = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1 %2</title></head><body>\n"
                                  "<h1>%2</h1>\n<p>%3 of the %1 (%4), edition %5.</p>\n")
                       .arg(partcode, section,
                            kind == QLatin1String("datasheet") ? QStringLiteral("Datasheet")
                                                               : kind.toUpper() + QStringLiteral(" guide"),
                            QString::fromLatin1(kSeries[product.series].title))
                       .arg(revision + 1);
    if (kind == QLatin1String("cli"))
        body += QStringLiteral("<pre>%1# show running-config\n%1# configure terminal</pre>\n").arg(product.modelId);
    body += QStringLiteral("<ul><li>Step one</li><li>Step two</li></ul>\n</body></html>\n");
    return body.toUtf8();
}

QByteArray CatalogGenerator::pdf(const Product &product) const
{
    // A one-page PDF with the datasheet's title.
    const QByteArray title = product.modelId.toUpper().toLatin1() + " Datasheet, edition "
                             + QByteArray::number(product.guideRevision.value(QStringLiteral("datasheet")) + 1);
    // The title stands between parentheses, PDF's string delimiters. It can go in unescaped
    // because model ids are made of letters, digits and a dash.
    const QByteArray content = "BT /F1 24 Tf 72 760 Td (" + title + ") Tj ET\n";
    // The position in this list gives the object number, starting at 1, and references such as "4
    // 0 R" are written out by hand. Inserting an object in the middle means renumbering them.
    const QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources "
                                    "<< /Font << /F1 5 0 R >> >> >>",
                                    "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content
                                        + "endstream",
                                    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int n = 0; n < objects.size(); ++n) {
        // The cross-reference table needs each object's distance in bytes from the start of the
        // file, so it is noted just before the object is written.
        offsets.append(out.size());
        out += QByteArray::number(n + 1) + " 0 obj\n" + objects[n] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes long, which the zero-padded offset and the space before
    // the line break ensure; readers jump to entries by calculation.
    for (qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // The size counts the free entry 0 too, so five objects give 6. The last number tells a reader
    // where the cross-reference table begins.
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

QJsonArray CatalogGenerator::galleryVideos() const
{
    QJsonArray videos;
    auto add = [&videos](const QString &id, const QString &title, const QString &description) {
        videos.append(QJsonObject{{"title", title}, {"description", description}, {"thumbnails", ""}, {"id", id}});
    };
    const QString series = QString::fromLatin1(kSeries[0].title);
    // The number is padded to three digits, vtxgen001 to vtxgen010. webFile() recognises
    // thumbnails by the prefixes vtxgen and vtxpart, so a new prefix needs a case there.
    for (int n = 1; n <= 10; ++n)
        add(QStringLiteral("vtxgen%1").arg(n, 3, 10, QLatin1Char('0')),
            QStringLiteral("%1 in practice, part %2").arg(series).arg(n), QStringLiteral("Set-up and tips"));
    // Names the first three products of the list, or fewer in a smaller catalog.
    int named = 0;
    for (const Product &product : m_products) {
        if (named == 3)
            break;
        ++named;
        add(QStringLiteral("vtxpart%1").arg(named, 3, 10, QLatin1Char('0')),
            QStringLiteral("First look: %1").arg(product.modelId.toUpper()),
            QStringLiteral("Unboxing and first start"));
    }
    // For this id webFile() returns an HTML page instead of a picture, which exercises a client's
    // handling of a bad thumbnail.
    add(QStringLiteral("vtxnothumb"), QStringLiteral("%1 without a picture").arg(series),
        QStringLiteral("Its thumbnail is missing"));
    return videos;
}

QJsonArray CatalogGenerator::galleryImages() const
{
    struct Kind {
        const char *type;
        const char *folder;
        int count;
    };
    // The counts add up to 39 pictures. The folder becomes part of the picture's path, while the
    // type is what the reply reports.
    static const Kind kinds[] = {
        {"ppt", "ppt", 9},           {"real_images", "real", 10},   {"ecommerce_images", "ecom", 4},
        {"WhatsApp", "whatsapp", 4}, {"social_media", "social", 9}, {"broadcast", "mail", 3}};
    QJsonArray images;
    int serial = 0;
    for (const Kind &kind : kinds) {
        // The test for an empty list has to come before the body, which takes a remainder by the
        // list's size.
        for (int n = 0; n < kind.count && !m_products.isEmpty(); ++n) {
            // The serial runs on through all kinds, so ids stay unique: the second kind starts at
            // g010. It also enters the choice of the product, so the positions within the first
            // kind go 1, 9, 17 before the remainder is taken.
            ++serial;
            // Spread over the categories: every third product of the list.
            const Product &product = m_products.at((n * 7 + serial) % m_products.size());
            const QString type = QString::fromLatin1(kind.type);
            const QString id = QStringLiteral("g%1").arg(serial, 3, 10, QLatin1Char('0'));
            // Each picture is an hour older than the one before, g001 being stamped 07:00 on 1
            // January 2025, so the list runs from newest to oldest.
            QJsonObject image{
                {"img_id", id},
                {"img_for", "VTX"},
                {"img_type", type},
                {"series", QString::fromLatin1(kSeries[product.series].title)},
                {"model_id", product.modelId},
                {"priority", "1"},
                {"created_at",
                 QDateTime(QDate(2025, 1, 1), QTime(8, 0), Qt::UTC).addSecs(-3600 * serial).toString(Qt::ISODate)},
                {"file_list_det", QJsonArray()}};
            // Every other image names its product; the rest only its series.
            if (n % 2 == 0)
                image.insert("part_code", product.modelId.toUpper());
            // The last of a kind belongs to no category ("Others").
            if (n + 1 < kind.count)
                image.insert("category", QString::fromLatin1(kCategories[product.category].machineName));
            QString url = QStringLiteral("gallery/gen/%1/%2.png").arg(QString::fromLatin1(kind.folder), id);
            if (type == QLatin1String("real_images")) {
                static const char *shapes[] = {"vertical", "horizontal", "square"};
                image.insert("img_size_name", shapes[n % 3]);
                // The fifth picture points into a folder that webFile() excludes, so a client
                // meets one picture that is listed but cannot be loaded.
                if (n == 4)
                    url = QStringLiteral("gallery/gen/missing/%1.png").arg(id); // the web server lacks it
            } else if (type == QLatin1String("social_media")) {
                image.insert("img_size", n % 2 == 0 ? "1200x1200px" : "1500x500px");
            } else if (type == QLatin1String("WhatsApp") && n % 2 == 1) {
                // Takes out again what the general rule above may just have inserted, so this step
                // must come after it.
                image.remove("category");
            } else if (type == QLatin1String("ppt") && n % 3 != 2) {
                // Two of three presentations get a file; the third keeps the empty list set at the
                // start.
                image.insert("file_list_det",
                             QJsonArray{QJsonObject{{"file_path", QStringLiteral("gallery/gen/ppt/%1.pptx").arg(id)},
                                                    {"file_size", "1.2 MB"},
                                                    {"file_ext", "pptx"}}});
            }
            // Inserted only now because the missing-picture case may have replaced the address.
            image.insert("img_url", url);
            image.insert("file_title", QStringLiteral("%1 %2").arg(QString::fromLatin1(kSeries[product.series].title),
                                                                   QString::number(n + 1)));
            images.append(image);
        }
    }
    return images;
}

// Splits the path and lets the number of segments and the leading names choose the case. A path
// that fits none, or names an unknown product or file, returns the result as it was constructed.
CatalogGenerator::WebFile CatalogGenerator::webFile(const QString &path) const
{
    WebFile file;
    // Empty segments are dropped, so "/media/menu/x.png" and "media/menu/x.png" are treated alike.
    // The replies use both forms.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Fills in the result when the product has the guide and one of its titles turns into the
    // requested name. Otherwise the result stays untouched, so callers need no check of their own.
    const auto section = [&](const Product &product, const QString &kind, const QString &fileSlug) {
        if (!product.guideRevision.contains(kind))
            return;
        for (const QString &title : sectionTitles(kind, product.index)) {
            if (slug(title) + QStringLiteral(".html") != fileSlug)
                continue;
            file.kind = WebFile::Kind::html;
            file.title = title;
            file.text = sectionPage(product, kind, title);
        }
    };
    if (parts.size() == 4 && parts[0] == QLatin1String("media") && parts[1] == QLatin1String("products")) {
        // The folder must be that of the product's category; a known model id under another folder
        // is not found.
        if (const Product *product = find(QString(parts[3]).remove(QStringLiteral(".png")));
            product && parts[2] == QLatin1String(kCategories[product->category].folder)) {
            file.kind = WebFile::Kind::image;
            file.title = product->modelId;
            // Multiplying by 0x010101 puts the same number into all three colour bytes: 5 becomes
            // 0x050505. As the draw stays below 0x40, only the lower six bits of each byte change,
            // so products of a category differ but keep related colours.
            file.colour = kCategories[product->category].colour ^ quint32(pick(product->index, 40, 0x40) * 0x010101);
        }
    } else if (parts.size() == 3 && parts[0] == QLatin1String("media") && parts[1] == QLatin1String("menu")) {
        // Keeps the text before the first dash, so "switches-managed.png" and "switches.png" both
        // lead to the folder "switches". This works as long as folder names contain no dash
        // themselves.
        const QString name = QString(parts[2]).remove(QStringLiteral(".png")).section(QLatin1Char('-'), 0, 0);
        for (const CategoryInfo &category : kCategories) {
            if (name == QLatin1String(category.folder)) {
                file.kind = WebFile::Kind::image;
                file.title = name;
                file.colour = category.colour;
            }
        }
    } else if (parts.size() == 4 && parts[0] == QLatin1String("gallery") && parts[1] == QLatin1String("gen")
               && parts[2] != QLatin1String("missing")) {
        if (parts[3].endsWith(QLatin1String(".png"))) {
            file.kind = WebFile::Kind::image;
            file.title = QString(parts[3]).remove(QStringLiteral(".png"));
            // The mask keeps six low bits per colour byte, which bounds how far a picture moves
            // from the base colour. The name is not looked up, so any .png name in a gallery
            // folder gets a picture.
            file.colour = 0x208060 ^ quint32(qHash(parts[3]) & 0x3F3F3F);
        } else if (parts[3].endsWith(QLatin1String(".pptx"))) {
            file.kind = WebFile::Kind::zip; // a presentation is a zip package
            file.title = parts[3];
            // Begins with the zip signature followed by plain text, enough for a check of the
            // first bytes but not an archive that can be opened.
            file.text = QByteArray("PK\x03\x04 presentation ") + parts[3].toUtf8();
        }
    } else if (parts.size() == 3 && parts[0] == QLatin1String("video_thumbnails")
               && (parts[1].startsWith(QLatin1String("vtxgen")) || parts[1].startsWith(QLatin1String("vtxpart")))) {
        file.kind = WebFile::Kind::image;
        file.title = parts[1];
        file.colour = 0x3050A0;
    } else if (parts.size() == 4 && parts[0] == QLatin1String("gallery") && parts[1] == QLatin1String("gen")
               && parts[2] != QLatin1String("missing")) {
        if (parts[3].endsWith(QLatin1String(".png"))) {
            file.kind = WebFile::Kind::image;
            file.title = QString(parts[3]).remove(QStringLiteral(".png"));
            file.colour = 0x208060 ^ quint32(qHash(parts[3]) & 0x3F3F3F);
        } else if (parts[3].endsWith(QLatin1String(".pptx"))) {
            file.kind = WebFile::Kind::zip; // a presentation is a zip package
            file.title = parts[3];
            file.text = QByteArray("PK\x03\x04 presentation ") + parts[3].toUtf8();
        }
    } else if (parts.size() == 3 && parts[0] == QLatin1String("video_thumbnails")
               && parts[1] == QLatin1String("vtxnothumb")) {
        // The thumbnail that is no picture: the gallery stores what it gets, the tiles fall back.
        file.kind = WebFile::Kind::html;
        file.title = parts[1];
        file.text = "<html><body>No picture</body></html>";
    } else if (parts.size() == 4 && parts[0] == QLatin1String("guides")) {
        // Admits only the two guide kinds under this path; datasheet sections have their own path
        // below.
        if (const Product *product = find(parts[2]);
            product && (parts[1] == QLatin1String("cli") || parts[1] == QLatin1String("gui")))
            section(*product, parts[1], parts[3]);
    } else if (parts.size() == 2 && parts[0] == QLatin1String("software")) {
        // The inner break leaves only the inner loop, so the outer condition tests the kind as
        // well. Without it the search would run on, and a shared tool archive would be built once
        // for each series of its category.
        for (int s = 0; s < int(kSeries.size()) && file.kind == WebFile::Kind::none; ++s) {
            for (const SoftwareFile &software : softwareFilesOf(s)) {
                if (software.filename == parts[1]) {
                    file.kind = WebFile::Kind::zip;
                    file.title = software.model;
                    file.text = softwareArchive(software);
                    break;
                }
            }
        }
    } else if (parts.size() == 3 && parts[0] == QLatin1String("datasheets")) {
        if (const Product *product = find(parts[1])) {
            if (parts[2] == product->modelId + QStringLiteral(".pdf")
                && product->guideRevision.contains(QStringLiteral("datasheet"))) {
                file.kind = WebFile::Kind::pdf;
                file.title = product->modelId;
                file.text = pdf(*product);
            } else if (parts[2].startsWith(product->modelId + QLatin1Char('-'))) {
                // Cuts off the model id and the dash, so "vs-m101-overview.html" is looked up as
                // "overview.html".
                section(*product, QStringLiteral("datasheet"), parts[2].mid(product->modelId.size() + 1));
            }
        }
    }
    return file;
}

// Raising the revision is what moves the UAE stock, the prices and the description in
// productObject(). Guides keep their own revisions and stamps.
bool CatalogGenerator::changeProduct(const QString &modelId, const QDateTime &at)
{
    const auto it = m_byModelId.constFind(modelId);
    if (it == m_byModelId.cend())
        return false;
    Product &product = m_products[*it];
    ++product.revision;
    product.lastModified = at;
    return true;
}

// The new product joins the series of the given model. An unknown or empty model id selects the
// first series.
QString CatalogGenerator::addProduct(const QDateTime &at, const QString &likeModelId)
{
    const Product *like = find(likeModelId);
    // like points into the list that grows here, but it is read before the append, and must not be
    // used after it.
    m_products.append(makeProduct(like ? like->series : 0, at));
    reindex();
    return m_products.last().modelId;
}

// Returns false and changes nothing when the model is unknown.
bool CatalogGenerator::removeProduct(const QString &modelId)
{
    const auto it = m_byModelId.constFind(modelId);
    if (it == m_byModelId.cend())
        return false;
    // The position is read before reindex() empties the map, after which the iterator is no longer
    // valid.
    m_products.removeAt(*it);
    reindex();
    return true;
}

bool CatalogGenerator::changeGuide(const QString &modelId, const QString &kind, const QDateTime &at)
{
    const auto it = m_byModelId.constFind(modelId);
    // The kind is checked before the subscripts below, because operator[] would insert a missing
    // kind and so create a guide that the category does not have.
    if (it == m_byModelId.cend() || !m_products[*it].guideRevision.contains(kind))
        return false;
    Product &product = m_products[*it];
    ++product.guideRevision[kind];
    // Only the guide's stamp moves, so the change feed reports the guide and leaves its product as
    // it was.
    product.guideStamp[kind] = at;
    return true;
}

// Works on a temporary catalog of its own, so the result depends only on the count. The admin role
// brings in all price columns and the open orders, which makes it the fullest form of the reply.
QByteArray CatalogGenerator::productListJson(int productCount)
{
    return QJsonDocument(CatalogGenerator(productCount).productListReply(QStringLiteral("admin")))
        .toJson(QJsonDocument::Compact);
}
