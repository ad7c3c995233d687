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

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Transparent at rest: the rings lie under fields that draw no background of their own.
WidgetGlow *poFormGlow(QWidget *child, QWidget *parent, int count = 2, qreal factor = 0.5)
{
    WidgetGlowParams params;
    params.glowColor = Qt::transparent;
    params.glowCount = count;
    params.glowRadiusFactor = factor;
    params.animate = false;
    return new WidgetGlow(child, params, parent);
}

void poFormGlowOn(WidgetGlow *glow, bool on)
{
    if (!glow)
        return;
    glow->setGlowColor(on ? styles().colors().errorColor : QColor(Qt::transparent));
    glow->setAnimate(on);
}

int poFormIndexOf(OrderMatrixPOCurrencyEnum c)
{
    return static_cast<int>(c);
}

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

OrderMatrixOrderAddEditPODataWidget::OrderMatrixOrderAddEditPODataWidget(
    std::optional<OrderMatrixOrderRemoteModel> order, QProperty<bool> *isLoading, std::function<void(bool)> onDone,
    std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), m_order(std::move(order)), m_isEdit(m_order.has_value() && m_order->orderDetail),
      m_isLoading(isLoading), m_onDone(std::move(onDone)), m_onClose(std::move(onClose)),
      m_state(new OrderMatrixPOFormState(this))
{
    const OrderMatrixOrderDetailsRemoteModel *header = m_isEdit ? m_order->orderDetail.get() : nullptr;
    auto text = [this](const QString &value) { return new VDTextController(value, this); };
    m_poId = text(header ? header->orderNo : QString());
    // The stored recipients are comma-separated; the fields hold one address a line.
    const auto addressLines = [](const std::optional<QString> &stored) {
        QStringList lines;
        for (const QString &piece : stored.value_or(QString()).split(QLatin1Char(',')))
            if (!piece.trimmed().isEmpty())
                lines.append(piece.trimmed());
        return lines.join(QLatin1Char('\n'));
    };
    m_emailTo = text(header ? addressLines(header->emailTo) : QString());
    m_emailCc = text(header ? addressLines(header->emailCc) : QString());
    m_vat = text(header ? header->vat : QString());
    m_vatAmt = text(header ? header->vatAmount.value_or(QString()) : QString());
    m_discount = text(header ? header->discount.value_or(QString()) : QString());
    m_shipment = text(header ? header->shippingPrice.value_or(QString()) : QString());
    m_grandTotal = text(header ? header->grandTotal : QString());
    m_remarks = text(header ? header->orderRemark.value_or(QString()) : QString());
    m_amText = text({});
    if (header) {
        m_orderDate = header->orderDate ? std::optional<QDate>(header->orderDate->date()) : std::nullopt;
        if (!header->orderBy.isEmpty())
            m_selectedAmId = header->orderBy;
        for (const auto &[id, name] : SettingsController::instance().vtxAndChangeAms())
            if (m_selectedAmId && id == *m_selectedAmId)
                m_amText->setText(name);
        m_state->selectedCurrency = OrderMatrixPOSaveRules::currencyFromText(header->currency);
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
            if (saved.modelId) {
                if (const auto product = catalog.value(*saved.modelId)) {
                    line->uaeStock = product->uaeStock;
                    line->chinaStock = product->chinaStock;
                    line->indiaStock = product->indiaStock;
                }
            }
            if (!line->isEmpty())
                lines.append(line);
        }
        m_state->products = lines;
    }
    m_exworksTabs = new VDTabController(3, static_cast<int>(m_state->selectedExworks.value()), this);
    m_currencyTabs = new VDTabController(4, poFormIndexOf(m_state->selectedCurrency.value()), this);
    m_paymentTabs = new VDTabController(3, static_cast<int>(m_selectedPayment.value()), this);

    setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTitleBar());
    column->addWidget(new VDDividerWidget(Qt::Horizontal, this));
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(buildLeftColumn());
    body->addWidget(new VDDividerWidget(Qt::Vertical, this));
    body->addWidget(buildMainArea(), 1);
    column->addLayout(body, 1);

    auto *addShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
    addShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(addShortcut, &QShortcut::activated, this, &OrderMatrixOrderAddEditPODataWidget::addLine);

    Reactive::watch<std::optional<CustomerRemoteModel>>(
        this, [this] { return customer.value(); },
        [this](const std::optional<CustomerRemoteModel> &) { customerListener(); }, false);
    Reactive::watch<std::optional<QList<quint64>>>(
        this, [this] { return m_state->selectedRemoveProducts.value(); },
        [this](const std::optional<QList<quint64>> &) { refreshLineTools(); });
    refreshDate();
    if (m_isEdit)
        m_loadedEntries = formEntries();
    launchDetached(pickFromLists(), QStringLiteral("order_matrix_po_form"), QStringLiteral("pick"));
}

