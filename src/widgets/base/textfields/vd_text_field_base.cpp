/*
 * Draws a rounded text field around a QLineEdit or a QPlainTextEdit and keeps its text equal to
 * that of a controller. A user edit passes the formatters and the length limit, then goes to the
 * controller and out as changed(). Text set from code enters through the controller and is copied
 * into the input, with m_syncing keeping the two directions from feeding each other. Focus changes
 * arrive through an event filter and drive the label, the error state and a delayed validation.
 * relayout() places the children by hand, using the same padding and reserves that sizeHint() adds
 * up.
 */
#include "widgets/base/textfields/vd_text_field_base.h"

#include "widgets/base/plain_label.h"
#include "widgets/base/buttons/vd_button_base.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>

#include <cmath>

namespace {

QFont floatingLabelFont(const VDTextFieldStyle &style)
{
    // At the default size of 14 this gives 11.2. labelReserve() and paintEvent() both take the
    // font from here, so the reserved room fits the painted label.
    return VDKitPalette::font(style.floatingLabelSize * 0.8);
}

// A line edit aligns "start" by its text's own direction (an address would sit on the left of
// an Arabic field): the field's direction decides instead.
void alignInput(QLineEdit *line, Qt::Alignment textAlign, Qt::LayoutDirection direction)
{
    Qt::Alignment h = textAlign & Qt::AlignHorizontal_Mask;
    // Absolute, centred and justified alignments pass through; the rest is read as start or end.
    // Start in a right-to-left field makes both sides of the comparison true and gives right, end
    // gives left; in a left-to-right field the two swap.
    if (!(h & (Qt::AlignAbsolute | Qt::AlignHCenter | Qt::AlignJustify))) {
        const bool start = !(h & Qt::AlignTrailing);
        // AlignAbsolute stops Qt from mirroring the side a second time in a right-to-left widget.
        h = Qt::AlignAbsolute | (start == (direction == Qt::RightToLeft) ? Qt::AlignRight : Qt::AlignLeft);
    }
    line->setAlignment(h | Qt::AlignVCenter);
}

// Room above the outline for the upper half of the floating label.
int labelReserve(const QString &label, const VDTextFieldStyle &style)
{
    // The label's middle lies on the outline, so a font 16 px high reserves 8 px. sizeHint() adds
    // this amount and fieldRect() takes it off again; both must use the same value.
    return label.isEmpty() ? 0 : QFontMetrics(floatingLabelFont(style)).height() / 2;
}

constexpr int kValidationDelayMs = 100;
constexpr int kSuffixMaxWidth = 100;
constexpr int kClearGap = 4;
constexpr int kTooltipOffset = 34;
constexpr int kCounterHeight = 18;

// Puts `adornment` (a prefix or suffix, or none) in the field's `slot`. The old one is hidden at
// once: until its deletion it would still be drawn under the new one.
void replaceAdornment(QWidget *field, QPointer<QWidget> &slot, QWidget *adornment)
{
    // Passing the widget already in the slot keeps it, and passing null empties the slot. A
    // replaced widget gets deleted, so the caller must not go on using it.
    if (slot && slot != adornment) {
        VDLayoutItems::hideThenDeleteLater(slot);
    }
    slot = adornment;
    if (adornment) {
        adornment->setParent(field);
        // setParent() hides a widget, so it has to be shown again.
        adornment->show();
    }
}

} // namespace

// The rounded close icon at the end of a field that holds text.
class VDClearButton final : public VDButtonBase {
public:
    explicit VDClearButton(QWidget *parent) : VDButtonBase(parent)
    {
        // A click here leaves the focus where it is. VDTextField::pressClear() also finds the
        // button by this policy, so changing it breaks that search.
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(18, 18);
    }

protected:
    [[nodiscard]] VDButtonLook resolveLook(const VDButtonState &state) const override
    {
        VDButtonLook look;
        look.tint = state.hovered ? AppColors::withOpacity(styles().colors().mutedTextColor, 0.15) : QColor();
        look.icon = styles().colors().mutedTextColor;
        return look;
    }
    void paintContent(QPainter &p, const QRect &r, const VDButtonLook &look) override
    {
        p.setPen(QPen(look.icon, 1.6, Qt::SolidLine, Qt::RoundCap));
        // In an 18 px square the insets leave 7 px, and the two diagonals of that square make the
        // cross.
        const QRectF x = QRectF(r).adjusted(5.5, 5.5, -5.5, -5.5);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.topRight(), x.bottomLeft());
    }
};

