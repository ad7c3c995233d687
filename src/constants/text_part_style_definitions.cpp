/*
 * Joins the rules' patterns into one expression and finds the rule behind a matched part. The
 * lookup searches the whole text again instead of the part alone, so that lookarounds still see
 * the neighbouring characters.
 */
#include "constants/text_part_style_definitions.h"

#include <QRegularExpression>
#include <QStringList>

QRegularExpression TextPartStyleDefinitions::createCombinedPatternBasedOnStyleMap() const
{
    QStringList patterns;
    patterns.reserve(definitions.size());
    for (const TextPartStyleDefinition &definition : definitions)
        patterns.append(definition.pattern);
    return QRegularExpression(patterns.join(QLatin1Char('|')),
                              QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
}

// The result points into definitions, so it holds only until that list changes.
const TextPartStyleDefinition *TextPartStyleDefinitions::getStyleOfTextPart(const QString &part,
                                                                            const QString &wholeText) const
{
    for (const TextPartStyleDefinition &definition : definitions) {
        const QRegularExpression expression(definition.pattern, QRegularExpression::CaseInsensitiveOption);
        // An invalid pattern is passed over, so the later rules still get their turn.
        if (!expression.isValid())
            continue;
        auto matches = expression.globalMatch(wholeText);
        while (matches.hasNext()) {
            if (matches.next().captured(0) == part)
                return &definition;
        }
    }
    return nullptr;
}
