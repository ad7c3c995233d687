#pragma once

#include "widgets/base/drawing_stamp.h"
#include "widgets/base/vd_hover_flag.h"

#include <QAbstractButton>
#include <QFont>

#include <optional>

// One sidebar entry: an icon glyph with its label under it; marked while selected.
class ShellSideBarButton final : public QAbstractButton {
    Q_OBJECT
public:
    ShellSideBarButton(const QString &glyph, const QString &label, QWidget *parent = nullptr);
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QSize sizeHint() const override;
    // The label shows whole: it fits two lines of the button's width.
    [[nodiscard]] bool isLabelComplete() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct LabelLook {
        QFont font;
        int flags;
    };
    // The label's look measured for the text and font it was measured with, its bounds in that
    // look and whether it shows whole.
    struct LabelFit {
        QString text;
        QFont font;
        LabelLook look;
        QRect bounds;
        bool complete;
    };
    [[nodiscard]] LabelLook measureLabelLook() const;
    [[nodiscard]] const LabelFit &labelFit() const;
    [[nodiscard]] QRect labelBounds(const QFont &font, int flags) const;

    QString m_glyph;
    DrawingStamp m_fill; // the rounded fill of the selected, pressed or hovered button
    bool m_selected = false;
    VDHoverFlag *m_hover = new VDHoverFlag(this);
    mutable std::optional<LabelFit> m_labelFit;
};
