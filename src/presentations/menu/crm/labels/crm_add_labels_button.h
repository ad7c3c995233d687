#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <optional>

#include "presentations/menu/crm/labels/crm_add_labels_popup.h"
class VDTertiaryTextButton;

// The round button that puts a CRM label on customers: for one customer (the follow-ups list),
// or for the leads picked in the CRM list (the sub-tab bar), whose popup the row menu's
// "Add Label" also opens. The popup stands under the button, centred unless a window edge is near.
class CRMAddLabelsButton final : public QWidget {
    Q_OBJECT
public:
    enum class Placement { centred, alignedLeft, alignedRight };

    CRMAddLabelsButton(bool forSingleCustomer, std::optional<QString> title, std::optional<QString> customerId,
                       std::optional<QString> customerType, QWidget *parent = nullptr);
    ~CRMAddLabelsButton() override;

    // Where a popup of 340 opens under a button at `button` (window coordinates; none when it is
    // not on screen).
    [[nodiscard]] static Placement placementFor(std::optional<QRect> button, int windowWidth, bool rightToLeft);

    [[nodiscard]] CrmAddLabelsPopup *popup() const { return m_popup; }
    void showPopup();
    void hidePopup();

private:
    void paintState();

    bool m_forSingleCustomer;
    std::optional<QString> m_customerId;
    std::optional<QString> m_customerType;
    VDTertiaryTextButton *m_button = nullptr;
    QPointer<CrmAddLabelsPopup> m_popup;
};
