#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"
#include "functions/order_matrix/order_matrix_po_shipment_save_check.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_form.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_form_state.h"

#include <QCoroTask>
#include <QDate>
#include <QProperty>

#include <functional>
#include <optional>

class VDTextController;
class OrderMatrixAddEditPOShipmentProductsWidget;
class OrderMatrixPOShipmentExtraTotalWidget;

// The shipment form: "CI #", the shipment date, ex-works, currency, AM and remarks, the order's
// details, the lines of the order still to ship (or of the edited shipment) and the totals.
// "Place Shipment" / "Update Shipment" checks it in a fixed order, confirms, has the server
// check the number and saves it.
class OrderMatrixOrderShipmentAddEditPODataWidget final : public OrderMatrixEditorForm {
    Q_OBJECT
public:
    OrderMatrixOrderShipmentAddEditPODataWidget(OrderMatrixOrderRemoteModel order,
                                                std::optional<OrderMatrixShipmentRemoteModel> shipment,
                                                QProperty<bool> *isLoading, std::function<void(bool)> onDone,
                                                std::function<void()> onClose, QWidget *parent = nullptr);
    ~OrderMatrixOrderShipmentAddEditPODataWidget() override;

    [[nodiscard]] bool isEdit() const { return m_shipment.has_value(); }
    // Something was changed since the form opened.
    [[nodiscard]] bool hasChanges() const;
    [[nodiscard]] OrderMatrixPOShipmentFormState *state() const { return m_state; }
    [[nodiscard]] OrderMatrixPOShipmentFormValues values() const;

    // Test and host access.
    [[nodiscard]] QString saveTooltip() const { return m_saveTooltip; }
    [[nodiscard]] VDTextController *shipmentNumber() const { return m_ciId; }
    [[nodiscard]] VDTextController *remarks() const { return m_remarks; }
    [[nodiscard]] VDTextController *discount() const { return m_discount; }
    [[nodiscard]] VDTextController *vat() const { return m_vat; }
    [[nodiscard]] VDTextController *shipping() const { return m_shipping; }
    [[nodiscard]] VDTextController *vatAmount() const { return m_vatAmt; }
    [[nodiscard]] VDTextController *grandTotal() const { return m_grandTotal; }
    [[nodiscard]] OrderMatrixAddEditPOShipmentProductsWidget *linesTable() const { return m_table; }
    [[nodiscard]] OrderMatrixPOShipmentExtraTotalWidget *totals() const { return m_totals; }
    [[nodiscard]] bool isFieldGlowing(OrderMatrixPOShipmentSaveField field) const;
    [[nodiscard]] std::optional<QDate> shipmentDate() const { return date(); }

    void setShipmentDate(std::optional<QDate> date);
    void removeChosenLines();
    QCoro::Task<void> onCreateShipmentPressed();

private:
    QWidget *buildTitleBar();
    QWidget *buildLeftColumn(const QVariantMap &values);
    // The order's details the side column ends with.
    [[nodiscard]] QWidget *orderDetailsBlock(QWidget *parent) const;
    QWidget *buildMainArea();
    void raiseGap(const OrderMatrixPOShipmentSaveGap &gap);
    void refreshLineTools();
    void refreshSaveButton();
    [[nodiscard]] QString orderAmName() const;
    [[nodiscard]] SaveStep saveStep(const OrderMatrixPOShipmentFormValues &form,
                                    const OrderMatrixSaveShipmentParamsModel &request) const;
    [[nodiscard]] std::pair<QDate, QDate> dateRange() const override;

    OrderMatrixOrderRemoteModel m_order;
    std::optional<OrderMatrixShipmentRemoteModel> m_shipment;
    OrderMatrixPOShipmentFormState *m_state;
    // The stored currency text when none of the tabs names it ("EUR").
    std::optional<QString> m_unknownCurrency;
    int m_discountTabType = 1;
    // What the form opened with, to tell whether anything changed.
    QString m_openedSerials;
    QString m_saveTooltip;
    VDTextController *m_ciId, *m_remarks, *m_vat, *m_vatAmt, *m_discount, *m_shipping, *m_grandTotal;
    OrderMatrixAddEditPOShipmentProductsWidget *m_table = nullptr;
    OrderMatrixPOShipmentExtraTotalWidget *m_totals = nullptr;
};
