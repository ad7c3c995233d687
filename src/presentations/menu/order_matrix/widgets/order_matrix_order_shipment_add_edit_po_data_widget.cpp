#include "order_matrix_order_shipment_add_edit_po_data_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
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
QLabel *shipmentFormValue(const QString &text, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setFont(VDKitPalette::font(AppTypeScale::tableHeader, 400));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().textColor)));
    return label;
}

WidgetGlow *shipmentFormGlow(QWidget *child, QWidget *parent, int count = 2)
{
    return OrderMatrixPOShipmentGlow::make(child, parent, count);
}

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

OrderMatrixOrderShipmentAddEditPODataWidget::OrderMatrixOrderShipmentAddEditPODataWidget(
    OrderMatrixOrderRemoteModel order, std::optional<OrderMatrixShipmentRemoteModel> shipment,
    QProperty<bool> *isLoading, std::function<void(bool)> onDone, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), m_order(std::move(order)), m_shipment(std::move(shipment)), m_isLoading(isLoading),
      m_onDone(std::move(onDone)), m_onClose(std::move(onClose)), m_state(new OrderMatrixPOShipmentFormState(this))
{
    if (!m_order.orderDetail)
        m_order.orderDetail = std::make_shared<OrderMatrixOrderDetailsRemoteModel>();
    const OrderMatrixOrderDetailsRemoteModel &header = *m_order.orderDetail;
    const OrderMatrixOrderShipmentDetailsRemoteModel *detail = m_shipment ? &m_shipment->orderShipmentDetail : nullptr;
    auto text = [this](const QString &value) { return new VDTextController(value, this); };
    m_ciId = text(detail ? detail->orderShipmentNo : QString());
    m_remarks = text(detail ? detail->orderShipmentRemark.value_or(QString()) : QString());
    m_vat = text(detail ? detail->vat : QString());
    m_vatAmt = text(detail ? detail->vatAmount : QString());
    m_discount = text(detail ? detail->discount : QString());
    m_shipping = text(detail ? detail->shippingPrice : QString());
    m_grandTotal = text(detail ? detail->grandTotal : QString());
    m_amText = text({});

    // A shipment without a currency of its own is in its order's currency.
    const QString shipmentCurrency = detail ? detail->currency.value_or(QString()).trimmed() : QString();
    const QString storedCurrency = shipmentCurrency.isEmpty() ? header.currency : shipmentCurrency;
    m_state->selectedCurrency = OrderMatrixPOSaveRules::currencyFromText(storedCurrency);
    m_unknownCurrency = OrderMatrixPOSaveRules::unknownCurrencyText(storedCurrency);
    m_state->selectedExworks =
        OrderMatrixPOSaveRules::exworksFromText(detail ? detail->exWork : std::optional<QString>(header.exWork));
    const std::optional<QString> amId = detail ? detail->orderBy : std::optional<QString>(header.orderBy);
    if (amId && !amId->isEmpty())
        m_selectedAmId = amId;
    QString amName = orderAmName();
    if (m_selectedAmId)
        for (const auto &[id, name] : SettingsController::instance().vtxAndChangeAms())
            if (id == *m_selectedAmId)
                amName = name;
    m_amText->setText(amName);
    if (detail && detail->orderShipmentDate.isValid())
        m_shipmentDate = detail->orderShipmentDate;
    m_state->products = m_shipment ? OrderMatrixPOShipmentLines::fromShipment(m_order, *m_shipment)
                                   : OrderMatrixPOShipmentLines::fromOrder(m_order);
    m_openedSerials = shipmentSerialsDigest(m_state->products.value());

    m_exworksTabs = new VDTabController(3, static_cast<int>(m_state->selectedExworks.value()), this);
    m_currencyTabs = new VDTabController(4, static_cast<int>(m_state->selectedCurrency.value()), this);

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

    Reactive::watch<std::optional<QList<quint64>>>(
        this, [this] { return m_state->selectedRemoveProducts.value(); },
        [this](const std::optional<QList<quint64>> &) { refreshLineTools(); });
    Reactive::watch<OrderMatrixPOShipmentLineList>(
        this, [this] { return m_state->products.value(); },
        [this](const OrderMatrixPOShipmentLineList &) {
            refreshLineTools();
            refreshSaveButton();
        });
    refreshDate();
}

