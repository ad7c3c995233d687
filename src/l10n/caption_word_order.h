#pragma once

#include <QString>

// Captions joined from two texts of the catalog ("Sales" and "Dept", "Price" and "View") in the
// word order of the current language: the qualified word after its qualifier in English
// ("Sales Dept"), before it in the languages that put the head of a phrase first (Arabic
// "قسم المبيعات", Spanish, French, Portuguese, Swahili).
namespace CaptionWordOrder {

[[nodiscard]] QString join(const QString &qualifier, const QString &head);
// The same for a language code ("ar", "en").
[[nodiscard]] QString join(const QString &qualifier, const QString &head, const QString &languageCode);

} // namespace CaptionWordOrder
