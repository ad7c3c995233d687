/*
 * Builds the form for adding or editing a purchase order, tracks whether it was changed, and turns
 * its contents into a save request. The constructor fills the fields and shared state from the
 * order, builds the three areas, records a baseline for change detection and then starts
 * pickFromLists, which sets the customer and partner once their lists arrive. Edits live in text
 * controllers and observable properties shared with the child widgets, and values() gathers them
 * into one snapshot. Saving checks that snapshot, and either flags the first gap on the form or
 * asks for confirmation and hands over a save step.
 */
#include "order_matrix_order_add_edit_po_data_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/app_recent_history_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/products_controller.h"
#include "l10n/app_date_format.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_loads.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "data/models/general/notification_model.h"
#include "functions/order_matrix/order_matrix_po_line_tools.h"
#include "functions/show_notification.h"
#include "functions/status_colors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_products_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_date_picker_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_form_parts.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_keys.h"
#include "widgets/base/form/vd_form_view.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_save.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_look.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_extra_total_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_from_company_selector_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_to_customer_selector_widget.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/confirmation_dialog_type_enum.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/show_confirmation_dialog.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_divider_widget.h"
#include "widgets/base/vd_primary_tabbar_widget.h"
#include "widgets/base/vd_single_date_picker_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/base/widget_glow.h"
#include "widgets/base/widget_shortcut.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Identity used to detect a changed customer: id and lower-cased type, so a difference in letter
// case alone does not count. Id 12 with type Customer gives "12", a line break and "customer"; no
// customer gives an empty key.
QString poFormCustomerKey(const std::optional<CustomerRemoteModel> &customer)
{
    return customer
               ? customer->id.value_or(QString()) + QLatin1Char('\n') + customer->type.value_or(QString()).toLower()
               : QString();
}

QString poFormPartnerKey(const std::optional<ChangeGroupPartnerRemoteModel> &partner)
{
    return partner ? partner->id : QString();
}

} // namespace

