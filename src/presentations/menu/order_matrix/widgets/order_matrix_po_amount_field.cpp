/*
 * Mirrors a line edit and a shared text controller, so an edit on either side reaches the other,
 * and tidies the entry when focus leaves.
 */
#include "order_matrix_po_amount_field.h"

#include "functions/formatters/line_edit_formatter.h"
#include "functions/formatters/thousands_formatter.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/auto_select_text_field.h"

#include <QPointer>

OrderMatrixPOAmountField::OrderMatrixPOAmountField(VDTextController *controller, QWidget *parent)
    : QLineEdit(parent), m_controller(controller)
{
    setPlaceholderText(QStringLiteral("0.00"));
    setFrame(false);
    setText(controller->text());
    LineEditFormatter::attach(this, std::make_unique<ThousandsFormatter>(true, false));
    AutoSelectTextField::withAutoSelect(this);
    QPointer<VDTextController> guarded(controller);
    // The comparison ends the echo between the two connections; the guard covers a controller
    // destroyed before the field.
    connect(this, &QLineEdit::textChanged, this, [this, guarded](const QString &text) {
        if (guarded && guarded->text() != text)
            guarded->setText(text);
    });
    connect(controller, &VDTextController::textChanged, this, [this](const QString &text) {
        if (this->text() != text) {
            setText(text);
            setCursorPosition(static_cast<int>(text.size()));
        }
    });
}

void OrderMatrixPOAmountField::mousePressEvent(QMouseEvent *event)
{
    // Kept before the press is handled, for focusOutEvent() to restore when the entry is left
    // empty.
    m_tapped = text();
    QLineEdit::mousePressEvent(event);
}

void OrderMatrixPOAmountField::focusOutEvent(QFocusEvent *event)
{
    QString value = text();
    if (value.isEmpty())
        value = m_tapped;
    // "12." becomes "12"; the setText() below also passes the result on to the controller.
    if (value.endsWith(QLatin1Char('.')))
        value.chop(1);
    if (value != text())
        setText(value);
    setCursorPosition(static_cast<int>(value.size()));
    QLineEdit::focusOutEvent(event);
}
