/*
 * Keeps tab indexes and scroll offsets in one record that lasts as long as the process. A panel
 * reads its values when it is built and writes them while it is used, so a panel built later
 * starts where the last one stopped. For a scroll area both directions hang on signals of its
 * vertical bar.
 */
#include "products_filters_memory.h"

#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

namespace ProductsFiltersMemory {
namespace {

struct Remembered {
    QHash<QString, int> tabByPage;
    QHash<QString, int> scrollByKey;
};

Remembered &remembered()
{
    static Remembered all;
    return all;
}

} // namespace

int pageTabIndex(const QString &page)
{
    return remembered().tabByPage.value(page, 0);
}

void setPageTabIndex(const QString &page, int index)
{
    remembered().tabByPage.insert(page, index);
}

int scrollOffset(const QString &key)
{
    return remembered().scrollByKey.value(key, 0);
}

void rememberScroll(QScrollArea *area, const QString &key)
{
    QScrollBar *bar = area->verticalScrollBar();
    const int start = scrollOffset(key);
    // The range is known once the content is laid out: the offset waits for it.
    if (start > 0) {
        QPointer<QScrollBar> guard(bar);
        auto restore = std::make_shared<QMetaObject::Connection>();
        *restore = QObject::connect(bar, &QScrollBar::rangeChanged, bar, [guard, start, restore](int, int max) {
            // With a stored offset of 300, a range ending at 120 is passed over, since setValue
            // would clamp to 120; one ending at 450 restores 300.
            if (!guard || max < start)
                return;
            guard->setValue(start);
            // Restoring happens once, so a later change of the content's height does not pull the
            // user back to the old offset.
            QObject::disconnect(*restore);
        });
    }
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [key, bar](int value) {
        // Offsets seen before the first layout are not the user's.
        if (bar->maximum() > 0)
            remembered().scrollByKey.insert(key, value);
    });
}

void clear()
{
    remembered() = {};
}

} // namespace ProductsFiltersMemory