// m_isEdit is worked out from m_order because the parameter has been moved from by then, so
// m_order must be declared before it in the class. An order without its details opens as a new
// one.
OrderMatrixOrderAddEditPODataWidget::OrderMatrixOrderAddEditPODataWidget(
    std::optional<OrderMatrixOrderRemoteModel> order, QProperty<bool> *isLoading, std::function<void(bool)> onDone,
    std::function<void()> onClose, QWidget *parent)
    : OrderMatrixEditorForm(isLoading, std::move(onDone), std::move(onClose), parent), m_order(std::move(order)),
      m_isEdit(m_order.has_value() && m_order->orderDetail), m_state(new OrderMatrixPOFormState(this))
{
    const OrderMatrixOrderDetailsRemoteModel *header = m_isEdit ? m_order->orderDetail.get() : nullptr;
    auto text = [this](const QString &value) { return new VDTextController(value, this); };
    m_poId = text(header ? header->orderNo : QString());
    // The stored recipients are comma-separated; the fields hold one address a line.
    const auto addressLines = [](const std::optional<QString> &stored) {
        // Pieces are trimmed and blank ones skipped, so "one, ,two" becomes two lines, one and
        // two.
        QStringList lines;
        for (const QString &piece : stored.value_or(QString()).split(QLatin1Char(',')))
            if (!piece.trimmed().isEmpty())
                lines.append(piece.trimmed());
        return lines.join(QLatin1Char('\n'));
    };
    QVariantMap side{{OrderMatrixEditorKeys::emailTo, header ? addressLines(header->emailTo) : QString()},
                     {OrderMatrixEditorKeys::emailCc, header ? addressLines(header->emailCc) : QString()},
                     {OrderMatrixEditorKeys::remarks, header ? header->orderRemark.value_or(QString()) : QString()}};
    m_vat = text(header ? header->vat : QString());
    m_vatAmt = text(header ? header->vatAmount.value_or(QString()) : QString());
    m_discount = text(header ? header->discount.value_or(QString()) : QString());
    m_shipment = text(header ? header->shippingPrice.value_or(QString()) : QString());
    m_grandTotal = text(header ? header->grandTotal : QString());
    if (header) {
        setDate(header->orderDate ? std::optional<QDate>(header->orderDate->date()) : std::nullopt);
        if (!header->orderBy.isEmpty()) {
            // The id is kept even when no name is found for it; the text field then stays as it
            // was, but the id is still part of the form's values.
            keepAm(header->orderBy);
            if (const std::optional<QString> name = amName(header->orderBy))
                amText()->setText(*name);
        }
        m_state->selectedCurrency = OrderMatrixPOSaveRules::currencyFromText(header->currency);
        // Keeps a currency text that the enum cannot express, so that values() can pass it to
        // currencyTextToSend along with the currency selected at that time.
        m_unknownCurrency = OrderMatrixPOSaveRules::unknownCurrencyText(header->currency);
        m_state->selectedExworks = OrderMatrixPOSaveRules::exworksFromText(header->exWork);
        m_selectedPayment = header->paymentStatus;
        OrderMatrixPOLines lines;
        const ProductsCatalogMap catalog = ProductsController::instance().products();
        for (const OrderMatrixOrderProductRemoteModel &saved : m_order->orderProductList) {
            auto line = std::make_shared<OrderMatrixPOProductDataEntity>();
            line->modelId = saved.modelId;
            line->orderProductId = saved.orderProductId;
            line->partcode = saved.partCode;
            // A figure the reply left out stays absent, so a line without both is empty.
            if (saved.hasUnitPrice)
                line->price = saved.unitPrice;
            if (saved.hasOrderQty)
                line->quantity = saved.orderQty;
            line->status = saved.productStatus;
            // Stock figures come from the product catalog and not from the order. A line without a
            // model id, or whose model is not in the catalog, keeps the entity's default stock
            // values.
            if (saved.modelId) {
                if (const auto product = catalog.value(*saved.modelId)) {
                    line->uaeStock = product->uaeStock;
                    line->chinaStock = product->chinaStock;
                    line->indiaStock = product->indiaStock;
                }
            }
            // Saved lines that count as empty are left out of the form altogether.
            if (!line->isEmpty())
                lines.append(line);
        }
        m_state->products = lines;
    }
    // The saved values must be in place by now, because the payment tabs take their starting index
    // from m_selectedPayment while they are built. buildLeftColumn also sets the text pointers
    // that formEntries reads further down.
    QWidget *bar = buildTitleBar();
    QWidget *column = buildLeftColumn(side);
    assemble(bar, column, buildMainArea());

    WidgetShortcut::add(this, QKeySequence(Qt::CTRL | Qt::Key_T), [this] { addLine(); });

    Reactive::watch<std::optional<CustomerRemoteModel>>(
        this, [this] { return customer.value(); },
        [this](const std::optional<CustomerRemoteModel> &) { customerListener(); }, false);
    Reactive::watch<std::optional<QList<quint64>>>(
        this, [this] { return m_state->selectedRemoveProducts.value(); },
        [this](const std::optional<QList<quint64>> &) { refreshLineTools(); });
    // The baseline must be taken before pickFromLists starts, since that coroutine runs at once up
    // to its first wait and later compares the form with this list.
    if (m_isEdit)
        m_loadedEntries = formEntries();
    launchDetached(pickFromLists(), QStringLiteral("order_matrix_po_form"), QStringLiteral("pick"));
}

OrderMatrixOrderAddEditPODataWidget::~OrderMatrixOrderAddEditPODataWidget() = default;

// The upper bound is read at each call, so it follows the current day while the form stays open.
std::pair<QDate, QDate> OrderMatrixOrderAddEditPODataWidget::dateRange() const
{
    return {QDate(1900, 1, 1), QDate::currentDate()};
}

QWidget *OrderMatrixOrderAddEditPODataWidget::buildTitleBar()
{
    TitleBar bar;
    bar.title = (m_isEdit ? Tr::constantEdit() : Tr::constantAdd()) + QStringLiteral(" PO");
    bar.number = m_poId;
    bar.numberLabel = QStringLiteral("PO #");
    bar.emptyNumber = [] { return Tr::constantPleaseEnterAValidOrderNumber(); };
    bar.dateCaption = Tr::constantOrderDate();
    bar.dateHint = Tr::constantSelectOrderDate();
    bar.saveText = m_isEdit ? Tr::constantUpdateOrder() : Tr::constantPlaceOrder();
    // The save is a coroutine, so it is launched detached and the click returns without waiting
    // for it.
    bar.onSave = [this] {
        launchDetached(onPlaceOrderPressed(), QStringLiteral("order_matrix_po_form"), QStringLiteral("save"));
    };
    bar.numberFields = {int(OrderMatrixPOSaveField::orderNo), int(OrderMatrixPOSaveField::orderDate)};
    bar.dateField = int(OrderMatrixPOSaveField::orderDate);
    return titleBar(bar);
}

