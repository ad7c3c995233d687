#pragma once

#include "widgets/base/buttons/vd_button_base.h"
#include "widgets/base/buttons/vd_icon_button_size.h"

#include <QIcon>
#include <QPointer>

#include <optional>

// Visual density in the kit's units: each unit grows or shrinks the minimum size by 4 and the
// padding by 4 (horizontal padding never below the given padding).
struct VDVisualDensity {
    qreal horizontal = 0;
    qreal vertical = 0;
};

// The kit's text button: a label (text with an optional leading icon), padding, density, a
// fixed height and an optional trailing component placed after the button in the same row.
// The three kit buttons derive from it and decide the colours.
class VDTextButton : public VDButtonBase {
    Q_OBJECT
public:
    explicit VDTextButton(const QString &text = {}, QWidget *parent = nullptr);

    void setIcon(const QIcon &icon);
    // A glyph of the app's icon font drawn in the icon colour.
    void setIconGlyph(const QString &glyph);
    void setIconSize(std::optional<qreal> size);
    // A glyph-only square button: its side and its glyph's size.
    void setIconButtonSize(const VDIconButtonSize &size);
    void setFontSize(qreal size);
    void setFontWeight(std::optional<int> weight);
    void setPadding(std::optional<QMargins> padding);
    void setVisualDensity(std::optional<VDVisualDensity> density);
    void setFixedButtonHeight(std::optional<int> height);
    // The trailing component becomes a child placed after the button; it is not part of the
    // pressable area.
    void setTrailing(QWidget *trailing, qreal gap = 0.75);
    // Shows or hides the trailing component; a hidden one takes no room and leaves the button
    // whole.
    void setTrailingShown(bool shown);
    void setTooltipText(const QString &tooltip);
    [[nodiscard]] QString tooltipText() const { return m_tooltip; }

    [[nodiscard]] qreal fontSize() const { return m_fontSize; }
    [[nodiscard]] std::optional<int> fontWeight() const { return m_fontWeight; }
    [[nodiscard]] QFont labelFont() const;
    [[nodiscard]] QMargins effectivePadding() const;
    [[nodiscard]] VDVisualDensity effectiveDensity() const;
    [[nodiscard]] QMargins labelInsets() const;
    [[nodiscard]] QWidget *trailing() const { return m_trailing; }
    // The trailing component unless it is hidden.
    [[nodiscard]] QWidget *shownTrailing() const;
    [[nodiscard]] QRect buttonRect() const override;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    [[nodiscard]] virtual qreal letterSpacing() const = 0;
    [[nodiscard]] virtual VDVisualDensity defaultDensity() const = 0;
    [[nodiscard]] virtual QSize minimumButtonSize() const;
    // Padding before density; subclasses replace it (the end segment of a split button).
    [[nodiscard]] virtual QMargins basePadding() const;
    [[nodiscard]] virtual bool fillsRowHeight() const { return false; }
    // The trailing component was shown or hidden.
    virtual void trailingShownChanged() {}

    void paintContent(QPainter &painter, const QRect &rect, const VDButtonLook &look) override;
    bool event(QEvent *event) override;

    [[nodiscard]] std::optional<QMargins> givenPadding() const { return m_padding; }

private:
    [[nodiscard]] QSize buttonSizeHint() const;
    [[nodiscard]] QSize contentSize() const;
    void placeChildren() override;

    QIcon m_icon;
    QString m_iconGlyph;
    std::optional<qreal> m_iconSize;
    qreal m_fontSize = 14;
    std::optional<int> m_fontWeight;
    std::optional<QMargins> m_padding;
    std::optional<VDVisualDensity> m_density;
    std::optional<int> m_fixedHeight;
    QPointer<QWidget> m_trailing;
    qreal m_trailingGap = 0.75;
    QString m_tooltip;
};
