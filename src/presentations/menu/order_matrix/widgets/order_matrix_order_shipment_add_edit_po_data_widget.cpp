/*
 * Builds the form that adds or edits one shipment of an order, checks it and saves it. The
 * constructor fills the fields from the stored shipment, or from the order for a new one, then
 * assembles title bar, side column and main area. The line table, the totals and the save button
 * all work from the line list in the shared form state. A save press reads the form once through
 * values(), stops at a gap the checker reports, and otherwise confirms and hands a save step to
 * the base form. The remarks field exists after the side column is built, so values() and
 * hasChanges() depend on that step.
 */
#include "order_matrix_order_shipment_add_edit_po_data_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_style.h"
#include "constants/app_type_scale.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "data/models/general/notification_model.h"
#include "functions/order_matrix/order_matrix_po_save_rules.h"
#include "functions/show_notification.h"
#include "l10n/app_date_format.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_shipment_products_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_date_picker_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_form_parts.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_keys.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_save.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_look.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_extra_total_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_glow.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/confirmation_dialog_type_enum.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/show_confirmation_dialog.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/base/vd_divider_widget.h"
#include "widgets/base/vd_primary_tabbar_widget.h"
#include "widgets/base/vd_single_date_picker_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/base/widget_glow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Word wrap lets a long company name or e-mail run over several lines instead of widening the side
// column.
QLabel *shipmentFormValue(const QString &text, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setFont(VDKitPalette::font(AppTypeScale::tableHeader, 400));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().textColor)));
    return label;
}

// Flattens the quantities and serial numbers of the lines into one string, so that two states of
// the list can be compared with a plain inequality. Control characters separate the serials and
// the lines, as they are unlikely in typed text. A line of quantity 2 with serials A and B
// followed by a line of quantity 1 with serial C gives 2|A,B;1|C, with the control characters in
// place of the comma and semicolon. Null lines are skipped and a missing quantity counts as empty.
// Line order matters.
QString shipmentSerialsDigest(const OrderMatrixPOShipmentLineList &lines)
{
    QStringList parts;
    for (const auto &line : lines)
        if (line)
            parts.append(line->shipmentQuantity.value_or(QString()) + QLatin1Char('|')
                         + line->serialNumbers.join(QChar(0x1f)));
    return parts.join(QChar(0x1e));
}
} // namespace