// Lays out the side column's fields in display order and fills them from `values` by key. The
// pointers to the created editors can be fetched after sideColumn has made them.
QWidget *OrderMatrixOrderAddEditPODataWidget::buildLeftColumn(const QVariantMap &values)
{
    namespace Keys = OrderMatrixEditorKeys;
    QList<VDFormField> fields = openingFields(&m_state->selectedExworks, &m_state->selectedCurrency);
    fields.append(tabsField(
        Keys::payment, Tr::constantPaymentStatus(),
        {Tr::constantPending(), Tr::constantPartial(), Tr::constantReceived()},
        static_cast<int>(m_selectedPayment.value()),
        [this](int i) { m_selectedPayment = static_cast<OrderPaymentStatus>(std::clamp(i, 0, 2)); },
        AppTypeScale::note));
    fields.append(amField({int(OrderMatrixPOSaveField::am), true, false}));
    // Shared recipe for the multi-line fields. The label is captured by value because the field
    // calls the function after this one has returned.
    const auto text = [](const QString &key, const QString &label, int lines) {
        VDFormField field;
        field.key = key;
        field.kind = VDFormFieldKind::multiLine;
        field.label = [label] { return label; };
        field.style.lines = lines;
        field.style.labelInside = true;
        return field;
    };
    VDFormField to = text(Keys::emailTo, Tr::constantEmail() + QStringLiteral(" To"), 3);
    to.style.glows = true;
    to.style.paired = true;
    VDFormField cc = text(Keys::emailCc, Tr::constantEmail() + QStringLiteral(" CC"), 5);
    cc.hint = [] { return QStringLiteral("one@example.com\ntwo@example.com\nthree@example.com"); };
    cc.style.minLines = 3;
    cc.style.glows = true;
    VDFormField remark = text(Keys::remarks, Tr::constantOrderRemarks(), 7);
    remark.style.minLines = 4;
    remark.maxLength = 500;
    fields.append({to, cc, remark});
    // The last argument ties the two recipient checks to their fields' keys, so that a gap
    // reported for one of them can be shown on the matching editor.
    QWidget *column = sideColumn(
        fields, values,
        {{int(OrderMatrixPOSaveField::emailTo), Keys::emailTo}, {int(OrderMatrixPOSaveField::emailCc), Keys::emailCc}});
    // customerListener, values and formEntries use these pointers without a null check, so they
    // must be set before any of those run.
    m_emailTo = sideText(Keys::emailTo);
    m_emailCc = sideText(Keys::emailCc);
    m_remarks = sideText(Keys::remarks);
    // The search is limited to direct children so that a tab controller nested deeper in the
    // editor is not picked up by mistake.
    m_paymentTabs = side()->editor(Keys::payment)->findChild<VDTabController *>(QString(), Qt::FindDirectChildrenOnly);
    // customerListener sets this flag, and the AM input follows it: a customer locked to a known
    // AM disables the input.
    Reactive::watch<bool>(
        this, [this] { return m_enableAmSelector.value(); },
        [this](const bool &on) { amInput()->setEnabledField(on); });
    return column;
}

