#pragma once

#include <QWidget>

#include <functional>

class VDSwitchWidget;
class VDTertiaryTextButton;

// The CRM filters panel of the home page's search bar: "Show releasing customers", and a
// "Reset" that clears the search text, this filter and the sort (the sub-tab stays).
class CrmFiltersWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CrmFiltersWidget(std::function<void()> close, QWidget *parent = nullptr);
    [[nodiscard]] VDSwitchWidget *releasingSwitch() const { return m_switch; }
    [[nodiscard]] VDTertiaryTextButton *resetButton() const { return m_reset; }

private:
    void rebuildBody();

    std::function<void()> m_close;
    QWidget *m_body = nullptr;
    VDSwitchWidget *m_switch = nullptr;
    VDTertiaryTextButton *m_reset = nullptr;
};

// "Reset" at the end of the CRM tab bar: shown while the sub-tab, the reminder range, the sort
// or the filters differ from their defaults (a search text alone does not count); it returns all
// of them and the search text to their defaults and reloads the lists.
class CRMResetFiltersButton final : public QWidget {
    Q_OBJECT
public:
    explicit CRMResetFiltersButton(QWidget *parent = nullptr);
    // Whether something differs from the defaults.
    [[nodiscard]] static bool isFiltering();
    [[nodiscard]] VDTertiaryTextButton *button() const { return m_button; }
    static void reset();

private:
    VDTertiaryTextButton *m_button = nullptr;
};