OrderMatrixOrderShipmentAddEditPODataWidget::~OrderMatrixOrderShipmentAddEditPODataWidget()
{
    if (m_picker)
        m_picker->deleteLater();
}

QString OrderMatrixOrderShipmentAddEditPODataWidget::orderAmName() const
{
    return m_order.am ? m_order.am->name.value_or(QString()) : QString();
}

QWidget *OrderMatrixOrderShipmentAddEditPODataWidget::buildTitleBar()
{
    auto *bar = new QWidget(this);
    QHBoxLayout *row = OrderMatrixEditorFormParts::titleBarRow(
        bar, (isEdit() ? Tr::constantEdit() : Tr::constantAdd()) + QLatin1Char(' ') + Tr::constantShipment(), &m_title);
    auto *ciField = OrderMatrixEditorFormParts::numberField(
        m_ciId, QStringLiteral("CI #"), [] { return Tr::constantPleaseEnterAValidShipmentNumber(); }, bar);
    m_dateButton = OrderMatrixEditorFormParts::iconButton(styles().icons().reminder, 19, {}, bar);
    connect(m_dateButton, &QToolButton::clicked, this, &OrderMatrixOrderShipmentAddEditPODataWidget::openDatePicker);
    WidgetGlow *dateGlow = shipmentFormGlow(m_dateButton, bar, 3);
    m_glows.insert(static_cast<int>(OrderMatrixPOShipmentSaveField::shipmentDate), dateGlow);
    ciField->setSuffix(dateGlow);
    WidgetGlow *numberGlow = shipmentFormGlow(ciField, bar);
    m_glows.insert(static_cast<int>(OrderMatrixPOShipmentSaveField::shipmentNo), numberGlow);
    connect(ciField, &textfields::VDTextField::inputFocusChanged, this, [numberGlow](bool focus) {
        if (focus)
            OrderMatrixPOShipmentGlow::set(numberGlow, false);
    });
    row->addWidget(numberGlow);
    OrderMatrixEditorFormParts::addDateColumn(row, Tr::constantShipmentDate(), bar, &m_dateCaption, &m_dateText);
    m_save = new VDPrimaryTextButton(isEdit() ? Tr::constantUpdateShipment() : Tr::constantPlaceShipment(), bar);
    m_save->setIcon(styles().icons().shipment.icon(18, styles().colors().backgroundColor));
    m_save->setOnPressed([this] {
        launchDetached(onCreateShipmentPressed(), QStringLiteral("order_matrix_shipment_form"), QStringLiteral("save"));
    });
    OrderMatrixEditorFormParts::addSaveAndClose(row, m_save, bar, m_onClose, &m_close);
    return bar;
}

