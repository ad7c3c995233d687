#pragma once

#include "widgets/base/buttons/vd_text_button.h"

#include <functional>

// The flat, link-like button, underlined on hover.
class VDTertiaryTextButton final : public VDTextButton {
    Q_OBJECT
public:
    explicit VDTertiaryTextButton(const QString &text = {}, QWidget *parent = nullptr);

    // Text colour and underline colour; an invalid colour restores the muted default.
    void setColor(const QColor &color);
    // Replaces `color` for the text and gives the icon colour, per state.
    void setColorProperty(std::function<QColor(const VDButtonState &)> colorProperty);
    void setUnderlineOnHover(bool underline);
    void setDisabledCursor(Qt::CursorShape shape);

protected:
    [[nodiscard]] VDButtonLook resolveLook(const VDButtonState &state) const override;
    [[nodiscard]] qreal letterSpacing() const override;
    [[nodiscard]] VDVisualDensity defaultDensity() const override { return {-4, -4}; }
    [[nodiscard]] QMargins basePadding() const override { return {}; }
    void changeEvent(QEvent *event) override;

private:
    void updateDisabledCursor();

    QColor m_color;
    std::function<QColor(const VDButtonState &)> m_colorProperty;
    bool m_underlineOnHover = true;
    Qt::CursorShape m_disabledCursor = Qt::ForbiddenCursor;
};