// Builds the customer band, the line tools, the lines table and the totals. The children receive
// pointers to this form's properties and controllers, so an edit in any of them shows up in
// values() without copying.
QWidget *OrderMatrixOrderAddEditPODataWidget::buildMainArea()
{
    auto *main = new QWidget(this);
    QVBoxLayout *column = mainColumn(main);
    auto *caption = new QHBoxLayout;
    caption->setContentsMargins(AppSpacing::cardPadding, 0, AppSpacing::cardPadding, 0);
    caption->addWidget(OrderMatrixEditorFormParts::caption(Tr::constantCustomerDetails(), main));
    caption->addStretch();
    column->addLayout(caption);
    auto *band = new QHBoxLayout;
    band->setContentsMargins(AppSpacing::cardPadding, AppSpacing::controlPadding, AppSpacing::cardPadding,
                             AppSpacing::controlPadding);
    band->setSpacing(AppSpacing::sectionGap);
    // The selectors work on the form's own company and customer properties. pickFromLists writes
    // to the same two, so a restored choice and one made by hand end up in one place.
    m_partnerSelector = new OrderMatrixPOFromCompanySelectorWidget(m_isEdit, &company, main);
    m_customerSelector = new OrderMatrixPOToCustomerSelectorWidget(&customer, main);
    WidgetGlow *partnerGlow = glow(m_partnerSelector, main, {int(OrderMatrixPOSaveField::partner)});
    WidgetGlow *customerGlow = glow(m_customerSelector, main, {int(OrderMatrixPOSaveField::customer)});
    // Tapping a selector clears its own glow, so a flagged field stops being marked as soon as the
    // user turns to it.
    connect(m_partnerSelector->field(), &textfields::VDTextField::tapped, this,
            [this] { setGlow(int(OrderMatrixPOSaveField::partner), false); });
    connect(m_customerSelector->field(), &textfields::VDTextField::tapped, this,
            [this] { setGlow(int(OrderMatrixPOSaveField::customer), false); });
    band->addWidget(partnerGlow, 1);
    band->addWidget(customerGlow, 1);
    column->addLayout(band);
    column->addSpacing(AppSpacing::inlineGap);
    column->addWidget(new VDDividerWidget(Qt::Horizontal, main));

    addLineTools(column, main,
                 {&m_state->selectedRemoveProducts, [this] { removeChosenLines(); }, [this] { addLine(); }});
    m_table = new OrderMatrixAddEditPOProductsWidget(m_state, main);
    QScrollArea *area = addLines(column, main, m_table, true);
    // A new line scrolls into view.
    Reactive::watch<OrderMatrixPOLines>(
        this, [this] { return m_state->products.value(); },
        [area](const OrderMatrixPOLines &) {
            // The scroll bar's maximum grows after the new row has been laid out, so reading it at
            // once would stop short of the last line. The area is the timer's context, which drops
            // the call if the area is deleted first.
            QTimer::singleShot(0, area,
                               [area] { area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum()); });
        },
        false);
    // The discount type is held here and not in a controller. The callback stores the chosen tab
    // so that values() and formEntries() can include it.
    OrderMatrixPOExtraTotalInputs inputs{
        [this](int type) { m_discountTabType = type; }, m_state, m_vat, m_shipment, m_discount, m_vatAmt, m_grandTotal};
    m_totals = new OrderMatrixPOExtraTotalWidget(inputs, main);
    addTotals(column, m_totals, {int(OrderMatrixPOSaveField::discount), int(OrderMatrixPOSaveField::grandTotal)});
    return main;
}

// Follows the removal selection: while one exists, even an empty one, the add button is disabled
// and its tooltip explains why; otherwise the tooltip shows the shortcut.
void OrderMatrixOrderAddEditPODataWidget::refreshLineTools()
{
    const std::optional<QList<quint64>> selection = m_state->selectedRemoveProducts.value();
    OrderMatrixEditorForm::refreshLineTools(selection, true);
    addLineButton()->setEnabled(!selection);
    addLineButton()->setToolTip(PlainLabel::toolTip(
        selection ? Tr::constantCannotAddProductsWhileDeleting()
                  : Tr::constantAdd() + QStringLiteral(" (")
                        + styles().shortcuts().generateShortcut(QStringLiteral("t")) + QLatin1Char(')')));
}

// The selection is passed along because Ctrl+T gets here without going through the button, which
// is disabled during removal. When the helper returns nothing, the lines are not published again.
void OrderMatrixOrderAddEditPODataWidget::addLine()
{
    if (const auto lines =
            OrderMatrixPOLineTools::addLine(m_state->products.value(), m_state->selectedRemoveProducts.value()))
        m_state->products = *lines;
}

// Publishes the remaining lines first and then clears the selection, which ends the removal mode.
// The helper also receives deletedLines(), since removed lines take part in the save and in change
// detection. With no selection nothing happens.
void OrderMatrixOrderAddEditPODataWidget::removeChosenLines()
{
    const std::optional<QList<quint64>> selection = m_state->selectedRemoveProducts.value();
    if (!selection)
        return;
    m_state->products = OrderMatrixPOLineTools::removeChosen(m_state->products.value(), *selection, deletedLines());
    m_state->selectedRemoveProducts = std::nullopt;
}

void OrderMatrixOrderAddEditPODataWidget::setOrderDate(std::optional<QDate> date)
{
    setDate(date);
}

