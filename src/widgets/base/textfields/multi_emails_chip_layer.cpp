/*
 * Draws an outline around each email in a plain text edit, copies an email on a left click and
 * opens a pop-up with copy and remove on hover. The layer covers the viewport but lets the mouse
 * through, so it follows the pointer by filtering the viewport's events. Emails are found again
 * from the current text for each paint and pointer lookup. Only the open pop-up remembers one, by
 * start and length, so a text change has to close it.
 */
#include "multi_emails_chip_layer.h"

#include "constants/app_styles.h"
#include "constants/app_spacing.h"
#include "functions/plain_text_hit.h"
#include "l10n/text_accessors.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/base/vd_shadow_style.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int popUpGap = 18;
constexpr qreal chipRadius = 4;
constexpr qreal chipBorderWidth = 0.275;
constexpr int popUpElevation = 10;

} // namespace

// Each call adds another controller and layer, so it is meant to run once per edit. The layer is a
// child of the viewport and is deleted with it.
MultiEmailsChipLayer *MultiEmailsChipLayer::attach(QPlainTextEdit *edit)
{
    new MultiEmailsTextFieldController(edit->document());
    return new MultiEmailsChipLayer(edit);
}

MultiEmailsChipLayer::MultiEmailsChipLayer(QPlainTextEdit *edit) : QWidget(edit->viewport()), m_edit(edit)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without tracking, move events arrive only while a button is held, and hovering would go
    // unnoticed.
    edit->viewport()->setMouseTracking(true);
    edit->viewport()->installEventFilter(this);
    setGeometry(edit->viewport()->rect());
    auto repaint = [this] { update(); };
    connect(edit, &QPlainTextEdit::textChanged, this, [this] {
        closePopUp();
        update();
    });
    connect(edit, &QPlainTextEdit::updateRequest, this, repaint);
    connect(edit->verticalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    show();
}

// Widens the text's rectangle by 2 pixels on the left and right. The result is in viewport
// coordinates, which are also the layer's own, since it covers the viewport from its top left
// corner.
QRect MultiEmailsChipLayer::chipRect(const MultiEmailsTextFieldController::Word &chip) const
{
    return PlainTextHit::rangeRect(m_edit, chip.start, chip.length).adjusted(-2, 0, 2, 0);
}

std::optional<MultiEmailsTextFieldController::Word> MultiEmailsChipLayer::chipAt(QPoint viewportPoint) const
{
    const auto position = PlainTextHit::characterAt(m_edit, viewportPoint);
    if (!position)
        return std::nullopt;
    return MultiEmailsTextFieldController::emailAt(m_edit->toPlainText(), *position);
}

bool MultiEmailsChipLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit->viewport()) {
        switch (event->type()) {
        case QEvent::Resize: setGeometry(m_edit->viewport()->rect()); break;
        case QEvent::MouseMove: hoverAt(static_cast<QMouseEvent *>(event)->position().toPoint()); break;
        case QEvent::Leave:
            // Moving onto the pop-up also leaves the viewport, and must not close it.
            if (m_popUp && !m_popUp->underMouse())
                closePopUp();
            break;
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // A release that ends a drag over text leaves a selection, and then nothing is copied.
            if (mouse->button() == Qt::LeftButton && !m_edit->textCursor().hasSelection()) {
                if (const auto chip = chipAt(mouse->position().toPoint()))
                    copyChip(*chip);
            }
            break;
        }
        default: break;
        }
    } else if (watched == m_popUp && event->type() == QEvent::Leave) {
        // The pop-up lives in the window, so the pointer is mapped from the screen to the viewport
        // before it is compared with the chip.
        const QPoint inViewport = m_edit->viewport()->mapFromGlobal(QCursor::pos());
        if (!m_popUpChip || !chipRect(*m_popUpChip).contains(inViewport))
            closePopUp();
    }
    return QWidget::eventFilter(watched, event);
}

void MultiEmailsChipLayer::hoverAt(QPoint viewportPoint)
{
    const auto chip = chipAt(viewportPoint);
    m_edit->viewport()->setCursor(chip ? Qt::PointingHandCursor : Qt::IBeamCursor);
    if (chip) {
        // Moving within the same chip keeps its pop-up instead of building it again on every mouse
        // move.
        if (chip != m_popUpChip)
            openPopUp(*chip);
        return;
    }
    if (!m_popUp || !m_popUpChip)
        return;
    // The gap between the chip and its pop-up belongs to the hover, so the pointer can reach it.
    const QWidget *host = m_popUp->parentWidget();
    // The pop-up's position is relative to the window and has to be mapped to the viewport before
    // it is joined with the chip's rectangle.
    const QRect popUpRect(m_edit->viewport()->mapFrom(host, m_popUp->geometry().topLeft()), m_popUp->size());
    if (!chipRect(*m_popUpChip).united(popUpRect).contains(viewportPoint))
        closePopUp();
}

