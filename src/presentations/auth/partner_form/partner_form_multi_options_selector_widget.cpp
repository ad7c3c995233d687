/*
 * Runs a pill that opens a searchable panel of tickable rows. The choice itself is not kept here:
 * painting, building rows and tapping read it afresh through m_selection, and taps, Select All and
 * Clear All meet in changed(), which writes it back and queues a rebuild of the rows. A non-null
 * m_panel is what "open" means; showSuggestions() creates the panel and hideSuggestions() gives it
 * up. rebuildEntries() fills it from listedOptions() and ends in placePanel(), which sizes, places
 * and shows or hides it. Between opening and closing, eventFilter() watches the whole application.
 */
#include "partner_form_multi_options_selector_widget.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/shared/vd_kit_painters.h"

#include "constants/app_styles.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "functions/string_advanced_contains.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_texts.h"
#include "presentations/auth/partner_form/partner_form_checks.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "presentations/auth/partner_form/partner_form_style.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QApplication>
#include <QScrollArea>
#include <QTransform>
#include <QVBoxLayout>

namespace {

// One entry of the panel: a round tick and the text.
class OptionEntry final : public QAbstractButton {
public:
    OptionEntry(const QString &text, bool chosen, QWidget *parent) : QAbstractButton(parent)
    {
        setText(text);
        // A click flips the tick at once, before the selection is consulted; the rebuild that
        // follows each tap sets it again from the real selection.
        setCheckable(true);
        setChecked(chosen);
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the row when the pointer enters or leaves, which the underMouse()
        // colours below depend on.
        setAttribute(Qt::WA_Hover);
    }
    // The height of 38 is also the row height placePanel() reckons with; change both together.
    [[nodiscard]] QSize sizeHint() const override { return {200, 38}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &colors = styles().colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse())
            painter.fillRect(rect(), colors.hoverColor);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF circle(rtl ? width() - 34 : 12, (height() - 20) / 2.0, 20, 20);
        if (isChecked()) {
            painter.setPen(QPen(colors.accentColor, 1));
            painter.setBrush(colors.accentColor);
            painter.drawEllipse(circle);
            painter.setPen(QPen(colors.lightTextColor, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const QPointF o = circle.topLeft();
            // The three corners of the tick, measured from the top left of the 20 by 20 circle;
            // they are not mirrored under right-to-left.
            const QPointF points[] = {o + QPointF(5.5, 10.5), o + QPointF(8.8, 13.8), o + QPointF(14.5, 7)};
            painter.drawPolyline(points, 3);
        } else {
            painter.setPen(QPen(AppColors::withOpacity(colors.textColor, 0.75), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(circle);
        }
        QFont font = painter.font();
        font.setPixelSize(AppTypeScale::bodyLarge);
        painter.setFont(font);
        painter.setPen(underMouse() ? colors.textColor : AppColors::withOpacity(colors.textColor, 0.85));
        const PartnerFormStyle &sizes = PartnerFormStyle::defaults();
        const int start = sizes.multiOptionTextStart;
        const int end = sizes.multiOptionTextEnd;
        // The margins swap sides with the reading direction, so the text stays clear of the circle
        // in both.
        const QRect textRect = rtl ? rect().adjusted(end, 0, -start, 0) : rect().adjusted(start, 0, -end, 0);
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeading, text());
    }
};

VDTertiaryTextButton *panelTextButton(const QString &text, const QColor &color, QWidget *parent)
{
    auto *button = new VDTertiaryTextButton(text, parent);
    button->setColor(color);
    button->setUnderlineOnHover(true);
    return button;
}

} // namespace

PartnerFormMultiOptionsSelectorWidget::PartnerFormMultiOptionsSelectorWidget(
    Config config, Selection selection, std::function<void(const QStringList &)> onChanged, QWidget *parent)
    : QWidget(parent), m_config(std::move(config)), m_selection(std::move(selection)), m_onChanged(std::move(onChanged))
{
    // The size is fixed from the configuration, so a long label is elided in paintEvent() and
    // never widens the pill.
    setFixedSize(m_config.width, PartnerFormStyle::defaults().multiSelectorHeight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::ClickFocus);

    // Open, the button's text area is the search field.
    const auto &colors = styles().colors();
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("multiOptionsSearch"));
    m_search->setPlaceholderText(Tr::textFieldHintTextSearch());
    m_search->setFrame(false);
    VDKitPalette::setPixelSize(m_search, AppTypeScale::bodyLarge);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                                .arg(AppColors::toCss(colors.textColor)));
    m_search->setFixedSize(m_config.width - PartnerFormStyle::defaults().multiSearchInset,
                           PartnerFormStyle::defaults().multiSearchHeight);
    m_search->hide();
    m_search->installEventFilter(this);
    // textEdited fires for typing only, so the setText() in showSuggestions() that restores an
    // earlier search does not come through here.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_searchText = text;
        m_searched = true;
        rebuildEntries();
    });
}

