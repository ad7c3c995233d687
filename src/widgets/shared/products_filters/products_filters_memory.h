#pragma once

#include <QObject>
#include <QString>

class QScrollArea;

// What the product filter panels remember for the whole run: the tab last tapped per page and
// the scroll offset of each tab's content (shared by every page).
namespace ProductsFiltersMemory {

inline constexpr const char *generalPageKey = "general_filter_page";
inline constexpr const char *exWorksPageKey = "exworks_visibility_page";
inline constexpr const char *columnsPageKey = "column_visibility_filter";

// The tab last tapped in the panel of the page (its section name); 0 before any tap.
[[nodiscard]] int pageTabIndex(const QString &page);
void setPageTabIndex(const QString &page, int index);

[[nodiscard]] int scrollOffset(const QString &key);
// The area starts at the offset stored under the key and stores every new one there.
void rememberScroll(QScrollArea *area, const QString &key);

// Everything forgotten (tests start from a new run).
void clear();

} // namespace ProductsFiltersMemory

// Flipped by the panel's Reset; every part of the panel puts back its own defaults.
class ProductsFiltersResetSignal final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void flip() { Q_EMIT flipped(); }

Q_SIGNALS:
    void flipped();
};