// The steps run in a fixed order: header first, then field texts and state, then the lines and
// their digest, then the widgets that show them, and last the watches.
OrderMatrixOrderShipmentAddEditPODataWidget::OrderMatrixOrderShipmentAddEditPODataWidget(
    OrderMatrixOrderRemoteModel order, std::optional<OrderMatrixShipmentRemoteModel> shipment,
    QProperty<bool> *isLoading, std::function<void(bool)> onDone, std::function<void()> onClose, QWidget *parent)
    : OrderMatrixEditorForm(isLoading, std::move(onDone), std::move(onClose), parent), m_order(std::move(order)),
      m_shipment(std::move(shipment)), m_state(new OrderMatrixPOShipmentFormState(this))
{
    // An order without details gets an empty set, so the rest of the class can dereference
    // orderDetail without testing it.
    if (!m_order.orderDetail)
        m_order.orderDetail = std::make_shared<OrderMatrixOrderDetailsRemoteModel>();
    const OrderMatrixOrderDetailsRemoteModel &header = *m_order.orderDetail;
    // Null for a new shipment. The initial values below use this pointer to choose between the
    // stored shipment and a blank or the order's own value.
    const OrderMatrixOrderShipmentDetailsRemoteModel *detail = m_shipment ? &m_shipment->orderShipmentDetail : nullptr;
    auto text = [this](const QString &value) { return new VDTextController(value, this); };
    m_ciId = text(detail ? detail->orderShipmentNo : QString());
    m_vat = text(detail ? detail->vat : QString());
    m_vatAmt = text(detail ? detail->vatAmount : QString());
    m_discount = text(detail ? detail->discount : QString());
    m_shipping = text(detail ? detail->shippingPrice : QString());
    m_grandTotal = text(detail ? detail->grandTotal : QString());

    // A shipment without a currency of its own is in its order's currency.
    const QString shipmentCurrency = detail ? detail->currency.value_or(QString()).trimmed() : QString();
    // With a shipment currency of two spaces and an order in USD, the trimmed text is empty and
    // USD is used.
    const QString storedCurrency = shipmentCurrency.isEmpty() ? header.currency : shipmentCurrency;
    m_state->selectedCurrency = OrderMatrixPOSaveRules::currencyFromText(storedCurrency);
    // Keeps a stored currency that the form's choices cannot show, so that values() can take it
    // into account when it works out the currency text to send.
    m_unknownCurrency = OrderMatrixPOSaveRules::unknownCurrencyText(storedCurrency);
    // Unlike the currency, the ex-works of an existing shipment is taken as stored, with no fall
    // back to the order when it is blank. The order supplies it for a new shipment.
    m_state->selectedExworks =
        OrderMatrixPOSaveRules::exworksFromText(detail ? detail->exWork : std::optional<QString>(header.exWork));
    const std::optional<QString> amId = detail ? detail->orderBy : std::optional<QString>(header.orderBy);
    if (amId && !amId->isEmpty())
        keepAm(amId);
    // The name is looked up by the chosen id. When there is no id, or the lookup finds no name,
    // the order's own AM name is shown, which may be empty.
    amText()->setText(selectedAmId() ? amName(*selectedAmId()).value_or(orderAmName()) : orderAmName());
    // A stored date that is not valid is not passed on, so the form's date stays unset.
    if (detail && detail->orderShipmentDate.isValid())
        setDate(detail->orderShipmentDate);
    m_state->products = m_shipment ? OrderMatrixPOShipmentLines::fromShipment(m_order, *m_shipment)
                                   : OrderMatrixPOShipmentLines::fromOrder(m_order);
    // Taken right after the lines are loaded and before anything can edit them. hasChanges()
    // measures later quantity and serial edits against it.
    m_openedSerials = shipmentSerialsDigest(m_state->products.value());

    // The bar and the side column are built in their own statements before the main area, which
    // fixes the order. As arguments of one call they could be evaluated in any order.
    QWidget *bar = buildTitleBar();
    QWidget *side = buildLeftColumn(
        {{OrderMatrixEditorKeys::remarks, detail ? detail->orderShipmentRemark.value_or(QString()) : QString()}});
    assemble(bar, side, buildMainArea());

    // The watches are set up after the form is assembled, because their callbacks work on the line
    // tools and the save button. A new selection affects the tools alone.
    Reactive::watch<std::optional<QList<quint64>>>(
        this, [this] { return m_state->selectedRemoveProducts.value(); },
        [this](const std::optional<QList<quint64>> &) { refreshLineTools(); });
    // A changed line list affects the save button as well, since a shipment without lines cannot
    // be saved.
    Reactive::watch<OrderMatrixPOShipmentLineList>(
        this, [this] { return m_state->products.value(); },
        [this](const OrderMatrixPOShipmentLineList &) {
            refreshLineTools();
            refreshSaveButton();
        });
}

OrderMatrixOrderShipmentAddEditPODataWidget::~OrderMatrixOrderShipmentAddEditPODataWidget() = default;

// The first and last date a shipment may carry. It starts at the order date, or at 1 January 1900
// when the order has none, and ends on 1 January a thousand years ahead: in 2030 that is 1 January
// 3030.
std::pair<QDate, QDate> OrderMatrixOrderShipmentAddEditPODataWidget::dateRange() const
{
    const OrderMatrixOrderDetailsRemoteModel &header = *m_order.orderDetail;
    return {header.orderDate ? header.orderDate->date() : QDate(1900, 1, 1),
            QDate(QDate::currentDate().year() + 1000, 1, 1)};
}

// Gives an empty string when the order has no AM or the AM has no name. Callers test for empty
// rather than null.
QString OrderMatrixOrderShipmentAddEditPODataWidget::orderAmName() const
{
    return m_order.am ? m_order.am->name.value_or(QString()) : QString();
}

