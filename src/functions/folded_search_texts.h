#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The texts one record is searched by, prepared once when the record is loaded so that a
// keystroke only scans them (FoldedSearchQuery::matches): the texts matched where a word starts
// folded (TextFolding::searchCopy) and trimmed, the texts matched letter for letter as they stand,
// and the amount a query that reads as a number is matched against. Each kind is one text, its
// parts one after another, each after a NUL character: no query holds one (FoldedSearchQuery
// leaves such a query to the record's own test), so no part of a query spans two texts, and a
// word boundary stands at the start of every part as at the start of a text.
class FoldedSearchTexts final {
public:
    // A text matched where a word starts (StringAdvancedContains::containsQuery); none is left out.
    void addWords(const std::optional<QString> &text);
    void addWords(const QString &text);
    // A text matched letter for letter, case included (QString::contains); none is left out.
    void addExact(const std::optional<QString> &text);
    // The amount text matched where a word starts by a number query's amount form.
    void setAmount(const QString &text);
    // A text the source's own test compares whole (an id), kept beside the others so that the
    // test need not read the record.
    void setTag(const QString &text);

    // Lays the word and exact texts of every one of `texts` side by side in one buffer that they
    // share, in their order: a keystroke that scans them all reads one run of memory instead of
    // a small block per text wherever the heap put it. The texts read as before.
    static void pack(const QList<FoldedSearchTexts *> &texts);

    [[nodiscard]] const QString &words() const { return m_words; }
    [[nodiscard]] const QString &exact() const { return m_exact; }
    [[nodiscard]] const std::optional<QString> &amount() const { return m_amount; }
    [[nodiscard]] const QString &tag() const { return m_tag; }

private:
    QString m_words;
    QString m_exact;
    std::optional<QString> m_amount;
    QString m_tag;
    // The buffer the word and exact texts lie in once packed.
    std::shared_ptr<const QString> m_packed;
};
