#pragma once

#include <QString>

// Captions joined from two texts of the catalog ("Sales" and "Dept", "Price" and "View") in the
// word order of the current language: the qualified word after its qualifier in English
// ("Sales Dept"), before it in the languages that put the head of a phrase first (Arabic
// "قسم المبيعات", Spanish, French, Portuguese, Swahili). In Arabic a head owned by a definite
// noun stands in the construct form, without its own article ("الأعمال" and "المدير" give
// "مدير الأعمال"), while a head described by an adjective keeps it ("الإعدادات عام").
namespace CaptionWordOrder {

[[nodiscard]] QString join(const QString &qualifier, const QString &head);
// The same for a language code ("ar", "en").
[[nodiscard]] QString join(const QString &qualifier, const QString &head, const QString &languageCode);

// A row's 1-based position with its full stop ("1."), read as one left-to-right unit also in a
// right-to-left language, where the stop would otherwise move before the digits.
[[nodiscard]] QString rowNumber(int position);
[[nodiscard]] QString rowNumber(int position, const QString &languageCode);

// A required field's label followed by its "*", the mark standing after the label in reading
// order also in a right-to-left language, where a label that starts with a Latin word ("WhatsApp")
// would otherwise be read left to right with the mark before it.
[[nodiscard]] QString required(const QString &label);
[[nodiscard]] QString required(const QString &label, const QString &languageCode);

} // namespace CaptionWordOrder
