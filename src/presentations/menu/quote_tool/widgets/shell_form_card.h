#pragma once

#include "widgets/shared/dialog_actions.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class ShellModalDialog;
class VDPrimaryTextButton;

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

    // The card's end, at its trailing side: Cancel (which closes the card) and `save` in a box,
    // `buttonGap` apart when given, and `gap` beside them a progress ring, hidden until the card
    // shows it while it saves.
    struct SaveRowLook {
        int gap = 0;
        std::optional<int> buttonGap;
        int ringSize = 0;
        int ringStroke = 0;
    };
    struct SaveRow {
        QWidget *row = nullptr;
        QWidget *buttons = nullptr;
        VDPrimaryTextButton *save = nullptr;
        QWidget *progress = nullptr;
    };
    [[nodiscard]] SaveRow makeSaveRow(QWidget *parent, const QString &cancelName, DialogActions::Action save,
                                      const SaveRowLook &look);

    virtual void closeCard() = 0;
    [[nodiscard]] virtual bool shellMayClose() const { return true; }
    // Sizes the card once it sits in its dialog, before the dialog opens.
    virtual void fitInDialog() {}

    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<ShellModalDialog> m_dialog;
};
