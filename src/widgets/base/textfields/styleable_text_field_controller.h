#pragma once

#include "constants/text_part_style_definitions.h"

#include <QRegularExpression>
#include <QSyntaxHighlighter>

// Colours the parts of a document's text that its rules match; a match that no rule claims is
// not drawn (transparent).
class StyleableTextFieldController final : public QSyntaxHighlighter {
    Q_OBJECT
public:
    StyleableTextFieldController(QTextDocument *document, TextPartStyleDefinitions partStyles);

    // Replaces the rules; the text is drawn with them from the next pass on.
    void updateStylesPattern(TextPartStyleDefinitions definitions);

    // The rule that styles the part under the text position, or none.
    [[nodiscard]] const TextPartStyleDefinition *ruleAt(int position) const;

    [[nodiscard]] const TextPartStyleDefinitions &partStyles() const { return m_partStyles; }
    [[nodiscard]] const QRegularExpression &combinedPattern() const { return m_combinedPattern; }

protected:
    void highlightBlock(const QString &text) override;

private:
    TextPartStyleDefinitions m_partStyles;
    QRegularExpression m_combinedPattern;
};
