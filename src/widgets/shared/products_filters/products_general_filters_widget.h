#pragma once

#include <QList>
#include <QPointer>
#include <QPropertyNotifier>
#include <QWidget>

#include <optional>
#include <vector>

class FiltersController;
class ProductsFiltersResetSignal;
class QScrollArea;
class QVBoxLayout;
struct ProductFiltersLocalModel;
namespace ProductFacetSelection {
enum class Facet;
}
class VDTabController;

// The General content of the product filter panel: the categories whose facets are shown and
// the facet values that narrow the page's lists; on the price-list pages also the price
// country and currency, the weight unit and, for partners, the local-currency display; on the
// gallery page the gallery's view choice. Every choice is written at once.
class ProductsGeneralFiltersWidget final : public QWidget {
    Q_OBJECT
public:
    ProductsGeneralFiltersWidget(ProductsFiltersResetSignal *reset, QWidget *parent = nullptr);
    ~ProductsGeneralFiltersWidget() override;

    [[nodiscard]] const QList<int> &selectedCategories() const { return m_selectedCategories; }
    // The facet groups shown, by their labels ("Type", "Series", "Poe", ...).
    [[nodiscard]] QStringList shownGroups() const;
    // The chip of a category or of a facet value (group label, category, value), if shown.
    [[nodiscard]] QWidget *categoryChip(int category) const;
    [[nodiscard]] QWidget *facetChip(const QString &group, int category, const QString &value) const;
    // The Select All or Reset link of a group ("Category" or a facet label), if shown.
    [[nodiscard]] QWidget *groupLink(const QString &group, const QString &link) const;
    [[nodiscard]] VDTabController *countryTabs() const { return m_countryTabs; }
    [[nodiscard]] VDTabController *currencyTabs() const { return m_currencyTabs; }
    [[nodiscard]] QWidget *countryHalf() const { return m_countryHalf; }
    [[nodiscard]] QWidget *currencyHalf() const { return m_currencyHalf; }
    [[nodiscard]] QWidget *localCurrencyRow() const { return m_localCurrencyRow; }
    [[nodiscard]] QWidget *localCurrencyFlag() const { return m_flag; }

private:
    // The part that depends on the user's rights, built again when they change.
    void buildAccessPart();
    void buildPriceRow(QVBoxLayout *column);
    void buildLocalCurrencyRow(QVBoxLayout *column);
    void rebuildCurrencyHalf();
    void rebuildFacets();
    using Facet = ProductFacetSelection::Facet;
    void addCategoryGroup(QVBoxLayout *column, const QStringList &categories);
    void addFacetGroup(QVBoxLayout *column, Facet facet, const std::optional<ProductFiltersLocalModel> &stored,
                       const QStringList &categories);
    void toggleCategory(int category);
    void onReset();

    FiltersController *m_filters = nullptr;
    QList<int> m_selectedCategories;
    bool m_isPriceListPage = false;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_facetsColumn = nullptr;
    QPointer<QWidget> m_facets;
    QPointer<QWidget> m_countryHalf;
    QPointer<QWidget> m_currencyHalf;
    QWidget *m_priceRow = nullptr;
    QPointer<VDTabController> m_countryTabs;
    QPointer<VDTabController> m_currencyTabs;
    QPointer<QWidget> m_localCurrencyRow;
    QPointer<QWidget> m_flag;
    QWidget *m_accessPart = nullptr;
    std::vector<QPropertyNotifier> m_notifiers;
    std::vector<QPropertyNotifier> m_accessNotifiers; // of the rights-dependent part
};
