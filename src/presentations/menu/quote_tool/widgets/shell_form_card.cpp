/*
 * Runs a form as the card of a shell dialog and leads the requests to close it into closeCard. The
 * card filters the dialog's events, so a press beside it or an Escape there ends in closeCard,
 * just as Cancel and an Escape on the card do. A form makes its parts with makeSaveRow and
 * makePickers and names its form and close button in lockWhileSaving; from then on setSaving
 * switches them all between editing and saving. acceptDialog ends the dialog, which lets
 * showInDialog finish.
 */
#include "presentations/menu/quote_tool/widgets/shell_form_card.h"

#include "constants/app_colors.h"
#include "constants/app_styles.h"
#include "core/detached_task.h"
#include "widgets/base/form/vd_form_view.h"
#include "widgets/base/dialog_completion.h"
#include "widgets/base/shared/shell_modal_dialog.h"
#include "widgets/base/vd_circular_progress_indicator.h"
#include "widgets/shared/dialog_actions.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

bool isPlainEscape(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
}

// Escape in the shell's dialog, or a press in the dialog beside the card.
bool shellAsksToClose(const QWidget *card, QObject *watched, QEvent *event)
{
    if (!qobject_cast<ShellModalDialog *>(watched))
        return false;
    // Modifiers are not looked at here, unlike in isPlainEscape, so Shift+Escape in the dialog
    // counts too.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        return true;
    // geometry() is relative to the card's parent and the press to the dialog, so the two compare
    // only with the card directly in the dialog. A card 400 wide at x = 100 covers 100 to 499, so
    // a press at 90 asks to close.
    return event->type() == QEvent::MouseButtonPress
           && !card->geometry().contains(static_cast<QMouseEvent *>(event)->position().toPoint());
}

} // namespace

QCoro::Task<void> ShellFormCard::showInDialog(ShellFormCard *card, QWidget *context)
{
    QPointer<ShellModalDialog> dialog = new ShellModalDialog(card, context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    card->m_dialog = dialog;
    // The shell's own closing (a press beside the card, Escape) goes through the card's rules.
    dialog->installEventFilter(card);
    card->fitInDialog();
    co_await openDialogAndWait(dialog);
}

void ShellFormCard::acceptDialog()
{
    // The pointer clears itself when the dialog is deleted on close, so a late call does nothing.
    if (m_dialog)
        m_dialog->accept();
}

ShellFormCard::SaveRow ShellFormCard::makeSaveRow(QWidget *parent, const QString &cancelName, SaveAction save,
                                                  const SaveRowLook &look)
{
    SaveRow parts;
    parts.row = new QWidget(parent);
    auto *row = new QHBoxLayout(parts.row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look.gap);
    row->addStretch(1);
    parts.buttons = new QWidget(parts.row);
    auto *buttonRow = new QHBoxLayout(parts.buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    if (look.buttonGap)
        buttonRow->setSpacing(*look.buttonGap);
    QPointer<ShellFormCard> self(this);
    parts.save = DialogActions::addCancelAnd(
        buttonRow, parts.buttons,
        [self] {
            if (self)
                self->closeCard();
        },
        cancelName,
        {std::move(save.title),
         [self, start = std::move(save.start), where = std::move(save.where), what = std::move(save.what)] {
             // A press does not raise m_saving, setSaving does: the started task has to call it
             // before its first wait for a second press to be turned away.
             if (self && !self->m_saving)
                 launchDetached(start(), where, what);
         },
         std::move(save.name)});
    row->addWidget(parts.buttons);
    parts.progress =
        new VDCircularProgressIndicator(look.ringSize, look.ringStroke, styles().colors().accentColor, parts.row);
    parts.progress->hide();
    row->addWidget(parts.progress);
    m_saveButtons = parts.buttons;
    m_saveProgress = parts.progress;
    return parts;
}

CountryStateCitySelectorWidget *ShellFormCard::makePickers(QWidget *parent,
                                                           CountryStateCitySelectorWidget::Params picker)
{
    QPointer<ShellFormCard> self(this);
    const auto whileAlive = [self](auto report) -> decltype(report) {
        // An empty report stays empty, so the picker can still see that none was set; wrapped, it
        // would look callable and throw when run.
        if (!report)
            return report;
        return [self, report](const auto &...args) {
            if (self)
                report(args...);
        };
    };
    picker.onCountryChanged = whileAlive(std::move(picker.onCountryChanged));
    picker.onInitialCountry = whileAlive(std::move(picker.onInitialCountry));
    picker.onCountryFocusChanged = whileAlive(std::move(picker.onCountryFocusChanged));
    picker.onCountryTapped = whileAlive(std::move(picker.onCountryTapped));
    m_pickers = new CountryStateCitySelectorWidget(std::move(picker), parent);
    return m_pickers;
}

void ShellFormCard::lockWhileSaving(VDFormView *form, QWidget *closeButton)
{
    m_savingForm = form;
    m_closeButton = closeButton;
}

void ShellFormCard::setSaving(bool saving)
{
    // Kept even without lockWhileSaving, so isSaving and the save button's check work for a form
    // that locks nothing.
    m_saving = saving;
    if (!m_savingForm)
        return;
    // From here the pickers, close button and save row are used unchecked: makePickers and
    // makeSaveRow must have run before a form that called lockWhileSaving starts saving.
    m_savingForm->setLocked(saving);
    m_pickers->setDisabled(saving);
    m_closeButton->setEnabled(!saving);
    m_saveButtons->setVisible(!saving);
    m_saveProgress->setVisible(saving);
}

void ShellFormCard::keyPressEvent(QKeyEvent *event)
{
    if (isPlainEscape(event)) {
        closeCard();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ShellFormCard::eventFilter(QObject *watched, QEvent *event)
{
    if (shellMayClose() && shellAsksToClose(this, watched, event)) {
        closeCard();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