PartnerFormMultiOptionsSelectorWidget::~PartnerFormMultiOptionsSelectorWidget()
{
    // An open panel goes with its selector.
    qApp->removeEventFilter(this);
    // The panel is a child of the window, or of nothing, so it is not destroyed along with this
    // widget's children. If the window took it down first, the guarded pointer is null and the
    // delete does nothing.
    delete m_panel.data();
}

QSize PartnerFormMultiOptionsSelectorWidget::sizeHint() const
{
    return {m_config.width, 46};
}

// Only the flag changes, not QWidget's own enabled state: mousePressEvent() and showSuggestions()
// check it to refuse opening. A panel that is already open stays open.
void PartnerFormMultiOptionsSelectorWidget::setSelectorEnabled(bool enabled)
{
    m_config.enabled = enabled;
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    update();
}

void PartnerFormMultiOptionsSelectorWidget::mousePressEvent(QMouseEvent *event)
{
    if (!m_config.enabled || isOpen()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Taken here: passed on to the page, the press would count as one outside the new panel.
    event->accept();
    showSuggestions();
}

// Serves Escape when the pill itself has the focus; Escape typed in the search field is caught in
// eventFilter().
void PartnerFormMultiOptionsSelectorWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && isOpen()) {
        hideSuggestions();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PartnerFormMultiOptionsSelectorWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeSearchField();
}

// Opening calls this as well as resizing, so the field follows a reading direction that changed
// while it was hidden.
void PartnerFormMultiOptionsSelectorWidget::placeSearchField()
{
    // From the reading side: 8 free, the field, then the arrow's room.
    const int y = (height() - m_search->height()) / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_search->move(rtl ? width() - 8 - m_search->width() : 8, y);
}

