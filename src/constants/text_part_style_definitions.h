#pragma once

#include "constants/text_part_style_definition.h"

#include <QList>

class QRegularExpression;

// Ordered styling rules; the first rule in the list claims a part several rules match.
class TextPartStyleDefinitions final {
public:
    TextPartStyleDefinitions() = default;
    explicit TextPartStyleDefinitions(QList<TextPartStyleDefinition> definitions) : definitions(std::move(definitions))
    {
    }

    // Every rule's pattern joined with "|": multi-line, case-insensitive.
    [[nodiscard]] QRegularExpression createCombinedPatternBasedOnStyleMap() const;
    // The first rule one of whose case-insensitive matches over the whole text is exactly the part.
    [[nodiscard]] const TextPartStyleDefinition *getStyleOfTextPart(const QString &part,
                                                                    const QString &wholeText) const;

    QList<TextPartStyleDefinition> definitions;
};
