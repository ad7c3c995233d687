#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QPixmap>

// The frame of the partner's order details: a modal dialog over the whole window that shows the
// window blurred (sigma 4) and dimmed with the text colour at 15 %, its content centred at 85 %
// of the window's width and 90 % of its height with rounded corners; a click outside the content
// and Escape close it.
class MyOrderMatrixOrderDetailsDialog final : public QDialog {
    Q_OBJECT
public:
    // Takes ownership of `content`; covers the top-level window of `anchor`.
    MyOrderMatrixOrderDetailsDialog(QWidget *content, QWidget *anchor);
    [[nodiscard]] QWidget *content() const { return m_content; }
    // Opens the dialog and completes once it has closed; then it is deleted.
    QCoro::Task<void> openAndWait();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void placeContent();

    static constexpr double backdropSigma = 4.0;
    QWidget *m_content = nullptr;
    QPixmap m_backdrop;
};