// Exactly one of m_line and m_multi is created, and the choice holds for the field's lifetime. The
// order at the end matters: setController() and applyStyle() use the input, and relayout() does
// nothing until m_clear exists.
VDTextFieldBase::VDTextFieldBase(const VDTextFieldStyle &style, std::optional<int> maxLines, QWidget *parent)
    : QWidget(parent), m_style(style), m_maxLines(maxLines)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus); // takes part in focus only through its input
    if (maxLines && *maxLines == 1) {
        m_line = new QLineEdit(this);
        m_line->setFrame(false);
        // The field paints its own fill and outline: an app style sheet that names line edits
        // would otherwise give the input the palette's base behind its text.
        m_line->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
        m_line->setAttribute(Qt::WA_MacShowFocusRect, false);
        connect(m_line, &QLineEdit::textEdited, this, [this] { onUserEdit(); });
        connect(m_line, &QLineEdit::cursorPositionChanged, this, [this](int, int pos) {
            // Caret moves caused by setText() during a sync must not reach the controller as if
            // the user had made them.
            if (m_controller && !m_syncing)
                m_controller->setCursorPosition(pos);
        });
    } else {
        m_multi = new QPlainTextEdit(this);
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_multi->setTabChangesFocus(true);
        // relayout() already gives the input its padding, so the document adds none of its own.
        m_multi->document()->setDocumentMargin(0);
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            // Unlike QLineEdit::textEdited, textChanged also fires for setPlainText(), so the flag
            // tells a user's edit from one made here. The size hint depends on the line count and
            // is renewed in both cases.
            if (!m_syncing)
                onUserEdit();
            updateGeometry();
        });
    }
    input()->installEventFilter(this);
    m_validationTimer = new QTimer(this);
    m_validationTimer->setSingleShot(true);
    m_validationTimer->setInterval(kValidationDelayMs);
    connect(m_validationTimer, &QTimer::timeout, this, [this] { runValidation(); });
    m_clear = new VDClearButton(this);
    m_clear->hide();
    connect(m_clear, &QAbstractButton::clicked, this, [this] { onClearPressed(); });
    setController(nullptr);
    applyStyle();
}

VDTextFieldBase::~VDTextFieldBase() = default;

QWidget *VDTextFieldBase::input() const
{
    return m_line ? static_cast<QWidget *>(m_line) : static_cast<QWidget *>(m_multi);
}

// Null gives the field a new controller of its own; passing the current one again changes nothing.
// A given controller stays the caller's and is not deleted here, while an owned one is deleted
// when replaced.
void VDTextFieldBase::setController(VDTextController *controller)
{
    if (m_controller == controller && controller)
        return;
    if (m_controller) {
        // Deletion is deferred, so the old controller is cut off first; a late signal from it
        // can't touch the input.
        disconnect(m_controller, nullptr, this, nullptr);
        if (m_ownsController)
            m_controller->deleteLater();
    }
    m_ownsController = controller == nullptr;
    m_controller = controller ? controller : new VDTextController(QString(), this);
    connect(m_controller, &VDTextController::textChanged, this, [this] { syncFromController(); });
    connect(m_controller, &VDTextController::cursorPositionChanged, this, [this](int pos) {
        // The position check ends the round trip: a caret move sent to the controller comes back
        // with the same position and stops here.
        if (m_line && !m_syncing && m_line->cursorPosition() != pos)
            m_line->setCursorPosition(pos);
    });
    syncFromController();
}

QString VDTextFieldBase::text() const
{
    // The QPointer turns null if a given controller is destroyed before the field; the text then
    // reads as empty.
    return m_controller ? m_controller->text() : QString();
}

void VDTextFieldBase::setText(const QString &text)
{
    // Setting text from code skips the formatters and does not emit changed().
    m_controller->setText(text);
}