OrderMatrixOrderAddEditPODataWidget::~OrderMatrixOrderAddEditPODataWidget()
{
    if (m_picker)
        m_picker->deleteLater();
}

QWidget *OrderMatrixOrderAddEditPODataWidget::buildTitleBar()
{
    auto *bar = new QWidget(this);
    QHBoxLayout *row = OrderMatrixEditorFormParts::titleBarRow(
        bar, (m_isEdit ? Tr::constantEdit() : Tr::constantAdd()) + QStringLiteral(" PO"), &m_title);
    auto *poField = OrderMatrixEditorFormParts::numberField(
        m_poId, QStringLiteral("PO #"), [] { return Tr::constantPleaseEnterAValidOrderNumber(); }, bar);
    m_dateButton = OrderMatrixEditorFormParts::iconButton(styles().icons().reminder, 19, {}, bar);
    connect(m_dateButton, &QToolButton::clicked, this, &OrderMatrixOrderAddEditPODataWidget::openDatePicker);
    poField->setSuffix(m_dateButton);
    WidgetGlow *numberGlow = poFormGlow(poField, bar);
    m_glows.insert(static_cast<int>(OrderMatrixPOSaveField::orderNo), numberGlow);
    m_glows.insert(static_cast<int>(OrderMatrixPOSaveField::orderDate), numberGlow);
    connect(poField, &textfields::VDTextField::inputFocusChanged, this, [numberGlow](bool focus) {
        if (focus)
            poFormGlowOn(numberGlow, false);
    });
    row->addWidget(numberGlow);
    OrderMatrixEditorFormParts::addDateColumn(row, Tr::constantOrderDate(), bar, &m_dateCaption, &m_dateText);
    m_save = new VDPrimaryTextButton(m_isEdit ? Tr::constantUpdateOrder() : Tr::constantPlaceOrder(), bar);
    m_save->setOnPressed([this] {
        launchDetached(onPlaceOrderPressed(), QStringLiteral("order_matrix_po_form"), QStringLiteral("save"));
    });
    OrderMatrixEditorFormParts::addSaveAndClose(row, m_save, bar, m_onClose, &m_close);
    return bar;
}

