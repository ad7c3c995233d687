/*
 * Builds the filter button's tooltip from the record of a matrix's filters. The tooltip is a plain
 * caption unless isButtonActive says otherwise; then summaryLines gathers up to three entries, the
 * last of them from dateSummary, which picks its wording by selection mode. Lists of dates and
 * ranges end each entry with a comma and have the last one cut off once complete. Grouping and
 * account managers count on tab 0 alone, both for the button's state and for the lines.
 */
#include "quote_order_matrix_filters_texts.h"

#include "data/models/entities/filters/quote_order_matrix_date_selection.h"
#include "l10n/text_accessors.h"

namespace QuoteOrderMatrixFiltersTexts {
namespace {

const QString kMatrixBullet = QStringLiteral("\u2022 ");
const QString kMatrixLongDash = QStringLiteral(" \u2013\u2013 ");
const QString kMatrixDash = QStringLiteral(" \u2013 ");

QString matrixDate(const std::optional<QDate> &date)
{
    // A missing or invalid date gives an empty text, so a half-open range still shows its dash
    // with nothing on the open side.
    return date && date->isValid() ? date->toString(QStringLiteral("dd-MMM-yyyy")) : QString();
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The text without its surrounding blanks and its last character (the final comma).
QString withoutFinalComma(const QString &text)
{
    // The trim must come first: the date entries end in a comma and a space, and chopping alone
    // would take the space and leave the comma.
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? trimmed : trimmed.chopped(1);
}

} // namespace

QString sortingOption(const QString &name)
{
    // The captions are held as functions, so just the matching one is called, at the time of
    // asking.
    const std::pair<QLatin1String, QString (*)()> options[] = {
        {QLatin1String("default_"), &Tr::constantDefault},
        {QLatin1String("dates"), &Tr::constantByDates},
        {QLatin1String("weeks"), &Tr::constantByWeeks},
        {QLatin1String("months"), &Tr::constantByMonths},
    };
    for (const auto &[option, caption] : options) {
        if (name == option)
            return caption();
    }
    return {};
}

QString dateSummary(const QuoteOrderMatrixFiltersParamsEntity &record)
{
    if (!record.datePickerController)
        return {};
    const QuoteOrderMatrixDateSelection::Values &v = record.datePickerController->values();
    const QString date = Tr::constantDate();
    switch (record.selectionMode) {
    case QuoteOrderMatrixSelectionMode::single:
        return v.date ? kMatrixBullet + date + kMatrixLongDash + matrixDate(v.date) : QString();
    case QuoteOrderMatrixSelectionMode::multiple: {
        if (!v.dates || v.dates->isEmpty())
            return {};
        QString text;
        for (qsizetype i = 0; i < v.dates->size(); ++i) {
            // Breaks come before the third, sixth and ninth date and so on: at i = 2, (2 + 1) % 3
            // is 0. Seven dates fall into lines of 2, 3 and 2.
            if (i > 0 && (i + 1) % 3 == 0)
                text += QLatin1Char('\n');
            text += quoted(matrixDate(v.dates->at(i))) + QStringLiteral(", ");
        }
        return kMatrixBullet + Tr::constantDates() + kMatrixLongDash + withoutFinalComma(text);
    }
    case QuoteOrderMatrixSelectionMode::extendableRange:
        if (!v.range)
            return {};
        return kMatrixBullet + date + QLatin1Char(' ') + Tr::constantRange() + kMatrixLongDash
               + quoted(matrixDate(v.range->start) + kMatrixDash + matrixDate(v.range->end));
    case QuoteOrderMatrixSelectionMode::multiRange: {
        if (!v.ranges)
            return {};
        QString text;
        for (qsizetype n = 0; n < v.ranges->size(); ++n) {
            const QuoteOrderMatrixDateRange &range = v.ranges->at(n);
            // A range without either date is skipped but still uses up its number: with the second
            // of three empty, the entries are numbered 1 and 3.
            if (!range.start && !range.end)
                continue;
            text += QStringLiteral("\n%1: ").arg(n + 1) + matrixDate(range.start) + kMatrixDash + matrixDate(range.end)
                    + QLatin1Char(',');
        }
        if (text.isEmpty())
            return {};
        // Each entry begins with a line break; the trim in withoutFinalComma drops the first one,
        // so the break after the colon is not doubled.
        return kMatrixBullet + date + QLatin1Char(' ') + Tr::constantRanges() + QStringLiteral(":\n")
               + withoutFinalComma(text);
    }
    // This mode has no wording of its own and ends in the empty text below.
    case QuoteOrderMatrixSelectionMode::range: break;
    }
    return {};
}

bool isButtonActive(const QuoteOrderMatrixFiltersParamsEntity &record, int tabIndex)
{
    return record.isFilteringDates() || (tabIndex == 0 && record.isFiltering());
}

QStringList summaryLines(const QuoteOrderMatrixFiltersParamsEntity &record, int tabIndex,
                         const QList<QPair<QString, QString>> &accountManagers)
{
    QStringList lines;
    // The default grouping gives no line, as there is nothing to report.
    if (tabIndex == 0 && record.viewPicker != QuoteOrderViewPickerEnum::default_)
        lines << kMatrixBullet + Tr::constantSort() + kMatrixLongDash
                     + quoted(sortingOption(QuoteOrderViewPicker::name(record.viewPicker)));
    if (tabIndex == 0 && !record.selectedAms.isEmpty()) {
        QStringList names;
        for (const QString &id : record.selectedAms) {
            // The id stands in for the name until a pair matches, and the first matching pair
            // wins.
            QString name = id;
            for (const auto &[amId, amName] : accountManagers)
                if (amId == id) {
                    name = amName;
                    break;
                }
            names << name;
        }
        lines << kMatrixBullet + QStringLiteral("AM") + kMatrixLongDash + quoted(names.join(QStringLiteral(", ")));
    }
    if (record.isFilteringDates())
        lines << dateSummary(record);
    return lines;
}

QString tooltip(const QuoteOrderMatrixFiltersParamsEntity *record, int tabIndex,
                const QList<QPair<QString, QString>> &accountManagers)
{
    // The null test must come first, since isButtonActive takes the record by reference.
    if (!record || !isButtonActive(*record, tabIndex))
        return Tr::constantFilters();
    return summaryLines(*record, tabIndex, accountManagers).join(QLatin1Char('\n'));
}

} // namespace QuoteOrderMatrixFiltersTexts
