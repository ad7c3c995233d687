#pragma once

#include "presentations/menu/quote_tool/widgets/country_state_city_selector_widget.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class ShellModalDialog;
class VDFormView;
class VDPrimaryTextButton;

// A form shown as the card of a shell dialog. Escape on the card closes it, and so do the
// shell's own Escape and a press in the dialog beside the card while `shellMayClose` allows it;
// each goes through `closeCard`, which the form answers with its own closing rules. A form that
// saves keeps its save state here: while it saves, its form, pickers and close button are locked
// and the progress ring stands in for its buttons.
class ShellFormCard : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] CountryStateCitySelectorWidget *pickers() const { return m_pickers; }

protected:
    // Shows `card` in a shell dialog over the window of `context`, deleted once it has closed,
    // and waits until it has finished.
    static QCoro::Task<void> showInDialog(ShellFormCard *card, QWidget *context);
    // Ends the dialog the card is shown in, as answered.
    void acceptDialog();

    // The card's end, at its trailing side: Cancel (which closes the card) and the save button in
    // a box, `buttonGap` apart when given, and `gap` beside them a progress ring, hidden until the
    // card saves. A press on the save button starts `start` unless a save is under way, `where`
    // and `what` naming it in failure reports.
    struct SaveAction {
        QString title;
        std::function<QCoro::Task<void>()> start;
        QString name;
        QString where;
        QString what;
    };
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
    [[nodiscard]] SaveRow makeSaveRow(QWidget *parent, const QString &cancelName, SaveAction save,
                                      const SaveRowLook &look);
    // The form's country, state and city pickers, each of `picker`'s reports reaching the card only
    // while it lives.
    [[nodiscard]] CountryStateCitySelectorWidget *makePickers(QWidget *parent,
                                                              CountryStateCitySelectorWidget::Params picker);
    // What a save locks besides the pickers and the save row, once the form is built.
    void lockWhileSaving(VDFormView *form, QWidget *closeButton);
    void setSaving(bool saving);
    // The save is over and the card closes: it stops saving and stays locked.
    void endSavingLocked() { m_saving = false; }

    virtual void closeCard() = 0;
    [[nodiscard]] virtual bool shellMayClose() const { return true; }
    // Sizes the card once it sits in its dialog, before the dialog opens.
    virtual void fitInDialog() {}

    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<ShellModalDialog> m_dialog;
    bool m_saving = false;
    QPointer<VDFormView> m_savingForm;
    QWidget *m_closeButton = nullptr;
    CountryStateCitySelectorWidget *m_pickers = nullptr;
    QWidget *m_saveButtons = nullptr;
    QWidget *m_saveProgress = nullptr;
};