QWidget *OrderMatrixOrderAddEditPODataWidget::buildLeftColumn()
{
    const OrderMatrixEditorFormParts::SideColumn side = OrderMatrixEditorFormParts::sideColumn(this);
    QScrollArea *area = side.area;
    QWidget *content = side.content;
    QVBoxLayout *column = side.column;
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto section = [column](QWidget *caption, QWidget *control) {
        OrderMatrixEditorFormParts::addSection(column, caption, control);
    };
    VDPrimaryTabbarWidget::Options tabs;
    tabs.width = 228;
    // Three or four tabs share the width: the labels keep little padding so that they fit.
    tabs.labelPadding = QMargins(4, 3, 4, 3);
    OrderMatrixEditorFormParts::addExWorksAndCurrency(column, content, m_exworksTabs, &m_state->selectedExworks,
                                                      m_currencyTabs, &m_state->selectedCurrency, tabs);
    VDPrimaryTabbarWidget::Options paymentTabs = tabs;
    paymentTabs.fontSize = AppTypeScale::note;
    section(OrderMatrixEditorFormParts::caption(Tr::constantPaymentStatus(), content),
            new VDPrimaryTabbarWidget(
                {Tr::constantPending(), Tr::constantPartial(), Tr::constantReceived()}, m_paymentTabs,
                [this](int i) { m_selectedPayment = static_cast<OrderPaymentStatus>(std::clamp(i, 0, 2)); }, content,
                paymentTabs));

    QList<VDDropDownTileDataEntity> ams;
    for (const auto &[id, name] : SettingsController::instance().vtxAndChangeAms()) {
        VDDropDownTileDataEntity entry;
        entry.title = name;
        entry.value = id;
        ams.append(entry);
    }
    m_amField = new VDSuggestionTextField(m_amText, ams, content);
    m_amField->field()->setLabelText(Tr::constantSelect() + QStringLiteral(" AM*"));
    m_amField->field()->setHintText(Tr::constantSelect() + QStringLiteral(" AM"));
    VDSuggestionTextField::Callbacks callbacks;
    callbacks.onSelected = [this](const QVariant &value) { setAm(value.toString()); };
    callbacks.onTap = [this] { poFormGlowOn(m_glows.value(static_cast<int>(OrderMatrixPOSaveField::am)), false); };
    callbacks.onFocusChange = [this](bool focus) {
        if (focus || !m_selectedAmId)
            return;
        // A chosen AM can be replaced, not cleared by typing.
        for (const auto &[id, name] : SettingsController::instance().vtxAndChangeAms())
            if (id == *m_selectedAmId && m_amText->text().trimmed() != name)
                m_amText->setText(name);
    };
    m_amField->setCallbacks(std::move(callbacks));
    WidgetGlow *amGlow = poFormGlow(m_amField, content);
    m_glows.insert(static_cast<int>(OrderMatrixPOSaveField::am), amGlow);
    column->addWidget(amGlow);
    column->addSpacing(12);
    Reactive::watch<bool>(
        this, [this] { return m_enableAmSelector.value(); },
        [this](const bool &on) { m_amField->setEnabledField(on); });

    auto *to = new textfields::VDTextField(3, content);
    to->setController(m_emailTo);
    to->setLabelText(Tr::constantEmail() + QStringLiteral(" To"));
    to->setHintText(Tr::constantEmail() + QStringLiteral(" To"));
    WidgetGlow *toGlow = poFormGlow(to, content);
    m_glows.insert(static_cast<int>(OrderMatrixPOSaveField::emailTo), toGlow);
    column->addWidget(toGlow);
    column->addSpacing(8);
    auto *cc = new textfields::VDTextField(5, content);
    cc->setMinLines(3);
    cc->setController(m_emailCc);
    cc->setLabelText(Tr::constantEmail() + QStringLiteral(" CC"));
    cc->setHintText(QStringLiteral("one@example.com\ntwo@example.com\nthree@example.com"));
    WidgetGlow *ccGlow = poFormGlow(cc, content);
    m_glows.insert(static_cast<int>(OrderMatrixPOSaveField::emailCc), ccGlow);
    column->addWidget(ccGlow);
    column->addSpacing(12);
    auto *remarks = new textfields::VDTextField(7, content);
    remarks->setMinLines(4);
    remarks->setMaxLength(500);
    remarks->setController(m_remarks);
    remarks->setLabelText(Tr::constantOrderRemarks());
    remarks->setHintText(Tr::constantOrderRemarks());
    column->addWidget(remarks);
    column->addSpacing(60);
    column->addStretch();
    area->setWidget(content);
    return area;
}

