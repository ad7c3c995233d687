#pragma once

#include <QPropertyNotifier>
#include <QWidget>

class VDNavigator;

// The CRM section's page: starts loading the user's CRM record once (CRMController::startLoadCrm,
// after the first frame) and hosts the CRM navigator (CrmRoutes::crmNavigator) with the home page
// and, above it, a customer's details. A change of the lead-import permission, and every list
// refresh while signed in, load the record again.
class CRMPage final : public QWidget {
    Q_OBJECT
public:
    explicit CRMPage(QWidget *parent = nullptr);
    [[nodiscard]] VDNavigator *navigator() const { return m_navigator; }
    // The lead-import permission as last seen.
    [[nodiscard]] bool leadsImport() const { return m_leadsImport; }

private:
    void startLoading();

    VDNavigator *m_navigator = nullptr;
    bool m_leadsImport = false;
    QPropertyNotifier m_accessNotifier;
    QPropertyNotifier m_refreshNotifier;
};
