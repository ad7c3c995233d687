#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QPixmap>

// A modal dialog over the whole window: the area outside its content shows the window blurred
// and dimmed with the text colour at 15 %, and a click there closes it, as does Escape.
class ShellModalDialog final : public QDialog {
    Q_OBJECT
public:
    // Takes ownership of `content`; covers the top-level window of `anchor`.
    ShellModalDialog(QWidget *content, QWidget *anchor);
    [[nodiscard]] QWidget *content() const { return m_content; }
    // Opens the dialog and completes once it has closed; then it is deleted (openDialogAndWait).
    QCoro::Task<void> openAndWait();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    static constexpr double backdropSigma = 1.0;
    QWidget *m_content = nullptr;
    QPixmap m_backdrop;
};