QWidget *OrderMatrixOrderAddEditPODataWidget::buildMainArea()
{
    auto *main = new QWidget(this);
    auto *column = new QVBoxLayout(main);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(0);
    auto *caption = new QHBoxLayout;
    caption->setContentsMargins(14, 0, 14, 0);
    caption->addWidget(OrderMatrixEditorFormParts::caption(Tr::constantCustomerDetails(), main));
    caption->addStretch();
    column->addLayout(caption);
    auto *band = new QHBoxLayout;
    band->setContentsMargins(14, 10, 14, 10);
    band->setSpacing(16);
    m_partnerSelector = new OrderMatrixPOFromCompanySelectorWidget(m_isEdit, &company, main);
    m_customerSelector = new OrderMatrixPOToCustomerSelectorWidget(&customer, main);
    WidgetGlow *partnerGlow = poFormGlow(m_partnerSelector, main);
    WidgetGlow *customerGlow = poFormGlow(m_customerSelector, main);
    m_glows.insert(static_cast<int>(OrderMatrixPOSaveField::partner), partnerGlow);
    m_glows.insert(static_cast<int>(OrderMatrixPOSaveField::customer), customerGlow);
    connect(m_partnerSelector->field(), &textfields::VDTextField::tapped, this,
            [partnerGlow] { poFormGlowOn(partnerGlow, false); });
    connect(m_customerSelector->field(), &textfields::VDTextField::tapped, this,
            [customerGlow] { poFormGlowOn(customerGlow, false); });
    band->addWidget(partnerGlow, 1);
    band->addWidget(customerGlow, 1);
    column->addLayout(band);
    column->addSpacing(4);
    column->addWidget(new VDDividerWidget(Qt::Horizontal, main));

    auto *products = new QHBoxLayout;
    products->setContentsMargins(12, 8, 12, 8);
    products->addWidget(OrderMatrixEditorFormParts::caption(Tr::sidebarTileProducts(), main));
    products->addStretch();
    m_removalSwitch =
        OrderMatrixEditorFormParts::iconButton(styles().icons().checklist, 20, Tr::constantSelect(), main);
    connect(m_removalSwitch, &QToolButton::clicked, this, [this] {
        if (m_state->selectedRemoveProducts.value())
            m_state->selectedRemoveProducts = std::nullopt;
        else
            m_state->selectedRemoveProducts = QList<quint64>{};
    });
    m_remove = OrderMatrixEditorFormParts::iconButton(styles().icons().deleteIcon, 20, {}, main);
    m_remove->setIcon(styles().icons().deleteIcon.icon(20, styles().colors().errorColor));
    connect(m_remove, &QToolButton::clicked, this, &OrderMatrixOrderAddEditPODataWidget::removeChosenLines);
    m_addLine = OrderMatrixEditorFormParts::iconButton(styles().icons().addSquare, 24, {}, main);
    connect(m_addLine, &QToolButton::clicked, this, &OrderMatrixOrderAddEditPODataWidget::addLine);
    products->addWidget(m_removalSwitch);
    products->addWidget(m_remove);
    products->addWidget(m_addLine);
    column->addLayout(products);

    auto *area = new QScrollArea(main);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget(area);
    auto *innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(12, 0, 12, 40);
    m_table = new OrderMatrixAddEditPOProductsWidget(m_state, inner);
    innerColumn->addWidget(m_table);
    innerColumn->addStretch();
    area->setWidget(inner);
    column->addWidget(area, 1);
    // A new line scrolls into view.
    Reactive::watch<OrderMatrixPOLines>(
        this, [this] { return m_state->products.value(); },
        [area](const OrderMatrixPOLines &) {
            QTimer::singleShot(0, area,
                               [area] { area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum()); });
        },
        false);
    column->addSpacing(10);
    OrderMatrixPOExtraTotalInputs inputs{
        [this](int type) { m_discountTabType = type; }, m_state, m_vat, m_shipment, m_discount, m_vatAmt, m_grandTotal};
    m_totals = new OrderMatrixPOExtraTotalWidget(inputs, main);
    m_totals->setMinimumHeight(92);
    WidgetGlow *totalsGlow = poFormGlow(m_totals, main);
    m_glows.insert(static_cast<int>(OrderMatrixPOSaveField::discount), totalsGlow);
    m_glows.insert(static_cast<int>(OrderMatrixPOSaveField::grandTotal), totalsGlow);
    column->addWidget(totalsGlow);
    return main;
}

