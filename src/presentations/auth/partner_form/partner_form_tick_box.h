#pragma once

#include <QAbstractButton>

// The round tick box of the partner application: filled in the accent colour with a check
// mark while ticked, an empty ring otherwise.
class PartnerFormTickBox final : public QAbstractButton {
    Q_OBJECT
public:
    explicit PartnerFormTickBox(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};
