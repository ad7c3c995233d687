#pragma once

#include "widgets/base/vd_hover_flag.h"

#include <QAbstractButton>

// One entry of the guide viewer's section list: the accent ground with light text when it is
// the shown section, else text on no ground with the accent tints while hovered or pressed.
class ProductGuideSideBarTile final : public QAbstractButton {
    Q_OBJECT
public:
    ProductGuideSideBarTile(const QString &title, int index, QWidget *parent = nullptr);

    [[nodiscard]] int index() const { return m_index; }
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_index;
    bool m_selected = false;
    VDHoverFlag *m_hover = new VDHoverFlag(this);
};