QWidget *OrderMatrixOrderShipmentAddEditPODataWidget::buildLeftColumn()
{
    const OrderMatrixEditorFormParts::SideColumn side = OrderMatrixEditorFormParts::sideColumn(this);
    QScrollArea *area = side.area;
    QWidget *content = side.content;
    QVBoxLayout *column = side.column;
    VDPrimaryTabbarWidget::Options tabs;
    tabs.width = 228;
    // Four currency tabs share the width: the labels keep little padding so that they fit.
    tabs.labelPadding = QMargins(4, 3, 4, 3);
    OrderMatrixEditorFormParts::addExWorksAndCurrency(column, content, m_exworksTabs, &m_state->selectedExworks,
                                                      m_currencyTabs, &m_state->selectedCurrency, tabs);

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
    auto *person = PlainLabel::make(content);
    person->setPixmap(styles().icons().person.pixmap(18, styles().colors().mutedTextColor, devicePixelRatioF()));
    m_amField->field()->setPrefix(person);
    VDSuggestionTextField::Callbacks callbacks;
    callbacks.onSelected = [this](const QVariant &value) {
        setAm(value.toString());
        OrderMatrixPOShipmentGlow::set(m_glows.value(static_cast<int>(OrderMatrixPOShipmentSaveField::am)), false);
    };
    callbacks.onFocusChange = [this](bool focus) {
        if (focus || !m_selectedAmId)
            return;
        // A chosen AM can be replaced, not cleared by typing.
        for (const auto &[id, name] : SettingsController::instance().vtxAndChangeAms())
            if (id == *m_selectedAmId && m_amText->text().trimmed() != name)
                m_amText->setText(name);
    };
    m_amField->setCallbacks(std::move(callbacks));
    WidgetGlow *amGlow = shipmentFormGlow(m_amField, content);
    m_glows.insert(static_cast<int>(OrderMatrixPOShipmentSaveField::am), amGlow);
    column->addWidget(amGlow);
    column->addSpacing(12);

    auto *remarks = new textfields::VDTextField(7, content);
    remarks->setMinLines(4);
    remarks->setMaxLength(500);
    remarks->setController(m_remarks);
    remarks->setHintText(Tr::constantShipmentRemarks());
    column->addWidget(remarks);
    column->addSpacing(12);
    column->addWidget(new VDDividerWidget(Qt::Horizontal, content));
    column->addSpacing(8);

    // The order's details, read only.
    const OrderMatrixOrderDetailsRemoteModel &header = *m_order.orderDetail;
    const QString company = header.companyName.value_or(QString()).trimmed();
    column->addWidget(OrderMatrixEditorFormParts::caption(Tr::constantCompany(), content));
    column->addWidget(shipmentFormValue(company.isEmpty() ? QStringLiteral("–") : company, content));
    if (header.country && !header.country->trimmed().isEmpty()) {
        auto *countryRow = new QHBoxLayout;
        VDCountryFlagViewerParams flag;
        flag.height = 16;
        flag.width = 24;
        flag.country = *header.country;
        countryRow->addWidget(new VDCountryFlagViewerWidget(flag, content));
        countryRow->addSpacing(6);
        countryRow->addWidget(shipmentFormValue(*header.country, content), 1);
        column->addLayout(countryRow);
    }
    if (header.emailTo && !header.emailTo->trimmed().isEmpty())
        column->addWidget(shipmentFormValue(*header.emailTo, content));
    if (!orderAmName().isEmpty())
        column->addWidget(shipmentFormValue(QStringLiteral("AM: ") + orderAmName(), content));
    column->addSpacing(60);
    column->addStretch();
    area->setWidget(content);
    return area;
}

QWidget *OrderMatrixOrderShipmentAddEditPODataWidget::buildMainArea()
{
    auto *main = new QWidget(this);
    auto *column = new QVBoxLayout(main);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(0);
    auto *products = new QHBoxLayout;
    products->setContentsMargins(12, 0, 12, 8);
    products->addWidget(OrderMatrixEditorFormParts::caption(Tr::sidebarTileProducts(), main));
    products->addStretch();
    m_remove = OrderMatrixEditorFormParts::iconButton(styles().icons().deleteIcon, 20, {}, main);
    m_remove->setIcon(styles().icons().deleteIcon.icon(20, styles().colors().errorColor));
    connect(m_remove, &QToolButton::clicked, this, &OrderMatrixOrderShipmentAddEditPODataWidget::removeChosenLines);
    m_removalSwitch =
        OrderMatrixEditorFormParts::iconButton(styles().icons().checklist, 20, Tr::constantSelect(), main);
    connect(m_removalSwitch, &QToolButton::clicked, this, [this] {
        if (m_state->selectedRemoveProducts.value())
            m_state->selectedRemoveProducts = std::nullopt;
        else
            m_state->selectedRemoveProducts = QList<quint64>{};
    });
    products->addWidget(m_remove);
    products->addWidget(m_removalSwitch);
    column->addLayout(products);
    column->addWidget(new VDDividerWidget(Qt::Horizontal, main));

    auto *area = new QScrollArea(main);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget(area);
    auto *innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(12, 0, 12, 40);
    m_table = new OrderMatrixAddEditPOShipmentProductsWidget(m_state, inner);
    innerColumn->addWidget(m_table);
    innerColumn->addStretch();
    area->setWidget(inner);
    column->addWidget(area, 1);
    column->addSpacing(10);
    OrderMatrixPOShipmentExtraTotalWidget::Inputs inputs{
        [this](int type) { m_discountTabType = type; }, m_state, m_vat, m_shipping, m_discount, m_vatAmt, m_grandTotal};
    m_totals = new OrderMatrixPOShipmentExtraTotalWidget(inputs, main);
    m_totals->setMinimumHeight(92);
    connect(m_table, &OrderMatrixAddEditPOShipmentProductsWidget::lineEdited, m_totals,
            &OrderMatrixPOShipmentExtraTotalWidget::lineChanged);
    column->addWidget(m_totals);
    return main;
}

