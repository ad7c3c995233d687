#pragma once

#include "widgets/base/buttons/vd_text_button.h"

enum class VDPrimaryButtonTypeEnum { primary, secondary };
enum class VDSecondaryButtonTypeEnum { primary };

// Colours of a filled primary button; a section copies the defaults and changes a field.
struct VDPrimaryTextButtonStyle {
    QColor foreground;
    QColor background;
    QColor disabledForeground;
    QColor disabledBackground;
    static VDPrimaryTextButtonStyle defaults();
    // The defaults on the success colour: the save, add, apply and upload actions.
    static VDPrimaryTextButtonStyle success();
    // The defaults on the error colour: clearing, deleting, editing what cannot be undone, retrying.
    static VDPrimaryTextButtonStyle danger();
};

// Colours of an outlined secondary button. An invalid background follows the foreground with
// alpha 12; an invalid overlay uses the standard tints of the foreground.
struct VDSecondaryTextButtonStyle {
    QColor foreground;
    QColor background;
    QColor disabledForeground;
    QColor disabledBackground;
    QColor overlay;
    qreal borderWidth = 0.5;
    QColor borderColor; // replaces the border in the foreground colour when valid
    static VDSecondaryTextButtonStyle defaults();
};

// The filled main action of a dialog, form or failed load. As `secondary` type it is the
// rounded end segment of a split button.
class VDPrimaryTextButton final : public VDTextButton {
    Q_OBJECT
public:
    explicit VDPrimaryTextButton(const QString &text = {}, QWidget *parent = nullptr);

    void setType(VDPrimaryButtonTypeEnum type);
    void setStyle(const VDPrimaryTextButtonStyle &style);
    void setTrailing(QWidget *trailing, qreal gap = 0.75);
    [[nodiscard]] VDPrimaryButtonTypeEnum type() const { return m_type; }
    [[nodiscard]] const VDPrimaryTextButtonStyle &buttonStyle() const { return m_style; }

protected:
    [[nodiscard]] VDButtonLook resolveLook(const VDButtonState &state) const override;
    [[nodiscard]] qreal letterSpacing() const override;
    [[nodiscard]] VDVisualDensity defaultDensity() const override;
    [[nodiscard]] QSize minimumButtonSize() const override;
    [[nodiscard]] QMargins basePadding() const override;
    void trailingShownChanged() override { updateShape(); }

private:
    void updateShape();

    VDPrimaryButtonTypeEnum m_type = VDPrimaryButtonTypeEnum::primary;
    VDPrimaryTextButtonStyle m_style = VDPrimaryTextButtonStyle::defaults();
};

// The outlined, lightly tinted button: cancel, selectors, filter and status buttons. Its
// trailing component is the primary end segment of a split button.
class VDSecondaryTextButton final : public VDTextButton {
    Q_OBJECT
public:
    explicit VDSecondaryTextButton(const QString &text = {}, QWidget *parent = nullptr);

    void setStyle(const VDSecondaryTextButtonStyle &style);
    void setTrailing(VDPrimaryTextButton *trailing, qreal gap = 0.75);
    [[nodiscard]] const VDSecondaryTextButtonStyle &buttonStyle() const { return m_style; }

protected:
    [[nodiscard]] VDButtonLook resolveLook(const VDButtonState &state) const override;
    [[nodiscard]] qreal letterSpacing() const override;
    [[nodiscard]] VDVisualDensity defaultDensity() const override;

private:
    VDSecondaryTextButtonStyle m_style = VDSecondaryTextButtonStyle::defaults();
};

// Shared by the filled and outlined buttons: the standard hover, focus and press tints.
[[nodiscard]] QColor vdStandardTint(const QColor &base, const VDButtonState &state);
