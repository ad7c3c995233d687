/*
 * Formats the parts of a document that a combined pattern matches, and runs callbacks as the
 * pointer enters and leaves those parts. The pattern finds a part and the rule set then names its
 * style, so the two are a pair and change together. Drawing matches one block at a time, while
 * ruleAt and hoverAt match the whole text, because their positions count from the document's
 * start. Hovering remembers the current part's range and exit callback, so a move within one part
 * runs nothing.
 */
#include "styleable_text_field_controller.h"

#include "functions/plain_text_hit.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextDocument>

// The pattern is built from the member, not the moved-from parameter; this relies on m_partStyles
// being declared before m_combinedPattern.
StyleableTextFieldController::StyleableTextFieldController(QTextDocument *document, TextPartStyleDefinitions partStyles)
    : QSyntaxHighlighter(document), m_partStyles(std::move(partStyles)),
      m_combinedPattern(m_partStyles.createCombinedPatternBasedOnStyleMap())
{
}

void StyleableTextFieldController::updateStylesPattern(TextPartStyleDefinitions definitions)
{
    m_partStyles = std::move(definitions);
    // The pattern is derived from the rules, so it has to be rebuilt before the text is drawn
    // again.
    m_combinedPattern = m_partStyles.createCombinedPatternBasedOnStyleMap();
    rehighlight();
}

void StyleableTextFieldController::setBaseFormat(std::optional<QTextCharFormat> format)
{
    m_baseFormat = std::move(format);
    rehighlight();
}

const TextPartStyleDefinition *StyleableTextFieldController::ruleAt(int position) const
{
    if (!document() || m_partStyles.definitions.isEmpty())
        return nullptr;
    // Matched as one string, so a match may cross a line break here, which highlightBlock cannot
    // see with its single block.
    const QString whole = document()->toPlainText();
    auto it = m_combinedPattern.globalMatch(whole);
    while (it.hasNext()) {
        const auto match = it.next();
        if (position >= match.capturedStart() && position < match.capturedEnd())
            return m_partStyles.getStyleOfTextPart(match.captured(), whole);
    }
    return nullptr;
}

void StyleableTextFieldController::trackHover(QPlainTextEdit *edit)
{
    m_hoverEdit = edit;
    m_hoverViewport = edit->viewport();
    // The viewport may go before this object; clearing both pointers keeps eventFilter from using
    // a dead field.
    connect(edit->viewport(), &QObject::destroyed, this, [this] {
        m_hoverEdit = nullptr;
        m_hoverViewport = nullptr;
    });
    // Without tracking, Qt sends move events only while a button is held.
    edit->viewport()->setMouseTracking(true);
    edit->viewport()->installEventFilter(this);
}

bool StyleableTextFieldController::eventFilter(QObject *watched, QEvent *event)
{
    if (m_hoverEdit && watched == m_hoverViewport) {
        if (event->type() == QEvent::MouseMove)
            hoverAt(PlainTextHit::characterAt(m_hoverEdit, static_cast<QMouseEvent *>(event)->position().toPoint()));
        else if (event->type() == QEvent::Leave)
            hoverAt(std::nullopt);
    }
    return QSyntaxHighlighter::eventFilter(watched, event);
}

void StyleableTextFieldController::hoverAt(std::optional<int> position)
{
    int start = -1;
    int end = -1;
    const TextPartStyleDefinition *rule = nullptr;
    if (position && document() && !m_partStyles.definitions.isEmpty()) {
        const QString whole = document()->toPlainText();
        auto it = m_combinedPattern.globalMatch(whole);
        while (it.hasNext() && !rule) {
            const auto match = it.next();
            if (*position >= match.capturedStart() && *position < match.capturedEnd()) {
                rule = m_partStyles.getStyleOfTextPart(match.captured(), whole);
                start = int(match.capturedStart());
                end = int(match.capturedEnd());
            }
        }
    }
    // With the part 4 to 9 remembered, a move from 5 to 7 finds the same range and stops here; a
    // move to 12, on plain text, finds no rule while m_hoverStart is 4, so the exit callback runs.
    if (rule ? (start == m_hoverStart && end == m_hoverEnd) : m_hoverStart < 0)
        return; // still on the same part, or still off every part
    // Take the callbacks first: a callback may change the rules.
    const std::function<void()> exit = std::exchange(m_hoverExit, {});
    // The new range is stored before the callbacks run, so a callback that calls hoverAt again
    // compares against the current part.
    m_hoverStart = rule ? start : -1;
    m_hoverEnd = rule ? end : -1;
    const std::function<void()> enter = rule ? rule->onEnter : std::function<void()>();
    // A copy of the callback, so leaving the part still works after updateStylesPattern has
    // replaced the rule.
    if (rule)
        m_hoverExit = rule->onExit;
    if (exit)
        exit();
    if (enter)
        enter();
}

void StyleableTextFieldController::highlightBlock(const QString &text)
{
    // Goes first, because the setFormat calls for matched parts below replace it over their
    // ranges.
    if (m_baseFormat && !text.isEmpty())
        setFormat(0, int(text.size()), *m_baseFormat);
    if (m_partStyles.definitions.isEmpty() || !document())
        return;
    const QString whole = document()->toPlainText();
    auto it = m_combinedPattern.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        // A pattern may match the empty string, which leaves nothing to format.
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
            if (rule->wavyUnderline) {
                format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
                format.setUnderlineColor(*rule->wavyUnderline);
            }
        } else {
            // Transparent characters still take up their width, so the text after them stays in
            // place.
            format.setForeground(Qt::transparent);
        }
        setFormat(int(match.capturedStart()), int(match.capturedLength()), format);
    }
}