// Adapts the recipient and the AM to the customer just set. m_customerPicked tells a user's choice
// from the restore in pickFromLists, which clears the flag beforehand so that the stored
// recipients are not overwritten.
void OrderMatrixOrderAddEditPODataWidget::customerListener()
{
    const std::optional<CustomerRemoteModel> picked = customer.value();
    // A customer restored from the edited order keeps the order's recipients.
    if (m_customerPicked) {
        // A customer without an email, or no customer at all, empties the recipient field; text
        // typed there earlier is replaced too.
        const QString email = picked ? picked->email.value_or(QString()).trimmed() : QString();
        m_emailTo->setText(email);
        m_emailTo->setCursorPosition(static_cast<int>(email.size()));
    }
    // The exemption lasts for a single change, so the next customer picked fills in the recipient
    // again.
    m_customerPicked = true;
    // Clearing the customer also clears the AM, both the id and the shown name, and opens the
    // input again.
    if (!picked) {
        keepAm(std::nullopt);
        amText()->clear();
        m_enableAmSelector = true;
        return;
    }
    if (picked->isLocked) {
        // lockedBy takes precedence over am: with lockedBy u7 and am u3, u7 is kept and the input
        // is disabled. If neither is present the input stays enabled, as otherwise no AM could be
        // entered.
        const std::optional<QString> id = picked->lockedBy ? picked->lockedBy : picked->am;
        m_enableAmSelector = !id;
        if (id) {
            keepAm(id);
            if (const std::optional<QString> name = amName(*id))
                amText()->setText(*name);
        }
        return;
    }
    // An unlocked customer opens the AM input but leaves the AM chosen so far untouched.
    m_enableAmSelector = true;
}

// Sets the customer and partner after their lists have loaded: for a new order the customer
// preselected elsewhere, if there is one, and for an edited order the ones it was saved with.
QCoro::Task<void> OrderMatrixOrderAddEditPODataWidget::pickFromLists()
{
    // The form may be closed during a wait. Members must not be touched after a co_await until
    // this pointer has been checked.
    QPointer<OrderMatrixOrderAddEditPODataWidget> self(this);
    OrderMatrixController &calls = OrderMatrixController::instance();
    if (!m_isEdit) {
        const std::optional<OrderMatrixNewPOCustomer> preselected = calls.newPOCustomer();
        // A new order has no stored recipients to protect, so the preselected customer's email is
        // allowed to fill the recipient field.
        m_customerPicked = true;
        if (!preselected)
            co_return;
        const OrderMatrixController::CompaniesResult load =
            OrderMatrixPOEditorLoads::customersAndPartners(preselected->name, false);
        std::optional<CustomerRemoteModel> match;
        try {
            const QList<CustomerRemoteModel> list = co_await load.wait();
            for (const CustomerRemoteModel &entry : list) {
                // The id alone does not settle the match; the entry must also be of the same kind,
                // quote tool customer or not, as the preselected one.
                if (entry.id == preselected->id
                    && StatusColors::isQuoteToolCustomer(entry.type)
                           == StatusColors::isQuoteToolCustomer(preselected->type)) {
                    match = entry;
                    break;
                }
            }
        } catch (...) {
        }
        if (!self)
            co_return;
        if (match) {
            // With the form as context, the delayed assignment is dropped if the form is deleted
            // within the 150 ms.
            QTimer::singleShot(150, this, [this, match] { customer = match; });
            co_return;
        }
        OrderMatrixEditorFormParts::showError(Tr::constantFailedToAutoSelectTheCustomer() + QStringLiteral(".\n")
                                              + Tr::constantName() + QStringLiteral(": ") + preselected->name);
        // The earlier load was narrowed by the preselected name. This one is started without a
        // name, and its result is not awaited here.
        OrderMatrixPOEditorLoads::customersAndPartners(std::nullopt, false);
        co_return;
    }
    const OrderMatrixOrderDetailsRef header = m_order->orderDetail;
    // Both loads are started before the first wait, so the partners do not have to wait for the
    // customers to finish.
    const OrderMatrixController::CompaniesResult customers =
        OrderMatrixPOEditorLoads::customersAndPartners(std::nullopt, true);
    const SettingsController::ChangeGroupPartnersLoad partners =
        SettingsController::instance().startChangeGroupPartnersLoad(true);
    try {
        const QList<CustomerRemoteModel> list = co_await customers.wait();
        if (!self)
            co_return;
        // One entry with the order's customer id is taken whatever its type. With several, the
        // first whose kind agrees with the saved type wins: a saved type of "Customer" picks the
        // first quote tool customer among them.
        QList<CustomerRemoteModel> sameId;
        for (const CustomerRemoteModel &entry : list)
            if (entry.id == header->customerId)
                sameId.append(entry);
        std::optional<CustomerRemoteModel> chosen;
        if (sameId.size() == 1) {
            chosen = sameId.first();
        } else {
            const bool endCustomer = header->customType.toLower() == QLatin1String("customer");
            for (const CustomerRemoteModel &entry : sameId)
                if (StatusColors::isQuoteToolCustomer(entry.type) == endCustomer) {
                    chosen = entry;
                    break;
                }
        }
        // The saved customer may be missing from the list, or none of several entries may fit its
        // type. A stand-alone entry is then made from the order's own details, so the form still
        // has a customer to show and save.
        if (!chosen) {
            CustomerRemoteModel made;
            made.id = header->customerId;
            made.type = header->customType;
            made.email = header->emailTo;
            made.companyName = header->companyName;
            made.email2 = header->emailCc;
            chosen = made;
        }
        m_customerPicked = false; // a restore keeps the order's "email_to"
        // Taken just before the assignment, to tell the user's edits from the changes the restore
        // makes. If the form still matched the baseline, the baseline moves along; if the user had
        // already typed something, it stays, so those edits keep counting as changes.
        const QStringList before = formEntries();
        customer = chosen;
        m_loadedCustomer = poFormCustomerKey(chosen);
        // What the restore itself sets (a locked customer's AM) is part of the order as loaded.
        if (before == m_loadedEntries)
            m_loadedEntries = formEntries();
    } catch (...) {
        // The selector shows the failure.
    }
    // The load can also fail after the form is gone, and that path skips the check inside the try
    // block.
    if (!self)
        co_return;
    // Needed when the load failed and no customer was set: the next pick is then the user's and
    // should fill in the recipient.
    m_customerPicked = true;
    try {
        const QList<ChangeGroupPartnerRemoteModel> list = co_await partners.wait();
        if (!self)
            co_return;
        // If the partner is not in the list, both company and m_loadedPartner stay as they were,
        // so a missing entry does not by itself look like a change.
        for (const ChangeGroupPartnerRemoteModel &partner : list)
            if (partner.id == header->partnerId) {
                company = partner;
                m_loadedPartner = poFormPartnerKey(partner);
                break;
            }
    } catch (...) {
    }
}

