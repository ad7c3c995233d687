/*
 * Shows the details of one order or quote, following a key through the states empty, loading,
 * failed and shown. setKey and pressRetry start load(), which awaits the loader and then calls
 * showState or showContent; both empty the body first and emit stateChanged at the end. A request
 * counter decides which load may still touch the card, so a late answer for an earlier key is
 * dropped. The title stays fixed while the fields, lines and amounts scroll below it, and
 * placeBand keeps the lines' caption in view.
 */
#include "global_search_info_card.h"

#include "constants/app_fonts.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "core/detached_task.h"
#include "data/models/general/notification_model.h"
#include "functions/build_highlighted_text.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "presentations/search/global_search_style.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/vd_circular_progress_indicator.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/custom/vd_selection_area.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Takes HTML, not plain text: callers escape their strings or pass the output of
// highlightedTextHtml, otherwise a "<" in a value would be read as markup.
QLabel *cardText(const QString &html, int size, int weight, const QColor &color, QWidget *parent)
{
    auto *label = PlainLabel::make(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFont(AppFonts::uiPixelFont(size, weight));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(color)));
    return label;
}

void copyToClipboard(const QString &text)
{
    // The "copied" message appears only when there is a clipboard to write to.
    if (QClipboard *clipboard = QApplication::clipboard()) {
        clipboard->setText(text);
        showNotification(NotificationModel(NotificationType::success, {.body = Tr::messageBannerCopied()}));
    }
}
} // namespace

