/*
 * Edits a line's quantity and offers a stock overview on an icon beside the input. Text changes go
 * straight into the line and on to the lineChanged callback. The stock texts are written to the
 * shared line by other code, so a timer polls them and shows or hides the icon. Hovering the icon
 * builds a table from stockRows, which uses getQty and getRemaining to book the line's quantity
 * against the ex-works warehouse only.
 */
#include "order_matrix_po_product_quantity_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "functions/formatters/line_edit_formatter.h"
#include "functions/formatters/thousands_formatter.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_style.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_look.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "widgets/base/textfields/auto_select_text_field.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QRegularExpression>
#include <QToolTip>

#include <cmath>

namespace {
const QString kPoQtyDash = QStringLiteral("–");

// Reads a text as a whole number, cutting decimals toward zero: "12.7" gives 12. Unreadable,
// infinite or NaN input gives 0, and so does a size above 9.0e18, which keeps the cast inside the
// qint64 range of about 9.22e18.
qint64 poQtyWhole(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 9.0e18)
        return 0;
    return static_cast<qint64>(std::trunc(value));
}
} // namespace

OrderMatrixPOProductQuantityWidget::OrderMatrixPOProductQuantityWidget(
    std::shared_ptr<OrderMatrixPOProductDataEntity> line, std::function<void()> lineChanged,
    OrderMatrixPOFormState *state, QWidget *parent)
    : QWidget(parent), m_line(std::move(line)), m_lineChanged(std::move(lineChanged)), m_state(state),
      m_input(new QLineEdit(this)), m_icon(PlainLabel::make(this)), m_endSpace(new QWidget(this)),
      m_timer(new QTimer(this))
{
    auto *row = VDLayoutItems::tight(new QHBoxLayout(this));
    const OrderMatrixEditorStyle &style = OrderMatrixEditorStyle::defaults();
    m_icon->setPixmap(
        styles().icons().products.pixmap(style.quantityIcon, styles().colors().accentColor, devicePixelRatioF()));
    m_icon->setContentsMargins(AppSpacing::itemGap, 0, AppSpacing::itemGap, 0);
    // The icon's tooltip is built in eventFilter, so the label has no fixed tooltip text that
    // could go stale.
    m_icon->installEventFilter(this);
    // Icon and end space stay hidden until the first checkStock, one timer interval after
    // construction, even if the line already has stock.
    m_icon->hide();
    m_endSpace->setFixedWidth(style.quantityEndSpace);
    m_endSpace->hide();
    row->addWidget(m_icon);
    row->addWidget(m_input, 1);
    row->addWidget(m_endSpace);

    OrderMatrixPOEditorLook::styleCellEntry(m_input);
    m_input->setPlaceholderText(QStringLiteral("0"));
    // Set before textChanged is connected, so showing the saved quantity neither rewrites the line
    // nor reports a change.
    m_input->setText(m_line->quantity.value_or(QString()));
    LineEditFormatter::attach(m_input, std::make_unique<ThousandsFormatter>(false, false));
    AutoSelectTextField::withAutoSelect(m_input);
    m_input->installEventFilter(this);
    // Unlike textEdited, textChanged also fires when code sets the text, so those changes reach
    // the line too. "1,250" is stored as "1250" and an empty field as no quantity.
    connect(m_input, &QLineEdit::textChanged, this, [this](const QString &text) {
        QString plain = text;
        plain.remove(QLatin1Char(','));
        m_line->quantity = plain.isEmpty() ? std::nullopt : std::optional<QString>(plain);
        if (m_lineChanged)
            m_lineChanged();
    });

    m_timer->setInterval(stockCheckMs);
    // Stock texts are plain fields of the line and send no signal when they change, hence the
    // polling.
    connect(m_timer, &QTimer::timeout, this, &OrderMatrixPOProductQuantityWidget::checkStock);
    m_timer->start();
}

bool OrderMatrixPOProductQuantityWidget::stockIconShown() const
{
    // isHidden tells whether the icon itself was hidden; isVisible would also be false while a
    // parent is not on screen.
    return !m_icon->isHidden();
}

void OrderMatrixPOProductQuantityWidget::checkStock()
{
    // m_seen lets the first run through: without it, a line with no stock would equal the empty
    // remembered values. Later runs touch the widgets only after a change.
    if (m_seen && m_line->uaeStock == m_seenUae && m_line->chinaStock == m_seenChina)
        return;
    m_seen = true;
    m_seenUae = m_line->uaeStock;
    m_seenChina = m_line->chinaStock;
    // A present but empty text counts as stock. India's stock alone does not bring up the icon,
    // though the table lists it.
    const bool shown = m_seenUae.has_value() || m_seenChina.has_value();
    m_icon->setVisible(shown);
    m_endSpace->setVisible(shown);
}