QWidget *OrderMatrixOrderShipmentAddEditPODataWidget::buildTitleBar()
{
    TitleBar bar;
    bar.title = (isEdit() ? Tr::constantEdit() : Tr::constantAdd()) + QLatin1Char(' ') + Tr::constantShipment();
    bar.number = m_ciId;
    bar.numberLabel = QStringLiteral("CI #");
    bar.emptyNumber = [] { return Tr::constantPleaseEnterAValidShipmentNumber(); };
    bar.dateCaption = Tr::constantShipmentDate();
    bar.dateHint = Tr::constantSelectShipmentDate();
    bar.saveText = isEdit() ? Tr::constantUpdateShipment() : Tr::constantPlaceShipment();
    bar.saveIcon = styles().icons().shipment.icon(style().saveIcon, styles().colors().backgroundColor);
    // The save is a coroutine and a button press cannot wait for it, so it is launched detached,
    // with two labels that identify it.
    bar.onSave = [this] {
        launchDetached(onCreateShipmentPressed(), QStringLiteral("order_matrix_shipment_form"), QStringLiteral("save"));
    };
    // The save field ids double as the ids of the glowing parts. raiseGap() passes the same
    // numbers to flag(), so both sides must use this enum.
    bar.numberFields = {int(OrderMatrixPOShipmentSaveField::shipmentNo)};
    bar.dateField = int(OrderMatrixPOShipmentSaveField::shipmentDate);
    bar.dateGlow = true;
    return titleBar(bar);
}

// Puts the ex-works and currency choices first, then AM, remarks and the order's details. The
// first two are bound to the form state, while the remarks start from the values passed in.
QWidget *OrderMatrixOrderShipmentAddEditPODataWidget::buildLeftColumn(const QVariantMap &values)
{
    namespace Keys = OrderMatrixEditorKeys;
    QList<VDFormField> fields = openingFields(&m_state->selectedExworks, &m_state->selectedCurrency);
    fields.append(amField({int(OrderMatrixPOShipmentSaveField::am), false, true}));
    VDFormField remark;
    remark.key = Keys::remarks;
    remark.kind = VDFormFieldKind::multiLine;
    remark.hint = [] { return Tr::constantShipmentRemarks(); };
    remark.style.lines = 7;
    remark.style.minLines = 4;
    remark.maxLength = 500;
    VDFormField details;
    details.key = Keys::orderDetails;
    details.kind = VDFormFieldKind::widget;
    // The details are a custom widget, built when the column asks for it and given the parent it
    // names.
    details.make = [this](VDFormWidgetEditor &, QWidget *parent) { return orderDetailsBlock(parent); };
    fields.append({remark, details});
    QWidget *column = sideColumn(fields, values);
    // The text object belongs to the column just built, so it can be fetched only after
    // sideColumn() has run.
    m_remarks = sideText(Keys::remarks);
    return column;
}

// The labels are filled once from the order and do not follow later edits. A missing company shows
// a dash under its caption, while a blank country, e-mail or AM name leaves its row out.
QWidget *OrderMatrixOrderShipmentAddEditPODataWidget::orderDetailsBlock(QWidget *parent) const
{
    // The order's details, read only, under a divider.
    auto *block = new QWidget(parent);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(style().sideGap);
    column->addWidget(new VDDividerWidget(Qt::Horizontal, block));
    column->addSpacing(style().pairGap);
    const OrderMatrixOrderDetailsRemoteModel &header = *m_order.orderDetail;
    const QString company = header.companyName.value_or(QString()).trimmed();
    column->addWidget(OrderMatrixEditorFormParts::caption(Tr::constantCompany(), block));
    column->addWidget(shipmentFormValue(company.isEmpty() ? QStringLiteral("–") : company, block));
    if (header.country && !header.country->trimmed().isEmpty()) {
        auto *countryRow = new QHBoxLayout;
        VDCountryFlagViewerParams flag;
        flag.size = OrderMatrixEditorStyle::defaults().shipmentFlag;
        flag.country = *header.country;
        countryRow->addWidget(new VDCountryFlagViewerWidget(flag, block));
        countryRow->addSpacing(style().sideGap);
        countryRow->addWidget(shipmentFormValue(*header.country, block), 1);
        column->addLayout(countryRow);
    }
    if (header.emailTo && !header.emailTo->trimmed().isEmpty())
        column->addWidget(shipmentFormValue(*header.emailTo, block));
    if (!orderAmName().isEmpty())
        column->addWidget(shipmentFormValue(QStringLiteral("AM: ") + orderAmName(), block));
    return block;
}

