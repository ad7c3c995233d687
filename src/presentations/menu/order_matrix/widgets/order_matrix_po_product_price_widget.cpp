/*
 * Edits a line's unit price as text that carries the currency sign and grouping, while the line
 * stores the bare number. Typing goes through onEdited, which updates the line, reports the change
 * and puts the sign back; a currency switch goes through followCurrency, which rewrites only the
 * shown text. Both write with writeText, and m_prevCurr remembers whose sign the text bears so
 * that the next switch can remove it.
 */
#include "order_matrix_po_product_price_widget.h"

#include "core/reactive.h"
#include "functions/format_text.h"
#include "functions/formatters/line_edit_formatter.h"
#include "functions/formatters/thousands_formatter.h"
#include "functions/order_matrix/order_matrix_po_totals.h"
#include "functions/text_conversions.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_look.h"
#include "widgets/base/textfields/auto_select_text_field.h"

namespace {

// The text without the PO currencies' signs.
QString withoutCurrencySigns(QString text)
{
    for (const QString &sign : {QStringLiteral("$"), QStringLiteral("₹"), QStringLiteral("¥")})
        text.remove(sign);
    return text;
}

} // namespace

// The state is read at once for the starting currency, so it must not be null here.
OrderMatrixPOProductPriceWidget::OrderMatrixPOProductPriceWidget(std::shared_ptr<OrderMatrixPOProductDataEntity> line,
                                                                 std::function<void()> lineChanged,
                                                                 OrderMatrixPOFormState *state, QWidget *parent)
    : QLineEdit(parent), m_line(std::move(line)), m_lineChanged(std::move(lineChanged)), m_state(state),
      m_prevCurr(state->selectedCurrency.value())
{
    OrderMatrixPOEditorLook::styleCellEntry(this);
    setText(m_line->price.value_or(QString()));
    LineEditFormatter::attach(this, std::make_unique<ThousandsFormatter>(true, true));
    AutoSelectTextField::withAutoSelect(this);
    // textEdited is not emitted by setText, so filling the field from code does not write to the
    // line.
    connect(this, &QLineEdit::textEdited, this, &OrderMatrixPOProductPriceWidget::onEdited);
    Reactive::watch<int>(
        this, [state] { return static_cast<int>(state->selectedCurrency.value()); },
        [this](const int &) { followCurrency(); });
}

void OrderMatrixPOProductPriceWidget::onEdited(const QString &)
{
    if (m_writing)
        return;
    // Read after the formatter has had its turn.
    const QString text = this->text();
    // The formatter has dropped the signs; the line keeps the bare number.
    QString plain = withoutCurrencySigns(text);
    plain.remove(QLatin1Char(','));
    // An emptied field is stored as no price, not as an empty text. For "1,234.5" the line gets
    // "1234.5", while with the dollar chosen the field shows "$1,234.5".
    m_line->price = plain.isEmpty() ? std::nullopt : std::optional<QString>(plain);
    if (m_lineChanged)
        m_lineChanged();
    const QString shown = withoutCurrencySigns(text);
    // With no number left the sign goes too, so the field can be truly empty.
    writeText(shown.isEmpty() ? QString()
                              : OrderMatrixPOSaveRules::currencySign(m_state->selectedCurrency.value()) + shown);
    m_prevCurr = m_state->selectedCurrency.value();
}

void OrderMatrixPOProductPriceWidget::followCurrency()
{
    if (!m_state)
        return;
    const OrderMatrixPOCurrencyEnum currency = m_state->selectedCurrency.value();
    if (!text().isEmpty()) {
        // Going from dollar to rupee, "$1,234.5" loses its sign and comma to give "1234.5", is
        // brought to two decimals and is formatted again behind "₹". The line's price is not
        // touched.
        QString rest = text();
        const QString prevSign = OrderMatrixPOSaveRules::currencySign(m_prevCurr);
        if (!prevSign.isEmpty())
            rest.remove(prevSign);
        rest.remove(QLatin1Char(','));
        const QString two = OrderMatrixPOTotals::fixed(OrderMatrixPOTotals::readField(rest), 2);
        writeText(OrderMatrixPOSaveRules::currencySign(currency)
                  + formatText(two, FormatTextOptions{TextConversions::getDecimalRange(two)}));
    }
    // Updated even when the field is empty, so that the record matches the currency of the next
    // text written.
    m_prevCurr = currency;
}

void OrderMatrixPOProductPriceWidget::focusOutEvent(QFocusEvent *event)
{
    QString value = text();
    // Drops a decimal point with nothing after it: "$12." becomes "$12", and "$." becomes "$",
    // which equals the bare sign and is cleared.
    if (value.endsWith(QLatin1Char('.'))) {
        value.chop(1);
        const QString sign = OrderMatrixPOSaveRules::currencySign(m_prevCurr);
        if (value == sign)
            value.clear();
        writeText(value);
    }
    // Comes last because the base class emits editingFinished here, and listeners should find the
    // tidied text.
    QLineEdit::focusOutEvent(event);
}

void OrderMatrixPOProductPriceWidget::writeText(const QString &text)
{
    // The flag makes onEdited return at once if it is reached during the write, which would
    // otherwise lead back into writeText.
    m_writing = true;
    setText(text);
    setCursorPosition(static_cast<int>(text.size()));
    m_writing = false;
}

void OrderMatrixPOProductPriceWidget::mousePressEvent(QMouseEvent *event)
{
    if (m_state)
        m_state->signalReqProductDetails = std::nullopt;
    QLineEdit::mousePressEvent(event);
}
