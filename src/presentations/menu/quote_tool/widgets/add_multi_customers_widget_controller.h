#pragma once

#include "core/controller.h"
#include "presentations/menu/quote_tool/widgets/customer_info_entity.h"

#include <QList>
#include <QString>

class VDTextController;

// The state of one open bulk customer import, registered for the dialog's life under a tag of
// its own: the paste field's text and the rows read so far. The paste view, the table and its
// cells reach it through instance(), which follows the tag set last by init().
class AddMultiCustomersWidgetController final : public Controller {
    Q_OBJECT
public:
    AddMultiCustomersWidgetController();
    ~AddMultiCustomersWidgetController() override;

    // Makes "add-multi-customers-widget-controller_" and the dialog's tag the current tag.
    static void init(const QString &dialogTag);
    [[nodiscard]] static QString tag();
    // The controller of the current tag, created and registered on first use.
    static AddMultiCustomersWidgetController &instance();
    // Unregisters the controller of the tag in a task queued right after the current one.
    static void deleteLater(const QString &registeredTag);

    [[nodiscard]] VDTextController *textController() const { return m_text; }
    [[nodiscard]] const QList<CustomerInfoEntity> &customers() const { return m_customers; }
    // Replaces the rows; the views follow customersChanged.
    void setCustomers(QList<CustomerInfoEntity> customers);
    void appendCustomers(const QList<CustomerInfoEntity> &rows);
    // Writes one row in place, without a rebuild of the views.
    void updateCustomer(int index, const CustomerInfoEntity &row);
    void removeCustomer(int index);
    // Asks the paste field for the focus.
    void requestFocus() { emit focusRequested(); }

    // The paste field's placeholder: the invitation and three sample blocks, the first labelled.
    [[nodiscard]] static QString getHintText();

signals:
    void customersChanged();
    void focusRequested();

private:
    VDTextController *m_text = nullptr;
    QList<CustomerInfoEntity> m_customers;
};