void OrderMatrixOrderAddEditPODataWidget::refreshLineTools()
{
    const std::optional<QList<quint64>> selection = m_state->selectedRemoveProducts.value();
    m_removalSwitch->setToolTip(PlainLabel::toolTip(selection ? Tr::constantUnselect() : Tr::constantSelect()));
    m_removalSwitch->setIcon(styles().icons().checklist.icon(20, selection ? styles().colors().accentColor
                                                                           : styles().colors().mutedTextColor));
    m_remove->setVisible(selection.has_value());
    m_remove->setEnabled(selection && !selection->isEmpty());
    m_remove->setToolTip(PlainLabel::toolTip(
        selection && !selection->isEmpty() ? Tr::constantDelete() : Tr::constantSelectProductsToDelete()));
    m_addLine->setEnabled(!selection);
    m_addLine->setToolTip(PlainLabel::toolTip(
        selection ? Tr::constantCannotAddProductsWhileDeleting()
                  : Tr::constantAdd() + QStringLiteral(" (")
                        + styles().shortcuts().generateShortcut(QStringLiteral("t")) + QLatin1Char(')')));
}

void OrderMatrixOrderAddEditPODataWidget::addLine()
{
    if (const auto lines =
            OrderMatrixPOLineTools::addLine(m_state->products.value(), m_state->selectedRemoveProducts.value()))
        m_state->products = *lines;
}

void OrderMatrixOrderAddEditPODataWidget::removeChosenLines()
{
    const std::optional<QList<quint64>> selection = m_state->selectedRemoveProducts.value();
    if (!selection)
        return;
    m_state->products = OrderMatrixPOLineTools::removeChosen(m_state->products.value(), *selection, m_deletedProducts);
    m_state->selectedRemoveProducts = std::nullopt;
}

void OrderMatrixOrderAddEditPODataWidget::refreshDate()
{
    const QString shown = m_orderDate ? AppDateFormat::format(*m_orderDate, QStringLiteral("MMM dd, yyyy")) : QString();
    m_dateButton->setToolTip(PlainLabel::toolTip(m_orderDate ? Tr::constantOrderDate() + QStringLiteral(": ") + shown
                                                             : Tr::constantSelectOrderDate()));
    m_dateCaption->setVisible(m_orderDate.has_value());
    m_dateText->setVisible(m_orderDate.has_value());
    m_dateText->setText(shown);
}

void OrderMatrixOrderAddEditPODataWidget::setOrderDate(std::optional<QDate> date)
{
    m_orderDate = date;
    refreshDate();
}

void OrderMatrixOrderAddEditPODataWidget::setAm(const std::optional<QString> &id)
{
    m_selectedAmId = id;
    QString name;
    for (const auto &[amId, amName] : SettingsController::instance().vtxAndChangeAms())
        if (id && amId == *id)
            name = amName;
    m_amText->setText(name);
    m_amText->setCursorPosition(static_cast<int>(name.size()));
}

void OrderMatrixOrderAddEditPODataWidget::openDatePicker()
{
    poFormGlowOn(m_glows.value(static_cast<int>(OrderMatrixPOSaveField::orderDate)), false);
    if (m_picker)
        return;
    QPointer<OrderMatrixOrderAddEditPODataWidget> self(this);
    m_picker = OrderMatrixDatePickerWidget::open(
        {m_orderDate, m_dateButton, QDate(1900, 1, 1), QDate::currentDate(), [self](std::optional<QDate> date) {
             if (!self)
                 return;
             if (self->m_picker)
                 self->m_picker->deleteLater();
             self->m_picker = nullptr;
             self->setOrderDate(date);
         }});
}

