#pragma once

#include <QList>
#include <QString>
#include <QSyntaxHighlighter>

#include <optional>

// Draws a list of e-mail addresses typed into a text document: every finished address as a chip,
// every other finished word with a red wavy underline. The word being typed (the last one of a
// line) stays plain until white space follows it.
class MultiEmailsTextFieldController final : public QSyntaxHighlighter {
    Q_OBJECT
public:
    enum class WordKind { email, invalid, typing };
    struct Word {
        int start = 0; // position in the whole text
        int length = 0;
        WordKind kind = WordKind::typing;
        bool operator==(const Word &) const = default;
    };

    explicit MultiEmailsTextFieldController(QTextDocument *document);

    // The words of every line of the text, with their kinds.
    [[nodiscard]] static QList<Word> words(const QString &text);
    [[nodiscard]] static bool isEmail(const QString &word);
    // The chip at the text position, if any.
    [[nodiscard]] static std::optional<Word> emailAt(const QString &text, int position);
    // The text without that chip's address (the one at the chip's own position), trimmed, with
    // one space at the end; empty when nothing is left.
    [[nodiscard]] static QString removeEmail(const QString &text, const Word &chip);

    // Puts the address on the clipboard and announces "Copied".
    static void copyEmail(const QString &address);

protected:
    void highlightBlock(const QString &text) override;
};
