#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class FiltersController;
class QLabel;
class QLayout;
class QStackedWidget;
class QVBoxLayout;

// The "Bulk Addition" dialog of the bulk editor: catalog categories and facet values chosen in a
// panel of its own, the matching products as a checklist, and "Add", which appends one line per
// ticked product to the working quote. Its choices live in the current page's filter state,
// cleared at every opening.
class BulkTextFieldFiltersWidget final : public QWidget {
    Q_OBJECT
public:
    explicit BulkTextFieldFiltersWidget(QWidget *parent = nullptr);
    ~BulkTextFieldFiltersWidget() override;

    // Opens the dialog over the window of `context`.
    static BulkTextFieldFiltersWidget *open(QWidget *context);

    [[nodiscard]] QList<int> selectedCategories() const { return m_selectedCategories; }
    [[nodiscard]] QList<ProductLocalModelV2> listedProducts() const;
    [[nodiscard]] QList<ProductLocalModelV2> selectedProducts() const { return m_selectedProducts; }
    [[nodiscard]] FiltersController &filters() const { return *m_filters; }

    void setSelectedCategories(QList<int> categories);
    // Ticks or unticks the listed product.
    void setTicked(const QString &modelId, bool ticked);
    void setAllTicked(bool ticked);
    // Back to the opening state.
    void reset();
    // "Add": closes the dialog and adds the ticked products to the quote.
    void onApply();

Q_SIGNALS:
    void closeRequested();

private:
    // The title and its close button; the results list over Reset and Add.
    [[nodiscard]] QLayout *buildHead();
    [[nodiscard]] QLayout *buildResultsColumn();
    void rebuildPanel();
    // The panel's parts: the category chips, and one facet's values per selected category (none
    // when no selected category stores a value of it).
    [[nodiscard]] QWidget *buildCategories(const QStringList &titles);
    [[nodiscard]] QWidget *buildFacetGroup(int facetIndex, const QStringList &titles);
    void rematch();
    void rebuildResults();

    QPointer<FiltersController> m_filters;
    QList<ProductLocalModelV2> m_products;
    QList<int> m_selectedCategories;
    QList<std::pair<ProductLocalModelV2, bool>> m_checklist;
    QList<ProductLocalModelV2> m_selectedProducts;
    QWidget *m_panel = nullptr;
    QVBoxLayout *m_panelLayout = nullptr;
    QStackedWidget *m_results = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
};
