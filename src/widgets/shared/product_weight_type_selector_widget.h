#pragma once

#include <QWidget>

class VDDropdownWidget;
class VDSecondaryTextButton;

// The carton weight unit: a button naming the unit ("Kilogram (Kg)") that opens a menu of the
// units, the current one ticked. Follows and writes SettingsController.productWeightType.
class ProductWeightTypeSelectorWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ProductWeightTypeSelectorWidget(QWidget *parent = nullptr);

    [[nodiscard]] VDSecondaryTextButton *button() const { return m_button; }
    [[nodiscard]] VDDropdownWidget *menu() const { return m_menu; }
    // The menu's choice of the unit with that name.
    void choose(const QString &unitName);

private:
    void refresh();

    VDSecondaryTextButton *m_button = nullptr;
    VDDropdownWidget *m_menu = nullptr;
};
