/*
 * Works out what a subscription reply changes, by holding its time stamps against those of the
 * previous reply, the models in the catalog and the stored guides. compareSubscriptionChanges
 * checks products first and then each guide kind through one table-driven routine, collecting
 * flags, guide ids and per-model resets in a single result. It is more than a query: local files
 * of updated guides are deleted during the comparison. The stamps are written with toJson and read
 * back with fromJson, so that a later comparison can have a previous state.
 */
#include "subscription_change_comparison.h"

#include "data/repositories/local/catalog/catalog_local_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace {

// Turns guides that list several models into one stamp per model. If two guides name the same
// model, the later one in the list wins, because insert replaces the value.
QHash<QString, QDateTime> guideStamps(const QList<SubscriptionWsGuidesRemoteModel> &guides)
{
    QHash<QString, QDateTime> stamps;
    for (const auto &guide : guides) {
        for (const QString &modelId : guide.modelIds)
            stamps.insert(modelId, guide.lastModified);
    }
    return stamps;
}

// The short pause after each check of the comparison.
void delayCheck()
{
    QThread::msleep(5);
}

void removeInside(const QString &folder, const QString &path)
{
    // A file /data/guides/a.pdf with folder /data becomes "guides/a.pdf" and is passed on as the
    // parts "guides" and "a.pdf". Nothing is removed unless CatalogLocalPath::inside gives a path
    // and a regular file is there, so a missing file or a directory is skipped.
    const QString relative = QDir(folder).relativeFilePath(QFileInfo(path).absoluteFilePath());
    const auto inside = CatalogLocalPath::inside(folder, relative.split(QLatin1Char('/')));
    if (inside && QFileInfo(*inside).isFile())
        QFile::remove(*inside);
}

void reset(SubscriptionIsolateDataEntity &result, const QString &modelId, ProductGuideResetEntity flags)
{
    // Tested before operator[] below, which inserts a missing entry. Flags are only ever added: a
    // datasheet reset and then a GUI reset of one model give one place in resetOrder and an entry
    // with both flags set.
    if (!result.guideResets.contains(modelId))
        result.resetOrder.append(modelId);
    ProductGuideResetEntity &entry = result.guideResets[modelId];
    entry.datasheet = entry.datasheet || flags.datasheet;
    entry.cli = entry.cli || flags.cli;
    entry.gui = entry.gui || flags.gui;
}

// One guide kind: its stamps, its stored guides, the reset it asks for and where its findings go.
struct GuideKind {
    // Pointers to members let compareKind serve the three kinds with the same code; a row must
    // name members of one kind throughout.
    QHash<QString, QDateTime> SubscriptionStamps::*stamps;
    QHash<QString, SubscriptionStoredGuide> SubscriptionComparisonInput::*stored;
    bool ProductGuideResetEntity::*reset;
    QList<qint64> SubscriptionIsolateDataEntity::*ids;
    bool SubscriptionIsolateDataEntity::*updated;
    bool SubscriptionIsolateDataEntity::*added;
};

// In the order they are compared.
using Found = SubscriptionIsolateDataEntity;
// The row order also shapes resetOrder: models with datasheet findings come before those found
// only through CLI or GUI guides.
constexpr GuideKind kGuideKinds[] = {
    {&SubscriptionStamps::datasheets, &SubscriptionComparisonInput::datasheets, &ProductGuideResetEntity::datasheet,
     &Found::datasheetIds, &Found::datasheetsUpdated, &Found::datasheetsAdded},
    {&SubscriptionStamps::cliGuides, &SubscriptionComparisonInput::cliGuides, &ProductGuideResetEntity::cli,
     &Found::cliGuideIds, &Found::cliGuidesUpdated, &Found::cliGuidesAdded},
    {&SubscriptionStamps::guiGuides, &SubscriptionComparisonInput::guiGuides, &ProductGuideResetEntity::gui,
     &Found::guiGuideIds, &Found::guiGuidesUpdated, &Found::guiGuidesAdded},
};

// One guide kind: updated stored guides (their files go now) and newly served ones.
void compareKind(const GuideKind &kind, const SubscriptionStamps &current, const SubscriptionComparisonInput &input,
                 SubscriptionIsolateDataEntity &result)
{
    const QHash<QString, QDateTime> &served = current.*kind.stamps;
    // Null when there is no previous state. Then no stored guide counts as updated, as there is no
    // older stamp to compare with.
    const QHash<QString, QDateTime> *previous = input.previous ? &(*input.previous.*kind.stamps) : nullptr;
    const QHash<QString, SubscriptionStoredGuide> &stored = input.*kind.stored;
    ProductGuideResetEntity flags;
    flags.*kind.reset = true;
    for (auto it = served.cbegin(); it != served.cend(); ++it) {
        const QString &modelId = it.key();
        const auto storedGuide = stored.constFind(modelId);
        if (storedGuide != stored.cend()) {
            // Strictly later only: a stamp of 10:00 before and 10:05 now is an update, while an
            // equal or earlier one is not. A stored guide whose model had no previous stamp is
            // left alone too.
            if (previous && previous->contains(modelId) && it.value() > previous->value(modelId)) {
                for (const auto &path : storedGuide->localPaths) {
                    if (path)
                        removeInside(input.dataFolder, *path);
                }
                (result.*kind.ids).append(storedGuide->id);
                reset(result, modelId, flags);
                result.*kind.updated = true;
            }
        } else if ((!previous || !previous->contains(modelId)) && input.catalogModelIds.contains(modelId)) {
            // No guide is stored, the model was not served before and the catalog has it. A guide
            // that was served before but never stored is therefore not reported as new again.
            reset(result, modelId, flags);
            result.*kind.added = true;
        }
    }
    delayCheck();
}

} // namespace

