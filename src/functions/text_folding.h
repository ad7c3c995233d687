#pragma once

#include <QString>

// The search copy of a text: lower case, accents removed ("É" -> "e"), as every search compares.
class TextFolding final {
public:
    [[nodiscard]] static QString removeAccents(const QString &text);
    // Lower-cased, then accents removed; not trimmed.
    [[nodiscard]] static QString searchCopy(const QString &text);
    // searchCopy of a long text with few accents: the same result, with the accents removed run
    // by run of non-ASCII characters instead of over the whole text at once (which takes time in
    // proportion to the text's length for every accent).
    [[nodiscard]] static QString searchCopyInRuns(const QString &text);
    // Whether every character is ASCII: such a text has no accents, its search copy is only
    // lower-cased.
    [[nodiscard]] static bool isAscii(QStringView text);
};
