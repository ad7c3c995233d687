/*
 * Takes the mouse events of the labels inside it through an event filter and turns them into one
 * selection across all of them. m_labels holds the labels in reading order, and a Point is an
 * index into it plus a character position, so a Point is good only for the list it was made from.
 * A press sets the anchor, each move selects from there to the point under the pointer, and a
 * release without a drag is passed on as a click.
 */
#include "widgets/custom/vd_selection_area.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

VDSelectionArea::VDSelectionArea(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    setObjectName(QStringLiteral("VDSelectionArea"));
    setFocusPolicy(Qt::ClickFocus);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    if (child)
        box->addWidget(child);
    // Runs after the child is in the layout, because only then are its labels found below this
    // widget.
    refreshTexts();
}

void VDSelectionArea::refreshTexts()
{
    QList<QLabel *> found = findChildren<QLabel *>();
    // Reading order: top to bottom, then along the line.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // A label that ends at or above the top of another comes first; labels that overlap in height
    // count as one line and go by x. With height 20, tops at 0 and 20 are two lines, tops at 0 and
    // 5 are one.
    std::stable_sort(found.begin(), found.end(), [this, rtl](QLabel *a, QLabel *b) {
        const QPoint pa = a->mapTo(this, QPoint(0, 0)), pb = b->mapTo(this, QPoint(0, 0));
        if (pa.y() + a->height() <= pb.y())
            return true;
        if (pb.y() + b->height() <= pa.y())
            return false;
        return rtl ? pa.x() > pb.x() : pa.x() < pb.x();
    });
    for (QLabel *label : found) {
        bool known = false;
        for (const auto &l : std::as_const(m_labels))
            known = known || l == label;
        // Only labels not seen before are set up, so a cursor or flag changed later survives the
        // next refresh.
        if (!known) {
            label->installEventFilter(this);
            label->setContextMenuPolicy(Qt::NoContextMenu);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            // A text that is also pressed for an action keeps the cursor it was given.
            if (!label->testAttribute(Qt::WA_SetCursor))
                label->setCursor(Qt::IBeamCursor);
        }
    }
    m_labels.clear();
    for (QLabel *label : found)
        m_labels << label;
}

// Lays the label's text out again in a document with the same font and width and asks that for the
// character. A text width of -1 means no wrapping.
int VDSelectionArea::characterAt(const QLabel *label, const QPoint &labelPos)
{
    QTextDocument doc;
    doc.setDefaultFont(label->font());
    doc.setDocumentMargin(0);
    if (label->textFormat() == Qt::PlainText
        || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text())))
        doc.setPlainText(label->text());
    else
        doc.setHtml(label->text());
    const QRect cr = label->contentsRect();
    doc.setTextWidth(label->wordWrap() ? cr.width() : -1);
    QPointF p = labelPos - cr.topLeft();
    // Vertically centred labels draw their text in the middle of the contents.
    const qreal extra = cr.height() - doc.size().height();
    // With contents 40 high and text 20 high, the text starts 10 down, so a pointer at 25 is at 15
    // within the text.
    if (extra > 0 && (label->alignment() & Qt::AlignVCenter))
        p.ry() -= extra / 2;
    // Above or below the lines but inside the label: the line nearest the pointer.
    p.setY(std::clamp(p.y(), 0.0, std::max(0.0, doc.size().height() - 1)));
    const int hit = doc.documentLayout()->hitTest(p, Qt::FuzzyHit);
    return std::clamp(hit, 0, int(doc.toPlainText().size()));
}

// A label under the pointer wins at once. Otherwise the choice falls on the label that starts at
// or above the pointer and whose bottom is nearest: with bottoms at 19 and 49 and the pointer at
// 60, the distances are 41 and 11. On a tie the later label in reading order wins.
VDSelectionArea::Point VDSelectionArea::hitTest(const QPoint &areaPos) const
{
    Point best;
    int bestDistance = INT_MAX;
    for (int i = 0; i < m_labels.size(); ++i) {
        QLabel *label = m_labels.at(i);
        if (!label || !label->isVisible())
            continue;
        const QRect r(label->mapTo(this, QPoint(0, 0)), label->size());
        // A text scrolled out of its view is not where it would be drawn.
        if (label->visibleRegion().isEmpty())
            continue;
        if (r.contains(areaPos) && label->visibleRegion().contains(areaPos - r.topLeft()))
            return {i, characterAt(label, areaPos - r.topLeft())};
        // Between texts: the nearest text before the pointer in reading order.
        if (r.top() <= areaPos.y()) {
            const int d = areaPos.y() - r.bottom();
            if (d < bestDistance || (d == bestDistance)) {
                bestDistance = d;
                const bool after = areaPos.y() > r.bottom() || areaPos.x() > r.right();
                best = {i, after ? int(label->text().size()) : 0};
                if (after) {
                    // The position counts visible characters, so the length comes from the
                    // document and not from the label's raw text, which may hold tags.
                    QTextDocument doc;
                    doc.setHtml(label->text());
                    best.position = int(doc.toPlainText().size());
                }
            }
        }
    }
    // The pointer is above every text, so the selection runs from the very start. Without labels
    // the index stays -1, which select ignores.
    if (best.label < 0 && !m_labels.isEmpty())
        best = {0, 0};
    return best;
}