void PartnerFormMultiOptionsSelectorWidget::paintEvent(QPaintEvent *)
{
    const auto &colors = styles().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool open = isOpen();
    const qreal border = open ? 2.25 : 1.25;
    // A stroke is centred on its path, so the path is drawn in by half the width; otherwise the
    // outer half of the border would be cut off at the widget's edge.
    const QRectF pill = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(open ? colors.accentColor : AppColors::withOpacity(colors.mutedTextColor, 0.8), border));
    painter.setBrush(m_config.enabled ? colors.backgroundColor : AppColors::withOpacity(colors.mutedTextColor, 0.08));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (!open) {
        QFont font = painter.font();
        font.setPixelSize(AppTypeScale::control);
        painter.setFont(font);
        const int start = PartnerFormStyle::defaults().multiPillTextStart;
        const int end = PartnerFormStyle::defaults().multiPillTextEnd;
        QRect content = rect().adjusted(start, 0, -end, 0);
        if (rtl)
            content = rect().adjusted(end, 0, -start, 0);
        int textWidth = content.width();
        const QStringList selected = m_selection.read();
        // Room for the count: a gap of 10 and a badge of 30. The label is elided to what remains,
        // so the badge behind it still fits inside the content area.
        if (!selected.isEmpty())
            textWidth -= 40;
        painter.setPen(m_config.enabled ? colors.textColor : colors.mutedTextColor);
        const QString elided = painter.fontMetrics().elidedText(m_config.label, Qt::ElideRight, textWidth);
        painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeading, elided);
        if (!selected.isEmpty()) {
            const int used = painter.fontMetrics().horizontalAdvance(elided);
            // The badge follows the end of the text as drawn: from left to right, with the content
            // starting at 20 and a text 80 wide, it covers 110 to 140. From right to left the same
            // gap and width are counted back from the right edge.
            const int x = rtl ? content.right() - used - 10 - 30 : content.left() + used + 10;
            const QRectF badge(x, (height() - 30) / 2.0, 30, 30);
            VDKitPainters::fillEllipse(painter, badge, colors.accentColor);
            QFont small = font;
            // Counts of three digits or more take the badge size so that they fit the 30 pixel
            // circle.
            small.setPixelSize(selected.size() > 99 ? AppTypeScale::badge : AppTypeScale::bodyLarge);
            painter.setFont(small);
            painter.setPen(colors.backgroundColor);
            painter.drawText(badge, Qt::AlignCenter, QString::number(selected.size()));
        }
    }
    QPixmap arrow = styles().icons().chevronDown.pixmap(18, colors.mutedTextColor);
    if (open)
        arrow = arrow.transformed(QTransform().rotate(180), Qt::SmoothTransformation);
    // The arrow is 18 wide, so width() - 26 leaves the same 8 pixels free at the right as the
    // right-to-left case leaves at the left.
    painter.drawPixmap(rtl ? 8 : width() - 26, (height() - 18) / 2, arrow);
}

// Builds a new panel on each opening. It does nothing when already open, so at most one panel
// exists and the application filter is installed once per opening.
void PartnerFormMultiOptionsSelectorWidget::showSuggestions()
{
    if (isOpen() || !m_config.enabled)
        return;
    const auto &colors = styles().colors();
    setFocus(Qt::OtherFocusReason);

    // The panel lies above every screen of the window, attached below the button. A selector
    // that is a window of its own gets a frameless window for it.
    QWidget *host = window() != this ? window() : nullptr;
    m_panel = new QFrame(host, host ? Qt::Widget : Qt::Tool | Qt::FramelessWindowHint);
    m_panel->setObjectName(QStringLiteral("multiOptionsPanel"));
    m_panel->setLayoutDirection(layoutDirection());
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(
        QStringLiteral("QFrame#multiOptionsPanel { background: %1; border: 1px solid %2; border-radius: %3px; }")
            .arg(AppColors::toCss(colors.backgroundColor),
                 AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.3)),
                 QString::number(PartnerFormStyle::defaults().multiPanelRadius)));
    PartnerFormStyle::defaults().multiPanelShadow.apply(m_panel);
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(AppSpacing::itemGap, AppSpacing::groupGap, AppSpacing::itemGap, AppSpacing::itemGap);
    layout->setSpacing(AppSpacing::gap);

    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(AppSpacing::groupGap, 0, AppSpacing::groupGap, 0);
    auto *all = panelTextButton(Tr::constantSelectAll(), colors.accentColor, m_panel);
    all->setObjectName(QStringLiteral("selectAll"));
    all->setOnPressed([this] { selectAll(); });
    actions->addWidget(all);
    actions->addStretch(1);
    auto *none = panelTextButton(Tr::buttonClearAll(), colors.errorColor, m_panel);
    none->setObjectName(QStringLiteral("clearAll"));
    none->setOnPressed([this] { clearAll(); });
    actions->addWidget(none);
    layout->addLayout(actions);

    auto *scroll = BareScrollArea::make(m_panel);
    m_entries = new QWidget;
    m_entriesLayout = new QVBoxLayout(m_entries);
    VDLayoutItems::setTight(m_entriesLayout);
    scroll->setWidget(m_entries);
    layout->addWidget(scroll, 1);

    // Presses anywhere, and moves of the button or anything above it (a scrolling page), which
    // the panel follows.
    qApp->installEventFilter(this);

    // The last search survives closing: its text is put back here, and m_searched still makes
    // listedOptions() apply it.
    m_search->setText(m_searchText);
    placeSearchField();
    m_search->show();
    m_search->setFocus(Qt::OtherFocusReason);
    // Needs m_entriesLayout set above; it also gives the panel its first position and makes it
    // visible.
    rebuildEntries();
    update();
}

