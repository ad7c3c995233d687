#pragma once

#include "presentations/products/catalog_tabs_home_page.h"

// The documents home: every catalog product with a datasheet, CLI guide or GUI guide, by
// category, with the document buttons on each tile and row; Ctrl+R and the refresh button take
// the catalog anew.
class DocumentsHomePage final : public CatalogTabsHomePage {
    Q_OBJECT
public:
    explicit DocumentsHomePage(QWidget *parent = nullptr);
};
