#pragma once

// One language's messages for the relative-time formatter. A count message shows the count where
// its text holds "%1" (plain decimal digits, a minus sign when negative, no grouping); one
// without "%1" shows none. The fixed ones ("about a minute") take no count.
struct TimeagoLookupMessages {
    const char16_t *prefixAgo;
    const char16_t *suffixAgo;
    // Times in the future; the app formats past times only, so these are never shown.
    const char16_t *prefixFromNow;
    const char16_t *suffixFromNow;
    const char16_t *lessThanOneMinute;
    const char16_t *aboutAMinute;
    const char16_t *minutes;
    const char16_t *aboutAnHour;
    const char16_t *hours;
    const char16_t *aDay;
    const char16_t *days;
    const char16_t *aboutAMonth;
    const char16_t *months;
    const char16_t *aboutAYear;
    const char16_t *years;
    const char16_t *wordSeparator;
};
