/*
 * Covers the anchor's window with a frameless dialog that paints a blurred capture of that window,
 * tinted, behind its content. The capture is taken on the first show and reused by every repaint;
 * presses outside the content's rectangle reject the dialog.
 */
#include "shell_modal_dialog.h"

#include "presentations/root/shell_styles.h"
#include "widgets/base/backdrop_blur.h"
#include "widgets/base/dialog_completion.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>

ShellModalDialog::ShellModalDialog(QWidget *content, QWidget *anchor) : ShellModalDialog(content, anchor, Placement{})
{
}

ShellModalDialog::ShellModalDialog(QWidget *content, QWidget *anchor, Placement placement)
    : QDialog(anchor ? anchor->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog),
      m_backdropSigma(placement.backdropSigma), m_content(content)
{
    setObjectName(QStringLiteral("ShellModalDialog"));
    // Opaque: the window behind is drawn from a blurred capture of it, so a window system
    // without translucency shows the same as one with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    auto *layout = new QGridLayout(this);
    // The layout makes the dialog the content's parent, so both are deleted together. A non-zero
    // alignment keeps the content near its size hint; without one it would fill the cell and leave
    // little outside to click.
    layout->addWidget(content, 0, 0, placement.alignment);
    if (QWidget *window = anchor ? anchor->window() : nullptr)
        setGeometry(window->geometry());
}

void ShellModalDialog::showEvent(QShowEvent *event)
{
    // Taken before the dialog is painted, and only once, so a later show keeps the first picture.
    if (m_backdrop.isNull())
        m_backdrop = BackdropBlur::snapshot(parentWidget(), m_backdropSigma);
    QDialog::showEvent(event);
}

QCoro::Task<void> ShellModalDialog::openAndWait()
{
    return openDialogAndWait(this);
}

void ShellModalDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Without a capture the palette's window colour fills the dialog, which keeps it opaque.
    if (!m_backdrop.isNull())
        painter.drawPixmap(rect(), m_backdrop);
    else
        painter.fillRect(rect(), palette().window());
    // An opacity of 0.15 becomes alpha 38: 0.15 * 255 + 0.5 is 38.75, cut to an integer.
    painter.fillRect(rect(), ShellStyles::withOpacity(ShellStyles::textColor(), 0.15));
}

void ShellModalDialog::mousePressEvent(QMouseEvent *event)
{
    // Both the geometry and the event position are in the dialog's coordinates, so no mapping is
    // needed.
    if (!m_content->geometry().contains(event->position().toPoint()))
        reject();
    else
        QDialog::mousePressEvent(event);
}
