#pragma once

#include "widgets/base/vd_hover_flag.h"

#include <QAbstractButton>

// The back button of page headers: an arrow and a caption; the arrow points right in a
// right-to-left language. The whole button is scaled by `scale`.
class AppBarBackButton final : public QAbstractButton {
    Q_OBJECT
public:
    AppBarBackButton(const QString &title, std::function<void()> onPressed, double scale = 1.0,
                     QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    // Read when drawn: the current language runs right to left.
    [[nodiscard]] static bool arrowTurned();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_scale;
    VDHoverFlag *m_hover = new VDHoverFlag(this);
};
