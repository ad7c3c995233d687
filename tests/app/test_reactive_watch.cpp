#include "core/reactive.h"

#include <QProperty>
#include <QtTest>

#include <array>
#include <memory>

namespace {

// A "nothing chosen" check over twelve filters, read until the first one that is set: how many
// properties one evaluation reads changes with the values.
struct TwelveFilters {
    std::array<QProperty<int>, 12> filters;
    [[nodiscard]] bool clear() const
    {
        for (const auto &filter : filters) {
            if (filter.value() != 0)
                return false;
        }
        return true;
    }
};

// Properties kept in the object's binding storage, which grows as its properties are first observed.
class Panel : public QObject {
public:
    Q_OBJECT_BINDABLE_PROPERTY(Panel, int, mode)
    Q_OBJECT_BINDABLE_PROPERTY(Panel, int, width)
    Q_OBJECT_BINDABLE_PROPERTY(Panel, int, height)
    Q_OBJECT_BINDABLE_PROPERTY(Panel, int, depth)
    Q_OBJECT_BINDABLE_PROPERTY(Panel, int, margin)
    Q_OBJECT_BINDABLE_PROPERTY(Panel, int, spacing)
    Q_OBJECT_BINDABLE_PROPERTY(Panel, int, columns)
    Q_OBJECT_BINDABLE_PROPERTY(Panel, int, rows)
    Q_OBJECT_BINDABLE_PROPERTY(Panel, int, zoom)

    // The mode alone while it is 0; every other property once it is set.
    [[nodiscard]] int layout() const
    {
        if (mode.value() == 0)
            return 0;
        return mode.value() + width.value() + height.value() + depth.value() + margin.value() + spacing.value()
               + columns.value() + rows.value() + zoom.value();
    }
};

} // namespace

// The watcher calls back once per change of what it reads, with the new value, and stays sound
// where Qt 6.4 itself frees memory it still walks: a binding evaluated again inside a notification
// that reads more than before, or reads an object's properties for the first time.
class TestReactiveWatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void appliesEachChangeOnceInOrder_data();
    void appliesEachChangeOnceInOrder();
    void followsReadsThatGrow();
    void followsFirstReadsOfAnObjectsProperties();
    void followsChangesItsOwnCallbacksMake();
    void followsAnUpdateGroupWhenItEnds();
    void onChangeCallsOnEveryChangeOfWhatItReads();
    void stopsWithItsOwnerDeletedInItsCallback();
};

void TestReactiveWatch::appliesEachChangeOnceInOrder_data()
{
    QTest::addColumn<QList<int>>("writes");
    QTest::addColumn<bool>("applyNow");
    QTest::addColumn<QList<int>>("applied");
    QTest::newRow("every new value") << QList<int>{1, 2, 3} << true << QList<int>{0, 1, 2, 3};
    QTest::newRow("an equal value is no change") << QList<int>{1, 1, 2, 2} << true << QList<int>{0, 1, 2};
    QTest::newRow("changes only") << QList<int>{0, 5} << false << QList<int>{5};
}

void TestReactiveWatch::appliesEachChangeOnceInOrder()
{
    QFETCH(QList<int>, writes);
    QFETCH(bool, applyNow);
    QFETCH(QList<int>, applied);
    QObject owner;
    QProperty<int> source(0);
    QList<int> seen;
    // Each call sees its value as the current one: the callback runs before the writer goes on.
    Reactive::watch<int>(
        &owner, [&] { return source.value() * 1; },
        [&](const int &value) {
            QCOMPARE(value, source.value());
            seen.append(value);
        },
        applyNow);
    for (int value : writes)
        source = value;
    QCOMPARE(seen, applied);
}

void TestReactiveWatch::followsReadsThatGrow()
{
    TwelveFilters panel;
    panel.filters[5] = 1;
    QObject owner;
    QList<bool> seen;
    Reactive::watch<bool>(
        &owner, [&] { return panel.clear(); }, [&](const bool &clear) { seen.append(clear); }, false);
    // Clearing the sixth filter makes the check read all twelve instead of six; then each filter
    // from the last down is set and cleared, the reads growing past their last count each time.
    QList<bool> expected;
    panel.filters[5] = 0;
    expected.append(true);
    for (int round = 0; round < 50; ++round) {
        for (int index = 11; index >= 4; --index) {
            panel.filters[index] = round + 1;
            panel.filters[index] = 0;
            expected << false << true;
        }
    }
    QCOMPARE(seen, expected);
}