void MultiEmailsChipLayer::openPopUp(const MultiEmailsTextFieldController::Word &chip)
{
    closePopUp();
    const AppColors &colors = styles().colors();
    // As a child of the window, the pop-up can reach beyond the edit's viewport without being
    // clipped.
    QWidget *host = m_edit->window();
    auto *panel = new QFrame(host);
    panel->setObjectName(QStringLiteral("multiEmailsChipPopUp"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#multiEmailsChipPopUp { background: %1; border-radius: 12px; }")
                             .arg(colors.backgroundColor.name(QColor::HexArgb)));
    VDShadowStyle::raised(popUpElevation).apply(panel);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(AppSpacing::inlineGap, AppSpacing::inlineGap, AppSpacing::inlineGap,
                               AppSpacing::inlineGap);
    column->setSpacing(0);

    VDDropDownTileDataEntity copy;
    copy.title = Tr::buttonCopy();
    // The chip is captured by value, because closePopUp resets m_popUpChip.
    copy.onTap = [this, chip](const QVariant &) { copyChip(chip); };
    VDDropDownTileDataEntity remove;
    remove.title = Tr::constantRemove();
    remove.useErrorColor(1.0, 1.0);
    remove.onTap = [this, chip](const QVariant &) { removeChip(chip); };
    column->addWidget(new VDDropDownTile(copy, panel));
    column->addWidget(new VDDropDownTile(remove, panel));
    // The width must be final here, as the clamp below depends on it.
    panel->adjustSize();

    const QRect rect = chipRect(chip);
    const QPoint below = m_edit->viewport()->mapTo(host, QPoint(rect.left(), rect.bottom() + 1 + popUpGap));
    // Keeps the pop-up within the window's sides: at 400 wide with a panel of 150, a chip at 300
    // gets its pop-up at 250. The inner max keeps the upper bound from falling below 0 when the
    // panel is wider than the window.
    const int left = std::clamp(below.x(), 0, std::max(0, host->width() - panel->width()));
    panel->move(left, below.y());
    panel->installEventFilter(this);
    panel->show();
    panel->raise();
    m_popUp = panel;
    m_popUpChip = chip;
}

void MultiEmailsChipLayer::closePopUp()
{
    m_popUpChip.reset();
    if (m_popUp) {
        // The pop-up can be closed by a tap on its own remove tile, so it is not deleted on the
        // spot.
        VDLayoutItems::hideThenDeleteLater(m_popUp);
        m_popUp = nullptr;
    }
}

void MultiEmailsChipLayer::copyChip(const MultiEmailsTextFieldController::Word &chip)
{
    // The address is read now and copied in the next turn of the event loop, so a text change in
    // between does not affect it.
    const QString address = m_edit->toPlainText().mid(chip.start, chip.length);
    QTimer::singleShot(0, this, [address] { MultiEmailsTextFieldController::copyEmail(address); });
}

void MultiEmailsChipLayer::removeChip(const MultiEmailsTextFieldController::Word &chip)
{
    const QString text = MultiEmailsTextFieldController::removeEmail(m_edit->toPlainText(), chip);
    closePopUp();
    // Emits textChanged, which calls closePopUp again; by then there is no pop-up left and the
    // call does nothing. The new text also puts the caret at the start, hence the move to the end.
    m_edit->setPlainText(text);
    m_edit->moveCursor(QTextCursor::End);
}

void MultiEmailsChipLayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(styles().colors().mutedTextColor, chipBorderWidth));
    painter.setBrush(Qt::NoBrush);
    const QString text = m_edit->toPlainText();
    for (const auto &word : MultiEmailsTextFieldController::words(text)) {
        if (word.kind != MultiEmailsTextFieldController::WordKind::email)
            continue;
        const QRect rect = chipRect(word);
        // Chips scrolled out of view are skipped. The half pixel inset keeps the outline inside
        // the chip's rectangle.
        if (rect.intersects(this->rect()))
            painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), chipRadius, chipRadius);
    }
}
