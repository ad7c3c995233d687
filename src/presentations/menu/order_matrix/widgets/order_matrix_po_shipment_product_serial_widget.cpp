/*
 * Shows a line's serials as a summary and opens the serial editor when pressed. The read-only
 * field sends its mouse presses through eventFilter to tap, which checks the quantity before
 * opening the editor. The editor writes into the same shared line, so when it closes the cell only
 * has to refresh its text and tooltip and then notify its owner.
 */
#include "order_matrix_po_shipment_product_serial_widget.h"

#include "widgets/base/plain_label.h"
#include "data/models/general/notification_model.h"
#include "functions/order_matrix/order_matrix_po_shipment_lines.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_look.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_form_state.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_product_serial_editor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

OrderMatrixPOShipmentProductSerialWidget::OrderMatrixPOShipmentProductSerialWidget(
    std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> line, std::function<void()> lineChanged,
    OrderMatrixPOShipmentFormState *state, QWidget *parent)
    : OrderMatrixPOShipmentLineCell(std::move(line), std::move(lineChanged), state, parent)
{
    m_input->setReadOnly(true);
    OrderMatrixPOEditorLook::fillCell(this, m_input);
    m_input->setPlaceholderText(Tr::constantEnterSerialHere());
    m_input->installEventFilter(this);
    refresh();
}

QString OrderMatrixPOShipmentProductSerialWidget::getText() const
{
    return OrderMatrixPOShipmentLines::serialCellText(OrderMatrixPOShipmentLines::unitSerials(*m_line));
}

QString OrderMatrixPOShipmentProductSerialWidget::getTooltipMsg() const
{
    const QStringList serials = OrderMatrixPOShipmentLines::unitSerials(*m_line);
    // all_of is also true for an empty list, so a line without units gets the hint instead of a
    // table with only a header.
    if (std::all_of(serials.cbegin(), serials.cend(), [](const QString &s) { return s.trimmed().isEmpty(); }))
        return Tr::constantEnterSerialHere();
    // A table: "#" and "Serial Number", then one row per entry ("–" for an empty one); long
    // lists are cut to what a tooltip can show.
    constexpr int kShownRows = 40;
    QString html =
        QStringLiteral("<table width=\"300\" cellpadding=\"4\"><tr><td width=\"80\" align=\"center\"><b>#</b></td>"
                       "<td><b>%1</b></td></tr>")
            .arg(Tr::constantSerialNumber().toHtmlEscaped());
    // Serials are free text inside rich text, so they are escaped; a "<" in one would otherwise be
    // read as markup.
    for (int i = 0; i < serials.size() && i < kShownRows; ++i)
        html += QStringLiteral("<tr><td align=\"center\">%1.</td><td>%2</td></tr>")
                    .arg(i + 1)
                    .arg(serials[i].isEmpty() ? QStringLiteral("–") : serials[i].toHtmlEscaped());
    if (serials.size() > kShownRows)
        html += QStringLiteral("<tr><td align=\"center\">…</td><td></td></tr>");
    html += QStringLiteral("</table>");
    return html;
}

void OrderMatrixPOShipmentProductSerialWidget::refresh()
{
    const QString text = getText();
    m_input->setText(text);
    m_input->setCursorPosition(static_cast<int>(text.size()));
    m_input->setToolTip(PlainLabel::richToolTip(getTooltipMsg()));
}

void OrderMatrixPOShipmentProductSerialWidget::tap()
{
    if (m_state)
        m_state->signalReqProductDetails = std::nullopt;
    // The QPointer turns null once the closed editor has been deleted, and only then can a tap
    // open another.
    if (m_editor)
        return;
    bool ok = false;
    const double quantity = m_line->shipmentQuantity.value_or(QStringLiteral("0")).toDouble(&ok);
    // Only whole units count: "0.5" truncates to 0 and brings up the notice, "2.7" truncates to 2
    // and opens the editor.
    if (!ok || !std::isfinite(quantity) || std::trunc(quantity) == 0) {
        showNotification(NotificationModel(NotificationType::info,
                                           {.body = Tr::constantProduct() + QStringLiteral(": ") + m_line->partcode
                                                    + QLatin1Char('\n') + Tr::constantEnterTheShipmentQuantity()}));
        return;
    }
    m_editor = OrderMatrixPoShipmentProductSerialEditor::open(window(), m_line);
    connect(m_editor, &OrderMatrixPoShipmentProductSerialEditor::closed, this, [this] {
        refresh();
        if (m_lineChanged)
            m_lineChanged();
    });
}

bool OrderMatrixPOShipmentProductSerialWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_input && event->type() == QEvent::MouseButtonPress) {
        tap();
        // Consuming the press keeps the line edit from placing a cursor or starting a selection.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
