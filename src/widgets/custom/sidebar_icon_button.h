#pragma once

#include "widgets/base/buttons/vd_button_base.h"

#include <functional>
#include <optional>

// One entry of the app's main sidebar: an icon glyph with its caption under it, 90 wide,
// filled in the accent colour while its section is the current one. Without onTap it is
// disabled.
class SideBarIconButton final : public VDButtonBase {
    Q_OBJECT
public:
    static constexpr int buttonWidth = 90;

    SideBarIconButton(const QString &iconGlyph, const QString &label, std::function<void()> onTap,
                      bool isSelected = false, const std::optional<QString> &tooltip = std::nullopt,
                      QWidget *parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QString label() const { return m_label; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    [[nodiscard]] VDButtonLook resolveLook(const VDButtonState &state) const override;
    void paintContent(QPainter &painter, const QRect &rect, const VDButtonLook &look) override;
    bool event(QEvent *event) override;

private:
    QString m_glyph;
    QString m_label;
    bool m_selected = false;
    QString m_tooltip;
};
