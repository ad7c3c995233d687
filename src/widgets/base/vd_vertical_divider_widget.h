#pragma once

#include "vd_horizontal_divider_widget.h"

// A vertical line down its box, no indents.
class VDVerticalDividerWidget final : public QWidget {
    Q_OBJECT
public:
    explicit VDVerticalDividerWidget(QWidget *parent = nullptr, VDDividerStyle style = VDDividerStyle::defaults());

    [[nodiscard]] const VDDividerStyle &style() const { return m_style; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VDDividerStyle m_style;
};
