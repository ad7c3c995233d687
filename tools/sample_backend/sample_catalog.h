#pragma once

class CatalogGenerator;

// The one generated catalog every handler of this back-end serves and changes.
[[nodiscard]] CatalogGenerator &sampleCatalog();