void VDTextFieldBase::syncFromController()
{
    m_syncing = true;
    const QString t = m_controller->text();
    // Equal texts are left alone, because setting them again would move the caret and drop the
    // undo history. After a real change a line takes the controller's caret, while a multi-line
    // input goes to its end.
    if (m_line && m_line->text() != t) {
        m_line->setText(t);
        m_line->setCursorPosition(m_controller->cursorPosition());
    } else if (m_multi && m_multi->toPlainText() != t) {
        m_multi->setPlainText(t);
        m_multi->moveCursor(QTextCursor::End);
    }
    m_syncing = false;
    // The text may have become empty or stopped being so, which hides or shows the clear button
    // and changes the input's width.
    relayout();
    update();
}

void VDTextFieldBase::onUserEdit()
{
    QString t = m_line ? m_line->text() : m_multi->toPlainText();
    QString formatted = t;
    // Each formatter works on the result of the one before, and the limit comes last. In a
    // multi-line field with a limit of 5 and a formatter that drops spaces, "ab cdef" becomes
    // "abcdef" and then "abcde".
    for (const auto &f : std::as_const(m_formatters))
        formatted = f(formatted);
    if (m_maxLength && formatted.size() > *m_maxLength)
        formatted.truncate(*m_maxLength);
    // The input is corrected before the controller is told, so a syncFromController() set off by
    // the controller's signal finds equal texts and leaves the caret alone.
    m_syncing = true;
    if (formatted != t) {
        if (m_line)
            m_line->setText(formatted);
        else {
            m_multi->setPlainText(formatted);
            m_multi->moveCursor(QTextCursor::End);
        }
    }
    m_controller->setText(formatted);
    if (m_line)
        m_controller->setCursorPosition(m_line->cursorPosition());
    m_syncing = false;
    relayout();
    update();
    emit changed(formatted);
}

void VDTextFieldBase::setLabelText(const QString &label)
{
    m_label = label;
    // Until setHintText() is called the label doubles as the hint. After that call, even with an
    // empty hint, a new label leaves the hint as it is.
    if (!m_hintGiven)
        m_hint = label;
    applyStyle();
}

void VDTextFieldBase::setHintText(const QString &hint)
{
    m_hint = hint;
    m_hintGiven = true;
    applyStyle();
}

void VDTextFieldBase::setPrefix(QWidget *prefix)
{
    replaceAdornment(this, m_prefix, prefix);
    relayout();
}

void VDTextFieldBase::setSuffix(QWidget *suffix)
{
    replaceAdornment(this, m_suffix, suffix);
    relayout();
}

QWidget *VDTextFieldBase::paddedAffix(QWidget *content, int start, int end)
{
    // The box takes over `content` and has no parent itself until setPrefix() or setSuffix()
    // adopts it.
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    // Spacings, not margins: a box layout mirrors its items in a right-to-left field, not its margins.
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(start);
    row->addWidget(content, 0, Qt::AlignVCenter);
    row->addSpacing(end);
    return box;
}

void VDTextFieldBase::setFieldEnabled(bool enabled)
{
    // Border and tooltip read this flag; the field widget itself is not disabled, just its input
    // and suffix.
    m_enabled = enabled;
    input()->setEnabled(enabled);
    if (m_suffix)
        m_suffix->setEnabled(enabled);
    update();
}

void VDTextFieldBase::setMaxLength(std::optional<int> maxLength)
{
    m_maxLength = maxLength;
    // A line edit enforces the limit while typing, and 32767 is Qt's own default, which stands for
    // no limit here. A multi-line input has no such setting, so its text is cut in onUserEdit().
    if (m_line)
        m_line->setMaxLength(maxLength.value_or(32767));
    // The counter strip comes and goes with the limit, so both the wanted height and the inner
    // layout change.
    updateGeometry();
    relayout();
}

void VDTextFieldBase::setMinLines(std::optional<int> minLines)
{
    m_minLines = minLines;
    updateGeometry();
}

void VDTextFieldBase::setFieldStyle(const VDTextFieldStyle &style)
{
    m_style = style;
    applyStyle();
}

void VDTextFieldBase::setReadOnlyInput(bool readOnly)
{
    if (m_line)
        m_line->setReadOnly(readOnly);
    else
        m_multi->setReadOnly(readOnly);
}

void VDTextFieldBase::enableClearButton(bool on)
{
    m_clearEnabled = on;
    relayout();
}