// Collects the whole form into one value that no longer follows later edits. The text pointers
// from buildLeftColumn must be set, and in edit mode m_order and its details are present by the
// definition of m_isEdit.
OrderMatrixPOFormValues OrderMatrixOrderAddEditPODataWidget::values() const
{
    OrderMatrixPOFormValues form;
    if (m_isEdit) {
        form.orderId = m_order->orderDetail->orderId;
        form.orderStatus = m_order->orderDetail->orderStatus;
    }
    form.deletedProducts = deletedProducts();
    form.orderNo = m_poId->text();
    form.orderDate = date();
    form.remarks = m_remarks->text();
    form.customer = customer.value();
    form.partner = company.value();
    form.payment = m_selectedPayment.value();
    form.emailTo = m_emailTo->text();
    form.emailCc = m_emailCc->text();
    form.exworks = m_state->selectedExworks.value();
    form.currency = m_state->selectedCurrency.value();
    // Both the stored unknown text and the current selection go in, so the helper can decide which
    // currency text the request carries.
    form.currencyText = OrderMatrixPOSaveRules::currencyTextToSend(m_unknownCurrency, form.currency);
    form.amId = selectedAmId();
    form.discount = m_discount->text();
    form.discountType = m_discountTabType;
    form.shipping = m_shipment->text();
    form.vat = m_vat->text();
    // The record is held in a local because `general` points into it; calling general() on a
    // temporary would leave that pointer dangling.
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    const LoginProfileGeneralLocalModel *general = record ? record->general() : nullptr;
    form.group = general ? general->group.value_or(QString()) : QString();
    form.lines = m_state->products.value();
    return form;
}

