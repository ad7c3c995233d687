#include "widgets/base/vd_backdrop_dialog.h"

#include "constants/app_styles.h"
#include "widgets/base/backdrop_blur.h"
#include "widgets/base/dialog_completion.h"

#include <QFrame>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The card that frames a hosted dialog, the dialog a part of it: no window, no title bar of its own.
QFrame *hostCard(QDialog *dialog, const VDBackdropDialog::Style &style)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("vdBackdropCard"));
    VDBackdropDialog::frameCard(card, style);
    auto *column = new QVBoxLayout(card);
    const int inset = qCeil(style.borderWidth);
    column->setContentsMargins(inset, inset, inset, inset);
    // A dialog sized for the window keeps that size, as far as the window has room for it.
    const bool sized = dialog->testAttribute(Qt::WA_Resized);
    const QSize size = dialog->size();
    QWidget *window = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    dialog->setParent(card, Qt::Widget);
    if (sized)
        dialog->setMinimumSize(window ? size.boundedTo(window->size() - QSize(2 * inset, 2 * inset)) : size);
    dialog->setModal(false);
    column->addWidget(dialog);
    return card;
}

} // namespace

void VDBackdropDialog::paintBackdrop(QPainter &painter, const QRect &rect, const QPixmap &capture, const Style &style)
{
    const QColor dim = style.dimColor.isValid() ? style.dimColor : styles().colors().textColor;
    BackdropBlur::paint(painter, rect, capture, AppColors::withOpacity(dim, style.dimOpacity),
                        styles().colors().backgroundColor);
}

void VDBackdropDialog::frameCard(QWidget *card, const Style &style)
{
    const AppColors &colors = styles().colors();
    if (card->objectName().isEmpty())
        card->setObjectName(QStringLiteral("vdBackdropCard"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(QStringLiteral("#%1 { background: %2; border: %3px solid %4; border-radius: %5px; }")
                            .arg(card->objectName(), AppColors::toCss(colors.backgroundColor))
                            .arg(style.borderWidth)
                            .arg(AppColors::toCss(AppColors::withOpacity(colors.textColor, style.borderOpacity)))
                            .arg(style.cardRadius));
    style.shadow.apply(card);
}

VDBackdropDialog::Style VDBackdropDialog::hostedDefaults()
{
    Style style;
    // A hosted dialog closes through its own buttons and Escape, as it did as a window.
    style.closeOnOutsidePress = false;
    return style;
}

VDBackdropDialog::VDBackdropDialog(QWidget *content, QWidget *anchor) : VDBackdropDialog(content, anchor, defaults()) {}

VDBackdropDialog::VDBackdropDialog(QWidget *content, QWidget *anchor, const Style &style)
    : QDialog(anchor ? anchor->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog), m_style(style),
      m_content(content)
{
    setObjectName(QStringLiteral("VDBackdropDialog"));
    // Opaque: the window behind is drawn from a blurred capture of it, so a window system
    // without translucency shows the same as one with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    if (content) {
        auto *layout = new QGridLayout(this);
        layout->addWidget(content, 0, 0, style.alignment);
    }
    if (QWidget *window = parentWidget())
        window->installEventFilter(this);
    fitWindow();
}

VDBackdropDialog *VDBackdropDialog::host(QDialog *dialog, QWidget *anchor)
{
    return host(dialog, anchor, hostedDefaults());
}

VDBackdropDialog *VDBackdropDialog::host(QDialog *dialog, QWidget *anchor, const Style &style)
{
    QWidget *window = anchor ? anchor->window() : dialog->parentWidget();
    auto *backdrop = new VDBackdropDialog(hostCard(dialog, style), window, style);
    backdrop->m_hosted = dialog;
    backdrop->setObjectName(dialog->objectName().isEmpty() ? QStringLiteral("VDBackdropDialog")
                                                           : dialog->objectName() + QStringLiteral("Backdrop"));
    connect(dialog, &QDialog::finished, backdrop, [backdrop](int result) { backdrop->done(result); });
    dialog->show();
    backdrop->open();
    return backdrop;
}

QCoro::Task<void> VDBackdropDialog::openAndWait()
{
    return openDialogAndWait(this);
}

void VDBackdropDialog::refreshBackdrop()
{
    m_backdrop = BackdropBlur::snapshot(parentWidget(), m_style.backdropSigma);
    update();
}

void VDBackdropDialog::done(int result)
{
    if (m_finishing)
        return;
    m_finishing = true;
    // The hosted dialog finishes first, so that its own handlers run; it goes with the backdrop.
    if (m_hosted && m_hosted->isVisible())
        m_hosted->done(result);
    QDialog::done(result);
}

void VDBackdropDialog::reject()
{
    if (m_hosted && m_hosted->isVisible() && !m_finishing) {
        m_hosted->reject();
        return;
    }
    QDialog::reject();
}

void VDBackdropDialog::fitWindow()
{
    if (QWidget *window = parentWidget())
        setGeometry(window->geometry());
}

bool VDBackdropDialog::eventFilter(QObject *watched, QEvent *event)
{
    // An open backdrop stays over its window: a move of the window moves it, a resize also takes
    // the capture again once the window has laid itself out at its new size.
    const bool moved = event->type() == QEvent::Move;
    const bool resized = event->type() == QEvent::Resize;
    if ((moved || resized) && watched == parentWidget() && isVisible()) {
        fitWindow();
        if (resized)
            QTimer::singleShot(0, this, [this] {
                if (isVisible())
                    refreshBackdrop();
            });
    }
    return QDialog::eventFilter(watched, event);
}

void VDBackdropDialog::showEvent(QShowEvent *event)
{
    fitWindow();
    if (m_backdrop.isNull())
        m_backdrop = BackdropBlur::snapshot(parentWidget(), m_style.backdropSigma);
    QDialog::showEvent(event);
}

void VDBackdropDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackdrop(painter, rect(), m_backdrop, m_style);
}

void VDBackdropDialog::mousePressEvent(QMouseEvent *event)
{
    if (m_style.closeOnOutsidePress && (!m_content || !m_content->geometry().contains(event->position().toPoint())))
        reject();
    else
        QDialog::mousePressEvent(event);
}
