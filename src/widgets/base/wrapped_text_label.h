#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

// A plain text wrapped at its spaces, as a word-wrapped QLabel shows it, for the longer texts a
// screen shows as soon as it opens (descriptions, tag lines). The text is shaped once for its
// font: where each word starts and ends is kept, so laying it out at another width, as layouts ask
// several times while a window settles, costs no shaping. A QLabel shapes its whole text again for
// every width it is asked about. Hard line breaks start a new line; a word wider than the line
// stands on a line of its own.
class WrappedTextLabel final : public QWidget {
    Q_OBJECT
public:
    explicit WrappedTextLabel(const QString &text = {}, QWidget *parent = nullptr);

    void setText(const QString &text);
    [[nodiscard]] QString text() const { return m_text; }
    // Horizontal and vertical, as for QLabel; leading and centred vertically unless set.
    void setAlignment(Qt::Alignment alignment);
    [[nodiscard]] Qt::Alignment alignment() const { return m_alignment; }

    // The lines the text takes at the width of its contents.
    [[nodiscard]] QStringList linesAt(int width) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // One word of a paragraph: where it starts and ends on the paragraph's one unbroken line.
    struct Word {
        int from = 0;
        int length = 0;
        qreal left = 0;
        qreal right = 0;
    };
    struct Paragraph {
        QString text;
        QList<Word> words;
    };
    // The text's paragraphs, shaped for the current font when first asked.
    const QList<Paragraph> &paragraphs() const;
    // Calls onLine(paragraph, first word, last word) for each line at the width, in order; both
    // words null for an empty paragraph's line.
    template<class OnLine>
    void forEachLine(int width, OnLine onLine) const;
    [[nodiscard]] int lineCount(int width) const;
    void forgetMeasures();
    [[nodiscard]] int textHeight(int lines) const;
    [[nodiscard]] int contentsWidth(int width) const;

    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeading | Qt::AlignVCenter;
    mutable QList<Paragraph> m_paragraphs;
    mutable bool m_measured = false;
};