SubscriptionStamps SubscriptionStamps::of(const SubscriptionWsRemoteModel &reply)
{
    SubscriptionStamps stamps;
    for (const auto &product : reply.products)
        stamps.products.insert(product.modelId, product.lastModified);
    stamps.cliGuides = guideStamps(reply.cliGuides);
    stamps.guiGuides = guideStamps(reply.guiGuides);
    stamps.datasheets = guideStamps(reply.datasheetGuides);
    return stamps;
}

// The id lists and resets need no test of their own, since compareKind sets an updated or added
// flag whenever it fills them.
bool SubscriptionIsolateDataEntity::anyChange() const
{
    return productsRemoved || productsUpdated || productsAdded || datasheetsUpdated || datasheetsAdded
           || cliGuidesUpdated || cliGuidesAdded || guiGuidesUpdated || guiGuidesAdded;
}

SubscriptionIsolateDataEntity compareSubscriptionChanges(const SubscriptionComparisonInput &input)
{
    SubscriptionIsolateDataEntity result;
    const SubscriptionStamps current = SubscriptionStamps::of(input.reply);
    const auto &previous = input.previous;

    // A catalog model missing from the reply counts as removed if the previous reply had it, or if
    // there is no previous one. If A was served before and B never was, losing A sets the flag and
    // B does not. One hit is enough, so the loop stops.
    for (const QString &modelId : input.catalogModelIds) {
        const bool served = current.products.contains(modelId);
        if (!served && (!previous || previous->products.contains(modelId))) {
            result.productsRemoved = true;
            break;
        }
    }
    delayCheck();
    // No early exit here, because one pass looks for both updates and additions. A product already
    // in the catalog is not an addition, even without a previous state.
    for (auto it = current.products.cbegin(); it != current.products.cend(); ++it) {
        if (previous && previous->products.contains(it.key()) && it.value() > previous->products.value(it.key()))
            result.productsUpdated = true;
        const bool newlyServed = !previous || !previous->products.contains(it.key());
        if (newlyServed && !input.catalogModelIds.contains(it.key()))
            result.productsAdded = true;
    }
    delayCheck();
    delayCheck();

    for (const GuideKind &kind : kGuideKinds) {
        compareKind(kind, current, input, result);
        delayCheck();
    }
    return result;
}

namespace {

// These are the keys of the stored JSON, in the order of the table in stampKind. Changing a key
// makes fromJson refuse records written earlier; changing one order alone would put stamps under
// the wrong kind.
const char *const kStampKinds[] = {"products", "cliGuides", "guiGuides", "datasheets"};

// The index must be 0 to 3, as it is not checked; both callers loop over exactly that range.
QHash<QString, QDateTime> SubscriptionStamps::*stampKind(int index)
{
    static QHash<QString, QDateTime> SubscriptionStamps::*const kinds[] = {
        &SubscriptionStamps::products, &SubscriptionStamps::cliGuides, &SubscriptionStamps::guiGuides,
        &SubscriptionStamps::datasheets};
    return kinds[index];
}

} // namespace

QByteArray SubscriptionStamps::toJson() const
{
    QJsonObject all;
    for (int i = 0; i < 4; ++i) {
        QJsonObject kind;
        // Stamps are written in UTC with milliseconds, so they keep their instant whatever the
        // local time zone and lose no precision that the later comparison needs.
        const QHash<QString, QDateTime> &stamps = this->*stampKind(i);
        for (auto it = stamps.cbegin(); it != stamps.cend(); ++it)
            kind.insert(it.key(), it.value().toUTC().toString(Qt::ISODateWithMs));
        all.insert(QString::fromLatin1(kStampKinds[i]), kind);
    }
    return QJsonDocument(all).toJson(QJsonDocument::Compact);
}

// All or nothing: a parse error, a kind that is missing or no object, or a single unreadable stamp
// gives no value, never a partly filled set. Callers can then treat the record as having no
// previous state.
std::optional<SubscriptionStamps> SubscriptionStamps::fromJson(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    SubscriptionStamps stamps;
    for (int i = 0; i < 4; ++i) {
        // An empty object is accepted and means that no stamps of this kind were held; an absent
        // key is refused.
        const QJsonValue kind = document.object().value(QString::fromLatin1(kStampKinds[i]));
        if (!kind.isObject())
            return std::nullopt;
        const QJsonObject entries = kind.toObject();
        for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
            const QDateTime stamp = QDateTime::fromString(it.value().toString(), Qt::ISODateWithMs);
            if (!stamp.isValid())
                return std::nullopt;
            (stamps.*stampKind(i)).insert(it.key(), stamp);
        }
    }
    return stamps;
}