// The line table and the totals get the same form state, so both work on one set of lines.
QWidget *OrderMatrixOrderShipmentAddEditPODataWidget::buildMainArea()
{
    auto *main = new QWidget(this);
    QVBoxLayout *column = mainColumn(main);
    addLineTools(column, main, {&m_state->selectedRemoveProducts, [this] { removeChosenLines(); }, {}, true, false});
    column->addWidget(new VDDividerWidget(Qt::Horizontal, main));
    m_table = new OrderMatrixAddEditPOShipmentProductsWidget(m_state, main);
    addLines(column, main, m_table, false);
    // The totals work on the very text objects that values() reads, so an entry made there needs
    // no copying back. The discount type has no text object and is reported through the callback
    // into m_discountTabType.
    OrderMatrixPOShipmentExtraTotalWidget::Inputs inputs{
        [this](int type) { m_discountTabType = type; }, m_state, m_vat, m_shipping, m_discount, m_vatAmt, m_grandTotal};
    m_totals = new OrderMatrixPOShipmentExtraTotalWidget(inputs, main);
    // An edit inside a line reaches the totals through this signal, without the line list having
    // to be replaced.
    connect(m_table, &OrderMatrixAddEditPOShipmentProductsWidget::lineEdited, m_totals,
            &OrderMatrixPOShipmentExtraTotalWidget::lineChanged);
    addTotals(column, m_totals, {});
    return main;
}

// The base method of the same name is hidden by this one and must be called with its class name.
// It receives the current selection and whether there are any lines.
void OrderMatrixOrderShipmentAddEditPODataWidget::refreshLineTools()
{
    OrderMatrixEditorForm::refreshLineTools(m_state->selectedRemoveProducts.value(),
                                            !m_state->products.value().isEmpty());
}

// Removing the last line disables the button and gives it a tooltip with the reason. As soon as
// the list has a line again, the button is enabled and the tooltip cleared.
void OrderMatrixOrderShipmentAddEditPODataWidget::refreshSaveButton()
{
    const bool anyLine = !m_state->products.value().isEmpty();
    saveButton()->setEnabled(anyLine);
    m_saveTooltip = anyLine ? QString() : Tr::constantNoProductsAvailableForShipment();
    saveButton()->setTooltipText(m_saveTooltip);
}

void OrderMatrixOrderShipmentAddEditPODataWidget::removeChosenLines()
{
    // A copy, so the loop does not depend on the state while the list is replaced.
    const std::optional<QList<quint64>> selection = m_state->selectedRemoveProducts.value();
    if (!selection || selection->isEmpty())
        return;
    OrderMatrixPOShipmentLineList kept;
    for (const auto &line : m_state->products.value()) {
        if (!line)
            continue;
        if (!selection->contains(line->key)) {
            kept.append(line);
            continue;
        }
        // A line without a stored id was never saved, so dropping it from the list is enough. An
        // id already noted is not added twice.
        if (line->shipmentProductId && !deletedLines().contains(*line->shipmentProductId))
            deletedLines().append(*line->shipmentProductId);
    }
    m_state->products = kept;
    // The chosen keys no longer exist in the list, so the selection is cleared along with them.
    m_state->selectedRemoveProducts = std::nullopt;
}

void OrderMatrixOrderShipmentAddEditPODataWidget::setShipmentDate(std::optional<QDate> date)
{
    setDate(date);
}

