#pragma once

#include "presentations/menu/documents/documents_home_page.h"
#include "presentations/navigation/section_page.h"

// The documents section: its navigator with the documents home and the product page of a listed
// product.
using DocumentsPage = Section<"Navigator Key for documents Products", "/documents-screen-sb",
                              "/documents-screen-sb/product-highlight", DocumentsHomePage>;
