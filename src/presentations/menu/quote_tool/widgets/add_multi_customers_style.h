#pragma once

#include <QSize>

// The sizes of the bulk customer import's dialog and table that no spacing role names. A screen
// copies the defaults and changes a member.
struct AddMultiCustomersStyle {
    // The window the dialog takes its size from when it stands alone.
    QSize fallbackWindow{1280, 800};
    // The thin border of the table's header cells; a country's flag in the country choice.
    double headerLine = 0.25;
    QSize flagIcon{24, 16};
    // The corners of the "add more" card.
    int addMoreRadius = 14;

    [[nodiscard]] static const AddMultiCustomersStyle &defaults()
    {
        static const AddMultiCustomersStyle style;
        return style;
    }
};
