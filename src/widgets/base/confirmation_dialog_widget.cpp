/*
 * Shows a modal confirmation over a blurred snapshot of its window and reports the answer once.
 * The constructor takes the snapshot, builds the card and sizes the dialog to the window; a later
 * resize places the card again. The buttons lead to finish(), which hides the dialog, runs the
 * matching callback, emits closed() and schedules the deletion. m_finished is the shared state: it
 * keeps the answer single, lets the close event through and tells the destructor whether closed()
 * is still owed.
 */
#include "confirmation_dialog_widget.h"

#include "backdrop_blur.h"
#include "l10n/text_accessors.h"
#include "vd_horizontal_divider_widget.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_layout_items.h"

#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/vd_shadow_style.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The two-argument arg() fills %1 and %2 in one go and each later arg() takes the lowest number
// left, so the calls must keep the order of the placeholders. The foreground serves twice: as the
// text colour and as the border colour under focus.
QString buttonSheet(const QColor &background, const QColor &foreground, const QColor &border, qreal borderWidth)
{
    return QStringLiteral("QPushButton{background:%1;color:%2;border:%3px solid %4;border-radius:8px;"
                          "padding:%5px %6px;font-size:%7px;}"
                          "QPushButton:focus{border-color:%2;}")
        .arg(AppColors::toCss(background), AppColors::toCss(foreground))
        .arg(borderWidth)
        .arg(AppColors::toCss(border))
        .arg(AppSpacing::gap)
        .arg(AppSpacing::blockGap)
        .arg(AppTypeScale::bodyLarge);
}

// The title and the message: wrapped, selectable, medium weight at their size and spacing.
void makeSelectableText(QLabel *label, int pixelSize, qreal letterSpacing)
{
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    VDKitPalette::setPixelFont(label, pixelSize, QFont::Medium, letterSpacing);
}

} // namespace

// Reads the app's colours on each call, so a new dialog gets the current ones while an open dialog
// keeps its copy. The sizes and the blur stay at the struct's initial values.
ConfirmationDialogStyle ConfirmationDialogStyle::defaults()
{
    ConfirmationDialogStyle s;
    s.barrier = AppColors::withOpacity(styles().colors().mutedTextColor, 0.2);
    s.cardColor = styles().colors().backgroundColor;
    s.headerBand = AppColors::withOpacity(styles().colors().mutedTextColor, 0.125);
    s.titleColor = styles().colors().textColor;
    s.closeIconColor = AppColors::withOpacity(styles().colors().textColor, 0.65);
    s.messageColor = styles().colors().textColor;
    s.cancelForeground = styles().colors().textColor;
    s.cancelBackground = AppColors::withOpacity(styles().colors().textColor, 0.075);
    s.cancelBorder = styles().colors().textColor;
    s.confirmForeground = styles().colors().backgroundColor;
    s.cancelTypeColor = styles().colors().errorColor;
    s.deleteTypeColor = styles().colors().errorColor;
    s.infoTypeColor = styles().colors().accentColor;
    s.successTypeColor = styles().colors().successColor;
    return s;
}

QColor ConfirmationDialogStyle::confirmColor(ConfirmationDialogTypeEnum type) const
{
    switch (type) {
    case ConfirmationDialogTypeEnum::cancel: return cancelTypeColor;
    case ConfirmationDialogTypeEnum::delete_: return deleteTypeColor;
    case ConfirmationDialogTypeEnum::info: return infoTypeColor;
    case ConfirmationDialogTypeEnum::success: return successTypeColor;
    }
    // The switch has no default branch, so a compiler can warn when an enumerator is added without
    // a colour. This line serves a value outside the enum, which a cast can produce.
    return infoTypeColor;
}

QString ConfirmationDialogWidget::defaultConfirmTitle(ConfirmationDialogTypeEnum type)
{
    switch (type) {
    case ConfirmationDialogTypeEnum::cancel: return Tr::buttonCancel();
    case ConfirmationDialogTypeEnum::delete_: return Tr::constantDelete();
    case ConfirmationDialogTypeEnum::info:
    case ConfirmationDialogTypeEnum::success: break;
    }
    return Tr::constantContinue();
}