GlobalSearchInfoCard::GlobalSearchInfoCard(Loader loader, FailureText failureText, QString query, QWidget *parent)
    : QWidget(parent), m_loader(std::move(loader)), m_failureText(std::move(failureText)), m_query(std::move(query))
{
    setObjectName(QStringLiteral("searchInfoCard"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute. The
    // "#searchInfoCard" selector keeps the border and fill off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#searchInfoCard { background: %1; border: 1px solid %2; border-radius: %3px; }")
                      .arg(AppColors::toCss(styles().colors().backgroundColor),
                           AppColors::toCss(styles().colors().themeDividerColor),
                           QString::number(GlobalSearchStyle::defaults().cardRadius)));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(AppSpacing::cardPadding, AppSpacing::cardPadding, AppSpacing::cardPadding,
                              AppSpacing::cardPadding);
    m_body = new QVBoxLayout;
    m_body->setSpacing(AppSpacing::gap);
    outer->addLayout(m_body, 1);
    // Matches the initial empty state: the card stays hidden until a load starts.
    hide();
}

// The same key again is ignored while it is loading, failed or shown, so moving within one row
// neither reloads nor clears an error. In the empty state the same key does load again, for
// example after a load that found no content.
void GlobalSearchInfoCard::setKey(const std::optional<QString> &key)
{
    if (key == m_key && m_state != State::empty)
        return;
    m_key = key;
    if (!key) {
        // Makes a load still under way stale, so its answer cannot bring the card back after the
        // pointer has left.
        ++m_request;
        showState(State::empty);
        return;
    }
    launchLoad(*key, false);
}

void GlobalSearchInfoCard::launchLoad(const QString &key, bool retry)
{
    launchDetached(load(key, retry), QStringLiteral("global_search"), QStringLiteral("info card"));
}

// Works only from the failed view, so a second press while the retry is loading starts nothing.
// The flag passed on tells the loader to drop the failed request first.
void GlobalSearchInfoCard::pressRetry()
{
    if (m_key && m_state == State::failed)
        launchLoad(*m_key, true);
}

// The key is taken by value because the coroutine goes on after the caller's reference may have
// ended.
QCoro::Task<void> GlobalSearchInfoCard::load(QString key, bool retry)
{
    // Each load takes the next number. If A starts as 1 and B as 2, A finds 1 against 2 when it
    // returns and leaves the card alone, whichever of them finishes first.
    const quint64 request = ++m_request;
    // The card may be destroyed while the loader is awaited; this pointer then turns null.
    QPointer self(this);
    showState(State::loading);
    std::optional<GlobalSearchInfoContent> content;
    std::exception_ptr failure;
    try {
        content = co_await m_loader(key, retry);
    } catch (...) {
        // Kept in a local first, since neither the card's life nor the request's number has been
        // checked yet.
        failure = std::current_exception();
    }
    // The pointer is tested first, because m_request may be read only from a living card. Nothing
    // after the await may touch a member before this line.
    if (!self || request != m_request)
        co_return;
    // Stored before showState, which passes it to the failure text; a success resets it to null.
    m_failure = failure;
    if (failure) {
        showState(State::failed);
        co_return;
    }
    // No content without an exception is not a failure: the card just hides.
    if (!content) {
        showState(State::empty);
        co_return;
    }
    showContent(*content);
}

// Empties the card before any new view is built. The tracked widgets take their children with
// them, and the layouts in m_body stay for the next view. The list holds QPointers, so a widget
// already destroyed elsewhere is a null here, and deleting null does nothing. The values and the
// edit action belong to the old content and go as well.
void GlobalSearchInfoCard::clearBody()
{
    for (const QPointer<QWidget> &w : std::as_const(m_bodyWidgets))
        delete w.data();
    m_bodyWidgets.clear();
    m_values.clear();
    m_onEdit = nullptr;
}

// Builds the views without details; the shown state is set by showContent instead. Loading and
// failed share one box of fixed height, so the card does not change size between them, and empty
// adds no widget.
void GlobalSearchInfoCard::showState(State state)
{
    clearBody();
    m_state = state;
    const AppColors &colors = styles().colors();
    if (state == State::loading || state == State::failed) {
        auto *box = new QWidget(this);
        box->setFixedHeight(GlobalSearchStyle::defaults().cardStateHeight);
        auto *column = new QVBoxLayout(box);
        column->addStretch(1);
        if (state == State::loading) {
            column->addWidget(new VDCircularProgressIndicator(GlobalSearchStyle::defaults().cardProgressSize, 3,
                                                              colors.accentColor, box),
                              0, Qt::AlignCenter);
        } else {
            // Without a failure text function the message is blank, but Retry is still offered.
            auto *message = PlainLabel::make(m_failureText ? m_failureText(m_failure) : QString(), box);
            message->setObjectName(QStringLiteral("searchInfoCardError"));
            message->setWordWrap(true);
            message->setAlignment(Qt::AlignCenter);
            message->setFont(AppFonts::uiPixelFont(AppTypeScale::control));
            column->addWidget(message);
            auto *retry = new VDPrimaryTextButton(Tr::constantRetry(), box);
            retry->setObjectName(QStringLiteral("searchInfoCardRetry"));
            retry->setOnPressed([this] { pressRetry(); });
            column->addWidget(retry, 0, Qt::AlignCenter);
        }
        column->addStretch(1);
        m_body->addWidget(box, 0, Qt::AlignTop);
        m_bodyWidgets.append(box);
        box->show();
    }
    // Only the empty state hides the card. The signal follows the change, so a listener sees the
    // new state and visibility.
    setVisible(state != State::empty);
    Q_EMIT stateChanged();
}

// Puts the caption and a copy button above the value. An empty caption is left out, as for the
// second and later addresses of a list, and the button then stands alone over its value. The value
// is also noted for shownValues().
QWidget *GlobalSearchInfoCard::copyField(const QString &caption, const QString &value, QWidget *parent)
{
    const AppColors &colors = styles().colors();
    auto *field = new QWidget(parent);
    auto *column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppSpacing::textGap);
    auto *head = new QHBoxLayout;
    head->setSpacing(AppSpacing::inlineGap);
    if (!caption.isEmpty())
        head->addWidget(cardText(caption.toHtmlEscaped(), AppTypeScale::caption, 500, colors.mutedTextColor, field));
    auto *copy = new QToolButton(field);
    copy->setObjectName(QStringLiteral("searchInfoCopy"));
    copy->setAutoRaise(true);
    copy->setCursor(Qt::PointingHandCursor);
    copy->setIcon(styles().icons().copy.icon(GlobalSearchStyle::defaults().cardIcon, colors.mutedTextColor));
    // Copies the raw value held by the lambda, not the label's text, which carries the marking of
    // the query as HTML.
    connect(copy, &QToolButton::clicked, field, [value] { copyToClipboard(value); });
    head->addWidget(copy);
    head->addStretch(1);
    column->addLayout(head);
    column->addWidget(cardText(highlightedTextHtml(buildHighlightedText(value, m_query)), AppTypeScale::note, 400,
                               colors.textColor, field));
    m_values.append(value);
    return field;
}

// Goes straight into the body and not into the scroll area, so the title and the Edit button stay
// in place while the details move.
void GlobalSearchInfoCard::showTitle(const GlobalSearchInfoContent &content)
{
    const AppColors &colors = styles().colors();
    auto *title = new QWidget(this);
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(cardText(content.title.toHtmlEscaped(), AppTypeScale::control, 600, colors.textColor, title),
                        1);
    const auto iconButton = [&](const char *name, const AppIcon &icon, const QString &tip, std::function<void()> act) {
        auto *button = new QToolButton(title);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoRaise(true);
        button->setToolTip(PlainLabel::toolTip(tip));
        button->setIcon(icon.icon(GlobalSearchStyle::defaults().cardIcon + AppSpacing::inlineGap, colors.textColor));
        connect(button, &QToolButton::clicked, title, std::move(act));
        titleRow->addWidget(button);
    };
    if (content.onEdit) {
        // Copied because the content belongs to the caller and is gone after loading ends. The
        // button goes through pressEdit, the same path as a call from outside, and showsEdit()
        // reads this member.
        m_onEdit = content.onEdit;
        iconButton("searchInfoEdit", styles().icons().edit, Tr::constantEdit(), [this] { pressEdit(); });
    }
    m_body->addWidget(title);
    m_bodyWidgets.append(title);
    title->show();
}

