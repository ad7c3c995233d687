#include "styleable_text_field_controller.h"

#include <QTextCharFormat>
#include <QTextDocument>

StyleableTextFieldController::StyleableTextFieldController(QTextDocument *document, TextPartStyleDefinitions partStyles)
    : QSyntaxHighlighter(document), m_partStyles(std::move(partStyles)),
      m_combinedPattern(m_partStyles.createCombinedPatternBasedOnStyleMap())
{
}

void StyleableTextFieldController::updateStylesPattern(TextPartStyleDefinitions definitions)
{
    m_partStyles = std::move(definitions);
    m_combinedPattern = m_partStyles.createCombinedPatternBasedOnStyleMap();
    rehighlight();
}

const TextPartStyleDefinition *StyleableTextFieldController::ruleAt(int position) const
{
    if (!document() || m_partStyles.definitions.isEmpty())
        return nullptr;
    const QString whole = document()->toPlainText();
    auto it = m_combinedPattern.globalMatch(whole);
    while (it.hasNext()) {
        const auto match = it.next();
        if (position >= match.capturedStart() && position < match.capturedEnd())
            return m_partStyles.getStyleOfTextPart(match.captured(), whole);
    }
    return nullptr;
}

void StyleableTextFieldController::highlightBlock(const QString &text)
{
    if (m_partStyles.definitions.isEmpty() || !document())
        return;
    const QString whole = document()->toPlainText();
    auto it = m_combinedPattern.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        if (match.capturedLength() == 0)
            continue;
        QTextCharFormat format;
        if (const TextPartStyleDefinition *rule = m_partStyles.getStyleOfTextPart(match.captured(), whole)) {
            if (rule->color)
                format.setForeground(*rule->color);
            if (rule->weight)
                format.setFontWeight(*rule->weight);
            if (rule->background)
                format.setBackground(*rule->background);
        } else {
            format.setForeground(Qt::transparent);
        }
        setFormat(int(match.capturedStart()), int(match.capturedLength()), format);
    }
}
