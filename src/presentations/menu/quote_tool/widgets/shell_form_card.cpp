#include "presentations/menu/quote_tool/widgets/shell_form_card.h"

#include "widgets/base/dialog_completion.h"
#include "widgets/base/shared/shell_modal_dialog.h"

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
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        return true;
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
    if (m_dialog)
        m_dialog->accept();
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
