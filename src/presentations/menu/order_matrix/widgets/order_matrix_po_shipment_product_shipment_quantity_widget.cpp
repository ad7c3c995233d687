/*
 * Edits a line's shipment quantity, keeping a grouped text in the field and a plain one in the
 * line. The formatter caps and groups what is typed, then the textChanged handler strips the
 * commas, stores the result and notifies the owner. The serials are adjusted separately, when the
 * field loses focus.
 */
#include "order_matrix_po_shipment_product_shipment_quantity_widget.h"

#include "functions/formatters/line_edit_formatter.h"
#include "functions/formatters/thousands_formatter.h"
#include "functions/order_matrix/order_matrix_po_shipment_lines.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_look.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_form_state.h"
#include "widgets/base/textfields/auto_select_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>

namespace {
// The cap first, then the grouping: a quantity above what is available becomes the available
// quantity before the digits are grouped.
class ShipmentQuantityFormatter final : public TextInputFormatter {
public:
    explicit ShipmentQuantityFormatter(std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> line)
        : m_line(std::move(line))
    {
    }
    TextEditingValue formatEditUpdate(const TextEditingValue &oldValue, const TextEditingValue &newValue) override
    {
        // A result is present only when the cap applies. With 1500 available, typing 2000 yields
        // "1500", which is then grouped to "1,500" with the cursor at its end.
        if (const std::optional<QString> capped =
                OrderMatrixPOShipmentLines::capped(newValue.text, m_line->availableQuantity)) {
            // A grouping of its own: the field's one skips a text it was given just before.
            ThousandsFormatter grouping(false, false);
            return grouping.formatEditUpdate(oldValue,
                                             TextEditingValue::collapsed(*capped, static_cast<int>(capped->size())));
        }
        return m_grouping.formatEditUpdate(oldValue, newValue);
    }

private:
    std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> m_line;
    ThousandsFormatter m_grouping{false, false};
};
} // namespace

OrderMatrixPOShipmentProductShipmentQuantityWidget::OrderMatrixPOShipmentProductShipmentQuantityWidget(
    std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> line, std::function<void()> lineChanged,
    OrderMatrixPOShipmentFormState *state, QWidget *parent)
    : OrderMatrixPOShipmentLineCell(std::move(line), std::move(lineChanged), state, parent)
{
    OrderMatrixPOEditorLook::fillCell(this, m_input);
    m_input->setPlaceholderText(QStringLiteral("0"));
    // Filled before textChanged is connected, so showing the stored quantity neither writes it
    // back nor reports a change.
    m_input->setText(m_line->shipmentQuantity.value_or(QString()));
    LineEditFormatter::attach(m_input, std::make_unique<ShipmentQuantityFormatter>(m_line));
    AutoSelectTextField::withAutoSelect(m_input);
    m_input->installEventFilter(this);
    // The field's own text: the formatter may already have replaced the one a signal carries.
    connect(m_input, &QLineEdit::textChanged, this, [this] {
        QString plain = m_input->text();
        plain.remove(QLatin1Char(','));
        m_line->shipmentQuantity = plain;
        if (m_lineChanged)
            m_lineChanged();
    });
}

bool OrderMatrixPOShipmentProductShipmentQuantityWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_input) {
        if (event->type() == QEvent::MouseButtonPress && m_state)
            m_state->signalReqProductDetails = std::nullopt;
        // Waiting for the focus to leave spares the serials the values passed through while
        // typing, such as the "1" on the way to "12". A line without serial entries has nothing to
        // adjust and sends no extra notice.
        if (event->type() == QEvent::FocusOut && !m_line->serialNumbers.isEmpty()) {
            OrderMatrixPOShipmentLines::followQuantity(*m_line);
            if (m_lineChanged)
                m_lineChanged();
        }
    }
    // The events are only observed here and still reach the line edit, unlike in the serial cell,
    // which consumes its presses.
    return QWidget::eventFilter(watched, event);
}