bool VDTextFieldBase::clearButtonVisible() const
{
    return m_clearEnabled && !text().isEmpty();
}

// Focus changes call this too, because the placeholder depends on isFloating().
void VDTextFieldBase::applyStyle()
{
    const QFont f = VDKitPalette::font(m_style.fontSize, m_style.fontWeight);
    QPalette pal = input()->palette();
    pal.setColor(QPalette::Text, m_style.textColor);
    pal.setColor(QPalette::PlaceholderText, m_style.hintColor);
    // Lets the fill painted by paintEvent() show through the input.
    pal.setColor(QPalette::Base, QColor(Qt::transparent));
    pal.setColor(QPalette::Window, QColor(Qt::transparent));
    input()->setPalette(pal);
    input()->setFont(f);
    if (m_line) {
        alignInput(m_line, m_style.textAlign, layoutDirection());
        // With the label "Name" and the hint "Full name", an empty field without focus shows
        // "Name" inside. On focus the label moves up to the outline and "Full name" takes its
        // place.
        m_line->setPlaceholderText(isFloating() || m_label.isEmpty() ? m_hint : m_label);
    } else {
        m_multi->setPlaceholderText(isFloating() || m_label.isEmpty() ? m_hint : m_label);
        m_multi->viewport()->setAutoFillBackground(false);
        m_multi->setAutoFillBackground(false);
    }
    updateGeometry();
    relayout();
    update();
}

QMargins VDTextFieldBase::effectivePadding() const
{
    return m_style.contentPadding.value_or(QMargins(12, 8, 12, 8));
}

int VDTextFieldBase::lineHeight() const
{
    const QFontMetrics fm(input()->font());
    return fm.height() + 2;
}

QSize VDTextFieldBase::sizeHint() const
{
    const QMargins pad = effectivePadding();
    int lines = 1;
    if (m_multi) {
        const int docLines = std::max(1, m_multi->document()->lineCount());
        lines = docLines;
        if (m_minLines)
            lines = std::max(lines, *m_minLines);
        // The maximum is applied last and wins over the minimum. With a minimum of 3 and a maximum
        // of 5, 7 lines of text count as 5 and 1 line as 3.
        if (m_maxLines)
            lines = std::min(lines, std::max(1, *m_maxLines));
    }
    const QFontMetrics fm(input()->font());
    int h = pad.top() + pad.bottom() + (m_multi ? lines * fm.lineSpacing() + 4 : lineHeight());
    // The text's own width plays no part: 160 px is kept for it whatever its length.
    int w = pad.left() + pad.right() + 160;
    if (m_prefix)
        w += m_prefix->sizeHint().width();
    if (m_suffix) {
        w += m_suffix->sizeHint().width();
        h = std::max(h, m_suffix->sizeHint().height());
    }
    if (m_prefix)
        h = std::max(h, m_prefix->sizeHint().height());
    // Counter and label lie outside the outline, so they are added after the affixes have been
    // compared with the text's height.
    if (m_maxLength)
        h += kCounterHeight;
    h += labelReserve(m_label, m_style);
    return {w, h};
}

QSize VDTextFieldBase::minimumSizeHint() const
{
    return {40, sizeHint().height()};
}

QRect VDTextFieldBase::fieldRect() const
{
    // A widget 60 px high with a counter and a label reserve of 8 gets an outline from 8 to 42,
    // which is 34 px high.
    return rect().adjusted(0, labelReserve(m_label, m_style), 0, m_maxLength ? -kCounterHeight : 0);
}

