/*
 * Switches product lists between list and grid through one flag that the whole process shares. A
 * click goes to select, which writes the flag and redraws the tabs; a change made elsewhere
 * arrives through the watch and ends in the same showTab. Index 0 is the list and index 1 the grid
 * throughout, in the captions, the glyphs, the tabs and the flag.
 */
#include "grid_list_view_toggle_widget.h"

#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "widgets/base/shared/shell_styles.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace ShellStyles;

namespace {
constexpr int kHeight = 44;
// A tab's height: the switch's inside its inset.
constexpr int kTabHeight = kHeight - 2 * AppSpacing::chipInset;
} // namespace

// The property is created on the first call and lives until the program ends. It is returned by
// reference, so that callers can watch and set the same flag.
QProperty<bool> &isGridView()
{
    static QProperty<bool> flag(true);
    return flag;
}

// "Grid view" gives "Grid" and "List" stays as it is. A text that starts with a space gives an
// empty caption.
QString GridListViewToggleWidget::firstWord(const QString &text)
{
    const int space = text.indexOf(QLatin1Char(' '));
    return space < 0 ? text : text.left(space);
}

GridListViewToggleWidget::GridListViewToggleWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GridListViewToggleWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(kHeight);
    setStyleSheet(QStringLiteral("QWidget#GridListViewToggleWidget { background: %1; border: 0.5px solid %2; "
                                 "border-radius: %3px; }")
                      .arg(css(withOpacity(accentColor(), 0.075)), css(accentColor()))
                      .arg(kHeight / 2));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppSpacing::chipInset, AppSpacing::chipInset, AppSpacing::chipInset, AppSpacing::chipInset);
    row->setSpacing(0);
    const QString captions[2] = {firstWord(Tr::buttonTooltipListView()), firstWord(Tr::buttonTooltipGridView())};
    const QString glyphs[2] = {Icons::list(), Icons::grid()};
    for (int i = 0; i < 2; ++i) {
        auto *tab = new QPushButton(glyphs[i] + QStringLiteral("  ") + captions[i], this);
        tab->setObjectName(i == 0 ? QStringLiteral("listTab") : QStringLiteral("gridTab"));
        tab->setCursor(Qt::PointingHandCursor);
        tab->setCheckable(true);
        // The tab fills the switch inside its inset, so that its rounding (half its height) makes a
        // pill that sits in the switch's own: at its own height the rounding would not fit and the
        // tab would be drawn square, its corners over the switch's outline.
        tab->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        connect(tab, &QPushButton::clicked, this, [this, i] { select(i); });
        row->addWidget(tab);
        m_tabs[i] = tab;
    }
    // This comes after the loop because showTab uses both tabs, which must exist by then.
    Reactive::watch<bool>(
        this, [] { return isGridView().value(); }, [this](const bool &grid) { showTab(grid ? 1 : 0); });
}

QPushButton *GridListViewToggleWidget::tab(int index) const
{
    return index == 0 || index == 1 ? m_tabs[index] : nullptr;
}

// Clicking the tab that is already on unchecks it, since it is checkable, while writing the same
// value to the flag notifies nobody. The direct showTab call puts the check mark back.
void GridListViewToggleWidget::select(int index)
{
    isGridView() = index == 1;
    showTab(index); // also when the flag was already so
}

void GridListViewToggleWidget::showTab(int index)
{
    m_current = index;
    for (int i = 0; i < 2; ++i) {
        const bool on = i == index;
        m_tabs[i]->setChecked(on);
        // The arg calls fill the lowest number still open, so their order must follow the numbers:
        // %1 to %4 one by one, %5 to %7 together, then %8. The second %2 takes the same side
        // padding as the first.
        m_tabs[i]->setStyleSheet(
            QStringLiteral("QPushButton { background: %5; color: %6; border: none; border-radius: %8px; "
                           "padding: %1px %2px %3px %2px; %4 font-weight: 400; }"
                           "QPushButton:hover { background: %7; }")
                .arg(AppSpacing::inlineGap)
                .arg(AppSpacing::sectionGap)
                .arg(AppSpacing::textGap)
                .arg(AppTypeScale::fontSizeCss(AppTypeScale::toggle))
                .arg(on ? css(accentColor()) : QStringLiteral("transparent"),
                     css(on ? lightTextColor() : withOpacity(textColor(), 0.65)),
                     on ? css(accentColor()) : css(accentTintColor()))
                .arg(kTabHeight / 2));
    }
}