void OrderMatrixOrderShipmentAddEditPODataWidget::refreshLineTools()
{
    const std::optional<QList<quint64>> selection = m_state->selectedRemoveProducts.value();
    const bool anyLine = !m_state->products.value().isEmpty();
    m_removalSwitch->setVisible(anyLine);
    m_removalSwitch->setToolTip(PlainLabel::toolTip(selection ? Tr::constantUnselect() : Tr::constantSelect()));
    m_removalSwitch->setIcon(styles().icons().checklist.icon(20, selection ? styles().colors().accentColor
                                                                           : styles().colors().mutedTextColor));
    m_remove->setVisible(anyLine && selection.has_value());
    m_remove->setEnabled(selection && !selection->isEmpty());
    m_remove->setToolTip(PlainLabel::toolTip(
        selection && !selection->isEmpty() ? Tr::constantDelete() : Tr::constantSelectProductsToDelete()));
}

void OrderMatrixOrderShipmentAddEditPODataWidget::refreshSaveButton()
{
    const bool anyLine = !m_state->products.value().isEmpty();
    m_save->setEnabled(anyLine);
    m_saveTooltip = anyLine ? QString() : Tr::constantNoProductsAvailableForShipment();
    m_save->setTooltipText(m_saveTooltip);
}

void OrderMatrixOrderShipmentAddEditPODataWidget::removeChosenLines()
{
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
        if (line->shipmentProductId && !m_deletedProducts.contains(*line->shipmentProductId))
            m_deletedProducts.append(*line->shipmentProductId);
    }
    m_state->products = kept;
    m_state->selectedRemoveProducts = std::nullopt;
}

void OrderMatrixOrderShipmentAddEditPODataWidget::refreshDate()
{
    const QString shown =
        m_shipmentDate ? AppDateFormat::format(*m_shipmentDate, QStringLiteral("MMM dd, yyyy")) : QString();
    m_dateButton->setToolTip(PlainLabel::toolTip(
        m_shipmentDate ? Tr::constantShipmentDate() + QStringLiteral(": ") + shown : Tr::constantSelectShipmentDate()));
    m_dateCaption->setVisible(m_shipmentDate.has_value());
    m_dateText->setVisible(m_shipmentDate.has_value());
    m_dateText->setText(shown);
}

void OrderMatrixOrderShipmentAddEditPODataWidget::setShipmentDate(std::optional<QDate> date)
{
    m_shipmentDate = date;
    refreshDate();
}

void OrderMatrixOrderShipmentAddEditPODataWidget::setAm(const std::optional<QString> &id)
{
    m_selectedAmId = id;
    QString name;
    for (const auto &[amId, amName] : SettingsController::instance().vtxAndChangeAms())
        if (id && amId == *id)
            name = amName;
    m_amText->setText(name);
    m_amText->setCursorPosition(static_cast<int>(name.size()));
}

void OrderMatrixOrderShipmentAddEditPODataWidget::openDatePicker()
{
    OrderMatrixPOShipmentGlow::set(m_glows.value(static_cast<int>(OrderMatrixPOShipmentSaveField::shipmentDate)),
                                   false);
    if (m_picker)
        return;
    const OrderMatrixOrderDetailsRemoteModel &header = *m_order.orderDetail;
    const QDate first = header.orderDate ? header.orderDate->date() : QDate(1900, 1, 1);
    const QDate last(QDate::currentDate().year() + 1000, 1, 1);
    QPointer<OrderMatrixOrderShipmentAddEditPODataWidget> self(this);
    m_picker = OrderMatrixDatePickerWidget::open(
        {m_shipmentDate, m_dateButton, first, last, [self](std::optional<QDate> date) {
             if (!self)
                 return;
             if (self->m_picker)
                 self->m_picker->deleteLater();
             self->m_picker = nullptr;
             self->setShipmentDate(date);
         }});
}