void OrderMatrixOrderAddEditPODataWidget::customerListener()
{
    const std::optional<CustomerRemoteModel> picked = customer.value();
    // A customer restored from the edited order keeps the order's recipients.
    if (m_customerPicked) {
        const QString email = picked ? picked->email.value_or(QString()).trimmed() : QString();
        m_emailTo->setText(email);
        m_emailTo->setCursorPosition(static_cast<int>(email.size()));
    }
    m_customerPicked = true;
    if (!picked) {
        m_selectedAmId.reset();
        m_amText->clear();
        m_enableAmSelector = true;
        return;
    }
    if (picked->isLocked) {
        const std::optional<QString> id = picked->lockedBy ? picked->lockedBy : picked->am;
        m_enableAmSelector = !id;
        if (id) {
            m_selectedAmId = id;
            for (const auto &[amId, name] : SettingsController::instance().vtxAndChangeAms())
                if (amId == *id)
                    m_amText->setText(name);
        }
        return;
    }
    m_enableAmSelector = true;
}

QCoro::Task<void> OrderMatrixOrderAddEditPODataWidget::pickFromLists()
{
    QPointer<OrderMatrixOrderAddEditPODataWidget> self(this);
    OrderMatrixController &calls = OrderMatrixController::instance();
    if (!m_isEdit) {
        const std::optional<OrderMatrixNewPOCustomer> preselected = calls.newPOCustomer();
        m_customerPicked = true;
        if (!preselected)
            co_return;
        const OrderMatrixController::CompaniesResult load =
            OrderMatrixPOEditorLoads::customersAndPartners(preselected->name, false);
        std::optional<CustomerRemoteModel> match;
        try {
            const QList<CustomerRemoteModel> list = co_await load.wait();
            for (const CustomerRemoteModel &entry : list) {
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
            QTimer::singleShot(150, this, [self, match] {
                if (self)
                    self->customer = match;
            });
            co_return;
        }
        OrderMatrixEditorFormParts::showError(Tr::constantFailedToAutoSelectTheCustomer() + QStringLiteral(".\n")
                                              + Tr::constantName() + QStringLiteral(": ") + preselected->name);
        OrderMatrixPOEditorLoads::customersAndPartners(std::nullopt, false);
        co_return;
    }
    const OrderMatrixOrderDetailsRef header = m_order->orderDetail;
    const OrderMatrixController::CompaniesResult customers =
        OrderMatrixPOEditorLoads::customersAndPartners(std::nullopt, true);
    const SettingsController::ChangeGroupPartnersLoad partners =
        SettingsController::instance().startChangeGroupPartnersLoad(true);
    try {
        const QList<CustomerRemoteModel> list = co_await customers.wait();
        if (!self)
            co_return;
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
        const QStringList before = formEntries();
        customer = chosen;
        m_loadedCustomer = poFormCustomerKey(chosen);
        // What the restore itself sets (a locked customer's AM) is part of the order as loaded.
        if (before == m_loadedEntries)
            m_loadedEntries = formEntries();
    } catch (...) {
        // The selector shows the failure.
    }
    if (!self)
        co_return;
    m_customerPicked = true;
    try {
        const QList<ChangeGroupPartnerRemoteModel> list = co_await partners.wait();
        if (!self)
            co_return;
        for (const ChangeGroupPartnerRemoteModel &partner : list)
            if (partner.id == header->partnerId) {
                company = partner;
                m_loadedPartner = poFormPartnerKey(partner);
                break;
            }
    } catch (...) {
    }
}

OrderMatrixPOFormValues OrderMatrixOrderAddEditPODataWidget::values() const
{
    OrderMatrixPOFormValues form;
    if (m_isEdit) {
        form.orderId = m_order->orderDetail->orderId;
        form.orderStatus = m_order->orderDetail->orderStatus;
    }
    form.deletedProducts = m_deletedProducts;
    form.orderNo = m_poId->text();
    form.orderDate = m_orderDate;
    form.remarks = m_remarks->text();
    form.customer = customer.value();
    form.partner = company.value();
    form.payment = m_selectedPayment.value();
    form.emailTo = m_emailTo->text();
    form.emailCc = m_emailCc->text();
    form.exworks = m_state->selectedExworks.value();
    form.currency = m_state->selectedCurrency.value();
    form.currencyText = OrderMatrixPOSaveRules::currencyTextToSend(m_unknownCurrency, form.currency);
    form.amId = m_selectedAmId;
    form.discount = m_discount->text();
    form.discountType = m_discountTabType;
    form.shipping = m_shipment->text();
    form.vat = m_vat->text();
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    const LoginProfileGeneralLocalModel *general = record ? record->general() : nullptr;
    form.group = general ? general->group.value_or(QString()) : QString();
    form.lines = m_state->products.value();
    return form;
}

QStringList OrderMatrixOrderAddEditPODataWidget::formEntries() const
{
    QStringList entries{m_poId->text(),
                        m_orderDate ? m_orderDate->toString(Qt::ISODate) : QString(),
                        m_remarks->text(),
                        QString::number(static_cast<int>(m_selectedPayment.value())),
                        m_emailTo->text(),
                        m_emailCc->text(),
                        QString::number(static_cast<int>(m_state->selectedExworks.value())),
                        QString::number(static_cast<int>(m_state->selectedCurrency.value())),
                        m_selectedAmId.value_or(QString()),
                        m_discount->text(),
                        QString::number(m_discountTabType),
                        m_shipment->text(),
                        m_vat->text(),
                        m_deletedProducts.join(QLatin1Char(','))};
    for (const auto &line : m_state->products.value()) {
        // A blank line added and left blank changes nothing.
        if (!line || (!line->orderProductId && line->isEmpty() && line->partcode.value_or(QString()).isEmpty()))
            continue;
        const auto part = [](const std::optional<QString> &text) {
            return text ? QLatin1Char('=') + *text : QString();
        };
        entries.append(part(line->orderProductId) + QLatin1Char('|') + part(line->partcode) + QLatin1Char('|')
                       + part(line->quantity) + QLatin1Char('|') + part(line->price) + QLatin1Char('|')
                       + QString::number(line->status ? static_cast<int>(*line->status) : -1));
    }
    return entries;
}

bool OrderMatrixOrderAddEditPODataWidget::hasChanges() const
{
    if (m_isEdit)
        return formEntries() != m_loadedEntries || poFormCustomerKey(customer.value()) != m_loadedCustomer
               || poFormPartnerKey(company.value()) != m_loadedPartner;
    const OrderMatrixPOFormValues now = values();
    if (!now.orderNo.isEmpty() || now.orderDate || now.amId || now.customer || now.partner || !now.emailTo.isEmpty()
        || !now.emailCc.isEmpty() || !now.remarks.isEmpty() || !now.discount.isEmpty() || !now.shipping.isEmpty()
        || !now.vat.isEmpty()) {
        return true;
    }
    for (const auto &line : now.lines)
        if (line && !line->orderProductId && (!line->isEmpty() || !line->partcode.value_or(QString()).isEmpty()))
            return true;
    return false;
}

bool OrderMatrixOrderAddEditPODataWidget::isFieldGlowing(OrderMatrixPOSaveField field) const
{
    const WidgetGlow *glow = m_glows.value(static_cast<int>(field));
    return glow && glow->params().animate;
}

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
        const OrderMatrixPOLineGap line = gap.line.value_or(OrderMatrixPOLineGap{});
        m_state->signalReqProductDetails = OrderMatrixPOCellFlag{line.key, line.column};
        const QString product =
            QStringLiteral(".\n") + Tr::constantProduct() + QStringLiteral(": \"") + line.partcode + QLatin1Char('"');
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
    if (WidgetGlow *glow = m_glows.value(static_cast<int>(gap.field)))
        poFormGlowOn(glow, true);
    OrderMatrixEditorFormParts::showError(message);
}

