#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

struct VDSwitchStyle {
    QColor onThumb;
    QColor offThumb;
    QColor onTrack;
    QColor offTrack;
    QColor onOutline;
    QColor offOutline;
    qreal onOutlineWidth = 1.6;
    qreal offOutlineWidth = 1.3;

    [[nodiscard]] static VDSwitchStyle defaults();
};

// A two-state switch scaled, keeping its proportions, to a box of the given width (its natural
// 60 × 40 without one). A click calls back with the new value; the caller sets it. Without a
// callback it is disabled. Shared body of the kit's two switches.
class VDSwitchBase : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qreal naturalWidth = 60;
    static constexpr qreal naturalHeight = 40;

    VDSwitchBase(bool value, std::optional<qreal> width, std::function<void(bool)> onChanged, QWidget *parent,
                 VDSwitchStyle style);

    void setValue(bool value);
    [[nodiscard]] bool value() const { return m_value; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
    // The scale from the natural size to the box.
    [[nodiscard]] qreal scale() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    [[nodiscard]] bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    bool m_value;
    std::optional<qreal> m_width;
    std::function<void(bool)> m_onChanged;
    VDSwitchStyle m_style;
};
