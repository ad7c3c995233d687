#pragma once

#include <QColor>
#include <QWidget>

struct VDDividerStyle {
    qreal space = 0.5;     // the box's height (horizontal) or width (vertical)
    qreal thickness = 1;
    QColor color;

    [[nodiscard]] static VDDividerStyle defaults();
};

// A horizontal line across its box, no indents.
class VDHorizontalDividerWidget final : public QWidget {
    Q_OBJECT
public:
    explicit VDHorizontalDividerWidget(QWidget *parent = nullptr, VDDividerStyle style = VDDividerStyle::defaults());

    [[nodiscard]] const VDDividerStyle &style() const { return m_style; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VDDividerStyle m_style;
};