QCoro::Task<void> OrderMatrixOrderAddEditPODataWidget::onPlaceOrderPressed()
{
    QPointer<OrderMatrixOrderAddEditPODataWidget> self(this);
    auto busy = std::make_shared<OrderMatrixEditorFormParts::BusyGuard>(m_isLoading);
    const OrderMatrixPOFormValues form = values();
    const OrderMatrixPOSaveCheck check = OrderMatrixPOSaveChecker::check(form);
    if (check.gap) {
        raiseGap(*check.gap);
        co_return;
    }
    const auto dash = [](const QString &text) { return (text.isEmpty() ? QStringLiteral("–") : text).toHtmlEscaped(); };
    const auto row = [](const QString &label, const QString &value) {
        return QStringLiteral("<tr><td width=\"37%\">%1</td><td width=\"63%\">%2</td></tr>")
            .arg(label.toHtmlEscaped(), value);
    };
    const QString message =
        (Tr::constantPleaseMakeSureThatEveryInformationYouHaveProvidedIsCorrect() + QLatin1Char('.')).toHtmlEscaped()
        + QStringLiteral("<br><br><table cellspacing=\"6\">")
        + row(QStringLiteral("PO #"), dash(form.orderNo.trimmed()))
        + row(Tr::constantTo() + QLatin1Char(' ') + Tr::constantCompany() + QLatin1Char(':'),
              dash(form.customer->companyName.value_or(QString())))
        + row(Tr::constantFromCompany() + QLatin1Char(':'), dash(form.partner->text)) + QStringLiteral("</table>");
    ConfirmationDialogOptions options;
    options.confirmButtonTitle = m_isEdit ? Tr::constantUpdateOrder() : Tr::constantPlaceOrder();
    options.cancelButtonTitle = Tr::buttonCancel();
    const OrderMatrixSaveOrderParamsModel request = check.request;
    auto onConfirm = [self, busy, form, request] {
        if (!self)
            return;
        busy->release();
        launchDetached(self->savePhaseTwo(form, request), QStringLiteral("order_matrix_po_form"),
                       QStringLiteral("save"));
    };
    co_await showConfirmationDialog(this, Tr::constantAreYouSure() + QLatin1Char('?'), message,
                                    ConfirmationDialogTypeEnum::success, onConfirm, options);
}

