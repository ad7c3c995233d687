/*
 * Gives the shared text field a larger look, adds obscured input and a collapsed mode, and reports
 * presses outside the field. The style starts as the kit field's own and is changed in
 * defaultStyle; later changes read the current style, edit the copy and set it back. Outside
 * presses come from a watcher that listens to the whole application and emits the field's signal.
 * The prefix builder is separate and makes a plain widget.
 */
#include "widgets/base/textfields/vd_custom_textfield.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace custom {

namespace {

// Reports a press outside the field while its input has the focus.
class OutsideTapWatcher final : public QObject {
public:
    // As a child of the field, the watcher is deleted with it, and Qt then drops the application
    // filter.
    explicit OutsideTapWatcher(VDTextField *field) : QObject(field), m_field(field) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && m_field->inputHasFocus()) {
            auto *w = qobject_cast<QWidget *>(watched);
            // A press that a widget ignores is passed on to its parent, and the filter sees it
            // each time. Counting only the window's turn gives at most one signal per press.
            if (w && w->isWindow()) {
                const auto *me = static_cast<QMouseEvent *>(event);
                // Compared in the field's own coordinates, as the press position is global.
                if (!m_field->rect().contains(m_field->mapFromGlobal(me->globalPosition().toPoint())))
                    emit m_field->tappedOutside();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    VDTextField *m_field;
};

} // namespace

// The kit field's colours in larger type, with heavier borders and more room.
VDTextFieldStyle VDTextField::defaultStyle(std::optional<qreal> fontSize)
{
    VDTextFieldStyle s = textfields::VDTextField::defaultStyle();
    // A given size, say 20, is used for both the text and the floating label; they differ only
    // when none is given.
    s.fontSize = fontSize.value_or(16);
    s.floatingLabelSize = fontSize.value_or(18);
    s.fillColor = AppColors::withOpacity(styles().colors().hoverColor, 0.3);
    s.enabledBorder = {styles().colors().mutedTextColor, 1};
    s.disabledBorder = {styles().colors().mutedTextColor, 1};
    s.errorBorder = {styles().colors().errorColor, 2};
    s.focusedBorder = {styles().colors().accentColor, 2.5};
    s.cursorWidth = 2;
    s.contentPadding = QMargins(16, 14, 16, 14);
    return s;
}

VDTextField::VDTextField(QWidget *parent) : VDTextField(1, parent) {}

VDTextField::VDTextField(std::optional<int> maxLines, QWidget *parent)
    : VDTextFieldBase(defaultStyle(), maxLines.value_or(0) == 1 ? std::optional<int>(1) : maxLines, parent)
{
    // Only multi-line input has a text edit, and QLineEdit offers no setter for the caret's width.
    if (textEdit())
        textEdit()->setCursorWidth(2);
    // A watcher of its own for presses anywhere: with the field itself as an application-wide
    // filter, every event of its input would reach the field's handlers twice.
    new OutsideTapWatcher(this);
    m_watchingApp = true;
}

void VDTextField::setInitialText(const QString &text)
{
    setText(text); // the caret goes after the last character
}

void VDTextField::setObscureText(bool obscure)
{
    // Echo modes belong to QLineEdit, so a multi-line field ignores the call.
    if (!lineEdit())
        return;
    lineEdit()->setEchoMode(obscure ? QLineEdit::Password : QLineEdit::Normal);
    // Replaces the input's whole style sheet; turning obscuring off clears it, including rules set
    // on the input elsewhere.
    lineEdit()->setStyleSheet(
        obscure
            ? QStringLiteral("QLineEdit { lineedit-password-character: 9679; background: transparent; border: none; }")
            : QString());
}

void VDTextField::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    VDTextFieldStyle s = fieldStyle();
    // Zero margins stand in only for a missing padding; one that is set, such as the default 16
    // and 14, is kept.
    if (collapsed && !s.contentPadding)
        s.contentPadding = QMargins();
    setFieldStyle(s);
}

bool VDTextField::eventFilter(QObject *watched, QEvent *event)
{
    return VDTextFieldBase::eventFilter(watched, event);
}

QWidget *buildVDTextFieldPrefixIcon(QWidget *icon, int spacing, int height)
{
    // Has no parent, so the caller takes ownership; the layout makes the icon a child of the box.
    // With a spacing of 8 and an icon 20 wide, the pieces add up to 12 + 20 + 8 + 1 + 8 = 49.
    auto *box = new QWidget;
    auto *row = VDLayoutItems::tight(new QHBoxLayout(box));
    row->addSpacing(AppSpacing::inlineGap + spacing);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addSpacing(spacing);
    auto *line = new QWidget(box);
    line->setFixedSize(1, height);
    // A plain QWidget does not fill itself from its own palette unless told to, and the line would
    // not show.
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, styles().colors().mutedTextColor);
    line->setPalette(pal);
    row->addWidget(line, 0, Qt::AlignVCenter);
    row->addSpacing(spacing);
    return box;
}

} // namespace custom