OrderMatrixPOShipmentFormValues OrderMatrixOrderShipmentAddEditPODataWidget::values() const
{
    OrderMatrixPOShipmentFormValues form;
    form.order = m_order;
    form.shipment = m_shipment;
    form.deletedProducts = m_deletedProducts;
    form.shipmentNo = m_ciId->text();
    form.shipmentDate = m_shipmentDate;
    form.remarks = m_remarks->text();
    form.amId = m_selectedAmId;
    form.exworks = m_state->selectedExworks.value();
    form.currency = m_state->selectedCurrency.value();
    form.currencyText = OrderMatrixPOSaveRules::currencyTextToSend(m_unknownCurrency, form.currency);
    form.discount = m_discount->text();
    form.discountType = m_discountTabType;
    form.shipping = m_shipping->text();
    form.vat = m_vat->text();
    form.lines = m_state->products.value();
    return form;
}

bool OrderMatrixOrderShipmentAddEditPODataWidget::hasChanges() const
{
    const OrderMatrixOrderShipmentDetailsRemoteModel *detail = m_shipment ? &m_shipment->orderShipmentDetail : nullptr;
    if (m_ciId->text() != (detail ? detail->orderShipmentNo : QString())
        || m_remarks->text() != (detail ? detail->orderShipmentRemark.value_or(QString()) : QString())
        || m_discount->text() != (detail ? detail->discount : QString())
        || m_shipping->text() != (detail ? detail->shippingPrice : QString())
        || m_vat->text() != (detail ? detail->vat : QString()) || !m_deletedProducts.isEmpty())
        return true;
    if (!detail && m_shipmentDate)
        return true;
    if (detail && m_shipmentDate != std::optional<QDate>(detail->orderShipmentDate))
        return true;
    return shipmentSerialsDigest(m_state->products.value()) != m_openedSerials;
}

bool OrderMatrixOrderShipmentAddEditPODataWidget::isFieldGlowing(OrderMatrixPOShipmentSaveField field) const
{
    const WidgetGlow *glow = m_glows.value(static_cast<int>(field));
    return glow && glow->params().animate;
}

