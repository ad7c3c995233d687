/*
 * Draws a pill-shaped bar around a query field handed in by the caller and turns button clicks
 * into signals. It holds no search state of its own: the owner answers the signals and pushes
 * results back through showHits and the running state through setSearching. The bar also watches
 * the field's focus, to select the old query for retyping.
 */
#include "guide_search_bar.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/guide_colors.h"
#include "l10n/text_accessors.h"
#include "presentations/products/product_guide/product_guide_style.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *iconButton(const AppIcon &icon, const QString &tooltip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    const int iconSize = ProductGuideStyle::defaults().searchBarIcon;
    button->setIcon(icon.icon(iconSize, styles().colors().textColor));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setToolTip(PlainLabel::toolTip(tooltip));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

GuideSearchBar::GuideSearchBar(QLineEdit *field, QWidget *parent)
    : QFrame(parent), m_field(field), m_counter(PlainLabel::make(this)),
      m_close(iconButton(styles().icons().close, Tr::buttonTooltipCloseWithEsc(), this)),
      m_previous(iconButton(styles().icons().chevronUp, Tr::buttonTooltipPreviousArrowUp(), this)),
      m_next(iconButton(styles().icons().chevronDown, Tr::buttonTooltipNextArrowDown(), this)),
      m_busy(new QProgressBar(this))
{
    setObjectName(QStringLiteral("GuideSearchBar"));
    const ProductGuideStyle &sizes = ProductGuideStyle::defaults();
    setFixedWidth(sizes.searchBarWidth);
    setAttribute(Qt::WA_StyledBackground, false);
    sizes.searchBarShadow.apply(this);

    // Reparenting makes the bar the owner of the caller's field, which is then deleted with the
    // bar.
    m_field->setParent(this);
    m_field->setPlaceholderText(Tr::textFieldHintTextSearch());
    m_field->setFrame(false);
    m_field->setStyleSheet(QStringLiteral("background: transparent;"));
    m_field->installEventFilter(this);
    m_counter->setObjectName(QStringLiteral("GuideSearchCounter"));

    // A minimum and maximum of 0 put the progress bar in its busy mode, which needs no known end.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setFixedHeight(ProductGuideStyle::defaults().busyLineHeight);
    m_busy->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: transparent; }"
                                         "QProgressBar::chunk { background: %1; }")
                              .arg(AppColors::toCss(styles().colors().accentColor)));
    m_busy->setVisible(false);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(ProductGuideStyle::defaults().searchPadding);
    row->addWidget(m_close);
    row->addWidget(m_field, 1);
    row->addWidget(m_counter);
    row->addWidget(m_previous);
    row->addWidget(m_next);
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    column->addLayout(row);
    column->addWidget(m_busy);

    connect(m_close, &QToolButton::clicked, this, &GuideSearchBar::closeRequested);
    connect(m_previous, &QToolButton::clicked, this, &GuideSearchBar::previousRequested);
    connect(m_next, &QToolButton::clicked, this, &GuideSearchBar::nextRequested);
    // Starts in the state without hits, so the step buttons stay disabled until a search reports
    // some.
    showHits(0, 0);
}

void GuideSearchBar::showHits(int current, int count)
{
    // The index counts from 0 and the text from 1: showHits(2, 7) gives 3/7. The count alone
    // decides the buttons, so both stay enabled at the first and the last hit.
    m_counter->setText(count > 0 ? QStringLiteral("%1/%2").arg(current + 1).arg(count) : QStringLiteral("0/0"));
    m_previous->setEnabled(count > 0);
    m_next->setEnabled(count > 0);
}

void GuideSearchBar::setSearching(bool searching)
{
    m_busy->setVisible(searching);
}

void GuideSearchBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    // The half-pixel inset keeps the smoothed edge inside the widget. A bar of 300 by 40 gives a
    // box of 299 by 39 with a radius of 19.5, so the ends are half circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(pill, GuideColors::searchBarColor());
}

bool GuideSearchBar::eventFilter(QObject *watched, QEvent *event)
{
    // The selection waits for the event loop, because a mouse press that gives the focus goes on
    // to place the caret and would undo it. The field is the timer's context, so the call is
    // dropped if the field is gone.
    if (watched == m_field && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_field, [field = m_field] { field->selectAll(); });
    return QFrame::eventFilter(watched, event);
}
