#pragma once

#include <QLineEdit>

class VDTextController;

// An amount entry of the editors' totals block: grouped digits with one decimal point, all
// selected on focus; leaving it empty brings back the text of the last tap, and a trailing "."
// goes. Kept in step with the editor's text controller both ways.
class OrderMatrixPOAmountField final : public QLineEdit {
    Q_OBJECT
public:
    OrderMatrixPOAmountField(VDTextController *controller, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    VDTextController *m_controller;
    QString m_tapped;
};
