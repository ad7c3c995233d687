/*
 * Drops a list of suggestions from a text field whose input handles the keys. The list opens when
 * the input gains the focus and closes when it loses it, on a press outside, on Escape or after a
 * choice. Each rebuild asks the builder callback for widgets, and a row's place among the
 * choosable ones is the index that the highlight, the keys and the choose callback share. m_chosen
 * tells the close callback whether a row was picked.
 */
#include "presentations/menu/quote_tool/widgets/quote_tool_suggestion_list.h"

#include "presentations/menu/quote_tool/widgets/quote_tool_customer_style.h"

#include "constants/app_colors.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "functions/popup_layout.h"
#include "widgets/base/shared/vd_kit_painters.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

QuoteToolSuggestionRow::QuoteToolSuggestionRow(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    // A press on a row must not give it the keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void QuoteToolSuggestionRow::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void QuoteToolSuggestionRow::paintEvent(QPaintEvent *)
{
    if (!m_highlighted)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    VDKitPainters::fillRoundedRect(p, QRectF(rect()), QuoteToolCustomerStyle::defaults().suggestionRowRadius,
                                   styles().colors().selectedColor);
}

void QuoteToolSuggestionRow::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    emit entered();
}

void QuoteToolSuggestionRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
    // Other buttons choose nothing, but their press is accepted too, so it does not travel on to
    // the parent widget.
    event->accept();
}

QuoteToolSuggestionList::QuoteToolSuggestionList(textfields::VDTextField *field, Options options, QObject *parent)
    : QObject(parent), m_field(field), m_options(options)
{
    connect(field, &VDTextFieldBase::inputFocusChanged, this, [this](bool focused) {
        if (focused) {
            if (!isOpen())
                open();
            return;
        }
        // A press inside the list takes the focus from the field without closing it.
        if (m_box && m_box->isPointerInside() && m_pressedInside)
            return;
        close();
    });
    m_input = field->lineEdit();
    // The filter sees a key before the input does, so the list can take the arrows, Enter and
    // Escape for itself.
    m_input->installEventFilter(this);
}

QuoteToolSuggestionList::~QuoteToolSuggestionList()
{
    // Deleted directly rather than through close(), which would call m_onClosed during
    // destruction.
    if (m_box)
        delete m_box.data();
}

QWidget *QuoteToolSuggestionList::paddedAffix(QWidget *content)
{
    return textfields::VDTextField::paddedAffix(content, AppSpacing::gap, AppSpacing::gap);
}

bool QuoteToolSuggestionList::isOpen() const
{
    return !m_box.isNull();
}

VDPopupBox *QuoteToolSuggestionList::box() const
{
    return m_box;
}

QList<QuoteToolSuggestionRow *> QuoteToolSuggestionList::rows() const
{
    QList<QuoteToolSuggestionRow *> out;
    for (const auto &row : m_rows)
        if (row)
            out.append(row);
    return out;
}

void QuoteToolSuggestionList::open()
{
    if (m_box || !m_field || !m_field->window())
        return;
    m_pressedInside = false;
    m_chosen = false;
    m_highlighted = 0;
    m_rows.clear();
    // The box holds the placement function and may call it when the list is gone, hence the
    // guarded pointer.
    QPointer<QuoteToolSuggestionList> self(this);
    auto placement = [self](const QRect &anchor, const QSize &, const QSize &box) {
        const bool rtl = QApplication::layoutDirection() == Qt::RightToLeft;
        const bool alignEnd = self && self->m_alignEnd;
        // The end edge in left-to-right text is the right one; right-to-left mirrors both.
        const bool alignRight = alignEnd != rtl;
        // QRect::right() is the last pixel inside, hence the + 1: a field from 500 to 699 and a
        // box 360 wide give x = 340, so both end at 699.
        const int x = alignRight ? anchor.right() + 1 - box.width() : anchor.left();
        const int gap = QuoteToolCustomerStyle::defaults().suggestionListGap;
        return self && self->m_above ? QPoint(x, anchor.top() - gap - box.height())
                                     : QPoint(x, anchor.bottom() + 1 + gap);
    };
    m_cap = m_options.maxHeight;
    // The smaller limit wins: a maximum of 360 and a share of 0.5 in a window 600 high give 300.
    // It is worked out once per opening.
    if (m_options.windowHeightShare)
        m_cap = std::min(m_cap, int(m_field->window()->height() * *m_options.windowHeightShare));
    VDPopupBox::Look look;
    look.maxHeight = m_cap;
    auto *box = new VDPopupBox(m_field, look, placement);
    // Set before m_onOpened runs, because rebuild does nothing without a box.
    m_box = box;
    connect(box, &VDPopupBox::insidePressed, this, [this] { m_pressedInside = true; });
    connect(box, &VDPopupBox::outsidePressed, this, [this](const QPoint &) { close(); });
    if (m_onOpened)
        m_onOpened();
    rebuild();
}

