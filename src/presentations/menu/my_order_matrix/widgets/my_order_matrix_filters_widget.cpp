/*
 * Shows the time-view chips in a panel hung under an anchor button, over a lightly dimmed window.
 * Choosing a chip or pressing Reset changes only the working copy `m_filters` and repaints the
 * chips. A press outside the panel copies it to `m_result` and accepts, while the close button
 * rejects and leaves the result empty. The panel gets its position when the dialog is shown,
 * because that depends on the window's size and the anchor's place.
 */
#include "my_order_matrix_filters_widget.h"

#include "presentations/menu/my_order_matrix/my_order_matrix_style.h"
#include "widgets/base/plain_label.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_pop_up_panel.h"
#include "widgets/shared/centered_flow_layout.h"
#include "widgets/shared/quote_order_filters/quote_order_filters_pill.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QFrame>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The chips appear in this order; a view left out here gets no chip.
const QList<MyOrderMatrixOrderTimeViewEnum> kMyOrderTimeViews{
    MyOrderMatrixOrderTimeViewEnum::default_, MyOrderMatrixOrderTimeViewEnum::dates,
    MyOrderMatrixOrderTimeViewEnum::weeks, MyOrderMatrixOrderTimeViewEnum::months};

} // namespace

// Names the chips and also the view in the filter button's tooltip, so the two agree.
QString MyOrderMatrixFiltersWidget::sortingOption(MyOrderMatrixOrderTimeViewEnum view)
{
    switch (view) {
    case MyOrderMatrixOrderTimeViewEnum::default_: return Tr::constantDefault();
    case MyOrderMatrixOrderTimeViewEnum::dates: return Tr::constantByDates();
    case MyOrderMatrixOrderTimeViewEnum::weeks: return Tr::constantByWeeks();
    case MyOrderMatrixOrderTimeViewEnum::months: return Tr::constantByMonths();
    }
    return {};
}

namespace {

// The light veil: the page as it is, under black at 12 %.
VDBackdropDialog::Style veil()
{
    VDBackdropDialog::Style style = VDBackdropDialog::defaults();
    style.backdropSigma = 0;
    style.dimColor = styles().colors().black;
    style.dimOpacity = 0.12;
    // Turned off because `mousePressEvent` handles outside presses itself: there they apply the
    // choice.
    style.closeOnOutsidePress = false;
    return style;
}

} // namespace

MyOrderMatrixFiltersWidget::MyOrderMatrixFiltersWidget(QWidget *anchor, MyOrderMatrixFiltersParamsEntity filters)
    : VDBackdropDialog(nullptr, anchor, veil()), m_anchor(anchor), m_filters(filters)
{
    setObjectName(QStringLiteral("MyOrderMatrixFiltersWidget"));
    const AppColors &colors = styles().colors();

    m_panel = new QFrame(this);
    VDPopUpPanel::decorate(m_panel, QStringLiteral("myOrderMatrixFiltersPanel"));
    m_panel->setFixedWidth(MyOrderMatrixStyle::defaults().filtersPanelWidth);
    auto *column = new QVBoxLayout(m_panel);
    const MyOrderMatrixStyle &style = MyOrderMatrixStyle::defaults();
    column->setContentsMargins(style.filtersInset, style.filtersInset, style.filtersInset, style.filtersInset);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    auto *title = PlainLabel::make(Tr::constantFilters(), m_panel);
    title->setFont(AppTextStyle{colors.textColor, 500, AppTypeScale::appBarTitle}.font());
    header->addWidget(title);
    header->addStretch(1);
    auto *reset = new VDTertiaryTextButton(Tr::constantReset(), m_panel);
    reset->setObjectName(QStringLiteral("myOrderFiltersReset"));
    reset->setColor(colors.accentColor);
    // The panel stays open after a reset, and the default view reaches the caller only once the
    // panel closes with a result.
    reset->setOnPressed([this] { this->reset(); });
    header->addWidget(reset);
    m_reset = reset;
    auto *close = new VDTertiaryTextButton(QString(), m_panel);
    close->setObjectName(QStringLiteral("myOrderFiltersClose"));
    close->setIconGlyph(styles().icons().close.glyph());
    close->setIconButtonSize(style.filtersClose);
    const QColor closeColour = AppColors::withOpacity(colors.textColor, 0.75);
    close->setColor(closeColour);
    // The same colour for every button state, so hovering or pressing doesn't change the glyph.
    close->setColorProperty([closeColour](const VDButtonState &) { return closeColour; });
    close->setTooltipText(Tr::buttonTooltipCloseWithEsc());
    // Put off to the next turn of the event loop, so the button's own press handling finishes
    // before the dialog closes.
    close->setOnPressed([this] { QTimer::singleShot(0, this, [this] { reject(); }); });
    header->addWidget(close);
    m_close = close;
    column->addLayout(header);
    column->addSpacing(style.filtersGap);

    auto *body = new QWidget;
    auto *bodyColumn = VDLayoutItems::tight(new QVBoxLayout(body));
    auto *sort = PlainLabel::make(Tr::constantSort(), body);
    sort->setFont(AppTextStyle{colors.mutedTextColor, 400, AppTypeScale::bodyLarge}.font());
    VDKitPalette::setTextColor(sort, colors.mutedTextColor);
    bodyColumn->addWidget(sort);
    bodyColumn->addSpacing(style.filtersSortGap);
    auto *chips = new QWidget(body);
    auto *flow = new CenteredFlowLayout(12, 12, chips);
    for (MyOrderMatrixOrderTimeViewEnum view : kMyOrderTimeViews) {
        auto *chip = new QuoteOrderFiltersPill(sortingOption(view), view == m_filters.timeView, chips);
        connect(chip, &QPushButton::clicked, this, [this, view] { choose(view); });
        flow->addWidget(chip);
        // Kept with its view so that `updateChips` and `chip` can find the pill later.
        m_chips.append({view, chip});
    }
    bodyColumn->addWidget(chips);
    bodyColumn->addSpacing(style.filtersGap);
    // Takes up spare height when the scroll area is taller than the content, keeping the chips at
    // the top.
    bodyColumn->addStretch(1);
    m_body = body;
    m_scroll = VDPopUpPanel::listScrollArea(m_panel);
    m_scroll->setWidget(body);
    m_scroll->setWidgetResizable(true);
    // The scroll area gets all the height under the header, so the header stays put while the
    // chips scroll.
    column->addWidget(m_scroll, 1);
}

