#pragma once

#include <QString>

// What the order matrices load ahead as they open, so that their editors find it at hand.
namespace OrderMatrixPreloads {

// The countries, and the CHANGE-group partners unless they are held; `page` names the page in a
// failure report. Each load keeps its own result and reports its own failure; a failed one is
// asked for again by the next screen that needs it.
void countriesAndPartners(const QString &page);

} // namespace OrderMatrixPreloads
