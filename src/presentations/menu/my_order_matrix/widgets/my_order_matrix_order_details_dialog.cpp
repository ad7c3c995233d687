/*
 * Covers the anchor's window with a modal frame around one content widget. The show event stores a
 * blurred picture of the parent before the dialog itself appears, and painting draws that stored
 * picture under the tint. Show and resize events recompute the content's rectangle, which also
 * decides whether a click closes the dialog.
 */
#include "my_order_matrix_order_details_dialog.h"

#include "constants/app_styles.h"
#include "widgets/base/backdrop_blur.h"
#include "widgets/base/dialog_completion.h"

#include <QMouseEvent>
#include <QPainter>

MyOrderMatrixOrderDetailsDialog::MyOrderMatrixOrderDetailsDialog(QWidget *content, QWidget *anchor)
    : QDialog(anchor ? anchor->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog), m_content(content)
{
    setObjectName(QStringLiteral("MyOrderMatrixOrderDetailsDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    m_content->setParent(this);
    if (QWidget *window = anchor ? anchor->window() : nullptr)
        setGeometry(window->geometry());
    placeContent();
}

QCoro::Task<void> MyOrderMatrixOrderDetailsDialog::openAndWait()
{
    return openDialogAndWait(this);
}

void MyOrderMatrixOrderDetailsDialog::showEvent(QShowEvent *event)
{
    // A picture already taken is kept for later show events; without a parent there is no window
    // to take one from.
    if (m_backdrop.isNull() && parentWidget())
        m_backdrop = BackdropBlur::snapshot(parentWidget(), backdropSigma);
    QDialog::showEvent(event);
    placeContent();
}

void MyOrderMatrixOrderDetailsDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeContent();
}

void MyOrderMatrixOrderDetailsDialog::placeContent()
{
    // A 1000 by 800 dialog gives the content 850 by 720 at (75, 40).
    const QSize size(qRound(width() * 0.85), qRound(height() * 0.9));
    m_content->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

void MyOrderMatrixOrderDetailsDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    BackdropBlur::paint(painter, rect(), m_backdrop, AppColors::withOpacity(styles().colors().textColor, 0.15),
                        palette().window());
}

void MyOrderMatrixOrderDetailsDialog::mousePressEvent(QMouseEvent *event)
{
    // Presses that the content's widgets ignore also arrive here, so the position has to be
    // checked.
    if (!m_content->geometry().contains(event->position().toPoint()))
        reject();
    else
        QDialog::mousePressEvent(event);
}
