#pragma once

#include <QDialog>
#include <QMargins>
#include <QPixmap>

class QVBoxLayout;

// A modal dialog of the sign-in screens: it covers the window it is opened over with a blurred
// picture of it under a faint barrier, and shows its card in the middle. A press on the barrier
// calls pressedOutside(); the barrier itself never closes the dialog.
class AuthBackdropDialog : public QDialog {
    Q_OBJECT
public:
    explicit AuthBackdropDialog(QWidget *anchor);

    [[nodiscard]] QWidget *card() const { return m_card; }

protected:
    // The card in the middle of the cover: `width` wide, page background, soft corners and shadow.
    // Returns the card's column, `padding` in from its edges and its items `spacing` apart.
    [[nodiscard]] QVBoxLayout *addCard(const QString &objectName, int width, const QMargins &padding, int spacing);
    virtual void pressedOutside() {}

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_anchorWindow = nullptr;
    QWidget *m_card = nullptr;
    QPixmap m_backdrop;
};
