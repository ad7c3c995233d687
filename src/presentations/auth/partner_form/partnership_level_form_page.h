#pragma once

#include <QWidget>

#include <array>

class PartnerFormController;
class PartnerFormDropDownSelector;
class PartnerFormGlowFrame;
class PartnerFormTickBox;
namespace custom {
class VDTextField;
}

// The first section of the partner application: the kind of partnership, the statements that
// go with it and why the company wants to join.
class PartnershipLevelFormPage final : public QWidget {
    Q_OBJECT
public:
    explicit PartnershipLevelFormPage(QWidget *parent = nullptr);

    [[nodiscard]] PartnerFormDropDownSelector *typeSelector() const { return m_type; }
    [[nodiscard]] PartnerFormTickBox *distributorBox(int index) const { return m_distributorBoxes[std::size_t(index)]; }
    [[nodiscard]] bool distributorGroupShown() const;
    [[nodiscard]] bool resellerGroupShown() const;

private:
    void refresh();

    PartnerFormController *m_form;
    PartnerFormDropDownSelector *m_type = nullptr;
    PartnerFormGlowFrame *m_typeGlow = nullptr;
    QWidget *m_distributorGroup = nullptr;
    QWidget *m_resellerGroup = nullptr;
    std::array<PartnerFormTickBox *, 3> m_distributorBoxes{};
    PartnerFormTickBox *m_resellerBox = nullptr;
    custom::VDTextField *m_why = nullptr;
};
