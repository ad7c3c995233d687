/*
 * Sets up the shared catalog tabs page with the documents section's navigator key and highlight
 * route.
 */
#include "documents_home_page.h"

#include "presentations/menu/documents/documents_page.h"

DocumentsHomePage::DocumentsHomePage(QWidget *parent)
    : CatalogTabsHomePage(Kind::documents, &DocumentsPage::navigatorKey(),
                          QString::fromLatin1(DocumentsPage::highlightRoute), parent)
{
}