QCoro::Task<void> OrderMatrixOrderAddEditPODataWidget::savePhaseTwo(OrderMatrixPOFormValues form,
                                                                    OrderMatrixSaveOrderParamsModel request)
{
    QPointer<OrderMatrixOrderAddEditPODataWidget> self(this);
    *m_isLoading = true;
    QProperty<bool> *isLoading = m_isLoading;
    const std::function<QCoro::Task<void>()> save = [request] {
        return OrderMatrixController::instance().saveOrder(request);
    };
    const OrderMatrixValidateOrderAndShipmentNumberParamsModel number = OrderMatrixPOSaveChecker::numberCheck(form);
    const OrderMatrixEditorSaveOutcome outcome = co_await OrderMatrixEditorSave::validateThenSave(number, save);
    if (!self)
        co_return;
    if (!outcome.saved) {
        *isLoading = false;
        if (outcome.numberTaken)
            poFormGlowOn(m_glows.value(static_cast<int>(OrderMatrixPOSaveField::orderNo)), true);
        OrderMatrixEditorSave::showFailure(outcome, Tr::constantOrderNumberAlreadyExists(), QStringLiteral("PO save"));
        Q_EMIT saveFinished(false);
        co_return;
    }
    if (form.customer && form.customer->id && form.customer->type)
        launchDetached(
            AppRecentHistoryController::instance().addRecentOrderedCustomer(*form.customer->id, *form.customer->type),
            QStringLiteral("order_matrix_po_form"), QStringLiteral("recent customer"));
    showNotification(
        NotificationModel(NotificationType::success, {.body = m_isEdit ? QStringLiteral("Order Updated Successfully")
                                                                       : QStringLiteral("Order Placed Successfully")}));
    *isLoading = false;
    OrderMatrixController::instance().dropOrderLists();
    CustomerAnalysisParamsEntity subject;
    subject.customerId = form.customer ? form.customer->id.value_or(QString()) : QString();
    subject.customerType = StatusColors::getCustomerType(form.customer ? form.customer->type : std::nullopt);
    subject.customerName = form.customer ? form.customer->companyName : std::nullopt;
    OrdersAnalysisController::instance().storeCustomerOrdersAnalysis(subject);
    Q_EMIT saveFinished(true);
    // The dialog closes itself on the answer.
    const std::function<void(bool)> onDone = m_onDone;
    if (onDone)
        onDone(true);
}
