#pragma once

#include <QLabel>

// A one-line plain text that is shrunk to fit its box instead of widening it: drawn at its own
// size while it fits, and scaled down as a whole (both ways, centred on the alignment) when the box
// is narrower. Its minimum width is none, so a table of such cells takes whatever width it is given.
class VDFittedLabel : public QLabel {
public:
    explicit VDFittedLabel(const QString &text = {}, QWidget *parent = nullptr);

    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // How much the text is scaled at the label's present width: 1 while it fits.
    [[nodiscard]] qreal fitScale() const;
    [[nodiscard]] QSize naturalTextSize() const;
};