void VDSelectionArea::select(Point from, Point to)
{
    if (from.label < 0 || to.label < 0)
        return;
    // Puts the ends in reading order, so dragging backwards works. From label 2, position 5, to
    // label 0, position 3, selects label 0 from 3 on, all of label 1 and the first 5 characters of
    // label 2.
    if (to.label < from.label || (to.label == from.label && to.position < from.position))
        std::swap(from, to);
    for (int i = 0; i < m_labels.size(); ++i) {
        QLabel *label = m_labels.at(i);
        if (!label)
            continue;
        if (i < from.label || i > to.label) {
            label->setSelection(0, 0);
            continue;
        }
        QTextDocument doc;
        doc.setHtml(label->text());
        const int length = int(doc.toPlainText().size());
        const int start = i == from.label ? from.position : 0;
        const int end = i == to.label ? to.position : length;
        if (end > start)
            label->setSelection(start, end - start);
        else
            label->setSelection(0, 0);
    }
}

QString VDSelectionArea::selectedText() const
{
    QStringList parts;
    for (const auto &label : m_labels)
        if (label && label->hasSelectedText())
            parts << label->selectedText();
    return parts.join(QLatin1Char('\n'));
}

void VDSelectionArea::clearSelection()
{
    for (const auto &label : std::as_const(m_labels))
        if (label)
            label->setSelection(0, 0);
}

// Returning true keeps an event from the label, so its own mouse selection does not compete with
// the one made here.
bool VDSelectionArea::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    if (!label)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ContextMenu: return true; // no menu on a selection
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton)
            return true;
        refreshTexts();
        // The area takes the focus itself, so that the copy key arrives in keyPressEvent.
        setFocus(Qt::MouseFocusReason);
        m_pressedAt = label->mapTo(this, me->position().toPoint());
        m_anchor = hitTest(m_pressedAt);
        m_dragging = true;
        m_dragged = false;
        clearSelection();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_dragging)
            return true;
        auto *me = static_cast<QMouseEvent *>(event);
        const QPoint at = label->mapTo(this, me->position().toPoint());
        // Once the pointer has gone far enough this stays set, so dragging back to the start does
        // not turn into a click.
        m_dragged = m_dragged || (at - m_pressedAt).manhattanLength() >= QApplication::startDragDistance();
        select(m_anchor, hitTest(at));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // The release that ends a double click finds m_dragging already false, so it is no click
        // and the selected text stays selected.
        const bool click = m_dragging && !m_dragged;
        m_dragging = false;
        if (!click)
            return true;
        // A press without a drag is a click: the text gets it, and what holds the text (a tile, a
        // button), which had not seen the press, gets the press and the release as well; a
        // text with links keeps its click to itself.
        clearSelection();
        if (!label->parentWidget() || label->parentWidget() == m_child
            || label->text().contains(QLatin1String("<a "), Qt::CaseInsensitive))
            return false;
        auto *me = static_cast<QMouseEvent *>(event);
        // The holder may be deleted by its own press handler, so it is tested before the release
        // is sent.
        QPointer<QWidget> holder = label->parentWidget();
        const QPointF local = label->mapTo(holder, me->position().toPoint());
        // At a release the button has already left buttons(), while a press counts it as held, so
        // it is put back in here.
        QMouseEvent press(QEvent::MouseButtonPress, local, me->globalPosition(), me->button(),
                          me->buttons() | me->button(), me->modifiers());
        QApplication::sendEvent(holder, &press);
        if (holder) {
            QMouseEvent release(QEvent::MouseButtonRelease, local, me->globalPosition(), me->button(), me->buttons(),
                                me->modifiers());
            QApplication::sendEvent(holder, &release);
        }
        return false;
    }
    case QEvent::MouseButtonDblClick: {
        // A double click selects the whole text.
        auto *me = static_cast<QMouseEvent *>(event);
        refreshTexts();
        const Point p = hitTest(label->mapTo(this, me->position().toPoint()));
        QTextDocument doc;
        doc.setHtml(label->text());
        select({p.label, 0}, {p.label, int(doc.toPlainText().size())});
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void VDSelectionArea::keyPressEvent(QKeyEvent *event)
{
    // The copy key is used up even with nothing selected, and the clipboard then keeps its
    // content.
    if (event->matches(QKeySequence::Copy)) {
        const QString text = selectedText();
        if (!text.isEmpty())
            QApplication::clipboard()->setText(text);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool VDSelectionArea::event(QEvent *event)
{
    switch (event->type()) {
    // Presses on a label are stopped by the filter, so one that arrives here was made outside the
    // texts or passed up by a holder.
    case QEvent::MouseButtonPress: clearSelection(); break;
    case QEvent::ContextMenu: return true;
    case QEvent::Show:
    case QEvent::LayoutRequest:
    case QEvent::ChildAdded: refreshTexts(); break;
    default: break;
    }
    return QWidget::event(event);
}