// Flattens the form into strings so that two states can be compared with ==. Customer and partner
// are left out here because hasChanges compares them by key. A field added to the form must be
// added here too, or editing it goes unnoticed.
QStringList OrderMatrixOrderAddEditPODataWidget::formEntries() const
{
    QStringList entries{m_poId->text(),
                        date() ? date()->toString(Qt::ISODate) : QString(),
                        m_remarks->text(),
                        QString::number(static_cast<int>(m_selectedPayment.value())),
                        m_emailTo->text(),
                        m_emailCc->text(),
                        QString::number(static_cast<int>(m_state->selectedExworks.value())),
                        QString::number(static_cast<int>(m_state->selectedCurrency.value())),
                        selectedAmId().value_or(QString()),
                        m_discount->text(),
                        QString::number(m_discountTabType),
                        m_shipment->text(),
                        m_vat->text(),
                        deletedProducts().join(QLatin1Char(','))};
    for (const auto &line : m_state->products.value()) {
        // A blank line added and left blank changes nothing.
        if (!line || (!line->orderProductId && line->isEmpty() && line->partcode.value_or(QString()).isEmpty()))
            continue;
        // The equals sign separates an absent value from an empty one. A line with id 7, code AB,
        // quantity 2 and neither price nor status becomes "=7|=AB|=2||-1".
        const auto part = [](const std::optional<QString> &text) {
            return text ? QLatin1Char('=') + *text : QString();
        };
        entries.append(part(line->orderProductId) + QLatin1Char('|') + part(line->partcode) + QLatin1Char('|')
                       + part(line->quantity) + QLatin1Char('|') + part(line->price) + QLatin1Char('|')
                       + QString::number(line->status ? static_cast<int>(*line->status) : -1));
    }
    return entries;
}

// An edited order is compared with its baseline, so undoing an edit by hand counts as unchanged. A
// new order has no baseline and counts as changed once something is filled in.
bool OrderMatrixOrderAddEditPODataWidget::hasChanges() const
{
    if (m_isEdit)
        return formEntries() != m_loadedEntries || poFormCustomerKey(customer.value()) != m_loadedCustomer
               || poFormPartnerKey(company.value()) != m_loadedPartner;
    // Payment status, exworks, currency and the discount type are not tested here, so switching
    // one of them on an otherwise blank form does not count as a change.
    const OrderMatrixPOFormValues now = values();
    if (!now.orderNo.isEmpty() || now.orderDate || now.amId || now.customer || now.partner || !now.emailTo.isEmpty()
        || !now.emailCc.isEmpty() || !now.remarks.isEmpty() || !now.discount.isEmpty() || !now.shipping.isEmpty()
        || !now.vat.isEmpty()) {
        return true;
    }
    // An added line counts once it holds a figure or a part code; a blank one does not.
    for (const auto &line : now.lines)
        if (line && !line->orderProductId && (!line->isEmpty() || !line->partcode.value_or(QString()).isEmpty()))
            return true;
    return false;
}

bool OrderMatrixOrderAddEditPODataWidget::isFieldGlowing(OrderMatrixPOSaveField field) const
{
    return isGlowing(static_cast<int>(field));
}

// Turns one failed check into a message and marks the field it belongs to. A gap in the lines
// additionally signals the exact cell to the lines table through the shared state.
void OrderMatrixOrderAddEditPODataWidget::raiseGap(const OrderMatrixPOSaveGap &gap)
{
    QString message;
    switch (gap.field) {
    case OrderMatrixPOSaveField::orderNo: message = Tr::constantPleaseEnterAValidOrderNumber(); break;
    case OrderMatrixPOSaveField::orderDate: message = Tr::constantPleaseChooseTheOrderDate(); break;
    case OrderMatrixPOSaveField::am: message = Tr::constantPleaseSelectAMForTheOrder(); break;
    case OrderMatrixPOSaveField::partner: message = Tr::constantPleaseSelectPartnerCompany(); break;
    case OrderMatrixPOSaveField::customer: message = Tr::constantPleaseSelectCustomerCompany(); break;
    case OrderMatrixPOSaveField::lines: {
        // A gap without line details falls back to a default one, so the code below can read it
        // without further tests.
        const OrderMatrixPOLineGap line = gap.line.value_or(OrderMatrixPOLineGap{});
        m_state->signalReqProductDetails = OrderMatrixPOCellFlag{line.key, line.column};
        const QString product =
            QStringLiteral(".\n") + Tr::constantProduct() + QStringLiteral(": \"") + line.partcode + QLatin1Char('"');
        // For a bad product code the message names no product, because the code is what would
        // identify it. Columns other than 0 and 1 are reported as the unit price.
        message = line.column == 0   ? Tr::constantPleaseProvideTheValidProductCode()
                  : line.column == 1 ? Tr::constantPleaseProvideTheValidQuantity() + product
                                     : Tr::constantPleaseProvideTheValidUnitPrice() + product;
        break;
    }
    case OrderMatrixPOSaveField::emailTo:
    case OrderMatrixPOSaveField::emailCc:
        message = Tr::constantPleaseProvideTheValidEmailAddress() + QStringLiteral(": ") + gap.invalidEmail;
        break;
    case OrderMatrixPOSaveField::discount: message = Tr::constantDiscountCannotBeMoreThan100Percent(); break;
    case OrderMatrixPOSaveField::grandTotal: message = Tr::constantGrandTotalCannotBeBelowZero(); break;
    }
    flag(static_cast<int>(gap.field), message);
}

