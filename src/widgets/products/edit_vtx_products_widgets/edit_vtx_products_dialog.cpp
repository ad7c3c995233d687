/*
 * Puts the product editor into a frameless modal dialog over the opener's window. The constructor
 * takes over that window's geometry and a snapshot of it, which paintEvent draws dimmed behind the
 * editor. Closing runs through the editor: Escape is handed to its requestClose, and its
 * closeRequested signal accepts the dialog.
 */
#include "edit_vtx_products_dialog.h"

#include "widgets/base/backdrop_blur.h"
#include "widgets/base/dialog_completion.h"
#include "widgets/base/vd_backdrop_dialog.h"
#include "constants/app_spacing.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

EditVTXProductsDialog::EditVTXProductsDialog(QWidget *context, EditVTXProductsWidget::OnDone onDone,
                                             std::optional<EditProductViewTabEnum> initialTab)
    : QDialog(context ? context->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog),
      m_editor(new EditVTXProductsWidget(std::move(onDone), initialTab, this))
{
    setObjectName(QStringLiteral("EditVTXProductsDialog"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(AppSpacing::pagePadding, AppSpacing::pagePadding, AppSpacing::pagePadding,
                               AppSpacing::pagePadding);
    layout->addWidget(m_editor);
    if (QWidget *window = context ? context->window() : nullptr) {
        setGeometry(window->geometry());
        // Taken before the dialog is shown, so that the picture holds the window without the
        // dialog.
        m_backdrop = BackdropBlur::snapshot(window, 1.0);
    } else
        resize(1280, 800);
    connect(m_editor, &EditVTXProductsWidget::closeRequested, this, &QDialog::accept);
}

QCoro::Task<void> EditVTXProductsDialog::show(QWidget *context, EditVTXProductsWidget::OnDone onDone,
                                              std::optional<EditProductViewTabEnum> initialTab)
{
    // A guarded pointer, because WA_DeleteOnClose deletes the dialog on closing while this
    // coroutine still waits for it.
    QPointer<EditVTXProductsDialog> dialog = new EditVTXProductsDialog(context, std::move(onDone), initialTab);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    co_await openDialogAndWait(dialog);
}

void EditVTXProductsDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog itself would reject on Escape and so close without the question requestClose asks.
    if (event->key() == Qt::Key_Escape) {
        m_editor->requestClose();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void EditVTXProductsDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    VDBackdropDialog::Style backdrop;
    backdrop.dimOpacity = 0.4;
    VDBackdropDialog::paintBackdrop(painter, rect(), m_backdrop, backdrop);
}