// `start` and `end` are the left and right edges of the free space on screen. The two lambdas cut
// widgets off it and swap sides in a right-to-left field; what is left goes to the input.
void VDTextFieldBase::relayout()
{
    if (!m_clear)
        return;
    const QRect field = fieldRect();
    const QMargins pad = effectivePadding();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int start = field.left();
    // QRect::right() is the last pixel inside, so one is added to make end - start a width.
    int end = field.right() + 1;
    auto takeStart = [&](QWidget *w, int width) {
        const int x = rtl ? end - width : start;
        // A prefix of a fixed height (a flag) sits in the middle, as the suffix does.
        const int height = std::min(w->maximumHeight(), field.height());
        w->setGeometry(x, field.top() + (field.height() - height) / 2, width, height);
        if (rtl)
            end -= width;
        else
            start += width;
    };
    auto takeEnd = [&](QWidget *w, int width, int height) {
        const int x = rtl ? start : end - width;
        w->setGeometry(x, field.top() + (field.height() - height) / 2, width, height);
        if (rtl)
            start += width;
        else
            end -= width;
    };
    if (m_prefix)
        takeStart(m_prefix, m_prefix->sizeHint().width());
    // The suffix area: clear button, a gap when there is no suffix, then the suffix.
    int suffixBudget = kSuffixMaxWidth;
    if (m_suffix) {
        const QSize s = m_suffix->sizeHint();
        const int sw = std::min(s.width(), suffixBudget);
        takeEnd(m_suffix, sw, std::min(s.height(), field.height()));
        suffixBudget -= sw;
    }
    const bool showClear = clearButtonVisible();
    m_clear->setVisible(showClear);
    // The gap stays reserved while the button is hidden.
    if (m_clearEnabled && !m_suffix) {
        if (rtl)
            start += kClearGap;
        else
            end -= kClearGap;
    }
    if (showClear)
        takeEnd(m_clear, 18, 18);
    // An affix or the clear button replaces the padding on its side. Take a left-to-right field
    // 200 px wide with default padding, no affixes and a visible clear button: `end` goes to 196
    // for the gap and 178 for the button, so the input runs from 12 to 178.
    const int padStart = m_prefix ? 0 : (rtl ? pad.right() : pad.left());
    const int padEnd = (m_suffix || showClear) ? 0 : (rtl ? pad.left() : pad.right());
    const QRect inputRect = rtl ? QRect(start + padEnd, field.top() + pad.top(), end - start - padStart - padEnd,
                                        field.height() - pad.top() - pad.bottom())
                                : QRect(start + padStart, field.top() + pad.top(), end - start - padStart - padEnd,
                                        field.height() - pad.top() - pad.bottom());
    input()->setGeometry(inputRect);
}

void VDTextFieldBase::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool VDTextFieldBase::isFloating() const
{
    return !m_label.isEmpty() && (inputHasFocus() || !text().isEmpty());
}

bool VDTextFieldBase::inputHasFocus() const
{
    return input()->hasFocus();
}

void VDTextFieldBase::focusInput()
{
    input()->setFocus(Qt::OtherFocusReason);
}

void VDTextFieldBase::clearInputFocus()
{
    input()->clearFocus();
}

VDTextFieldBase::BorderState VDTextFieldBase::borderState() const
{
    // The order is the priority: a disabled field ignores focus and error, and a focused one shows
    // the focused outline even with an error set.
    if (!m_enabled)
        return BorderState::Disabled;
    if (inputHasFocus())
        return BorderState::Focused;
    if (m_error)
        return BorderState::Error;
    return BorderState::Enabled;
}

VDFieldBorder VDTextFieldBase::currentBorder() const
{
    switch (borderState()) {
    case BorderState::Disabled: return m_style.disabledBorder;
    case BorderState::Focused: return m_style.focusedBorder;
    case BorderState::Error: return m_style.errorBorder;
    case BorderState::Enabled: break;
    }
    return m_style.enabledBorder;
}

QString VDTextFieldBase::currentTooltip() const
{
    // The disabled tooltip takes over even if a validation message is still stored.
    if (!m_enabled)
        return m_disabledTooltip;
    return m_message.value_or(QString());
}

