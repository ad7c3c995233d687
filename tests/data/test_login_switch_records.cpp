/*
 * Checks the two local records made up of on/off switches, GuestAccessLevelSettingsLocalModel and
 * NotificationSettingsLocalModel, in two steps. First, each record is built from a map and
 * compared with its own map, equality and store schema. Then sign-in replies are passed through
 * LoginGlobalSettingsRemoteModel and LoginLocalModelConverter, and the resulting map is compared
 * switch by switch. The field and key lists at the top drive both steps and are paired by
 * position.
 */
#include "data/models/local/guest_access_level_settings_local_model.h"
#include "data/models/local/login_local_model_converter.h"
#include "data/models/local/notification_settings_local_model.h"
#include "data/models/remote/login_global_settings_remote_model.h"
#include "data/store/record_schema.h"

#include <QtTest>

#include <functional>

namespace {

// What a switch record's map and stored form come to when only one switch is on.
struct SwitchRecordView {
    QJsonObject map;
    // Starts as false, so a view that was not filled in fails the check.
    bool readsBack = false;
    QString schemaName;
    QList<StoredProperty> properties;
};

using SwitchRecordProbe = std::function<SwitchRecordView(const QString &field)>;

template<class Record>
SwitchRecordProbe switchRecordProbe()
{
    // Wraps work on a concrete record type in a std::function, so both records share one signature
    // and a single test body serves them. The input map has one key; the other switches have to
    // come out as off from being missing.
    return [](const QString &field) {
        const Record record = Record::fromMap(QJsonObject{{field, true}});
        SwitchRecordView view;
        view.map = record.toMap();
        view.readsBack = Record::fromMap(view.map) == record;
        view.schemaName = Record::storeSchema().name();
        view.properties = Record::storeSchema().properties();
        return view;
    };
}

// Position matters here: entry i is the local name of the switch whose reply key is entry i of
// kGuestAccessKeys. The names don't follow mechanically from each other, as the last pair shows:
// "guestGpl" is read from "guest_gp". Add or move entries in both lists together.
const QStringList kGuestAccessFields{
    "guestUaeUsdPrice", "guestUaeAedPrice", "productMatrix",           "newsList",           "gallery",
    "guestUaeStock",    "guestChinaStock",  "guestPriceLevelStandard", "guestChinaUsdPrice", "guestChinaRmbPrice",
    "guestStockColor",  "guestGpl"};
// Paired by position with kNotificationKeys in the same way.
const QStringList kNotificationFields{
    "notificationImportant",     "notificationGeneral",     "notificationPromotions", "deviceNotificationMobile",
    "deviceNotificationDesktop", "deviceNotificationEmail", "notificationOffers"};

// The reply keys of the same switches, in the same order.
const QStringList kGuestAccessKeys{"guest_uae_usd_price",
                                   "guest_uae_aed_price",
                                   "product_matrix",
                                   "news_list",
                                   "gallery",
                                   "guest_uae_stock",
                                   "guest_china_stock",
                                   "guest_pricelevel_standard",
                                   "guest_china_usd_price",
                                   "guest_china_rmb_price",
                                   "guest_stock_color",
                                   "guest_gp"};
const QStringList kNotificationKeys{
    "notification_important",      "notification_general",      "notification_promotions", "device_notification_mobile",
    "device_notification_desktop", "device_notification_email", "notification_offers"};

} // namespace

// Makes the probe usable as a test data column and with QFETCH. The macro has to stand at global
// scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(SwitchRecordProbe)