// Reserves the band's place with an empty slot in the column and leaves the band itself out of the
// layout, so that it can slide over the lines without shifting them.
void GlobalSearchInfoCard::addLines(const GlobalSearchInfoContent &content, QWidget *inner, QVBoxLayout *column)
{
    // The band lies over its slot and is moved by placeBand.
    const AppColors &colors = styles().colors();
    m_band = cardText(content.linesCaption.toHtmlEscaped(), AppTypeScale::caption, 600, colors.mutedTextColor, inner);
    m_band->setObjectName(QStringLiteral("searchInfoProductsBand"));
    m_band->setWordWrap(false);
    // Filled with the page's background (the window colour), over the card's own.
    m_band->setAutoFillBackground(true);
    m_band->setContentsMargins(0, AppSpacing::inlineGap, 0, AppSpacing::inlineGap);
    m_bandSlot = new QWidget(inner);
    // Read after the font and margins are set, since both count in the hint; a slot measured
    // earlier would be too low for the band.
    m_bandSlot->setFixedHeight(m_band->sizeHint().height());
    column->addWidget(m_bandSlot);
    // Has to exist before the loop, as lineRow parents its rows to it. Its bottom edge is also
    // where the band must stop.
    m_lines = new QWidget(inner);
    auto *linesColumn = new QVBoxLayout(m_lines);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    linesColumn->setSpacing(AppSpacing::controlPadding);
    for (const GlobalSearchInfoLine &line : content.lines) {
        linesColumn->addWidget(lineRow(line));
        m_values.append(line.partCode);
    }
    column->addWidget(m_lines);
}

// Shows the part code with the query marked, and below it the quantity and price. The discount and
// the status dot appear only when they are given, so an empty string leaves no gap in the row.
QWidget *GlobalSearchInfoCard::lineRow(const GlobalSearchInfoLine &line)
{
    const AppColors &colors = styles().colors();
    auto *row = new QWidget(m_lines);
    row->setObjectName(QStringLiteral("searchInfoLine"));
    auto *lines = new QVBoxLayout(row);
    lines->setContentsMargins(AppSpacing::itemGap, AppSpacing::inlineGap, AppSpacing::itemGap, AppSpacing::inlineGap);
    lines->setSpacing(AppSpacing::textGap);
    lines->addWidget(cardText(highlightedTextHtml(buildHighlightedText(line.partCode, m_query)), AppTypeScale::note,
                              600, colors.textColor, row));
    auto *figures = new QHBoxLayout;
    const QColor dim = AppColors::withOpacity(colors.textColor, 0.75);
    figures->addWidget(cardText(line.quantity.toHtmlEscaped(), AppTypeScale::caption, 400, dim, row));
    figures->addWidget(cardText(line.price.toHtmlEscaped(), AppTypeScale::caption, 400, dim, row));
    if (!line.discount.isEmpty())
        figures->addWidget(cardText(line.discount.toHtmlEscaped(), AppTypeScale::caption, 400, dim, row));
    if (!line.statusColor.isEmpty()) {
        auto *dot = PlainLabel::make(row);
        dot->setFixedSize(GlobalSearchStyle::defaults().cardLineDot, GlobalSearchStyle::defaults().cardLineDot);
        dot->setToolTip(PlainLabel::toolTip(line.statusTooltip));
        dot->setStyleSheet(
            QStringLiteral("background: %1; border-radius: %2px;")
                .arg(line.statusColor, QString::number(GlobalSearchStyle::defaults().cardLineDotRadius)));
        figures->addWidget(dot);
    }
    figures->addStretch(1);
    lines->addLayout(figures);
    return row;
}

