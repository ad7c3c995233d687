/*
 * Holds the rows and the paste text of a bulk import and finds the right holder through a current
 * tag. init() sets that tag, instance() looks the controller up in ControllerRegistry by it, and
 * deleteLater() removes one by an explicit tag. Changes to the set of rows emit customersChanged,
 * while an edit of a single row stays silent.
 */
#include "presentations/menu/quote_tool/widgets/add_multi_customers_widget_controller.h"

#include "core/controller_registry.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/quote_tool/widgets/customer_form_texts.h"
#include "widgets/base/shared/vd_text_controller.h"

#include <QTimer>

namespace {
QString &bulkControllerTag()
{
    static QString tag;
    return tag;
}

// Only the first letter in capitals.
QString bulkFirstCapital(const QString &text)
{
    return CustomerFormTexts::sentence(text);
}
} // namespace

// The text controller is a child of this object, so it is destroyed with it and pointers to it
// must not be kept longer.
AddMultiCustomersWidgetController::AddMultiCustomersWidgetController() : m_text(new VDTextController(QString(), this))
{
}

AddMultiCustomersWidgetController::~AddMultiCustomersWidgetController() = default;

void AddMultiCustomersWidgetController::init(const QString &dialogTag)
{
    // This moves the current tag only. A controller registered under an earlier tag stays there
    // until deleteLater() is called with that tag, so the owner has to remember its own.
    bulkControllerTag() = QStringLiteral("add-multi-customers-widget-controller_") + dialogTag;
}

QString AddMultiCustomersWidgetController::tag()
{
    return bulkControllerTag();
}

AddMultiCustomersWidgetController &AddMultiCustomersWidgetController::instance()
{
    return ControllerRegistry::instance<AddMultiCustomersWidgetController>(bulkControllerTag());
}

void AddMultiCustomersWidgetController::deleteLater(const QString &registeredTag)
{
    // The tag is copied into the task, so a later init() does not change which controller is
    // removed.
    QTimer::singleShot(
        0, [registeredTag] { ControllerRegistry::remove<AddMultiCustomersWidgetController>(registeredTag); });
}

void AddMultiCustomersWidgetController::setCustomers(QList<CustomerInfoEntity> customers)
{
    m_customers = std::move(customers);
    emit customersChanged();
}

void AddMultiCustomersWidgetController::appendCustomers(const QList<CustomerInfoEntity> &rows)
{
    // The signal is emitted even when no rows were added, so listeners must cope with an unchanged
    // list.
    m_customers.append(rows);
    emit customersChanged();
}

void AddMultiCustomersWidgetController::updateCustomer(int index, const CustomerInfoEntity &row)
{
    // An index outside the list is ignored, as a cell may write after its row was removed.
    if (index >= 0 && index < m_customers.size())
        m_customers[index] = row;
}

void AddMultiCustomersWidgetController::removeCustomer(int index)
{
    if (index < 0 || index >= m_customers.size())
        return;
    m_customers.removeAt(index);
    emit customersChanged();
}

QString AddMultiCustomersWidgetController::getHintText()
{
    namespace T = CustomerFormTexts;
    const QString pad = QStringLiteral("        - ");
    QString hint = Tr::constantEnterOrPasteCustomersDataBelow() + QStringLiteral("\n\n");
    // The first sample block pairs each value with its field's label; a blank line separates the
    // blocks.
    hint += QStringLiteral("Acme Trading LLC") + pad + bulkFirstCapital(Tr::constantCompanyName()) + QLatin1Char('\n');
    hint += QStringLiteral("sales@acme-trading.example") + pad + bulkFirstCapital(Tr::constantPrimaryEmail())
            + QLatin1Char('\n');
    hint += QStringLiteral("accounts@acme-trading.example") + pad + bulkFirstCapital(Tr::constantSecondaryEmail())
            + QLatin1Char('\n');
    hint += QStringLiteral("www.acme-trading.example") + pad + bulkFirstCapital(Tr::constantCompanyWebsite())
            + QLatin1Char('\n');
    hint += QStringLiteral("+91 9876543210") + pad + bulkFirstCapital(Tr::constantTelephone())
            + QStringLiteral(" (+91xxxxxxxxxx)\n");
    hint += QStringLiteral("John Smith") + pad + Tr::constantContactPerson() + QStringLiteral("\n\n");
    hint += QStringLiteral("Blue Sky Networks\ninfo@bluesky.example\nit@bluesky.example\nwww.bluesky.example\n+971 "
                           "501234567\nSara Khan\n\n");
    hint += QStringLiteral("Delta Systems   \norders@delta.example   \nadmin@delta.example   \nwww.delta.example   "
                           "\n+86 13812345678   \nLi Wei   ");
    return hint;
}
