#pragma once

#include "data/models/remote/customer/customer_remote_model.h"
#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"
#include "data/models/remote/settings/change_group_partner_remote_model.h"
#include "functions/order_matrix/order_matrix_po_save_check.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_form.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_form_state.h"

#include <QCoroTask>
#include <QDate>
#include <QProperty>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;
class VDTabController;
class VDTextController;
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
class OrderMatrixOrderAddEditPODataWidget final : public OrderMatrixEditorForm {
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
    [[nodiscard]] VDTextController *poNumber() const { return m_poId; }
    [[nodiscard]] VDTextController *emailTo() const { return m_emailTo; }
    [[nodiscard]] VDTextController *emailCc() const { return m_emailCc; }
    [[nodiscard]] VDTextController *discount() const { return m_discount; }
    [[nodiscard]] VDTextController *vat() const { return m_vat; }
    [[nodiscard]] VDTextController *shipping() const { return m_shipment; }
    [[nodiscard]] VDTextController *grandTotal() const { return m_grandTotal; }
    [[nodiscard]] VDTabController *paymentTabs() const { return m_paymentTabs; }
    [[nodiscard]] OrderMatrixAddEditPOProductsWidget *linesTable() const { return m_table; }
    [[nodiscard]] OrderMatrixPOToCustomerSelectorWidget *customerSelector() const { return m_customerSelector; }
    [[nodiscard]] OrderMatrixPOFromCompanySelectorWidget *partnerSelector() const { return m_partnerSelector; }
    [[nodiscard]] bool isFieldGlowing(OrderMatrixPOSaveField field) const;

    QProperty<std::optional<CustomerRemoteModel>> customer;
    QProperty<std::optional<ChangeGroupPartnerRemoteModel>> company;

    void setOrderDate(std::optional<QDate> date);
    void addLine();
    void removeChosenLines();
    QCoro::Task<void> onPlaceOrderPressed();

private:
    QWidget *buildTitleBar();
    QWidget *buildLeftColumn(const QVariantMap &values);
    QWidget *buildMainArea();
    void raiseGap(const OrderMatrixPOSaveGap &gap);
    void customerListener();
    void refreshLineTools();
    QCoro::Task<void> pickFromLists();
    [[nodiscard]] SaveStep saveStep(const OrderMatrixPOFormValues &form,
                                    const OrderMatrixSaveOrderParamsModel &request) const;
    [[nodiscard]] std::pair<QDate, QDate> dateRange() const override;
    // What the close compares: every entry of the form and of its lines, as text.
    [[nodiscard]] QStringList formEntries() const;

    std::optional<OrderMatrixOrderRemoteModel> m_order;
    bool m_isEdit;
    OrderMatrixPOFormState *m_state;
    // The stored currency when none of the four tabs names it ("EUR").
    std::optional<QString> m_unknownCurrency;
    int m_discountTabType = 1;
    QProperty<bool> m_enableAmSelector{true};
    QProperty<OrderPaymentStatus> m_selectedPayment{OrderPaymentStatus::pending};
    VDTextController *m_poId, *m_emailTo, *m_emailCc, *m_vat, *m_vatAmt, *m_discount, *m_shipment, *m_grandTotal,
        *m_remarks;
    VDTabController *m_paymentTabs = nullptr;
    OrderMatrixAddEditPOProductsWidget *m_table = nullptr;
    OrderMatrixPOExtraTotalWidget *m_totals = nullptr;
    OrderMatrixPOToCustomerSelectorWidget *m_customerSelector = nullptr;
    OrderMatrixPOFromCompanySelectorWidget *m_partnerSelector = nullptr;
    bool m_customerPicked = false;
    // The edited order as loaded; the customer and partner join once restored.
    QStringList m_loadedEntries;
    QString m_loadedCustomer;
    QString m_loadedPartner;
};
