#pragma once

#include "data/models/remote/customer/customer_remote_model.h"
#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"
#include "data/models/remote/settings/change_group_partner_remote_model.h"
#include "functions/order_matrix/order_matrix_po_save_check.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_form_state.h"

#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QProperty>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;
class VDPrimaryTextButton;
class VDSuggestionTextField;
class VDTabController;
class VDTextController;
class WidgetGlow;
class OrderMatrixAddEditPOProductsWidget;
class OrderMatrixPOExtraTotalWidget;
class OrderMatrixPOFromCompanySelectorWidget;
class OrderMatrixPOToCustomerSelectorWidget;
namespace textfields {
class VDTextField;
}

// The purchase-order form: number, date, ex-works, currency, payment, AM, e-mails, remarks,
// partner and customer, the lines and the totals. "Place Order" / "Update Order" checks it in
// a fixed order, confirms, has the server check the number and saves it.
class OrderMatrixOrderAddEditPODataWidget final : public QWidget {
    Q_OBJECT
public:
    OrderMatrixOrderAddEditPODataWidget(std::optional<OrderMatrixOrderRemoteModel> order, QProperty<bool> *isLoading,
                                        std::function<void(bool)> onDone, std::function<void()> onClose,
                                        QWidget *parent = nullptr);
    ~OrderMatrixOrderAddEditPODataWidget() override;

    [[nodiscard]] bool isEdit() const { return m_isEdit; }
    // Something was changed since the form opened.
    [[nodiscard]] bool hasChanges() const;
    [[nodiscard]] OrderMatrixPOFormState *state() const { return m_state; }
    [[nodiscard]] OrderMatrixPOFormValues values() const;

    // Test and host access.
    [[nodiscard]] QLabel *title() const { return m_title; }
    [[nodiscard]] VDPrimaryTextButton *saveButton() const { return m_save; }
    [[nodiscard]] QToolButton *closeButton() const { return m_close; }
    [[nodiscard]] VDTextController *poNumber() const { return m_poId; }
    [[nodiscard]] VDTextController *emailTo() const { return m_emailTo; }
    [[nodiscard]] VDTextController *emailCc() const { return m_emailCc; }
    [[nodiscard]] VDTextController *discount() const { return m_discount; }
    [[nodiscard]] VDTextController *vat() const { return m_vat; }
    [[nodiscard]] VDTextController *shipping() const { return m_shipment; }
    [[nodiscard]] VDTextController *grandTotal() const { return m_grandTotal; }
    [[nodiscard]] VDTabController *currencyTabs() const { return m_currencyTabs; }
    [[nodiscard]] VDTabController *exworksTabs() const { return m_exworksTabs; }
    [[nodiscard]] VDTabController *paymentTabs() const { return m_paymentTabs; }
    [[nodiscard]] OrderMatrixAddEditPOProductsWidget *linesTable() const { return m_table; }
    [[nodiscard]] OrderMatrixPOToCustomerSelectorWidget *customerSelector() const { return m_customerSelector; }
    [[nodiscard]] OrderMatrixPOFromCompanySelectorWidget *partnerSelector() const { return m_partnerSelector; }
    [[nodiscard]] QToolButton *addLineButton() const { return m_addLine; }
    [[nodiscard]] QToolButton *removalSwitch() const { return m_removalSwitch; }
    [[nodiscard]] QToolButton *removeButton() const { return m_remove; }
    [[nodiscard]] bool isFieldGlowing(OrderMatrixPOSaveField field) const;
    [[nodiscard]] const QStringList &deletedProducts() const { return m_deletedProducts; }
    [[nodiscard]] std::optional<QString> selectedAmId() const { return m_selectedAmId; }
    [[nodiscard]] bool amEnabled() const { return m_enableAmSelector.value(); }

    QProperty<std::optional<CustomerRemoteModel>> customer;
    QProperty<std::optional<ChangeGroupPartnerRemoteModel>> company;

    void setOrderDate(std::optional<QDate> date);
    void setAm(const std::optional<QString> &id);
    void addLine();
    void removeChosenLines();
    QCoro::Task<void> onPlaceOrderPressed();

signals:
    void saveFinished(bool saved);

private:
    QWidget *buildTitleBar();
    QWidget *buildLeftColumn();
    QWidget *buildMainArea();
    void raiseGap(const OrderMatrixPOSaveGap &gap);
    void customerListener();
    void refreshLineTools();
    void refreshDate();
    QCoro::Task<void> pickFromLists();
    QCoro::Task<void> savePhaseTwo(OrderMatrixPOFormValues form, OrderMatrixSaveOrderParamsModel request);
    void openDatePicker();
    // What the close compares: every entry of the form and of its lines, as text.
    [[nodiscard]] QStringList formEntries() const;

    std::optional<OrderMatrixOrderRemoteModel> m_order;
    bool m_isEdit;
    QProperty<bool> *m_isLoading;
    std::function<void(bool)> m_onDone;
    std::function<void()> m_onClose;
    OrderMatrixPOFormState *m_state;
    std::optional<QDate> m_orderDate;
    std::optional<QString> m_selectedAmId;
    // The stored currency when none of the four tabs names it ("EUR").
    std::optional<QString> m_unknownCurrency;
    QStringList m_deletedProducts;
    int m_discountTabType = 1;
    QProperty<bool> m_enableAmSelector{true};
    QProperty<OrderPaymentStatus> m_selectedPayment{OrderPaymentStatus::pending};
    VDTextController *m_poId, *m_emailTo, *m_emailCc, *m_vat, *m_vatAmt, *m_discount, *m_shipment, *m_grandTotal,
        *m_remarks, *m_amText;
    VDTabController *m_exworksTabs, *m_currencyTabs, *m_paymentTabs;
    QHash<int, WidgetGlow *> m_glows;
    QLabel *m_title = nullptr;
    QToolButton *m_dateButton = nullptr;
    QLabel *m_dateCaption = nullptr;
    QLabel *m_dateText = nullptr;
    VDPrimaryTextButton *m_save = nullptr;
    QToolButton *m_close = nullptr;
    VDSuggestionTextField *m_amField = nullptr;
    OrderMatrixAddEditPOProductsWidget *m_table = nullptr;
    OrderMatrixPOExtraTotalWidget *m_totals = nullptr;
    OrderMatrixPOToCustomerSelectorWidget *m_customerSelector = nullptr;
    OrderMatrixPOFromCompanySelectorWidget *m_partnerSelector = nullptr;
    QToolButton *m_addLine = nullptr;
    QToolButton *m_removalSwitch = nullptr;
    QToolButton *m_remove = nullptr;
    QWidget *m_picker = nullptr;
    bool m_customerPicked = false;
    // The edited order as loaded; the customer and partner join once restored.
    QStringList m_loadedEntries;
    QString m_loadedCustomer;
    QString m_loadedPartner;
};
