/*
 * Checks that controllers are created on first use, kept once per type and tag, and told when they
 * start and end, and that a reaction reruns when a value it read changes. Small controllers and a
 * label act as probes: they count the calls they get, and the tests compare those counts. The
 * registry is shared by the whole process, so it is emptied after each test; a controller left
 * over would carry its counts into the next one.
 */
#include "core/controller_registry.h"
#include "core/reactive.h"

#include <QLabel>
#include <QtTest>

namespace {

class CounterController final : public Controller {
    VTX_CONTROLLER_INSTANCE(CounterController)
public:
    void onInit() override { ++inits; }
    void onClose() override { ++(*closes); }
    int inits = 0;
    // Points outside the object so that the count can still be read after the controller has been
    // removed. The default target lets onClose() write through the pointer when a test sets none.
    int *closes = &unusedCloses;
    QProperty<int> count{0};
    QProperty<QString> name;
    static inline int unusedCloses = 0;
};

class OtherController final : public Controller {
    VTX_CONTROLLER_INSTANCE(OtherController)
};

// A widget that shows a controller value and repaints when it changes.
class CountLabel final : public QLabel {
public:
    explicit CountLabel(CounterController &c)
    {
        // The first run comes during construction, so the text is set and rebuilds is already 1
        // before any value changes.
        Reactive::watch<QString>(
            this, [&c] { return QStringLiteral("%1 %2").arg(c.name.value()).arg(c.count.value()); },
            [this](const QString &text) {
                setText(text);
                ++rebuilds;
            });
    }
    int rebuilds = 0;
};

} // namespace

class TestControllerRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { ControllerRegistry::clear(); }
    void createdOnFirstUseAndInitialisedOnce();
    void tagsKeepSeparateInstances();
    void firstRegistrationWins();
    void removeRunsOnClose();
    void reactionFollowsEveryReadValue();
    void widgetRebuildsWhenAReadValueChanges();
};

void TestControllerRegistry::createdOnFirstUseAndInitialisedOnce()
{
    QVERIFY(!ControllerRegistry::isRegistered<CounterController>());
    CounterController &a = CounterController::instance();
    CounterController &b = CounterController::instance();
    QCOMPARE(&a, &b);
    QCOMPARE(a.inits, 1);
    QVERIFY(!ControllerRegistry::isRegistered<OtherController>());
}

void TestControllerRegistry::tagsKeepSeparateInstances()
{
    CounterController &plain = CounterController::instance();
    CounterController &quote = CounterController::instance("quote_1");
    QVERIFY(&plain != &quote);
    QCOMPARE(&CounterController::instance("quote_1"), &quote);
    QCOMPARE(ControllerRegistry::find<CounterController>("quote_2"), nullptr);
}

void TestControllerRegistry::firstRegistrationWins()
{
    CounterController &first = CounterController::instance();
    auto second = std::make_unique<CounterController>();
    CounterController *secondRaw = second.get();
    // Ownership moves into the call, so secondRaw may be compared by address afterwards but not
    // dereferenced.
    CounterController &kept = ControllerRegistry::put(std::move(second));
    QCOMPARE(&kept, &first);
    QVERIFY(&kept != secondRaw);
    QCOMPARE(first.inits, 1);
}

void TestControllerRegistry::removeRunsOnClose()
{
    int closes = 0;
    CounterController::instance("dialog").closes = &closes;
    ControllerRegistry::remove<CounterController>("dialog");
    QCOMPARE(closes, 1);
    QVERIFY(!ControllerRegistry::isRegistered<CounterController>("dialog"));
    ControllerRegistry::remove<CounterController>("dialog"); // unknown: ignored
    QCOMPARE(closes, 1);
}

void TestControllerRegistry::reactionFollowsEveryReadValue()
{
    CounterController &c = CounterController::instance();
    QList<int> seen;
    // Declared after the list, so it is destroyed first and its reaction cannot outlast the list
    // it appends to.
    QObject owner;
    Reactive::watch<int>(
        &owner, [&c] { return c.count.value() * 10; }, [&](const int &v) { seen << v; });
    c.count = 2;
    c.count = 2; // unchanged: no reaction
    c.count = 3;
    // The leading 0 comes from the run at registration; the repeated 2 adds nothing.
    QCOMPARE(seen, (QList<int>{0, 20, 30}));
}

void TestControllerRegistry::widgetRebuildsWhenAReadValueChanges()
{
    CounterController &c = CounterController::instance();
    c.name = QStringLiteral("Items");
    auto *label = new CountLabel(c);
    QCOMPARE(label->text(), QStringLiteral("Items 0"));
    c.count = 5;
    QCOMPARE(label->text(), QStringLiteral("Items 5"));
    c.name = QStringLiteral("Products");
    QCOMPARE(label->text(), QStringLiteral("Products 5"));
    // One run at construction, one for the count and one for the second name; "Items" was set
    // before the label existed.
    QCOMPARE(label->rebuilds, 3);
    delete label; // the reaction goes with its widget
    c.count = 6;
}

QTEST_MAIN(TestControllerRegistry)
#include "test_controller_registry.moc"
