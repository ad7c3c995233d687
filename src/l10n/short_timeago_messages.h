#pragma once

// The app's short relative-time messages ("5m ago", "vor 5 Min"), one set per language of the
// text catalog, registered with TimeagoFormatter.
class ShortTimeagoMessages final {
public:
    ShortTimeagoMessages() = delete;

    // Registers the eleven sets under "af", "ar", "en", "es", "de", "fr", "pt", "ru", "sw",
    // "tr" and "zh", replacing whatever the formatter held under those codes. Calling it again
    // registers fresh, equal sets.
    static void registerAll();
};