QCoro::Task<void> OrderMatrixOrderAddEditPODataWidget::onPlaceOrderPressed()
{
    // The guard is shared because it is also handed to confirm, so the busy state can last beyond
    // this point. When a gap ends the save early, this is the sole owner and the return releases
    // it.
    auto busy = std::make_shared<OrderMatrixEditorFormParts::BusyGuard>(loadingFlag());
    // The check, the confirmation and the save all work from this one snapshot, so what the user
    // confirms is what is sent.
    const OrderMatrixPOFormValues form = values();
    const OrderMatrixPOSaveCheck check = OrderMatrixPOSaveChecker::check(form);
    if (check.gap) {
        raiseGap(*check.gap);
        co_return;
    }
    // The rows are built as HTML, so typed text is escaped to be shown literally. Empty values
    // appear as a dash.
    const auto dash = [](const QString &text) { return (text.isEmpty() ? QStringLiteral("–") : text).toHtmlEscaped(); };
    const QString rows = confirmRow(QStringLiteral("PO #"), dash(form.orderNo.trimmed()), false)
                         + confirmRow(Tr::constantTo() + QLatin1Char(' ') + Tr::constantCompany() + QLatin1Char(':'),
                                      dash(form.customer->companyName.value_or(QString())), false)
                         + confirmRow(Tr::constantFromCompany() + QLatin1Char(':'), dash(form.partner->text), false);
    const OrderMatrixSaveOrderParamsModel request = check.request;
    const QString tableStyle;
    // Form and request are captured by value, since the step can run later, after the user has
    // confirmed.
    const std::function<SaveStep()> step = [this, form, request] { return saveStep(form, request); };
    const QString title = m_isEdit ? Tr::constantUpdateOrder() : Tr::constantPlaceOrder();
    const QString library = QStringLiteral("order_matrix_po_form");
    co_await confirm(busy, rows, tableStyle, title, step, library);
}

// Bundles what the base form needs to carry out the save: the number check, the request, the texts
// and the follow-up. The number field is named so that an order number already in use can be
// flagged there.
OrderMatrixEditorForm::SaveStep
OrderMatrixOrderAddEditPODataWidget::saveStep(const OrderMatrixPOFormValues &form,
                                              const OrderMatrixSaveOrderParamsModel &request) const
{
    SaveStep step;
    step.number = OrderMatrixPOSaveChecker::numberCheck(form);
    // Holds its own copy of the request and does not use the form, so it does not depend on this
    // widget's members.
    step.save = [request] { return OrderMatrixController::instance().saveOrder(request); };
    step.numberField = static_cast<int>(OrderMatrixPOSaveField::orderNo);
    step.numberTaken = Tr::constantOrderNumberAlreadyExists();
    step.what = QStringLiteral("PO save");
    step.savedText =
        m_isEdit ? QStringLiteral("Order Updated Successfully") : QStringLiteral("Order Placed Successfully");
    step.subject.customerId = form.customer ? form.customer->id.value_or(QString()) : QString();
    step.subject.customerType = StatusColors::getCustomerType(form.customer ? form.customer->type : std::nullopt);
    step.subject.customerName = form.customer ? form.customer->companyName : std::nullopt;
    // Captures the customer and not the form, so it can still run once the form has closed. The
    // history entry needs both id and type, and is skipped when either is absent.
    step.onSaved = [customer = form.customer] {
        if (customer && customer->id && customer->type)
            launchDetached(
                AppRecentHistoryController::instance().addRecentOrderedCustomer(*customer->id, *customer->type),
                QStringLiteral("order_matrix_po_form"), QStringLiteral("recent customer"));
    };
    return step;
}
