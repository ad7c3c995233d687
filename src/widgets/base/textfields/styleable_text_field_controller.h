#pragma once

#include "constants/text_part_style_definitions.h"

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <functional>
#include <optional>

class QPlainTextEdit;

// Colours the parts of a document's text that its rules match; a match that no rule claims is
// not drawn (transparent).
class StyleableTextFieldController final : public QSyntaxHighlighter {
    Q_OBJECT
public:
    StyleableTextFieldController(QTextDocument *document, TextPartStyleDefinitions partStyles);

    // Replaces the rules; the text is drawn with them from the next pass on.
    void updateStylesPattern(TextPartStyleDefinitions definitions);

    // The style of text that no rule matches (none: the document's own); a matched part starts
    // from the plain style, so it drops the base's decoration.
    void setBaseFormat(std::optional<QTextCharFormat> format);

    // The rule that styles the part under the text position, or none.
    [[nodiscard]] const TextPartStyleDefinition *ruleAt(int position) const;

    // Follows the pointer over the field: entering a styled part runs its rule's onEnter, leaving
    // it (for plain text, another part or out of the field) runs that rule's onExit.
    void trackHover(QPlainTextEdit *edit);
    // The pointer is over the text position (none: over no text).
    void hoverAt(std::optional<int> position);

    [[nodiscard]] const TextPartStyleDefinitions &partStyles() const { return m_partStyles; }
    [[nodiscard]] const QRegularExpression &combinedPattern() const { return m_combinedPattern; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void highlightBlock(const QString &text) override;

private:
    TextPartStyleDefinitions m_partStyles;
    QRegularExpression m_combinedPattern;
    std::optional<QTextCharFormat> m_baseFormat;
    QPlainTextEdit *m_hoverEdit = nullptr;
    QObject *m_hoverViewport = nullptr; // compared only: it may be going away
    // The part under the pointer: its range and its rule's exit callback.
    int m_hoverStart = -1;
    int m_hoverEnd = -1;
    std::function<void()> m_hoverExit;
};
