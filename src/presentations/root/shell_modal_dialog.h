#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QPixmap>

// A modal dialog over the whole window: the area outside its content shows the window blurred
// and dimmed with the text colour at 15 %, and a click there closes it, as does Escape.
class ShellModalDialog final : public QDialog {
    Q_OBJECT
public:
    // Where the content sits and how much the window behind is blurred.
    struct Placement {
        Qt::Alignment alignment = Qt::AlignCenter;
        double backdropSigma = 1.0;
    };

    // Takes ownership of `content`; covers the top-level window of `anchor`.
    ShellModalDialog(QWidget *content, QWidget *anchor);
    ShellModalDialog(QWidget *content, QWidget *anchor, Placement placement);
    [[nodiscard]] QWidget *content() const { return m_content; }
    // Opens the dialog and completes once it has closed; then it is deleted (openDialogAndWait).
    QCoro::Task<void> openAndWait();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    double m_backdropSigma = 1.0;
    QWidget *m_content = nullptr;
    QPixmap m_backdrop;
};
