/*
 * Ties the text of a product code field to a PO line and to the product catalog. Typing changes
 * only the line's code; the model id and stock texts follow when a suggestion is picked or shortly
 * after focus leaves. Both ways end in takeProduct, which records the code in m_lastTaken so that
 * the later check can tell an untouched code from a changed one. A press in the field also clears
 * the form's product details request.
 */
#include "order_matrix_po_product_code_widget.h"

#include "controllers/products_controller.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_look.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

// The initialisers read m_line, since line has been moved from, and m_field needs m_controller;
// both rely on the order of the members in the class. m_lastTaken starts as the saved code, so
// entering and leaving an unchanged line that has a model id does not look it up again.
OrderMatrixPOProductCodeWidget::OrderMatrixPOProductCodeWidget(std::shared_ptr<OrderMatrixPOProductDataEntity> line,
                                                               OrderMatrixPOFormState *state, QWidget *parent)
    : QWidget(parent), m_line(std::move(line)), m_state(state),
      m_controller(new VDTextController(m_line->partcode.value_or(QString()), this)),
      m_field(new VDSuggestionTextField(m_controller, {}, this)), m_lastTaken(m_line->partcode.value_or(QString()))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field);
    m_field->field()->setHintText(Tr::constantEnterProductCode());
    // A cell of the lines table like its neighbours: the kit's outline would lie on the table's lines.
    m_field->field()->setFieldStyle(OrderMatrixPOEditorLook::cellTextFieldStyle());
    if (QLineEdit *edit = input()) {
        edit->setFont(OrderMatrixPOEditorLook::valueFont());
        edit->installEventFilter(this);
    }
    VDSuggestionTextField::Callbacks callbacks;
    // The model id and stock texts still belong to the former code until matchTypedCode runs.
    callbacks.onChanged = [this](const QString &text) { m_line->partcode = text; };
    callbacks.onTap = [this] {
        if (m_state)
            m_state->signalReqProductDetails = std::nullopt;
    };
    callbacks.onSelected = [this](const QVariant &value) {
        // The value is the model id that loadSuggestions put in the entry, and the catalog is
        // looked up by it. A product gone from the catalog since then changes nothing.
        const std::optional<ProductLocalModelV2> product =
            ProductsController::instance().products().value(value.toString());
        if (product)
            takeProduct(*product);
        // Losing focus here starts the delayed check too; it returns early because takeProduct has
        // just set m_lastTaken.
        if (QLineEdit *edit = input())
            edit->clearFocus();
    };
    callbacks.onFocusChange = [this](bool hasFocus) {
        if (hasFocus) {
            // Filled at each focus, so products that reached the catalog after the cell was built
            // are offered.
            loadSuggestions();
            return;
        }
        // The delay gives a pick that takes the focus time to reach the line first. With this as
        // the context object, the call is dropped if the cell is destroyed meanwhile.
        QTimer::singleShot(matchDelayMs, this, &OrderMatrixPOProductCodeWidget::matchTypedCode);
    };
    m_field->setCallbacks(std::move(callbacks));
}

QLineEdit *OrderMatrixPOProductCodeWidget::input() const
{
    return m_field->field()->lineEdit();
}

void OrderMatrixPOProductCodeWidget::loadSuggestions()
{
    QList<VDDropDownTileDataEntity> entries;
    const QList<ProductLocalModelV2> &products = ProductsController::instance().products().values();
    entries.reserve(products.size());
    for (const ProductLocalModelV2 &product : products) {
        VDDropDownTileDataEntity entry;
        entry.title = product.partcode;
        entry.value = product.modelId;
        entries.append(entry);
    }
    m_field->setSuggestions(VDSuggestionTextField::clickable(std::move(entries)));
}

void OrderMatrixPOProductCodeWidget::takeProduct(const ProductLocalModelV2 &product)
{
    m_line->modelId = product.modelId;
    m_line->partcode = product.partcode;
    m_line->uaeStock = product.uaeStock;
    m_line->chinaStock = product.chinaStock;
    m_line->indiaStock = product.indiaStock;
    m_lastTaken = product.partcode;
    // Skipped when the text is already right, as it is when a full code was typed in the catalog's
    // own letter case.
    if (m_controller->text() != product.partcode)
        m_controller->setText(product.partcode);
    m_controller->setCursorPosition(static_cast<int>(product.partcode.size()));
}

void OrderMatrixPOProductCodeWidget::matchTypedCode()
{
    const QString code = m_line->partcode.value_or(QString());
    // Both conditions count: a line without a model id is looked up even if its code has not
    // changed.
    if (m_line->modelId && code == m_lastTaken)
        return;
    const QString lower = code.toLower();
    // The first product that matches wins. With "AB-1" in the catalog, a typed "ab-1" matches in
    // lower case and the line and field then take "AB-1".
    for (const ProductLocalModelV2 &product : ProductsController::instance().products().values()) {
        if (product.partcode.toLower() == lower) {
            takeProduct(product);
            return;
        }
    }
    // A code the catalog does not know is no longer that product.
    m_line->modelId.reset();
    // The typed code itself stays in the line. An emptied field ends here as well, unless a
    // product has an empty code.
    m_line->uaeStock.reset();
    m_line->chinaStock.reset();
    m_line->indiaStock.reset();
}

bool OrderMatrixPOProductCodeWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The press is only observed and goes on to the input, so placing the caret works as usual.
    if (event->type() == QEvent::MouseButtonPress && m_state)
        m_state->signalReqProductDetails = std::nullopt;
    return QWidget::eventFilter(watched, event);
}
