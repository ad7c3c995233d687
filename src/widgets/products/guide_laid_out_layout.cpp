/*
 * Answers what a view asks of a document's layout by passing the question to the layout of a
 * second document, the twin, and relays the twin's signals as its own. Frames are matched by text
 * position and blocks by number, so both documents must keep the same structure. The size is the
 * exception: it is answered from m_size, which the twin's documentSizeChanged and takeTwinSize
 * fill. The twin may go away first, and the queries that need it then return an empty answer.
 */
#include "guide_laid_out_layout.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

GuideLaidOutLayout::GuideLaidOutLayout(QTextDocument *shown, QTextDocument *twin)
    : QAbstractTextDocumentLayout(shown), m_twin(twin)
{
    QAbstractTextDocumentLayout *laidOut = twin->documentLayout();
    connect(laidOut, &QAbstractTextDocumentLayout::update, this, &QAbstractTextDocumentLayout::update);
    connect(laidOut, &QAbstractTextDocumentLayout::documentSizeChanged, this, [this](const QSizeF &size) {
        m_size = size;
        Q_EMIT documentSizeChanged(size);
    });
    connect(laidOut, &QAbstractTextDocumentLayout::pageCountChanged, this,
            &QAbstractTextDocumentLayout::pageCountChanged);
    // A block belongs to one document, so the twin's block is exchanged for the shown document's
    // block of the same number before the signal goes on.
    connect(laidOut, &QAbstractTextDocumentLayout::updateBlock, this, [this](const QTextBlock &block) {
        Q_EMIT updateBlock(document()->findBlockByNumber(block.blockNumber()));
    });
}

void GuideLaidOutLayout::draw(QPainter *painter, const PaintContext &context)
{
    // The same text at the same positions: the caret and the selections apply to the twin alike.
    if (m_twin)
        m_twin->documentLayout()->draw(painter, context);
}

int GuideLaidOutLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    return m_twin ? m_twin->documentLayout()->hitTest(point, accuracy) : -1;
}

int GuideLaidOutLayout::pageCount() const
{
    return m_twin ? m_twin->documentLayout()->pageCount() : 0;
}

QSizeF GuideLaidOutLayout::documentSize() const
{
    return m_size;
}

void GuideLaidOutLayout::takeTwinSize()
{
    if (m_twin)
        m_size = m_twin->documentLayout()->documentSize();
}

QRectF GuideLaidOutLayout::frameBoundingRect(QTextFrame *frame) const
{
    if (!m_twin || !frame)
        return {};
    QTextFrame *same = m_twin->rootFrame();
    // Only the root frame has no parent; any other frame is found through a cursor set to its
    // first position in the twin.
    if (frame->parentFrame()) {
        QTextCursor at(m_twin);
        at.setPosition(frame->firstPosition());
        same = at.currentFrame();
    }
    return m_twin->documentLayout()->frameBoundingRect(same);
}

QRectF GuideLaidOutLayout::blockBoundingRect(const QTextBlock &block) const
{
    const QTextBlock same = twinBlock(block);
    if (!same.isValid())
        return {};
    const QRectF rect = m_twin->documentLayout()->blockBoundingRect(same);
    // The block takes the twin's lines, each as wide and placed alike: the same text in the
    // same fonts breaks at the same places.
    QTextLayout *own = block.layout();
    const QTextLayout *laidOut = same.layout();
    // Only a block that has no lines yet is filled, so repeated calls do not lay it out again.
    if (own->lineCount() == 0 && laidOut->lineCount() > 0) {
        own->setTextOption(laidOut->textOption());
        own->beginLayout();
        for (int i = 0; i < laidOut->lineCount(); ++i) {
            const QTextLine model = laidOut->lineAt(i);
            QTextLine line = own->createLine();
            if (!line.isValid())
                break;
            line.setLeadingIncluded(true);
            line.setLineWidth(model.width());
            line.setPosition(model.position());
        }
        own->endLayout();
        // Line positions are relative to their layout, so the layout's own position has to be
        // copied too.
        own->setPosition(laidOut->position());
    }
    return rect;
}

// The arguments go unused: only the page size is compared, because setting it makes the twin lay
// itself out again, which a plain edit must not cause.
void GuideLaidOutLayout::documentChanged(int, int, int)
{
    // Text and formats change in both documents together; a new page size is the shown one's.
    if (m_twin && m_twin->pageSize() != document()->pageSize())
        m_twin->setPageSize(document()->pageSize());
}

QTextBlock GuideLaidOutLayout::twinBlock(const QTextBlock &block) const
{
    return m_twin ? m_twin->findBlockByNumber(block.blockNumber()) : QTextBlock();
}
