#pragma once

#include <QDate>
#include <QList>
#include <QObject>

#include <optional>

// One chosen span of days; either end may be missing.
struct QuoteOrderMatrixDateRange {
    std::optional<QDate> start;
    std::optional<QDate> end;
    bool operator==(const QuoteOrderMatrixDateRange &) const = default;
};

// The date selection of a matrix's filters, shared by every copy of the filter record, the filter
// panel and the matrix page: a date, a list of dates, a range or a list of ranges. At most one is
// set at a time; a list that is set but empty still counts as set.
class QuoteOrderMatrixDateSelection final : public QObject {
    Q_OBJECT
public:
    struct Values {
        std::optional<QDate> date;
        std::optional<QList<QDate>> dates;
        std::optional<QuoteOrderMatrixDateRange> range;
        std::optional<QList<QuoteOrderMatrixDateRange>> ranges;
        bool operator==(const Values &) const = default;
        [[nodiscard]] bool hasSelection() const { return date || dates || range || ranges; }
    };

    using QObject::QObject;

    [[nodiscard]] const Values &values() const { return m_values; }
    [[nodiscard]] bool hasSelection() const { return m_values.hasSelection(); }
    // Replaces all four values; listeners hear of it only when something changed.
    void setValues(const Values &values);
    // All four values absent.
    void clear() { setValues({}); }
    // Sorts the picked dates ascending and the picked ranges by their start, in place, so that
    // the picker shows them in the order they are loaded in.
    void sortPicked();

    // The order of picked ranges: by start date, a range without one after every range with one;
    // equal starts keep their order.
    static void sortRanges(QList<QuoteOrderMatrixDateRange> &ranges);

Q_SIGNALS:
    void changed();

private:
    Values m_values;
};
