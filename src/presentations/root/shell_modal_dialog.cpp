#include "shell_modal_dialog.h"

#include "presentations/root/shell_styles.h"
#include "widgets/base/dialog_completion.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>

ShellModalDialog::ShellModalDialog(QWidget *content, QWidget *anchor)
    : QDialog(anchor ? anchor->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog), m_content(content)
{
    setObjectName(QStringLiteral("ShellModalDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    auto *layout = new QGridLayout(this);
    layout->addWidget(content, 0, 0, Qt::AlignCenter);
    if (QWidget *window = anchor ? anchor->window() : nullptr)
        setGeometry(window->geometry());
}

QCoro::Task<void> ShellModalDialog::openAndWait()
{
    return openDialogAndWait(this);
}

void ShellModalDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ShellStyles::withOpacity(ShellStyles::textColor(), 0.15));
}

void ShellModalDialog::mousePressEvent(QMouseEvent *event)
{
    if (!m_content->geometry().contains(event->position().toPoint()))
        reject();
    else
        QDialog::mousePressEvent(event);
}