QString OrderMatrixPOProductQuantityWidget::getQty(OrderMatrixPOExworkEnum warehouse, OrderMatrixPOExworkEnum exworks,
                                                   const OrderMatrixPOProductDataEntity &line)
{
    if (warehouse != exworks)
        return kPoQtyDash;
    return line.quantity.value_or(QStringLiteral("0"));
}

QString OrderMatrixPOProductQuantityWidget::getRemaining(OrderMatrixPOExworkEnum warehouse,
                                                         OrderMatrixPOExworkEnum exworks,
                                                         const std::optional<QString> &stock,
                                                         const OrderMatrixPOProductDataEntity &line)
{
    // Another warehouse loses nothing to this line, so its stock text is passed on unread,
    // whatever it contains.
    if (warehouse != exworks)
        return stock.value_or(kPoQtyDash);
    QString plain = stock.value_or(QString()).trimmed();
    // Spaces used as grouping would make the number unreadable: "1 200" becomes "1200", and with a
    // quantity of 250 the result is "950". A missing stock counts as 0, so the result can be
    // negative, here "-250".
    plain.remove(QRegularExpression(QStringLiteral("\\s")));
    return QString::number(poQtyWhole(plain) - poQtyWhole(line.quantity.value_or(QString())));
}

QList<QStringList> OrderMatrixPOProductQuantityWidget::stockRows(OrderMatrixPOExworkEnum exworks,
                                                                 const OrderMatrixPOProductDataEntity &line)
{
    QList<QStringList> rows{
        {line.partcode.value_or(QString()), Tr::constantStock(), Tr::constantQuantity(), Tr::constantRemaining()}};
    // With China as ex-works, quantity 30 and stocks of 50, 100 and none, the rows after the name
    // read 50, –, 50 for Dubai, 100, 30, 70 for China and three dashes for India.
    const std::pair<OrderMatrixPOExworkEnum, std::optional<QString>> stores[] = {
        {OrderMatrixPOExworkEnum::dubai, line.uaeStock},
        {OrderMatrixPOExworkEnum::china, line.chinaStock},
        {OrderMatrixPOExworkEnum::india, line.indiaStock}};
    for (const auto &[warehouse, stock] : stores)
        rows.append({OrderMatrixRequestWire::text(warehouse), stock.value_or(kPoQtyDash),
                     getQty(warehouse, exworks, line), getRemaining(warehouse, exworks, stock, line)});
    return rows;
}

bool OrderMatrixPOProductQuantityWidget::eventFilter(QObject *watched, QEvent *event)
{
    // No return here: the press still has to reach the input.
    if (watched == m_input && event->type() == QEvent::MouseButtonPress && m_state)
        m_state->signalReqProductDetails = std::nullopt;
    if (watched == m_icon && event->type() == QEvent::ToolTip && m_state) {
        // Made when it opens: the ex-works warehouse and quantity of this moment.
        const QList<QStringList> rows = stockRows(m_state->selectedExworks.value(), *m_line);
        const QString page = OrderMatrixPOEditorLook::colorCss(styles().colors().backgroundColor);
        QString html = QStringLiteral("<table width=\"520\" cellpadding=\"12\" style=\"color:%1;\">").arg(page);
        // Percentages of the table width, adding up to 100. There is one for each of the four
        // texts in a row, so a new column needs a width here and a higher loop limit.
        const int widths[] = {31, 23, 23, 23};
        for (int r = 0; r < rows.size(); ++r) {
            html += QStringLiteral("<tr>");
            // The three texts go into one arg call, which fills them in a single pass, so a "%1"
            // inside a product code is not taken for a placeholder. Escaping keeps the code from
            // being read as markup.
            for (int c = 0; c < 4; ++c)
                html += QStringLiteral("<td align=\"center\" width=\"%1%\">%2%3%4</td>")
                            .arg(widths[c])
                            .arg(r == 0 ? QStringLiteral("<span style=\"opacity:0.75\">") : QString(),
                                 rows[r][c].toHtmlEscaped(), r == 0 ? QStringLiteral("</span>") : QString());
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
        PlainLabel::showRichToolTip(static_cast<QHelpEvent *>(event)->globalPos(), html, m_icon);
        // Marks the event as handled, so the label does not process the tooltip request itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