// Replaces whatever was shown with the details, in the order title, fields, copy addresses, lines,
// amounts and closing fields. m_values is filled in that same order along the way.
void GlobalSearchInfoCard::showContent(const GlobalSearchInfoContent &content)
{
    clearBody();
    // Set directly, since showState would build a view of its own and emit the signal before the
    // details exist.
    m_state = State::shown;
    showTitle(content);
    const AppColors &colors = styles().colors();
    auto *scroll = BareScrollArea::make(this, BareScrollArea::Trait::noSideways);
    // The details lie on the card's own surface.
    scroll->viewport()->setAutoFillBackground(false);
    auto *inner = new QWidget;
    // As wide as the card: long values wrap instead of widening it.
    inner->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppSpacing::controlPadding);
    for (const auto &[caption, value] : content.fields)
        column->addWidget(copyField(caption, value, inner));
    if (!content.ccAddresses.isEmpty()) {
        // One address takes the caption into its own field. With three, the caption is written
        // once and three fields without a caption follow.
        if (content.ccAddresses.size() == 1) {
            column->addWidget(copyField(content.ccCaption, content.ccAddresses.first(), inner));
        } else {
            column->addWidget(
                cardText(content.ccCaption.toHtmlEscaped(), AppTypeScale::caption, 500, colors.mutedTextColor, inner));
            for (const QString &address : content.ccAddresses)
                column->addWidget(copyField(QString(), address, inner));
        }
    }
    if (!content.lines.isEmpty())
        addLines(content, inner, column);
    for (const auto &[caption, amount] : content.amounts) {
        auto *row = new QHBoxLayout;
        row->addWidget(cardText(caption.toHtmlEscaped(), AppTypeScale::note, 400, colors.mutedTextColor, inner));
        row->addStretch(1);
        row->addWidget(cardText(highlightedTextHtml(buildHighlightedText(amount, m_query)), AppTypeScale::note, 600,
                                colors.textColor, inner));
        column->addLayout(row);
        m_values.append(amount);
    }
    // The divider comes only with closing fields, so the details never end on a bare line.
    if (!content.closingFields.isEmpty()) {
        column->addWidget(new VDHorizontalDividerWidget(inner));
        for (const auto &[caption, value] : content.closingFields)
            column->addWidget(copyField(caption, value, inner));
    }
    // Takes up the spare height, so short details stay at the top instead of spreading out.
    column->addStretch(1);
    // One selection over every text of the details; the copy key copies it.
    m_selection = new VDSelectionArea(inner);
    m_selection->setObjectName(QStringLiteral("searchInfoSelection"));
    m_selection->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    scroll->setWidget(m_selection);
    m_selection->setAutoFillBackground(false);
    m_scroll = scroll;
    m_details = inner;
    m_body->addWidget(scroll, 1);
    m_bodyWidgets.append(scroll);
    // Only content with lines has a band. It must follow two things: scrolling, and changes in the
    // size or layout of the details, which eventFilter reports.
    if (m_band) {
        inner->installEventFilter(this);
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &GlobalSearchInfoCard::placeBand);
    }
    inner->show();
    scroll->show();
    show();
    // Placed once the widgets are shown, and again whenever a later layout pass moves the slot or
    // the lines.
    placeBand();
    Q_EMIT stateChanged();
}

// Only watches: the event is passed on, so the details still handle their own resize.
bool GlobalSearchInfoCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_details && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        placeBand();
    return QWidget::eventFilter(watched, event);
}

// Takes the scroll position as the band's y, held between its slot and the end of the lines. With
// the slot at 200, a height of 20 and lines ending at 500, the limits are 200 and 480: scrolled to
// 0 it sits at 200, at 300 it sits at 300, and at 600 it stays at 480.
void GlobalSearchInfoCard::placeBand()
{
    // Any of these can be null, before the first details or after their widgets were deleted.
    if (!m_band || !m_bandSlot || !m_lines || !m_scroll || !m_details)
        return;
    const int height = m_bandSlot->height();
    const int top = m_bandSlot->y();
    // The view's top in the details' coordinates; the band stops where its lines end.
    const int visibleTop = m_scroll->verticalScrollBar()->value();
    // QRect::bottom() is one less than top plus height, hence the + 1. The max keeps the upper
    // limit from falling below top when the lines are shorter than the band, as std::clamp needs
    // ordered limits.
    const int last = std::max(top, m_lines->geometry().bottom() + 1 - height);
    m_band->setGeometry(0, std::clamp(visibleTop, top, last), m_details->width(), height);
    // The lines are a later sibling and would otherwise be drawn over the band.
    m_band->raise();
    m_band->show();
}

// Holds field values, addresses, part codes and amounts in the order shown. The title and a line's
// quantity, price and discount are not among them.
QStringList GlobalSearchInfoCard::shownValues() const
{
    return m_values;
}

// The state is checked too, so that an action counts only while its details are on the card.
bool GlobalSearchInfoCard::showsEdit() const
{
    return m_state == State::shown && bool(m_onEdit);
}

void GlobalSearchInfoCard::pressEdit()
{
    if (m_onEdit)
        m_onEdit();
}
