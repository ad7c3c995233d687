#pragma once

#include "vd_divider_widget.h"

// A vertical line down its box, no indents.
class VDVerticalDividerWidget final : public VDDividerWidget {
    Q_OBJECT
public:
    explicit VDVerticalDividerWidget(QWidget *parent = nullptr, VDDividerStyle style = VDDividerStyle::defaults())
        : VDDividerWidget(Qt::Vertical, parent, std::move(style))
    {
    }
};