void QuoteToolSuggestionList::close()
{
    // Escape closes the list and then clears the focus, which leads here again; that second pass
    // must not report another close.
    if (!VDPopupBox::dismiss(m_box))
        return;
    m_rows.clear();
    if (m_onClosed)
        m_onClosed(m_chosen);
}

void QuoteToolSuggestionList::rebuild()
{
    if (!m_box || !m_field)
        return;
    const QList<QWidget *> built = m_builder ? m_builder() : QList<QWidget *>();
    m_rows.clear();
    for (QWidget *widget : built) {
        auto *row = qobject_cast<QuoteToolSuggestionRow *>(widget);
        // Other widgets, such as a failure view, are shown but get no index, so they can be
        // neither highlighted nor chosen.
        if (!row)
            continue;
        const int index = static_cast<int>(m_rows.size());
        m_rows.append(row);
        connect(row, &QuoteToolSuggestionRow::entered, this, [this, index] { setHighlighted(index, false); });
        connect(row, &QuoteToolSuggestionRow::pressed, this, [this, index] {
            // Set on the press itself, so a close that comes before the timer fires still reports
            // a choice.
            m_chosen = true;
            // After the press has ended: the list goes away with the row.
            QTimer::singleShot(0, this, [this, index] { choose(index, false); });
        });
    }
    m_box->setBoxWidth(std::max(m_field->width(), m_options.minWidth));
    m_box->setRows(built);
    // Comes after setRows because it measures the content. The view counts as whole when there are
    // widgets but no choosable row; an empty list does not.
    fitToWindow(!built.isEmpty() && m_rows.isEmpty());
    // Every rebuild returns the highlight to the first row, so Enter after typing takes the first
    // match.
    setHighlighted(0, false);
}

void QuoteToolSuggestionList::fitToWindow(bool wholeView)
{
    // Choosable rows scroll within the cap; a view in their place (a failure with its Retry) is
    // shown whole when the window has the room. Below the field, or above it when the list has
    // room only there (or more of it), shortened to that side's room.
    QWidget *window = m_box->parentWidget();
    // With a cap of 300 and content 340 high, a whole view asks for 340 and choosable rows for
    // 300.
    const int wanted = wholeView ? std::max(m_cap, m_box->contentHeight()) : m_cap;
    const QRect field(m_field->mapTo(window, QPoint(0, 0)), m_field->size());
    const DropListPlacement drop = placeDropList(wanted, window->height(), field.top(), field.bottom(),
                                                 QuoteToolCustomerStyle::defaults().suggestionListGap);
    // The placement function reads m_above, so the side is settled before the new height can move
    // the box.
    m_above = drop.above;
    m_box->setMaxBoxHeight(drop.height);
}

void QuoteToolSuggestionList::setHighlighted(int index, bool scroll)
{
    m_highlighted = index;
    const QList<QuoteToolSuggestionRow *> shown = rows();
    for (int i = 0; i < shown.size(); ++i)
        shown.at(i)->setHighlighted(i == index);
    // Only the keys ask for scrolling; under the mouse the rows would otherwise move away from the
    // pointer.
    if (scroll && m_box && index >= 0 && index < shown.size())
        m_box->scrollRowIntoView(index, 0);
}

void QuoteToolSuggestionList::choose(int index, bool byKey)
{
    // Also stops a delayed press whose row has gone since, for example because the list was
    // closed.
    if (index < 0 || index >= rowCount())
        return;
    m_chosen = true;
    // The choose callback may destroy this list, so no member is touched afterwards until the
    // pointer is checked.
    QPointer<QuoteToolSuggestionList> self(this);
    if (m_onChoose)
        m_onChoose(index, byKey);
    if (!self)
        return;
    close();
    if (byKey && m_field)
        m_field->clearInputFocus();
}

bool QuoteToolSuggestionList::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses of the field's input; the field may be going away for any other event.
    if (event->type() != QEvent::KeyPress || !m_input || watched != m_input || !m_field)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const int count = rowCount();
        // The arrows are swallowed even with nothing to move through, so they never reach the
        // input.
        if (!isOpen() || count == 0)
            return true;
        const bool down = key->key() == Qt::Key_Down;
        int next = m_highlighted + (down ? 1 : -1);
        if (m_options.wrapKeys) {
            // Adding count keeps the remainder from going negative: with 5 rows, Up from 0 gives
            // (-1 + 5) % 5 = 4, and Down from 4 gives 0.
            next = (next + count) % count;
            if (m_box && next == 0 && down)
                m_box->scrollToTop();
            else if (m_box && next == count - 1 && !down)
                m_box->scrollToBottom();
        } else {
            next = std::clamp(next, 0, count - 1);
        }
        setHighlighted(next, true);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isOpen() && m_highlighted >= 0 && m_highlighted < rowCount())
            choose(m_highlighted, true);
        // Taken even when no row can be chosen, so the input never acts on Enter itself.
        return true;
    case Qt::Key_Escape:
        close();
        m_field->clearInputFocus();
        return true;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
