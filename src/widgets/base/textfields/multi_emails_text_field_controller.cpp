/*
 * Splits text into words at white space, tells finished addresses from other words, and formats
 * both kinds. lineWords classifies one line; highlightBlock runs it on the block being drawn,
 * words runs it over a whole text, and emailAt searches that result, so drawing and hit-testing
 * agree on what a chip is. Positions count from the block's start in highlightBlock, but from the
 * start of the whole text in the static functions. The words are worked out anew on each call.
 */
#include "multi_emails_text_field_controller.h"

#include "constants/app_styles.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextCharFormat>

namespace {

const QRegularExpression &emailPattern()
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(([^<>()[\]\\.,;:\s@"]+(\.[^<>()[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"));
    return pattern;
}

// The words of one line starting at `offset` in the whole text.
void lineWords(const QString &line, int offset, QList<MultiEmailsTextFieldController::Word> &out)
{
    using Word = MultiEmailsTextFieldController::Word;
    using Kind = MultiEmailsTextFieldController::WordKind;
    static const QRegularExpression nonSpace(QStringLiteral("\\S+"));
    QList<Word> found;
    auto it = nonSpace.globalMatch(line);
    while (it.hasNext()) {
        const auto match = it.next();
        Word word;
        word.start = offset + int(match.capturedStart());
        word.length = int(match.capturedLength());
        word.kind = MultiEmailsTextFieldController::isEmail(match.captured()) ? Kind::email : Kind::invalid;
        found.append(word);
    }
    // The last word is still being typed unless white space follows it.
    if (!found.isEmpty() && found.last().start - offset + found.last().length == line.size())
        found.last().kind = Kind::typing;
    out.append(found);
}

} // namespace

MultiEmailsTextFieldController::MultiEmailsTextFieldController(QTextDocument *document) : QSyntaxHighlighter(document)
{
}

bool MultiEmailsTextFieldController::isEmail(const QString &word)
{
    return emailPattern().match(word).hasMatch();
}

QList<MultiEmailsTextFieldController::Word> MultiEmailsTextFieldController::words(const QString &text)
{
    QList<Word> all;
    int offset = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        lineWords(line, offset, all);
        // The extra 1 stands for the newline that split dropped: after a first line "ab" the
        // second starts at 3.
        offset += int(line.size()) + 1;
    }
    return all;
}

std::optional<MultiEmailsTextFieldController::Word> MultiEmailsTextFieldController::emailAt(const QString &text,
                                                                                            int position)
{
    for (const Word &word : words(text)) {
        // The end is exclusive: a chip with start 0 and length 6 is not hit at position 6.
        if (word.kind == WordKind::email && position >= word.start && position < word.start + word.length)
            return word;
    }
    return std::nullopt;
}

QString MultiEmailsTextFieldController::removeEmail(const QString &text, const Word &chip)
{
    if (chip.start < 0 || chip.start + chip.length > text.size())
        return text;
    QString rest = text;
    rest.remove(chip.start, chip.length);
    rest = rest.trimmed();
    return rest.isEmpty() ? QString() : rest + QLatin1Char(' ');
}

void MultiEmailsTextFieldController::copyEmail(const QString &address)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(address);
    NotificationOptions options;
    options.body = Tr::messageBannerCopied();
    showNotification(NotificationModel(NotificationType::success, options));
}

void MultiEmailsTextFieldController::highlightBlock(const QString &text)
{
    const AppColors &colors = styles().colors();
    QTextCharFormat chip;
    chip.setBackground(AppColors::withOpacity(colors.mutedTextColor, 0.05));
    QTextCharFormat invalid;
    invalid.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    invalid.setUnderlineColor(colors.invalidWordColor);
    QList<Word> line;
    // Offset 0, because setFormat counts from the start of the block.
    lineWords(text, 0, line);
    for (const Word &word : line) {
        if (word.kind == WordKind::email)
            setFormat(word.start, word.length, chip);
        else if (word.kind == WordKind::invalid)
            setFormat(word.start, word.length, invalid);
    }
}