void VDTextFieldBase::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const VDFieldBorder border = currentBorder();
    // A stroke is centred on its path, so the path moves in by half the width, 0.75 for a 1.5 px
    // outline; otherwise the outer half could be cut off at the widget's edge.
    const QRectF r =
        QRectF(fieldRect()).adjusted(border.width / 2, border.width / 2, -border.width / 2, -border.width / 2);
    // Half the shorter side is the limit: the style's default of 1000 becomes 17 on a path 34 px
    // high, which gives fully round ends.
    const qreal radius = std::min(m_style.borderRadius, std::min(r.width(), r.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    if (m_style.filled)
        p.fillPath(path, m_style.fillColor);
    p.setPen(QPen(border.color, border.width));
    p.drawPath(path);
    if (isFloating()) {
        // The floating label sits on the outline, over a gap cut out of it.
        const QFont f = floatingLabelFont(m_style);
        const QFontMetrics fm(f);
        const int w = fm.horizontalAdvance(m_label) + 8;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Moves the label past the curve of the corner. A radius of 17 gives 10.2, so the default
        // padding of 12 wins; a radius of 30 gives 18.
        const int startInset = static_cast<int>(std::max<qreal>(radius * 0.6, effectivePadding().left()));
        const QRect gap(rtl ? int(r.right()) - startInset - w : int(r.left()) + startInset,
                        int(r.top()) - fm.height() / 2, w, fm.height());
        // Covers just a strip along the line: for a label 16 px high it begins 1 px above the
        // outline's top and is 3 px high.
        p.fillRect(gap.adjusted(0, fm.height() / 2 - 1, 0, -fm.height() / 2 + 2), styles().colors().backgroundColor);
        p.setFont(f);
        p.setPen(m_style.floatingLabelColor);
        p.drawText(gap, Qt::AlignCenter, m_label);
    }
    if (m_maxLength) {
        p.setFont(VDKitPalette::font(AppTypeScale::caption));
        p.setPen(m_style.hintColor);
        const QRect counter(0, height() - kCounterHeight, width() - 8, kCounterHeight);
        p.drawText(counter, Qt::AlignTrailing | Qt::AlignVCenter,
                   QStringLiteral("%1/%2").arg(text().size()).arg(*m_maxLength));
    }
}

bool VDTextFieldBase::eventFilter(QObject *watched, QEvent *event)
{
    // The filter watches without consuming; the input still handles these events itself.
    if (watched == input()) {
        switch (event->type()) {
        case QEvent::FocusIn: onFocusIn(); break;
        case QEvent::FocusOut: onFocusOut(); break;
        case QEvent::MouseButtonPress:
            if (m_enabled)
                emit tapped();
            break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VDTextFieldBase::onFocusIn()
{
    // Editing starts without the error mark, which can return with the next validation.
    m_error = false;
    applyStyle();
    // Select the whole text once the click that focused the field has placed its caret. A line
    // keeps its caret at the start, so a text longer than the field shows from its first letter.
    QTimer::singleShot(0, this, [this] {
        // The focus may have moved on by the time this runs.
        if (!inputHasFocus() || text().isEmpty())
            return;
        if (m_line)
            m_line->setSelection(int(m_line->text().size()), -int(m_line->text().size()));
        else
            m_multi->selectAll();
    });
    emit inputFocusChanged(true);
}

void VDTextFieldBase::onFocusOut()
{
    applyStyle();
    if (m_validator)
        scheduleValidation();
    emit inputFocusChanged(false);
}

void VDTextFieldBase::scheduleValidation()
{
    // Starting a running timer sets it back to the full delay, so two calls close together lead to
    // one validation.
    m_validationTimer->start();
}

void VDTextFieldBase::runValidation()
{
    if (!m_validator)
        return;
    // No value means a valid text and also drops the old message. A message that is present but
    // empty still counts as an error.
    m_message = m_validator(text().trimmed());
    m_error = m_message.has_value();
    update();
    emit validated(m_error);
}

void VDTextFieldBase::onClearPressed()
{
    // The input follows when the controller's textChanged arrives. A clear does not emit
    // changed(), so listeners need cleared() as well.
    m_controller->clear();
    emit cleared();
    if (m_validator) {
        // The old error belonged to the removed text; the empty text is judged after the delay.
        m_error = false;
        update();
        scheduleValidation();
    }
}

void VDTextFieldBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The layout direction may have changed since the style was applied, for example through a new
    // parent.
    if (m_line)
        alignInput(m_line, m_style.textAlign, layoutDirection());
    if (m_autofocus && !m_autofocusDone) {
        // Autofocus works for the first show alone, so hiding and showing the field again does not
        // pull the focus back.
        m_autofocusDone = true;
        QTimer::singleShot(0, this, [this] { focusInput(); });
    }
}

void VDTextFieldBase::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    const QString tip = currentTooltip();
    if (!tip.isEmpty())
        PlainLabel::showToolTip(mapToGlobal(rect().center() + QPoint(0, kTooltipOffset)), tip, this);
}

void VDTextFieldBase::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    QToolTip::hideText();
}
