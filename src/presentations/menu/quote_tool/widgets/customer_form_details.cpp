/*
 * Replaces the form's stored customer record, or just its contact list, then emits `changed`
 * without comparing old and new.
 */
#include "presentations/menu/quote_tool/widgets/customer_form_details.h"

void CustomerFormDetails::setDetails(const CustomerDetailsRemoteModel &details)
{
    m_details = details;
    emit changed();
}

void CustomerFormDetails::setUsers(const QList<CustomerUserRemoteModel> &users)
{
    m_details.cusUserList = users;
    emit changed();
}
