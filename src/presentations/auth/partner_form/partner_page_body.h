#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QScrollArea;
class PartnershipLevelFormPage;
class CompanyDetailsFormPage;
class ContactDetailsFormPage;
class VDPrimaryTextButton;
class VDSecondaryTextButton;

// The partner application's scrolling body: its three sections and Cancel / Apply. Apply runs
// the section checks in page order and sends the application when all pass. The answers live
// as long as the body.
class PartnerPageBody final : public QWidget {
    Q_OBJECT
public:
    explicit PartnerPageBody(QWidget *parent = nullptr);
    ~PartnerPageBody() override;

    // The sign-in section's login page, when the page mode is not home already.
    static void leavePage();

    void onApplyPressed();
    [[nodiscard]] bool isApplying() const { return m_applying; }

    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }
    [[nodiscard]] PartnershipLevelFormPage *partnershipLevel() const { return m_level; }
    [[nodiscard]] CompanyDetailsFormPage *companyDetails() const { return m_company; }
    [[nodiscard]] ContactDetailsFormPage *contactDetails() const { return m_contact; }
    [[nodiscard]] VDSecondaryTextButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] VDPrimaryTextButton *applyButton() const { return m_apply; }

private:
    static QCoro::Task<void> send(QPointer<PartnerPageBody> self);

    QScrollArea *m_scroll = nullptr;
    PartnershipLevelFormPage *m_level = nullptr;
    CompanyDetailsFormPage *m_company = nullptr;
    ContactDetailsFormPage *m_contact = nullptr;
    VDSecondaryTextButton *m_cancel = nullptr;
    VDPrimaryTextButton *m_apply = nullptr;
    bool m_applying = false;
};
