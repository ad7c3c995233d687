#pragma once

#include "data/models/remote/crm/crm_lead_detail_remote_model.h"
#include "data/models/remote/crm/crm_lead_remote_model.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
struct CrmCustomerActionSubject;
class QVBoxLayout;
class VDDropDownController;

// The top of a customer's details card: the name with its lock mark, and under it the country,
// the expiry chip and the lock, unlock and release buttons of those who may act on the customer.
// Keeps its lock menu when the card hands it a newer record; it only rebuilds.
class CRMCustomerDetailsHeaderWidget final : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    CRMCustomerDetailsHeaderWidget(CrmLeadDetailRemoteModel record, QString fromTab,
                                   std::function<void(const CrmLeadRemoteModel &)> onLeadUpdated,
                                   std::function<void()> onChanged, QWidget *parent = nullptr);
    ~CRMCustomerDetailsHeaderWidget() override;

    void setRecord(CrmLeadDetailRemoteModel record);
    [[nodiscard]] const CrmLeadDetailRemoteModel &record() const { return m_record; }

    // The clock the expiry chip reads (the current time unless set; tests fix it).
    static void setClock(Clock clock);
    // "Expires on: MMM dd, yyyy" while the expiry is today or ahead in whole days, else
    // "Expired on: …"; none without an expiry.
    [[nodiscard]] static std::optional<QString> expiryTooltip(const std::optional<QDateTime> &expiry,
                                                              const QDateTime &now);
    // The glow's rings: 2 within two days, 1 within five, else none; none once expired.
    [[nodiscard]] static int expiryGlowCount(qint64 days);

private:
    void rebuild();
    QWidget *buildNameLine();
    QWidget *buildExpiryChip();
    void buildButtons(QHBoxLayout *line);
    [[nodiscard]] CrmCustomerActionSubject actionSubject(const std::optional<QString> &status) const;
    [[nodiscard]] QWidget *releaseButton(const CrmCustomerActionSubject &subject, QWidget *buttons);
    void onLockToggled(const CrmLeadRemoteModel &row, bool wasOpen, bool wasLocked, bool fromLockedTab);

    CrmLeadDetailRemoteModel m_record;
    QString m_fromTab;
    std::function<void(const CrmLeadRemoteModel &)> m_onLeadUpdated;
    std::function<void()> m_onChanged;
    QVBoxLayout *m_column = nullptr;
    QPointer<QWidget> m_body;
    VDDropDownController *m_lockMenu = nullptr;
};
