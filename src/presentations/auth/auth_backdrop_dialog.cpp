/*
 * Covers the anchor's window with a still, blurred picture of it and holds a centred card for a
 * subclass to fill. The constructor sets the size and the grid, addCard puts the card into that
 * grid, showEvent takes the picture and paintEvent draws it. Mouse presses are sorted by the
 * card's rectangle.
 */
#include "auth_backdrop_dialog.h"

#include "constants/app_styles.h"
#include "widgets/base/backdrop_blur.h"
#include "presentations/auth/auth_style.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

AuthBackdropDialog::AuthBackdropDialog(QWidget *anchor)
    : QDialog(anchor, Qt::FramelessWindowHint | Qt::Dialog), m_anchorWindow(anchor ? anchor->window() : nullptr)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_anchorWindow)
        setGeometry(m_anchorWindow->geometry());
    else
        resize(AuthStyle::defaults().backdropWidth, AuthStyle::defaults().backdropHeight);
}

QVBoxLayout *AuthBackdropDialog::addCard(const QString &objectName, int width, const QMargins &padding, int spacing)
{
    const auto &colors = styles().colors();
    m_card = new QWidget(this);
    m_card->setObjectName(objectName);
    m_card->setFixedWidth(width);
    m_card->setAttribute(Qt::WA_StyledBackground);
    // The sheet selects by object name, so widgets inside the card do not pick up its background
    // and corners.
    m_card->setStyleSheet(QStringLiteral("QWidget#%1 { background: %2; border-radius: %3px; }")
                              .arg(objectName, AppColors::toCss(colors.backgroundColor),
                                   QString::number(AuthStyle::defaults().cardRadius)));
    AuthStyle::defaults().cardShadow.apply(m_card);
    // The cast relies on the constructor having installed a grid layout.
    static_cast<QGridLayout *>(layout())->addWidget(m_card, 0, 0, Qt::AlignCenter);
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(padding);
    column->setSpacing(spacing);
    return column;
}

void AuthBackdropDialog::showEvent(QShowEvent *event)
{
    // Taken before the dialog is on screen, so the picture cannot contain the dialog itself; a
    // later showing reuses it.
    if (m_anchorWindow && m_backdrop.isNull())
        m_backdrop = BackdropBlur::snapshot(m_anchorWindow, 3);
    QDialog::showEvent(event);
}

void AuthBackdropDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    BackdropBlur::paint(painter, rect(), m_backdrop, AppColors::withOpacity(styles().colors().textColor, 0.075));
}

void AuthBackdropDialog::mousePressEvent(QMouseEvent *event)
{
    // Both the card's geometry and the position are in the dialog's coordinates. With no card yet,
    // the press goes to QDialog.
    if (m_card && !m_card->geometry().contains(event->position().toPoint()))
        pressedOutside();
    else
        QDialog::mousePressEvent(event);
}
