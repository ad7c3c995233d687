#pragma once

#include <QStringList>

#include <optional>

// The values chosen in the partner locator's five filters; replaced as a whole, never changed in
// place.
struct PartnerLocatorFiltersEntity {
    QStringList workSpecializations{};
    QStringList categoryIntersted{};
    QStringList partnership{};
    QStringList regions{};
    QStringList countries{};

    // Whether any value is chosen.
    [[nodiscard]] bool isFiltering() const
    {
        return !workSpecializations.isEmpty() || !categoryIntersted.isEmpty() || !partnership.isEmpty()
               || !regions.isEmpty() || !countries.isEmpty();
    }

    struct Changes {
        std::optional<QStringList> workSpecializations{};
        std::optional<QStringList> categoryIntersted{};
        std::optional<QStringList> partnership{};
        std::optional<QStringList> regions{};
        std::optional<QStringList> countries{};
    };
    // A new entity with the given lists; the others taken over.
    [[nodiscard]] PartnerLocatorFiltersEntity copyWith(const Changes &changes) const
    {
        PartnerLocatorFiltersEntity copy = *this;
        if (changes.workSpecializations)
            copy.workSpecializations = *changes.workSpecializations;
        if (changes.categoryIntersted)
            copy.categoryIntersted = *changes.categoryIntersted;
        if (changes.partnership)
            copy.partnership = *changes.partnership;
        if (changes.regions)
            copy.regions = *changes.regions;
        if (changes.countries)
            copy.countries = *changes.countries;
        return copy;
    }

    bool operator==(const PartnerLocatorFiltersEntity &) const = default;
};