void OrderMatrixOrderShipmentAddEditPODataWidget::raiseGap(const OrderMatrixPOShipmentSaveGap &gap)
{
    QString message;
    switch (gap.field) {
    case OrderMatrixPOShipmentSaveField::shipmentNo: message = Tr::constantPleaseEnterAValidShipmentNumber(); break;
    case OrderMatrixPOShipmentSaveField::shipmentDate: message = Tr::constantPleaseChooseTheShipmentDate(); break;
    case OrderMatrixPOShipmentSaveField::am: message = Tr::constantPleaseSelectAMForTheShipment(); break;
    case OrderMatrixPOShipmentSaveField::lines: {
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
    if (WidgetGlow *glow = m_glows.value(static_cast<int>(gap.field)))
        OrderMatrixPOShipmentGlow::set(glow, true);
    OrderMatrixEditorFormParts::showError(message);
}

QCoro::Task<void> OrderMatrixOrderShipmentAddEditPODataWidget::onCreateShipmentPressed()
{
    QPointer<OrderMatrixOrderShipmentAddEditPODataWidget> self(this);
    auto busy = std::make_shared<OrderMatrixEditorFormParts::BusyGuard>(m_isLoading);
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
    const auto row = [rtl](const QString &label, const QString &value) {
        if (rtl)
            return QStringLiteral(
                       "<tr><td width=\"63%\" align=\"right\">%2</td><td width=\"37%\" align=\"right\">%1</td></tr>")
                .arg(label.toHtmlEscaped(), value.toHtmlEscaped());
        return QStringLiteral("<tr><td width=\"37%\">%1</td><td width=\"63%\">%2</td></tr>")
            .arg(label.toHtmlEscaped(), value.toHtmlEscaped());
    };
    const QString company = header.companyName.value_or(QString());
    const std::optional<QString> address =
        m_shipment ? m_shipment->orderShipmentDetail.billingAddress : header.billingAddress;
    const QString message =
        (Tr::constantPleaseMakeSureThatEveryInformationYouHaveProvidedIsCorrect() + QLatin1Char('.')).toHtmlEscaped()
        + QStringLiteral("<br><br><table cellspacing=\"6\" style=\"%1\">")
              .arg(AppTypeScale::fontSizeCss(AppTypeScale::figure))
        + row(QStringLiteral("CI #:"), form.shipmentNo.trimmed())
        + row(Tr::constantCompany() + QLatin1Char(':'), company.isEmpty() ? QStringLiteral("–") : company)
        + row(Tr::constantAddress() + QLatin1Char(':'), address ? address->trimmed() : QStringLiteral("N/A"))
        + QStringLiteral("</table>");
    ConfirmationDialogOptions options;
    options.confirmButtonTitle = isEdit() ? Tr::constantUpdateShipment() : Tr::constantPlaceShipment();
    options.cancelButtonTitle = Tr::buttonCancel();
    const OrderMatrixSaveShipmentParamsModel request = check.request;
    auto onConfirm = [self, busy, form, request] {
        if (!self)
            return;
        busy->release();
        launchDetached(self->savePhaseTwo(form, request), QStringLiteral("order_matrix_shipment_form"),
                       QStringLiteral("save"));
    };
    co_await showConfirmationDialog(this, Tr::constantAreYouSure() + QLatin1Char('?'), message,
                                    ConfirmationDialogTypeEnum::success, onConfirm, options);
}

QCoro::Task<void> OrderMatrixOrderShipmentAddEditPODataWidget::savePhaseTwo(OrderMatrixPOShipmentFormValues form,
                                                                            OrderMatrixSaveShipmentParamsModel request)
{
    QPointer<OrderMatrixOrderShipmentAddEditPODataWidget> self(this);
    *m_isLoading = true;
    QProperty<bool> *isLoading = m_isLoading;
    const bool editing = isEdit();
    const std::function<QCoro::Task<void>()> save = [request] {
        return OrderMatrixController::instance().saveShipment(request);
    };
    const OrderMatrixValidateOrderAndShipmentNumberParamsModel number =
        OrderMatrixPOShipmentSaveChecker::numberCheck(form);
    const OrderMatrixEditorSaveOutcome outcome = co_await OrderMatrixEditorSave::validateThenSave(number, save);
    if (!self)
        co_return;
    if (!outcome.saved) {
        *isLoading = false;
        if (outcome.numberTaken)
            OrderMatrixPOShipmentGlow::set(m_glows.value(static_cast<int>(OrderMatrixPOShipmentSaveField::shipmentNo)),
                                           true);
        OrderMatrixEditorSave::showFailure(outcome, Tr::constantShipmentNumberAlreadyExists(),
                                           QStringLiteral("shipment save"));
        Q_EMIT saveFinished(false);
        co_return;
    }
    showNotification(NotificationModel(NotificationType::success,
                                       {.body = editing ? QStringLiteral("Shipment Updated Successfully")
                                                        : QStringLiteral("Shipment Placed Successfully")}));
    *isLoading = false;
    OrderMatrixController::instance().dropOrderLists();
    const OrderMatrixOrderDetailsRemoteModel &header = *form.order.orderDetail;
    CustomerAnalysisParamsEntity subject;
    subject.customerId = header.customerId;
    subject.customerType = header.customType;
    subject.customerName = header.companyName;
    subject.country = header.country;
    OrdersAnalysisController::instance().storeCustomerOrdersAnalysis(subject);
    Q_EMIT saveFinished(true);
    // The dialog closes itself on the answer.
    const std::function<void(bool)> onDone = m_onDone;
    if (onDone)
        onDone(true);
}