// A null window is allowed: the backdrop then stays an empty pixmap, no event filter is installed,
// and followWindow() falls back to a fixed size.
ConfirmationDialogWidget::ConfirmationDialogWidget(QWidget *window, ConfirmationDialogContent content,
                                                   ConfirmationDialogStyle style)
    : QDialog(window, Qt::Dialog | Qt::FramelessWindowHint), m_window(window), m_content(std::move(content)),
      m_style(std::move(style))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setModal(true);
    if (m_window) {
        // Qt does not pass a layout direction on to a child that is a window, so it is copied by
        // hand.
        setLayoutDirection(m_window->layoutDirection());
        // Taken before the dialog is shown, so the dialog itself is not in the picture. It is
        // taken once: a later resize of the window does not renew it.
        m_backdrop = BackdropBlur::snapshot(m_window, m_style.blurSigma);
        m_window->installEventFilter(this);
    }
    buildCard();
    followWindow();
}

ConfirmationDialogWidget::~ConfirmationDialogWidget()
{
    // A dialog torn down with its window still releases whoever waits for it.
    if (!m_finished) {
        // Neither callback runs here, because no button was pressed; only closed() is sent.
        m_finished = true;
        Q_EMIT closed();
    }
}

void ConfirmationDialogWidget::buildCard()
{
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("confirmationCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(QStringLiteral("#confirmationCard{background:%1;border-radius:%2px;}")
                              .arg(AppColors::toCss(m_style.cardColor))
                              .arg(m_style.cardRadius));
    VDShadowStyle{20, 4, 0.25}.apply(m_card, m_style.titleColor);

    auto *column = VDLayoutItems::tight(new QVBoxLayout(m_card));

    // The header comes before the buttons, because buildButtons() also sets the focus policy of
    // the close button created here.
    column->addWidget(buildHeader());

    column->addWidget(new VDHorizontalDividerWidget(m_card));
    column->addSpacing(AppSpacing::groupGap);

    // The message is the one stretching item, so when placeCard() caps the card's height the
    // message area gives way and scrolls while the header and the buttons keep their size.
    column->addWidget(buildMessage(), 1);
    column->addSpacing(AppSpacing::pagePadding);

    column->addLayout(buildButtons());
    column->addSpacing(AppSpacing::cardPadding);

    // Connected last, because the build steps above create the buttons. The close button counts as
    // a cancel and so runs onCancelled too.
    connect(m_confirm, &QPushButton::clicked, this, [this] { finish(true); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(false); });
    connect(m_close, &QToolButton::clicked, this, [this] { finish(false); });
}

// The header band: the title and the close button.
QWidget *ConfirmationDialogWidget::buildHeader()
{
    auto *header = new QWidget(m_card);
    header->setObjectName(QStringLiteral("confirmationHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#confirmationHeader{background:%1;border-top-left-radius:%2px;"
                                         "border-top-right-radius:%2px;}")
                              .arg(AppColors::toCss(m_style.headerBand))
                              .arg(m_style.cardRadius));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(AppSpacing::dialogPadding, AppSpacing::sectionGap, AppSpacing::cardPadding,
                                  AppSpacing::sectionGap);
    headerRow->setSpacing(AppSpacing::gap);
    m_title = PlainLabel::make(m_content.title, header);
    makeSelectableText(m_title, AppTypeScale::pageTitle, 1.25);
    m_title->setStyleSheet(QStringLiteral("color:%1;").arg(AppColors::toCss(m_style.titleColor)));
    headerRow->addWidget(m_title, 1);

    m_close = new QToolButton(header);
    m_close->setObjectName(QStringLiteral("confirmationClose"));
    m_close->setText(styles().icons().close.glyph());
    m_close->setFont(AppFonts::iconFont(32));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(
        QStringLiteral("QToolButton{color:%1;border:none;padding:4px;}").arg(AppColors::toCss(m_style.closeIconColor)));
    // The tooltip is the first word of the "Close (Esc)" text: this dialog does not close on Escape.
    m_close->setToolTip(PlainLabel::toolTip(Tr::buttonTooltipCloseWithEsc().split(QLatin1Char(' ')).value(0)));
    headerRow->addWidget(m_close, 0, Qt::AlignTop);
    return header;
}

// The message, scrolling when it is longer than the card.
QScrollArea *ConfirmationDialogWidget::buildMessage()
{
    auto *message = PlainLabel::make(m_content.message);
    message->setObjectName(QStringLiteral("confirmationMessage"));
    message->setTextFormat(Qt::RichText);
    makeSelectableText(message, AppTypeScale::lead, 0.4);
    message->setStyleSheet(
        QStringLiteral("color:%1;background:transparent;").arg(AppColors::toCss(m_style.messageColor)));
    // The side insets belong to the label rather than to the scroll area, so heightForWidth() with
    // the full card width already accounts for them in placeCard().
    message->setContentsMargins(AppSpacing::dialogPadding, 0, AppSpacing::dialogPadding, 0);
    m_messageArea = BareScrollArea::make(m_card, BareScrollArea::Trait::noSideways);
    m_messageArea->setWidget(message);
    m_messageArea->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    m_messageArea->viewport()->setAutoFillBackground(false);
    return m_messageArea;
}