QuoteOrderFiltersPill *MyOrderMatrixFiltersWidget::chip(MyOrderMatrixOrderTimeViewEnum view) const
{
    for (const auto &[key, pill] : m_chips)
        if (key == view)
            return pill;
    return nullptr;
}

void MyOrderMatrixFiltersWidget::choose(MyOrderMatrixOrderTimeViewEnum view)
{
    if (view == m_filters.timeView)
        return;
    m_filters = m_filters.copyWith(view);
    updateChips();
}

void MyOrderMatrixFiltersWidget::reset()
{
    m_filters = MyOrderMatrixFiltersParamsEntity{};
    updateChips();
}

// Sets every pill from the one stored view, which deselects the earlier choice along with
// selecting the new one.
void MyOrderMatrixFiltersWidget::updateChips()
{
    for (const auto &[key, pill] : m_chips)
        pill->setSelected(key == m_filters.timeView);
}

void MyOrderMatrixFiltersWidget::closeWithResult()
{
    // Stored before `accept()`, since accepting ends the caller's wait and the caller then reads
    // the result.
    m_result = m_filters;
    accept();
}

void MyOrderMatrixFiltersWidget::showEvent(QShowEvent *event)
{
    VDBackdropDialog::showEvent(event);
    // Without a visible anchor there is nowhere to hang the panel. Closing waits until the show
    // event is over, and the result then equals the filters passed in unless a choice was made, so
    // the button sees no change.
    if (!m_anchor || !m_anchor->isVisible()) {
        QTimer::singleShot(0, this, [this] { closeWithResult(); });
        return;
    }
    place();
}

void MyOrderMatrixFiltersWidget::place()
{
    const MyOrderMatrixStyle &style = MyOrderMatrixStyle::defaults();
    const int panelWidth = style.filtersPanelWidth;
    // Measured in the anchor's window but used as the dialog's own coordinates, so the dialog has
    // to cover that window from the same origin.
    const QRect button(m_anchor->mapTo(m_anchor->window(), QPoint(0, 0)), m_anchor->size());
    const int top = button.bottom() + style.filtersPanelDrop;
    // The room from the button to the window's lower edge, less the margin, but at least 120: in a
    // window 200 high with the button's bottom at 139, no more than 61 is left and 120 is used.
    const int most =
        std::max(style.filtersPanelLeastHeight, height() - button.bottom() - style.filtersPanelWindowMargin);
    // As tall as its content, the chips scrolling when the window is shorter.
    const int natural = m_panel->layout()->sizeHint().height() - m_scroll->sizeHint().height()
                        + m_body->heightForWidth(panelWidth - 2 * style.filtersInset);
    // `natural` swaps the scroll area's generic hint for the body's real height at the inner
    // width, since the chips wrap: a layout hint of 300 with a scroll hint of 200 and a body of
    // 150 gives 250. It is raised to the layout's minimum if lower, then capped at `most`, which
    // wins over both.
    const int panelHeight = std::min(std::max(natural, m_panel->layout()->minimumSize().height()), most);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Lines the panel up with the button's right edge, or its left edge in right-to-left layouts.
    // `QRect::right()` is the last pixel inside, hence the 1: a button at 900 that is 40 wide has
    // right 939, and the 380 wide panel starts at 560.
    const int left = rtl ? button.left() : button.right() + 1 - panelWidth;
    // The inner `max` keeps the upper bound from falling below 0, which `std::clamp` requires: a
    // window 300 wide would give -80, and the panel then starts at 0.
    m_panel->setGeometry(std::clamp(left, 0, std::max(0, width() - panelWidth)), top, panelWidth, panelHeight);
}

void MyOrderMatrixFiltersWidget::mousePressEvent(QMouseEvent *event)
{
    // Presses inside the panel go straight to QDialog, passing over the backdrop's own handling.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        closeWithResult();
    else
        QDialog::mousePressEvent(event);
}
