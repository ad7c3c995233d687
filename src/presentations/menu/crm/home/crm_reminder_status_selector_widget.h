#pragma once

#include "data/models/entities/crm/crm_tab_entities.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"

#include <QWidget>

#include <optional>

class VDDropDownController;
class VDDropdownWidget;
class VDSecondaryTextButton;

// The reminder range of the Reminders tab: a button with the chosen range's colour dot, its
// title and a down arrow, over a menu of the ranges, each with a tick box before its title and a
// swatch of its colour after it. No range chosen reads as the first one ("All"). A choice, also
// of the range already chosen, becomes the CRM's reminder range and reloads the lists.
class CrmReminderStatusSelectorWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CrmReminderStatusSelectorWidget(QWidget *parent = nullptr);
    ~CrmReminderStatusSelectorWidget() override;

    // The CRM's reminder range, or the first range when none is chosen.
    [[nodiscard]] static CRMReminderTabActionEntity currentRange();
    [[nodiscard]] VDSecondaryTextButton *button() const { return m_button; }
    [[nodiscard]] const VDDropDownEntries &entries() const { return m_entries; }
    // What choosing a menu entry does.
    static void choose(const CRMReminderTabActionEntity &range);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    // Keeps the down arrow at the button's end, in padding on that side.
    void placeArrow();

    VDDropDownController *m_controller = nullptr;
    VDDropdownWidget *m_menu = nullptr;
    VDSecondaryTextButton *m_button = nullptr;
    QWidget *m_arrow = nullptr;
    std::optional<bool> m_paddedRightToLeft;
    VDDropDownEntries m_entries;
};
