#pragma once

#include <QDate>

#include <functional>
#include <optional>

class QWidget;
class VDSingleDatePickerWidget;

// The order and shipment date picker: a 340 × 420 calendar card beside the host's calendar
// button over the window. Reset clears the pick and keeps it open; Cancel, Apply, a tap outside
// and a missing anchor hand the result (none included) to onChanged, where the host closes it.
// The calendar opens on today's month and moves between 1 January 1900 and 1 January 5000.
class OrderMatrixDatePickerWidget final {
public:
    struct Params {
        std::optional<QDate> date;
        QWidget *anchor = nullptr;
        QDate firstDate;
        QDate lastDate;
        std::function<void(std::optional<QDate>)> onChanged;
    };

    static inline const QDate moveFirst{1900, 1, 1};
    static inline const QDate moveLast{5000, 1, 1};

    // Opens the picker over the anchor's window; the host deletes it in onChanged.
    [[nodiscard]] static VDSingleDatePickerWidget *open(Params params);
};
