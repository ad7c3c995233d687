#pragma once

#include <QAbstractTextDocumentLayout>
#include <QPointer>

// The layout of a shown guide document taken from a twin of it (the same markup, built alike)
// that a worker laid out in full: the view draws, hit-tests and measures through the twin, so
// taking the document lays nothing out on the view's thread. A block of the shown document that
// is asked for its rectangle takes the twin's line breaks, so that the caret, the selection and
// their rectangles work on it as on a document laid out itself. A new page width lays the twin
// out again; a change to the shown document's text or formats is to be made to the twin as well.
class GuideLaidOutLayout final : public QAbstractTextDocumentLayout {
public:
    GuideLaidOutLayout(QTextDocument *shown, QTextDocument *twin);

    [[nodiscard]] QTextDocument *twin() const { return m_twin; }
    // Takes the size of the twin once it is laid out in full.
    void takeTwinSize();

    void draw(QPainter *painter, const PaintContext &context) override;
    [[nodiscard]] int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    [[nodiscard]] int pageCount() const override;
    [[nodiscard]] QSizeF documentSize() const override;
    [[nodiscard]] QRectF frameBoundingRect(QTextFrame *frame) const override;
    [[nodiscard]] QRectF blockBoundingRect(const QTextBlock &block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // The twin's block at the same place.
    [[nodiscard]] QTextBlock twinBlock(const QTextBlock &block) const;

    QPointer<QTextDocument> m_twin;
    // The size the twin's layout last told: as far as it is laid out (asking the twin would lay
    // the rest out at once, after a new width the whole section in one go).
    QSizeF m_size;
};
