#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"
#include "functions/order_matrix/order_matrix_po_shipment_save_check.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_form_state.h"

#include <QCoroTask>
#include <QDate>
#include <QHash>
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
class OrderMatrixAddEditPOShipmentProductsWidget;
class OrderMatrixPOShipmentExtraTotalWidget;

// The shipment form: "CI #", the shipment date, ex-works, currency, AM and remarks, the order's
// details, the lines of the order still to ship (or of the edited shipment) and the totals.
// "Place Shipment" / "Update Shipment" checks it in a fixed order, confirms, has the server
// check the number and saves it.
class OrderMatrixOrderShipmentAddEditPODataWidget final : public QWidget {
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
    [[nodiscard]] QLabel *title() const { return m_title; }
    [[nodiscard]] VDPrimaryTextButton *saveButton() const { return m_save; }
    [[nodiscard]] QString saveTooltip() const { return m_saveTooltip; }
    [[nodiscard]] QToolButton *closeButton() const { return m_close; }
    [[nodiscard]] QToolButton *dateButton() const { return m_dateButton; }
    [[nodiscard]] VDTextController *shipmentNumber() const { return m_ciId; }
    [[nodiscard]] VDTextController *remarks() const { return m_remarks; }
    [[nodiscard]] VDTextController *discount() const { return m_discount; }
    [[nodiscard]] VDTextController *vat() const { return m_vat; }
    [[nodiscard]] VDTextController *shipping() const { return m_shipping; }
    [[nodiscard]] VDTextController *vatAmount() const { return m_vatAmt; }
    [[nodiscard]] VDTextController *grandTotal() const { return m_grandTotal; }
    [[nodiscard]] VDTextController *amText() const { return m_amText; }
    [[nodiscard]] VDTabController *currencyTabs() const { return m_currencyTabs; }
    [[nodiscard]] VDTabController *exworksTabs() const { return m_exworksTabs; }
    [[nodiscard]] OrderMatrixAddEditPOShipmentProductsWidget *linesTable() const { return m_table; }
    [[nodiscard]] OrderMatrixPOShipmentExtraTotalWidget *totals() const { return m_totals; }
    [[nodiscard]] QToolButton *removalSwitch() const { return m_removalSwitch; }
    [[nodiscard]] QToolButton *removeButton() const { return m_remove; }
    [[nodiscard]] bool isFieldGlowing(OrderMatrixPOShipmentSaveField field) const;
    [[nodiscard]] const QStringList &deletedProducts() const { return m_deletedProducts; }
    [[nodiscard]] std::optional<QString> selectedAmId() const { return m_selectedAmId; }
    [[nodiscard]] std::optional<QDate> shipmentDate() const { return m_shipmentDate; }

    void setShipmentDate(std::optional<QDate> date);
    void setAm(const std::optional<QString> &id);
    void removeChosenLines();
    QCoro::Task<void> onCreateShipmentPressed();

signals:
    void saveFinished(bool saved);

private:
    QWidget *buildTitleBar();
    QWidget *buildLeftColumn();
    QWidget *buildMainArea();
    void raiseGap(const OrderMatrixPOShipmentSaveGap &gap);
    void refreshLineTools();
    void refreshDate();
    void refreshSaveButton();
    void openDatePicker();
    [[nodiscard]] QString orderAmName() const;
    QCoro::Task<void> savePhaseTwo(OrderMatrixPOShipmentFormValues form, OrderMatrixSaveShipmentParamsModel request);

    OrderMatrixOrderRemoteModel m_order;
    std::optional<OrderMatrixShipmentRemoteModel> m_shipment;
    QProperty<bool> *m_isLoading;
    std::function<void(bool)> m_onDone;
    std::function<void()> m_onClose;
    OrderMatrixPOShipmentFormState *m_state;
    std::optional<QDate> m_shipmentDate;
    std::optional<QString> m_selectedAmId;
    // The stored currency text when none of the tabs names it ("EUR").
    std::optional<QString> m_unknownCurrency;
    QStringList m_deletedProducts;
    int m_discountTabType = 1;
    // What the form opened with, to tell whether anything changed.
    QString m_openedSerials;
    QString m_saveTooltip;
    VDTextController *m_ciId, *m_remarks, *m_vat, *m_vatAmt, *m_discount, *m_shipping, *m_grandTotal, *m_amText;
    VDTabController *m_exworksTabs, *m_currencyTabs;
    QHash<int, WidgetGlow *> m_glows;
    QLabel *m_title = nullptr;
    QToolButton *m_dateButton = nullptr;
    QLabel *m_dateCaption = nullptr;
    QLabel *m_dateText = nullptr;
    VDPrimaryTextButton *m_save = nullptr;
    QToolButton *m_close = nullptr;
    VDSuggestionTextField *m_amField = nullptr;
    OrderMatrixAddEditPOShipmentProductsWidget *m_table = nullptr;
    OrderMatrixPOShipmentExtraTotalWidget *m_totals = nullptr;
    QToolButton *m_removalSwitch = nullptr;
    QToolButton *m_remove = nullptr;
    QWidget *m_picker = nullptr;
};