// A reading of the form as it stands, with the texts untrimmed and unchecked; the checker does the
// judging. The VAT amount and grand total texts are not included, though the discount, shipping
// and VAT entries are.
OrderMatrixPOShipmentFormValues OrderMatrixOrderShipmentAddEditPODataWidget::values() const
{
    OrderMatrixPOShipmentFormValues form;
    form.order = m_order;
    form.shipment = m_shipment;
    form.deletedProducts = deletedProducts();
    form.shipmentNo = m_ciId->text();
    form.shipmentDate = date();
    form.remarks = m_remarks->text();
    form.amId = selectedAmId();
    form.exworks = m_state->selectedExworks.value();
    form.currency = m_state->selectedCurrency.value();
    // Works from both the stored unknown currency and the present choice, as the choice alone
    // cannot express a currency outside the form's own.
    form.currencyText = OrderMatrixPOSaveRules::currencyTextToSend(m_unknownCurrency, form.currency);
    form.discount = m_discount->text();
    form.discountType = m_discountTabType;
    form.shipping = m_shipping->text();
    form.vat = m_vat->text();
    form.lines = m_state->products.value();
    return form;
}

// Compares the entries with the values the constructor loaded, so text typed and then undone is no
// change. Comparison is exact: a trailing space counts. A new shipment is compared with empty
// texts.
bool OrderMatrixOrderShipmentAddEditPODataWidget::hasChanges() const
{
    const OrderMatrixOrderShipmentDetailsRemoteModel *detail = m_shipment ? &m_shipment->orderShipmentDetail : nullptr;
    if (m_ciId->text() != (detail ? detail->orderShipmentNo : QString())
        || m_remarks->text() != (detail ? detail->orderShipmentRemark.value_or(QString()) : QString())
        || m_discount->text() != (detail ? detail->discount : QString())
        || m_shipping->text() != (detail ? detail->shippingPrice : QString())
        || m_vat->text() != (detail ? detail->vat : QString()) || !deletedProducts().isEmpty())
        return true;
    // The constructor sets no date for a new shipment, so having one counts as a change.
    if (!detail && date())
        return true;
    if (detail && date() != std::optional<QDate>(detail->orderShipmentDate))
        return true;
    // Catches edited quantities and serials, which the field comparisons above do not cover.
    return shipmentSerialsDigest(m_state->products.value()) != m_openedSerials;
}

bool OrderMatrixOrderShipmentAddEditPODataWidget::isFieldGlowing(OrderMatrixPOShipmentSaveField field) const
{
    return isGlowing(static_cast<int>(field));
}

// Turns a gap into the message for its field and flags that field. For a line, the message also
// names the product by its part code.
void OrderMatrixOrderShipmentAddEditPODataWidget::raiseGap(const OrderMatrixPOShipmentSaveGap &gap)
{
    QString message;
    switch (gap.field) {
    case OrderMatrixPOShipmentSaveField::shipmentNo: message = Tr::constantPleaseEnterAValidShipmentNumber(); break;
    case OrderMatrixPOShipmentSaveField::shipmentDate: message = Tr::constantPleaseChooseTheShipmentDate(); break;
    case OrderMatrixPOShipmentSaveField::am: message = Tr::constantPleaseSelectAMForTheShipment(); break;
    case OrderMatrixPOShipmentSaveField::lines: {
        // Points the table at the exact cell by line key and column. Column 0 is the quantity;
        // another column is reported as the serial numbers.
        m_state->signalReqProductDetails = OrderMatrixPOCellFlag{gap.key, gap.column};
        message = (gap.column == 0 ? Tr::constantPleaseProvideTheValidShipmentQuantity()
                                   : Tr::constantPleaseProvideTheValidSerialNumbers())
                  + QStringLiteral(".\n") + Tr::constantProduct() + QStringLiteral(": \"") + gap.partcode
                  + QLatin1Char('"');
        break;
    }
    case OrderMatrixPOShipmentSaveField::discount: message = Tr::constantDiscountCannotBeMoreThan100Percent(); break;
    case OrderMatrixPOShipmentSaveField::grandTotal: message = Tr::constantGrandTotalCannotBeBelowZero(); break;
    }
    flag(static_cast<int>(gap.field), message);
}

