#include "products_filters_memory.h"

#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

namespace ProductsFiltersMemory {
namespace {

QHash<QString, int> &filtersTabByPage()
{
    static QHash<QString, int> map;
    return map;
}

QHash<QString, int> &filtersScrollByKey()
{
    static QHash<QString, int> map;
    return map;
}

} // namespace

int pageTabIndex(const QString &page)
{
    return filtersTabByPage().value(page, 0);
}

void setPageTabIndex(const QString &page, int index)
{
    filtersTabByPage().insert(page, index);
}

int scrollOffset(const QString &key)
{
    return filtersScrollByKey().value(key, 0);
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
            if (!guard || max < start)
                return;
            guard->setValue(start);
            QObject::disconnect(*restore);
        });
    }
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [key, bar](int value) {
        // Offsets seen before the first layout are not the user's.
        if (bar->maximum() > 0)
            filtersScrollByKey().insert(key, value);
    });
}

void clear()
{
    filtersTabByPage().clear();
    filtersScrollByKey().clear();
}

} // namespace ProductsFiltersMemory
