#pragma once

#include "data/models/remote/customer/customer_details_remote_model.h"

#include <QObject>

// The customer record a customer form edits: its own copy, apart from the working quote's, so
// that a form opened for another customer never touches the quote. The contacts table and the
// contact person dialog change its contact list here; every view of it follows `changed`.
class CustomerFormDetails final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] const CustomerDetailsRemoteModel &details() const { return m_details; }
    [[nodiscard]] const QList<CustomerUserRemoteModel> &users() const { return m_details.cusUserList; }
    void setDetails(const CustomerDetailsRemoteModel &details);
    void setUsers(const QList<CustomerUserRemoteModel> &users);

signals:
    void changed();

private:
    CustomerDetailsRemoteModel m_details;
};
