#pragma once

#include "presentations/gallery/gallery_home_page.h"
#include "presentations/navigation/section_page.h"

// The gallery section: its navigator with the gallery's home page and the product highlight page
// that an image's "Highlights" opens.
using GalleryPage =
    Section<"Navigator Key for Gallery", "/gallery-screen-sb", "/gallery-screen-sb/product-highlight", GalleryHomePage>;
