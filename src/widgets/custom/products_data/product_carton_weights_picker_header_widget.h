#pragma once

#include "widgets/base/vd_hover_flag.h"

#include "constants/app_text_style.h"

#include <QPointer>
#include <QWidget>

class QLabel;

// The carton column's header: "PW / CQ / CW" with the weight unit in brackets, each
// abbreviation explaining itself on hover. Under the pointer it shows the unit's name and an
// arrow; a click opens the unit menu under the cell (its left edge under the cell's left edge in
// a right-to-left header). Picking a unit sets the app-wide product weight.
class ProductCartonWeightsPickerHeaderWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ProductCartonWeightsPickerHeaderWidget(AppTextStyle textStyle, QWidget *parent = nullptr);
    ~ProductCartonWeightsPickerHeaderWidget() override;

    // The label at rest ("PW / CQ / CW (Kg)") and the unit panel ("Kilogram (Kg)").
    [[nodiscard]] QString restText() const;
    [[nodiscard]] QString panelText() const;
    [[nodiscard]] bool isPanelShown() const { return m_hover->isOn() || m_menu; }
    [[nodiscard]] QWidget *menu() const { return m_menu; }
    // Opens the unit menu; nothing when it is open.
    void showMenu();
    void hideMenu();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    AppTextStyle m_style;
    QWidget *m_rest;
    QLabel *m_unit;
    QLabel *m_panel;
    QPointer<QWidget> m_menu;
    VDHoverFlag *m_hover = nullptr;
};
