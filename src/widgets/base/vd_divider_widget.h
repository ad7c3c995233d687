#pragma once

#include "widgets/base/drawing_stamp.h"

#include <QColor>
#include <QWidget>

struct VDDividerStyle {
    qreal space = 0.5; // the box's height (horizontal) or width (vertical)
    qreal thickness = 1;
    QColor color;

    [[nodiscard]] static VDDividerStyle defaults();
};

// A line across its box, no indents: horizontal lines span the width, vertical ones the height.
// The line is drawn once for its size and copied at every paint after.
class VDDividerWidget : public QWidget {
    Q_OBJECT
public:
    explicit VDDividerWidget(Qt::Orientation orientation, QWidget *parent = nullptr,
                             VDDividerStyle style = VDDividerStyle::defaults());

    [[nodiscard]] Qt::Orientation orientation() const { return m_orientation; }
    [[nodiscard]] const VDDividerStyle &style() const { return m_style; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation;
    VDDividerStyle m_style;
    DrawingStamp m_line;
};

// A divider of one orientation, for the two names below.
template<Qt::Orientation Orientation>
class VDOrientedDividerWidget final : public VDDividerWidget {
public:
    explicit VDOrientedDividerWidget(QWidget *parent = nullptr, VDDividerStyle style = VDDividerStyle::defaults())
        : VDDividerWidget(Orientation, parent, std::move(style))
    {
    }
};
