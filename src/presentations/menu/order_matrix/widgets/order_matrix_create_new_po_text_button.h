#pragma once

#include <QWidget>

class VDPrimaryTextButton;

// "Create PO" in the order matrix header: opens the PO editor for a new PO. It neither waits
// for the editor nor acts when it closes.
class OrderMatrixCreateNewPOTextButton final : public QWidget {
    Q_OBJECT
public:
    explicit OrderMatrixCreateNewPOTextButton(QWidget *parent = nullptr);

    [[nodiscard]] VDPrimaryTextButton *button() const { return m_button; }

private:
    VDPrimaryTextButton *m_button;
};