void TestReactiveWatch::followsFirstReadsOfAnObjectsProperties()
{
    for (int round = 0; round < 50; ++round) {
        Panel panel;
        panel.width = round;
        QObject owner;
        QList<int> seen;
        Reactive::watch<int>(
            &owner, [&] { return panel.layout(); }, [&](const int &layout) { seen.append(layout); }, false);
        // Another observer of the mode, notified after the watcher's binding was evaluated again.
        const QPropertyNotifier other = QBindable<int>(&panel.mode).addNotifier([] {});
        panel.mode = 1;
        panel.zoom = 2;
        QCOMPARE(seen, QList<int>({1 + round, 3 + round}));
    }
}

void TestReactiveWatch::followsChangesItsOwnCallbacksMake()
{
    QObject owner;
    QProperty<int> source(0);
    QProperty<int> steps(0);
    QList<int> seen;
    // A callback that moves its own input on once: the second value is applied too.
    Reactive::watch<int>(
        &owner, [&] { return source.value(); },
        [&](const int &value) {
            seen.append(value);
            if (value % 2 == 1)
                source = value + 1;
            steps = steps.value() + 1;
        },
        false);
    // Another watcher over the source reads the steps, as many times as they count.
    QList<int> totals;
    Reactive::watch<int>(
        &owner,
        [&] {
            int total = source.value();
            for (int step = 0; step < steps.value(); ++step)
                total += steps.value();
            return total;
        },
        [&](const int &total) { totals.append(total); }, false);
    for (int value = 1; value < 20; value += 2)
        source = value;
    QCOMPARE(seen.size(), 20);
    for (int index = 0; index < seen.size(); ++index)
        QCOMPARE(seen.at(index), index + 1);
    QCOMPARE(totals.last(), source.value() + steps.value() * steps.value());
}

void TestReactiveWatch::followsAnUpdateGroupWhenItEnds()
{
    Panel panel;
    QObject owner;
    QList<int> seen;
    Reactive::watch<int>(
        &owner, [&] { return panel.layout(); }, [&](const int &layout) { seen.append(layout); }, false);
    Reactive::beginUpdateGroup();
    panel.mode = 1;
    panel.width = 10;
    QVERIFY(seen.isEmpty());
    Reactive::endUpdateGroup();
    QCOMPARE(seen, QList<int>({11}));
    // A group ended by Qt's own call is followed once control is back in the event loop.
    Qt::beginPropertyUpdateGroup();
    panel.height = 100;
    Qt::endPropertyUpdateGroup();
    QTRY_COMPARE(seen, QList<int>({11, 111}));
}

void TestReactiveWatch::onChangeCallsOnEveryChangeOfWhatItReads()
{
    QObject owner;
    QProperty<int> left(1);
    QProperty<int> right(0);
    QList<int> seen;
    Reactive::onChange(
        &owner,
        [&] {
            (void)left.value();
            (void)right.value();
        },
        [&] { seen.append(left.value() * 10 + right.value()); });
    QCOMPARE(seen, QList<int>({10}));
    // The two values trade places: what they add up to is as it was, and still it is a change.
    Reactive::beginUpdateGroup();
    left = 0;
    right = 1;
    Reactive::endUpdateGroup();
    right = 2;
    QCOMPARE(seen, QList<int>({10, 1, 2}));
}

void TestReactiveWatch::stopsWithItsOwnerDeletedInItsCallback()
{
    auto owner = std::make_unique<QObject>();
    QProperty<int> source(0);
    QList<int> seen;
    Reactive::watch<int>(
        owner.get(), [&] { return source.value(); },
        [&](const int &value) {
            seen.append(value);
            if (value == 1)
                source = 2;
            else
                owner.reset();
        },
        false);
    source = 1;
    source = 3;
    QCOMPARE(seen, QList<int>({1, 2}));
    QVERIFY(!owner);
}

QTEST_GUILESS_MAIN(TestReactiveWatch)
#include "test_reactive_watch.moc"