// Runs in order: mark as busy, read, check, confirm, save. A gap ends it before the confirmation
// appears.
QCoro::Task<void> OrderMatrixOrderShipmentAddEditPODataWidget::onCreateShipmentPressed()
{
    // Shared, because confirm() takes a hold on it too. On an early return the last hold goes with
    // this coroutine.
    auto busy = std::make_shared<OrderMatrixEditorFormParts::BusyGuard>(loadingFlag());
    // The check, the confirmation and the save step all start from this one reading, not from the
    // fields as they may be later.
    const OrderMatrixPOShipmentFormValues form = values();
    const OrderMatrixPOShipmentSaveCheck check = OrderMatrixPOShipmentSaveChecker::check(form);
    if (check.gap) {
        raiseGap(*check.gap);
        co_return;
    }
    const OrderMatrixOrderDetailsRemoteModel &header = *m_order.orderDetail;
    // A rich-text table keeps its columns left to right: right to left, the label goes last so
    // that it stands at the start.
    const bool rtl = SettingsController::instance().isRtl();
    const QString company = header.companyName.value_or(QString());
    // An existing shipment shows its own billing address, even if it has none; the order's address
    // serves for a new one. N/A stands for an absent address, not for a blank one.
    const std::optional<QString> address =
        m_shipment ? m_shipment->orderShipmentDetail.billingAddress : header.billingAddress;
    // The rows are rich text, so typed and stored values are escaped. An ampersand or angle
    // bracket in a company name then appears as written instead of being read as markup.
    const QString rows = confirmRow(QStringLiteral("CI #:"), form.shipmentNo.trimmed().toHtmlEscaped(), rtl)
                         + confirmRow(Tr::constantCompany() + QLatin1Char(':'),
                                      (company.isEmpty() ? QStringLiteral("–") : company).toHtmlEscaped(), rtl)
                         + confirmRow(Tr::constantAddress() + QLatin1Char(':'),
                                      (address ? address->trimmed() : QStringLiteral("N/A")).toHtmlEscaped(), rtl);
    const QString tableStyle = QStringLiteral(" style=\"%1\"").arg(AppTypeScale::fontSizeCss(AppTypeScale::figure));
    const OrderMatrixSaveShipmentParamsModel request = check.request;
    // The step holds its own copies of the form values and the request, and is put together when
    // confirm() calls for it.
    const std::function<SaveStep()> step = [this, form, request] { return saveStep(form, request); };
    const QString title = isEdit() ? Tr::constantUpdateShipment() : Tr::constantPlaceShipment();
    const QString library = QStringLiteral("order_matrix_shipment_form");
    co_await confirm(busy, rows, tableStyle, title, step, library);
}

// Bundles what the base form needs to finish a save: the number check, the save call, the texts
// for the outcome and the customer concerned.
OrderMatrixEditorForm::SaveStep
OrderMatrixOrderShipmentAddEditPODataWidget::saveStep(const OrderMatrixPOShipmentFormValues &form,
                                                      const OrderMatrixSaveShipmentParamsModel &request) const
{
    SaveStep step;
    step.number = OrderMatrixPOShipmentSaveChecker::numberCheck(form);
    // The request is captured by value because the call runs after this method has returned.
    step.save = [request] { return OrderMatrixController::instance().saveShipment(request); };
    // Ties a number that is already taken to the CI # field, the same id the title bar registered.
    step.numberField = static_cast<int>(OrderMatrixPOShipmentSaveField::shipmentNo);
    step.numberTaken = Tr::constantShipmentNumberAlreadyExists();
    step.what = QStringLiteral("shipment save");
    step.savedText =
        isEdit() ? QStringLiteral("Shipment Updated Successfully") : QStringLiteral("Shipment Placed Successfully");
    // The customer comes from the order, for a new and for an edited shipment alike. The details
    // are present because the constructor filled them in before values() copied the order.
    const OrderMatrixOrderDetailsRemoteModel &header = *form.order.orderDetail;
    step.subject.customerId = header.customerId;
    step.subject.customerType = header.customType;
    step.subject.customerName = header.companyName;
    step.subject.country = header.country;
    return step;
}
