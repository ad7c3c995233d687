#include "widgets/base/vd_circular_progress_indicator.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/custom/products_data/products_list_view_pp_loader_widget.h"

#include <QStackedWidget>
#include <QtTest>

#include <functional>

namespace {

// A looping placeholder and its "is it turning" probe.
struct Looping {
    QWidget *widget = nullptr;
    std::function<bool()> animating;
};
using LoopingMaker = std::function<Looping(QWidget *parent)>;

} // namespace

Q_DECLARE_METATYPE(LoopingMaker)

// The looping placeholders (the turning indicator, the shimmer, the price pages' loader) move only
// while they are on screen, so a finished load or a page left costs no frames.
class TestVDCircularProgressIndicator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void turnsOnlyWhileShown_data();
    void turnsOnlyWhileShown();
};

void TestVDCircularProgressIndicator::turnsOnlyWhileShown_data()
{
    QTest::addColumn<LoopingMaker>("make");
    QTest::newRow("circular indicator") << LoopingMaker([](QWidget *parent) {
        auto *w = new VDCircularProgressIndicator(40, 4, Qt::white, parent);
        return Looping{w, [w] { return w->isAnimating(); }};
    });
    QTest::newRow("shimmer box") << LoopingMaker([](QWidget *parent) {
        auto *w = new VDShimmerBox(8, parent);
        return Looping{w, [w] { return w->isAnimating(); }};
    });
    QTest::newRow("price pages' loader") << LoopingMaker([](QWidget *parent) {
        auto *w = new ProductsListViewPPLoaderWidget(parent);
        return Looping{w, [w] { return w->isAnimating(); }};
    });
}

void TestVDCircularProgressIndicator::turnsOnlyWhileShown()
{
    QFETCH(LoopingMaker, make);
    QWidget page;
    const Looping looping = make(&page);
    QVERIFY(!looping.animating());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(looping.animating());
    looping.widget->hide();
    QVERIFY(!looping.animating());
    looping.widget->show();
    QVERIFY(looping.animating());
    // Hidden with its page.
    page.hide();
    QVERIFY(!looping.animating());

    // Made on a page of a stack that is not the current one: it waits until its page shows.
    QStackedWidget stack;
    auto *current = new QWidget(&stack);
    auto *other = new QWidget(&stack);
    stack.addWidget(current);
    stack.addWidget(other);
    const Looping behind = make(other);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    QVERIFY(!behind.animating());
    stack.setCurrentWidget(other);
    QVERIFY(behind.animating());
    stack.setCurrentWidget(current);
    QVERIFY(!behind.animating());
}

QTEST_MAIN(TestVDCircularProgressIndicator)
#include "test_vd_circular_progress_indicator.moc"