// Sizes the panel to its rows within the space below the pill. With 5 rows, 64 + 5 * 38 = 254 are
// wanted; in a window 800 high with the panel starting at 300, room is 480 and tallest min(520,
// 480) = 480, so it gets 254. With 20 rows 824 are wanted and it stops at 480, leaving the rest to
// the scroll area. It is never lower than 100.
void PartnerFormMultiOptionsSelectorWidget::placePanel()
{
    if (!m_panel)
        return;
    QWidget *host = m_panel->parentWidget();
    // A child panel is placed in the window's coordinates, one that is a window of its own in
    // screen coordinates; both start 10 below the pill.
    const QPoint below = host ? mapTo(host, QPoint(0, height() + 10)) : mapToGlobal(QPoint(0, height() + 10));
    const int windowHeight = host ? host->height() : (screen() ? screen()->availableGeometry().height() : 800);
    const int wanted = 64 + int(listedOptions().size()) * 38;
    const int room = host ? std::max(120, windowHeight - below.y() - 20) : windowHeight;
    const int tallest = std::min(windowHeight - 280, room);
    m_panel->setGeometry(below.x(), below.y(), m_config.width, std::max(100, std::min(wanted, tallest)));
    // Not drawn while the button itself is not (scrolled out of sight, hidden).
    const bool buttonShown = isVisible() && !visibleRegion().isEmpty();
    m_panel->setVisible(buttonShown && !listedOptions().isEmpty());
    // Siblings added to the window since the last placing would otherwise lie above the panel.
    m_panel->raise();
}

void PartnerFormMultiOptionsSelectorWidget::hideSuggestions()
{
    if (!m_panel)
        return;
    QFrame *panel = m_panel;
    // Cleared before anything is hidden: isOpen() is then false and eventFilter() returns early
    // for events the hiding itself sets off. Clearing the layout pointer also turns a rebuild
    // still in the queue into a no-op.
    m_panel = nullptr;
    m_entries = nullptr;
    m_entriesLayout = nullptr;
    qApp->removeEventFilter(this);
    // Asked before the field is hidden, because hiding a focused widget moves the focus on.
    const bool hadFocus = m_search->hasFocus() || hasFocus();
    m_search->hide();
    if (hadFocus)
        clearFocus();
    // The panel is not deleted on the spot, since closing can be started by a click on one of its
    // own rows.
    VDLayoutItems::hideThenDeleteLater(panel);
    update();
}

bool PartnerFormMultiOptionsSelectorWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The search field keeps this filter for its whole life, so events still arrive here while the
    // selector is closed.
    if (!m_panel)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == m_search && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            hideSuggestions();
            return true;
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // Moving any ancestor shifts the pill within the window without a move event of its own.
        // The placing is queued so that it runs after the event has been handled, and placePanel()
        // returns if the panel has gone by then.
        if (watched == this || (watched->isWidgetType() && static_cast<QWidget *>(watched)->isAncestorOf(this)))
            QMetaObject::invokeMethod(
                this, [this] { placePanel(); }, Qt::QueuedConnection);
        break;
    case QEvent::MouseButtonPress: {
        // A press outside the card closes the selector; one on the button or its search field
        // is outside the card too, and does nothing else.
        auto *target = qobject_cast<QWidget *>(watched);
        // The application filter also sees the press on its way through the native window object,
        // which is no QWidget; that pass is skipped and the press is judged when it reaches a
        // widget.
        if (!target || target == m_panel || m_panel->isAncestorOf(target))
            break;
        hideSuggestions();
        // Swallowed, because the selector now counts as closed and mousePressEvent() would open it
        // again with the same press. Presses elsewhere go on to their target, so one click both
        // closes the panel and works there.
        if (target == this || target == m_search || isAncestorOf(target))
            return true;
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// Gives option values, though the search is matched against the display texts. Until the user
// first types, everything is listed without asking the matcher. The order is that of the
// configured options.
QStringList PartnerFormMultiOptionsSelectorWidget::listedOptions() const
{
    QStringList listed;
    for (qsizetype i = 0; i < m_config.options.size(); ++i) {
        const QString shown = m_config.displayOptions.value(i);
        if (!m_searched || StringAdvancedContains::containsQuery(shown, m_searchText))
            listed << m_config.options[i];
    }
    return listed;
}

void PartnerFormMultiOptionsSelectorWidget::rebuildEntries()
{
    // Closed, there are no rows to fill; a queued rebuild can still arrive after closing.
    if (!m_entriesLayout)
        return;
    VDLayoutItems::clear(m_entriesLayout, VDLayoutItems::Widgets::deleteNow);
    const QStringList listed = listedOptions();
    const QStringList selected = m_selection.read();
    for (const QString &value : listed) {
        // The text is looked up by the value's first position, so option values need to be unique
        // for each row to get its own text.
        const QString shown = m_config.displayOptions.value(m_config.options.indexOf(value));
        auto *entry = new OptionEntry(shown, selected.contains(value), m_entries);
        entry->setObjectName(value);
        connect(entry, &QAbstractButton::clicked, this, [this, value] { tapOption(value); });
        m_entriesLayout->addWidget(entry);
    }
    // Takes up the spare height, so a short list keeps its rows together at the top.
    m_entriesLayout->addStretch(1);
    // A search that lists nothing shows no panel at all; the selector stays open.
    placePanel();
}

// The owner is written first, so a listener that reads the selection back, and the repaint of the
// count, see the new one. The rebuild is queued because the call may come from a row's own clicked
// signal, and rebuilding deletes the rows at once, the sender among them.
void PartnerFormMultiOptionsSelectorWidget::changed(const QStringList &selected)
{
    m_selection.write(selected);
    if (m_onChanged)
        m_onChanged(selected);
    update();
    if (m_panel)
        QMetaObject::invokeMethod(
            this, [this] { rebuildEntries(); }, Qt::QueuedConnection);
}

// Works on a copy of the selection and hands the result to changed(). Without otherCombinable,
// tapping an "other" entry while "a" and "b" are chosen leaves just that entry and closes the
// panel; tapping it again removes it and the panel stays open. While it is chosen, a tap on "a"
// leaves the list as it was.
void PartnerFormMultiOptionsSelectorWidget::tapOption(const QString &value)
{
    QStringList selected = m_selection.read();
    const bool chosen = selected.contains(value);
    bool close = false;
    if (!m_config.otherCombinable && PartnerFormChecks::containsOther(value)) {
        if (chosen) {
            selected.removeAll(value);
        } else {
            selected = QStringList{value};
            close = true;
        }
    } else if (!m_config.otherCombinable && std::any_of(selected.cbegin(), selected.cend(), [](const QString &s) {
                   return PartnerFormChecks::containsOther(s);
               })) {
        // An exclusive "other" is chosen: nothing else can be.
    } else if (chosen) {
        selected.removeOne(value);
    } else {
        selected.append(value);
    }
    // Called even when the tap was refused: the row has already flipped its own tick, and only the
    // rebuild puts it back.
    changed(selected);
    // After changed(), so the new choice is stored and reported before the panel goes.
    if (close)
        hideSuggestions();
}

// Starts from all configured options, not just those the search lists, and replaces the earlier
// choice. Without otherCombinable the "other" entries are left out, so one chosen before is
// dropped too.
void PartnerFormMultiOptionsSelectorWidget::selectAll()
{
    QStringList selected = m_config.options;
    if (!m_config.otherCombinable)
        selected.removeIf([](const QString &s) { return PartnerFormChecks::containsOther(s); });
    changed(selected);
}

void PartnerFormMultiOptionsSelectorWidget::clearAll()
{
    // Choices hidden by the current search are cleared as well.
    changed({});
}
