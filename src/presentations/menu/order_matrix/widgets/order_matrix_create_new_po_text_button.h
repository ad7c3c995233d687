#pragma once

class QWidget;
class VDPrimaryTextButton;

// "Create PO" in the order matrix header: a primary text button with the add glyph that opens the
// PO editor for a new PO. It neither waits for the editor nor acts when it closes.
class OrderMatrixCreateNewPOTextButton final {
public:
    [[nodiscard]] static VDPrimaryTextButton *make(QWidget *parent = nullptr);
};