class TestLoginSwitchRecords final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each switch of each record alone: the map holds every switch by its field name, only that
    // one true; the map reads back to the same record; the stored form names the record and
    // keeps every switch as a boolean under its field name.
    void oneSwitchOn_data()
    {
        QTest::addColumn<SwitchRecordProbe>("probe");
        QTest::addColumn<QString>("schemaName");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("field");
        // Adds one row per field, named like "guest/gallery"; the prefix keeps rows of the two
        // records apart. The full field list travels with each row, since the test also checks the
        // switches that are off.
        const auto rows = [](const char *prefix, const SwitchRecordProbe &probe, const QString &name,
                             const QStringList &fields) {
            for (const QString &field : fields)
                QTest::addRow("%s/%s", prefix, qPrintable(field)) << probe << name << fields << field;
        };
        rows("guest", switchRecordProbe<GuestAccessLevelSettingsLocalModel>(),
             QStringLiteral("GuestAccessLevelSettingsLocalModel"), kGuestAccessFields);
        rows("notification", switchRecordProbe<NotificationSettingsLocalModel>(),
             QStringLiteral("NotificationSettingsLocalModel"), kNotificationFields);
    }
    void oneSwitchOn()
    {
        QFETCH(SwitchRecordProbe, probe);
        QFETCH(QString, schemaName);
        QFETCH(QStringList, fields);
        QFETCH(QString, field);
        const SwitchRecordView view = probe(field);
        // For "gallery" this holds twelve entries, with "gallery" true and eleven false. The
        // comparison of whole objects thus also catches a missing or an extra key.
        QJsonObject expected;
        for (const QString &name : fields)
            expected.insert(name, name == field);
        QCOMPARE(view.map, expected);
        QVERIFY(view.readsBack);
        QCOMPARE(view.schemaName, schemaName);
        QStringList stored;
        for (const StoredProperty &property : view.properties) {
            stored.append(property.name);
            QCOMPARE(property.type, StoredType::Boolean);
        }
        // The schema is expected to list its properties sorted by name, while the field list keeps
        // the order that pairs it with the reply keys. So a copy is sorted: for the guest record
        // it starts with "gallery" and ends with "productMatrix".
        QStringList sorted = fields;
        sorted.sort();
        QCOMPARE(stored, sorted);
    }

    // A map without the switches, or with values that are not true/false, reads as all off.
    void missingOrOtherValuesReadOff()
    {
        QCOMPARE(GuestAccessLevelSettingsLocalModel::fromMap({}), GuestAccessLevelSettingsLocalModel{});
        // In the local map even the text "1" is off, although the same text turns a switch on in a
        // sign-in reply.
        QCOMPARE(NotificationSettingsLocalModel::fromMap({{"notificationOffers", "1"}, {"notificationGeneral", 1}}),
                 NotificationSettingsLocalModel{});
    }

    // The sign-in reply's settings as stored: each switch on exactly for the text "1" under its
    // reply key ("0", "true" and " 1" are off), the other settings object left absent.
    void replySwitchesOnForTheTextOne_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("fields");
        // The row ties four things together: the key of the settings object in the reply, its
        // switch keys, the key of the record in the stored map and that record's field names.
        QTest::newRow("guest") << "guest-access-level-setting" << kGuestAccessKeys << "guestAccessLevelSettings"
                               << kGuestAccessFields;
        QTest::newRow("notification") << "notification-setting" << kNotificationKeys << "notificationSettings"
                                      << kNotificationFields;
    }
    void replySwitchesOnForTheTextOne()
    {
        QFETCH(QString, part);
        QFETCH(QStringList, keys);
        QFETCH(QString, record);
        QFETCH(QStringList, fields);
        const QJsonValue offValues[] = {QJsonValue("0"), QJsonValue("true"), QJsonValue(" 1")};
        // Turns on one switch per round, so a key wired to the wrong field shows up as a true
        // value in the wrong place.
        for (qsizetype on = 0; on < keys.size(); ++on) {
            QJsonObject settings;
            // Switches that are off take one of three texts by index: 0 gets "0", 1 gets "true", 2
            // gets " 1", 3 gets "0" again. With on = 1, index 1 gets "1" instead and the others
            // keep theirs.
            for (qsizetype i = 0; i < keys.size(); ++i)
                settings.insert(keys.at(i), i == on ? QJsonValue("1") : offValues[i % 3]);
            const auto local = LoginLocalModelConverter::globalSettings(
                LoginGlobalSettingsRemoteModel::fromMap(QJsonObject{{part, settings}}));
            QVERIFY(local);
            const QJsonObject stored = local->toMap();
            QJsonObject expected;
            for (qsizetype i = 0; i < fields.size(); ++i)
                expected.insert(fields.at(i), i == on);
            QCOMPARE(stored.value(record).toObject(), expected);
            // The map has this record's key and no other, so the settings object the reply left
            // out adds no key, not even an empty one.
            QCOMPARE(stored.keys(), QStringList{record});
        }
        // Without any settings in the reply the converter gives back nothing rather than a record
        // with all switches off.
        QVERIFY(!LoginLocalModelConverter::globalSettings(std::nullopt));
    }
};

QTEST_GUILESS_MAIN(TestLoginSwitchRecords)
#include "test_login_switch_records.moc"