// Cancel and the confirm button in the type's colour; neither is a default button.
QHBoxLayout *ConfirmationDialogWidget::buildButtons()
{
    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(AppSpacing::dialogPadding, 0, AppSpacing::dialogPadding, 0);
    buttons->setSpacing(AppSpacing::cardPadding);
    buttons->addStretch(1);
    // Only an unset title falls back to the default; a title set to an empty string is kept.
    m_cancel = new QPushButton(m_content.cancelButtonTitle.value_or(Tr::buttonCancel()), m_card);
    m_cancel->setObjectName(QStringLiteral("confirmationCancel"));
    m_cancel->setStyleSheet(
        buttonSheet(m_style.cancelBackground, m_style.cancelForeground, m_style.cancelBorder, 0.25));
    m_confirm = new QPushButton(m_content.confirmButtonTitle.value_or(defaultConfirmTitle(m_content.type)), m_card);
    m_confirm->setObjectName(QStringLiteral("confirmationConfirm"));
    const QColor typeColor = m_style.confirmColor(m_content.type);
    m_confirm->setStyleSheet(buttonSheet(typeColor, m_style.confirmForeground, typeColor, 0));
    for (QPushButton *button : {m_cancel, m_confirm}) {
        // Enter must never confirm by itself: no default button.
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::TabFocus);
    }
    m_close->setFocusPolicy(Qt::TabFocus);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    return buttons;
}

void ConfirmationDialogWidget::finish(bool confirmed)
{
    if (m_finished)
        return;
    // Set before done(), because closeEvent() refuses a close event until this flag is set, and
    // because a slot of finished() that leads back here must not answer twice.
    m_finished = true;
    // done() is called directly, since the overridden reject() does nothing.
    done(confirmed ? QDialog::Accepted : QDialog::Rejected);
    const auto callback = confirmed ? m_content.onConfirm : m_content.onCancelled;
    if (callback)
        callback();
    Q_EMIT closed();
    // Deferred to the event loop, so slots connected directly to closed() can still use the
    // dialog.
    deleteLater();
}

void ConfirmationDialogWidget::reject() {}

void ConfirmationDialogWidget::closeEvent(QCloseEvent *event)
{
    if (!m_finished)
        event->ignore();
}

// Return and Enter press the focused button if there is one and are otherwise swallowed; they do
// not reach QDialog, whose own handling looks for a default button. Escape is swallowed as well,
// and the remaining keys go to QDialog.
void ConfirmationDialogWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto *button = qobject_cast<QAbstractButton *>(focusWidget()))
            button->click();
        event->accept();
        return;
    case Qt::Key_Escape: event->accept(); return;
    default: QDialog::keyPressEvent(event);
    }
}

bool ConfirmationDialogWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        followWindow();
    return QDialog::eventFilter(watched, event);
}

void ConfirmationDialogWidget::followWindow()
{
    if (!m_window) {
        resize(800, 600);
        return;
    }
    const QRect frame = m_window->geometry();
    setGeometry(frame.isValid() ? frame : QRect(QPoint(0, 0), QSize(800, 600)));
}

// A hidden widget gets its pending resize event before it is first shown, so the size set in the
// constructor also leads here.
void ConfirmationDialogWidget::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeCard();
}

void ConfirmationDialogWidget::placeCard()
{
    if (!m_card || !m_messageArea)
        return;
    const int width = std::min(m_style.cardWidth, std::max(0, this->width()));
    auto *message = m_messageArea->widget();
    // With the default card width and free space, an 800 by 600 window leaves 400 pixels of
    // height. If the chrome needs 200 and the message 300, the card is capped at 400, sits at
    // (150, 100), and the message scrolls in 200. A message of 50 gives a card of 250 at (150,
    // 175).
    const int messageHeight = message->heightForWidth(width);
    // What the card needs besides the message: header, divider, gaps and buttons. The area's own
    // hint is taken out because the message's wrapped height replaces it.
    const int chrome = m_card->layout()->sizeHint().height() - m_messageArea->sizeHint().height();
    const int available = std::max(0, height() - 2 * m_style.freeSpace);
    const int cardHeight = std::min(available, chrome + messageHeight);
    m_card->setGeometry((this->width() - width) / 2, (height() - cardHeight) / 2, width, cardHeight);
}

void ConfirmationDialogWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    BackdropBlur::paint(painter, rect(), m_backdrop, m_style.barrier);
}
