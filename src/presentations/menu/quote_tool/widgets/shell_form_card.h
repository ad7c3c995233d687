#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class ShellModalDialog;

// A form shown as the card of a shell dialog. Escape on the card closes it, and so do the
// shell's own Escape and a press in the dialog beside the card while `shellMayClose` allows it;
// each goes through `closeCard`, which the form answers with its own closing rules.
class ShellFormCard : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    // Shows `card` in a shell dialog over the window of `context`, deleted once it has closed,
    // and waits until it has finished.
    static QCoro::Task<void> showInDialog(ShellFormCard *card, QWidget *context);
    // Ends the dialog the card is shown in, as answered.
    void acceptDialog();

    virtual void closeCard() = 0;
    [[nodiscard]] virtual bool shellMayClose() const { return true; }
    // Sizes the card once it sits in its dialog, before the dialog opens.
    virtual void fitInDialog() {}

    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<ShellModalDialog> m_dialog;
};
