/*
 * Follows the controllers' state and redraws the sidebar from it. A change of sign-in, access
 * level or language rebuilds every button; a change of section only moves the mark and scrolls the
 * list. Clicks do not touch the mark: they ask RootRoutes to navigate, and the mark follows the
 * section that RootController reports. Scrolling, by wheel or by animation, lands on the offsets
 * that entryStops works out from the list's current layout. The settings and search dialogs share
 * openDialog and closeDialog, driven by their controllers' flags.
 */
#include "side_bar_widget.h"

#include "constants/app_styles.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/reactive.h"
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "presentations/root/profile/app_profile_icon_widget.h"
#include "presentations/root/root_routes.h"
#include "presentations/root/root_shell_style.h"
#include "presentations/root/shell_entries.h"
#include "presentations/root/shell_texts.h"
#include "presentations/root/sidebar/shell_side_bar_button.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/shell_modal_dialog.h"
#include "widgets/base/shared/shell_styles.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/shared/shortcut_caption.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

using namespace ShellStyles;

namespace {

// One list entry. The icon is a function, so the glyph is fetched when a button is made; a null
// icon tells makeButton to choose the glyph by sign-in state. The letter goes into the tooltip's
// shortcut caption.
struct ButtonRow {
    SideBarEnum section;
    const char *letter;
    QString (*icon)();
};

// Display order. Signed-in sections show only when the user may open them.
const ButtonRow kRows[] = {
    {SideBarEnum::dashboard, "d", nullptr},
    {SideBarEnum::products, "p", &Icons::products},
    {SideBarEnum::documents, "o", &Icons::book},
    {SideBarEnum::priceList, "w", &Icons::document},
    {SideBarEnum::myPriceList, "u", &Icons::document},
    {SideBarEnum::downloadPrice, "e", &Icons::downloadPrice},
    {SideBarEnum::crm, "c", &Icons::people},
    {SideBarEnum::orderMatrix, "j", &Icons::orders},
    {SideBarEnum::myOrderMatrix, "h", &Icons::document},
    {SideBarEnum::quoteMatrix, "k", &Icons::quotes},
    {SideBarEnum::quoteTool, "n", &Icons::edit},
    {SideBarEnum::gallery, "g", &Icons::gallery},
    {SideBarEnum::softwareDownloads, "s", &Icons::download},
    {SideBarEnum::partnersLocator, "l", &Icons::location},
    {SideBarEnum::favorites, "f", &Icons::heart},
};

// The state the button list depends on.
struct ListState {
    bool loggedIn = false;
    AppAccessLevelEntity access;
    // Compared by address in the equality below, so two states differ when current() returns
    // another object, not when the texts inside one object change.
    const AppLocalizations *texts = nullptr;
    bool operator==(const ListState &) const = default;
};

// Stands in for a page when an entry's makePage returns null, so the dialog still opens and shows
// its title.
QWidget *placeholderDialogPage(const QString &title)
{
    auto *page = PlainLabel::make(title);
    page->setAlignment(Qt::AlignCenter);
    const RootShellStyle &sizes = RootShellStyle::defaults();
    page->setMinimumSize(sizes.placeholderDialog);
    // The arguments fill the places by number, not by position in the string: %4, the radius,
    // comes before %3, the font rule. Passing them to one arg call also keeps a percent sign in an
    // inserted value from being taken for a place.
    page->setStyleSheet(QStringLiteral("background: %1; border-radius: %4px; %3 color: %2;")
                            .arg(css(backgroundColor()), css(textColor()),
                                 AppTypeScale::fontSizeCss(AppTypeScale::panelTitle),
                                 QString::number(sizes.placeholderDialogRadius)));
    return page;
}

} // namespace

SideBarWidget::SideBarWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SideBarWidget"));
    const RootShellStyle &sizes = RootShellStyle::defaults();
    const int sideMargin = sizes.sideBarMargin;
    // The same side margin is used in the list's and the foot's layouts, so what is left between
    // the margins is exactly one button's width.
    setFixedWidth(sideMargin + sizes.sideBarButtonWidth + sideMargin);
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));

    m_scroll = BareScrollArea::make(this, BareScrollArea::Trait::noSideways);
    m_scroll->setObjectName(QStringLiteral("sideBarList"));
    // The bar is hidden but still holds the scroll position: the wheel handler and the animation
    // both move the list through its value.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("sideBarListContent"));
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(sideMargin, sizes.sideBarTop, sideMargin, 0);
    m_listLayout->setSpacing(0);
    m_scroll->setWidget(m_list);
    column->addWidget(m_scroll, 1);
    // A list taller than the window moves by whole entries under the wheel.
    m_scroll->viewport()->installEventFilter(this);

    auto *divider = new VDHorizontalDividerWidget(this);
    divider->setFixedWidth(sizes.sideBarButtonWidth);
    column->addWidget(divider, 0, Qt::AlignHCenter);
    column->addSpacing(sizes.sideBarFootGap);
    m_footLayout = new QVBoxLayout;
    m_footLayout->setContentsMargins(sideMargin, 0, sideMargin, 0);
    column->addLayout(m_footLayout);
    column->addSpacing(sizes.sideBarFootGap);

    auto &auth = AuthController::instance();
    auto &root = RootController::instance();
    Reactive::watch<ListState>(
        this,
        [&auth] {
            return ListState{auth.isLoggedIn(), auth.accessLevel(), AppLocalizations::current()};
        },
        [this](const ListState &) { rebuild(); });
    Reactive::watch<SideBarEnum>(
        this, [&root] { return root.sideBarEnum(); },
        [this](const SideBarEnum &) {
            markSelected();
            ensureSideBarTileVisibility();
        });
    // The settings and the app-wide search open and close with their controllers' flags.
    struct Follow {
        // The dialog is given as a pointer to member and read only when the flag turns false. A
        // plain pointer copied here would keep the null of construction time and never close
        // anything.
        std::function<bool()> isOpen;
        void (SideBarWidget::*open)();
        QPointer<ShellModalDialog> SideBarWidget::*dialog;
    };
    auto &settings = SettingsController::instance();
    auto &app = AppController::instance();
    for (const Follow &follow :
         {Follow{[&settings] { return settings.isSettingsOpen(); }, &SideBarWidget::openSettingsPage,
                 &SideBarWidget::m_settingsDialog},
          Follow{[&app] { return app.isSearchOpen(); }, &SideBarWidget::openSearch, &SideBarWidget::m_searchDialog}})
        Reactive::watch<bool>(
            this, follow.isOpen,
            [this, follow](const bool &open) {
                // This lambda holds its own copy of follow, because the list the loop runs over is
                // gone once the constructor returns.
                if (open)
                    (this->*follow.open)();
                else
                    closeDialog(this->*follow.dialog);
            },
            false);
}

// Makes a button and records it in m_buttons under its section, replacing an earlier record. The
// button has no parent yet, so the caller must put it in a layout, which gives it one.
ShellSideBarButton *SideBarWidget::makeButton(SideBarEnum section, bool loggedIn)
{
    QString glyph;
    QString letter;
    if (section == SideBarEnum::login) {
        glyph = Icons::login();
        letter = QStringLiteral("m");
    } else {
        // The sign-in button has no row in the table, hence the separate branch above. A section
        // found in neither place would get an empty glyph and letter.
        for (const auto &row : kRows) {
            if (row.section != section)
                continue;
            // The dashboard is the only row without an icon: it shows the grid when signed in and
            // the home glyph when signed out.
            glyph = row.icon ? row.icon() : (loggedIn ? Icons::grid() : Icons::home());
            letter = QString::fromLatin1(row.letter);
        }
    }
    const QString label = ShellTexts::sidebarLabel(section, loggedIn);
    auto *button = new ShellSideBarButton(glyph, label);
    button->setObjectName(QStringLiteral("sideBar_") + SideBarSections::name(section));
    button->setToolTip(PlainLabel::toolTip(ShortcutCaption::of(label, letter, false, true)));
    connect(button, &QAbstractButton::clicked, this, [section] { RootRoutes::goToSection(section); });
    m_buttons.insert(section, button);
    return button;
}

// Replaces all buttons and the foot. The order matters: the old buttons are hidden and forgotten
// before new ones are recorded under the same sections, and marking and scrolling come last
// because they look buttons up in m_buttons.
void SideBarWidget::rebuild()
{
    const bool loggedIn = AuthController::instance().isLoggedIn();
    // Buttons go later: one of them may be the sender of the click that led here.
    for (const auto &button : std::as_const(m_buttons)) {
        if (button) {
            VDLayoutItems::hideThenDeleteLater(button);
        }
    }
    m_buttons.clear();
    // Deleting a layout item frees the item alone, not the widget it held; the old buttons go
    // through their own delayed deletion. Emptying the layout also drops the old gaps and the
    // stretch.
    while (QLayoutItem *item = m_listLayout->takeAt(0))
        delete item;
    for (const auto &row : kRows) {
        if (!RootRoutes::maySidebarSection(row.section))
            continue;
        m_listLayout->addWidget(makeButton(row.section, loggedIn));
        const RootShellStyle &sizes = RootShellStyle::defaults();
        m_listLayout->addSpacing(row.section == SideBarEnum::favorites ? sizes.favoritesGap : sizes.entryGap);
    }
    // Takes up the spare height when the list is shorter than the view, so the entries stay packed
    // at the top.
    m_listLayout->addStretch(1);

    // When signed out the foot is also in m_buttons, so the loop above has already handled it; the
    // pointer stays set until the deletion really happens.
    if (m_foot) {
        VDLayoutItems::hideThenDeleteLater(m_foot);
    }
    if (loggedIn)
        m_foot = new AppProfileIconWidget(50, true);
    else
        m_foot = makeButton(SideBarEnum::login, loggedIn);
    // The foot's layout is not emptied by hand, since Qt drops a widget's layout item when the
    // widget is deleted. Until then the old foot is hidden and takes no room.
    m_footLayout->addWidget(m_foot, 0, Qt::AlignHCenter);
    markSelected();
    ensureSideBarTileVisibility();
}

void SideBarWidget::markSelected()
{
    // Every button is set, not just the new one, so the former mark is cleared in the same pass.
    // If the current section has no button, none stays marked.
    const SideBarEnum current = RootController::instance().sideBarEnum();
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        if (it.value())
            it.value()->setSelected(it.key() == current);
    }
}

void SideBarWidget::ensureSideBarTileVisibility()
{
    // Waits for the event loop, because buttons just added by rebuild have no final geometry yet.
    // The section is read when the timer fires, so of several quick changes the last one counts.
    // With this as context, the call is dropped if the sidebar is destroyed first.
    QTimer::singleShot(0, this, [this] {
        ShellSideBarButton *button = m_buttons.value(RootController::instance().sideBarEnum());
        // The sign-in button lies in the foot, outside m_list, so it has nothing to scroll.
        if (!button || button->parentWidget() != m_list)
            return;
        // A button in full view stays where it is: the list moves only to bring one into view.
        QWidget *view = m_scroll->viewport();
        const QRect inView(button->mapTo(view, QPoint(0, 0)), button->size());
        if (view->rect().contains(inView))
            return;
        QScrollBar *bar = m_scroll->verticalScrollBar();
        // Aims to centre the button, then steps back to an entry's top. A button at y 600, 60
        // high, in a view of 400 gives 600 + 30 - 200 = 430; with stops at 0, 420 and 490 the
        // target is 420.
        const int target = stopAtOrAbove(qBound(
            bar->minimum(), button->y() + button->height() / 2 - m_scroll->viewport()->height() / 2, bar->maximum()));
        if (target == bar->value())
            return;
        // No start value is set, so the animation runs from wherever the bar stands when it
        // starts.
        auto *animation = new QPropertyAnimation(bar, "value", this);
        animation->setDuration(350);
        animation->setEasingCurve(QEasingCurve::InCubic);
        animation->setEndValue(target);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

// Works out the offsets from the present layout at each call. With a top margin of 10, entries at
// y 10, 80 and 150 and a bar maximum of 100, the entries give 0, 70 and 140; the result is 0, 70,
// 100, since 140 cannot be reached. The list is never empty and rises strictly, which the binary
// search in eventFilter relies on.
QList<int> SideBarWidget::entryStops() const
{
    QList<int> stops{0};
    QScrollBar *bar = m_scroll->verticalScrollBar();
    const int top = m_listLayout->contentsMargins().top();
    for (int i = 0; i < m_listLayout->count(); ++i) {
        // Gaps and the stretch are layout items without a widget, so they are passed over.
        QWidget *entry = m_listLayout->itemAt(i)->widget();
        if (!entry || entry->isHidden())
            continue;
        const int stop = entry->y() - top;
        if (stop > stops.constLast() && stop < bar->maximum())
            stops << stop;
    }
    // The end of the list is a stop even where no entry starts, or the last entries could stay
    // partly cut off.
    if (bar->maximum() > stops.constLast())
        stops << bar->maximum();
    return stops;
}

int SideBarWidget::stopAtOrAbove(int offset) const
{
    // The stops rise, so the last one that passes the test is the nearest; 0 remains when none
    // does.
    int chosen = 0;
    for (int stop : entryStops()) {
        if (stop <= offset)
            chosen = stop;
    }
    return chosen;
}

bool SideBarWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        // A purely sideways wheel movement is not consumed here and goes on to the scroll area.
        if (delta == 0)
            return false;
        const QList<int> stops = entryStops();
        QScrollBar *bar = m_scroll->verticalScrollBar();
        // Index of the last stop not beyond the current position. With stops 0, 70, 100 and the
        // bar at 85, upper_bound points at 100, so this is 1.
        const int at = int(std::upper_bound(stops.cbegin(), stops.cend(), bar->value()) - stops.cbegin()) - 1;
        // Down goes to the next stop: from 85 to 100. Up first returns to the top of the entry
        // that is partly scrolled away, from 85 to 70, and only from exactly 70 goes on to 0. The
        // clamp holds the index at both ends. The size of the delta plays no part: each event
        // moves one stop.
        const int next =
            std::clamp(delta < 0 ? at + 1 : (stops.value(at) == bar->value() ? at - 1 : at), 0, int(stops.size()) - 1);
        bar->setValue(stops.value(next));
        // Consumes the event, otherwise the scroll area would also move the list by its own step.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QList<SideBarEnum> SideBarWidget::shownSections() const
{
    // Walks the table instead of m_buttons, because a QHash keeps no order.
    QList<SideBarEnum> sections;
    for (const auto &row : kRows) {
        if (m_buttons.value(row.section))
            sections << row.section;
    }
    if (m_buttons.value(SideBarEnum::login))
        sections << SideBarEnum::login;
    return sections;
}

ShellSideBarButton *SideBarWidget::button(SideBarEnum section) const
{
    return m_buttons.value(section);
}

bool SideBarWidget::showsProfileIcon() const
{
    return qobject_cast<AppProfileIconWidget *>(m_foot.data()) != nullptr;
}

void SideBarWidget::openSettingsPage()
{
    openDialog(m_settingsDialog,
               {&ShellEntries::makeSettingsPage, &Tr::sidebarTileSettings, QStringLiteral("settingsDialog"),
                ShellModalDialog::Placement{}, [] { SettingsController::instance().setSettingsOpen(false); }});
}

void SideBarWidget::closeDialog(ShellModalDialog *dialog)
{
    // Closing by the user clears the flag, which leads back here. QDialog hides itself before it
    // emits finished, so the dialog is no longer visible then and is not rejected twice.
    if (dialog && dialog->isVisible())
        dialog->reject();
}

void SideBarWidget::openSearch()
{
    // The search sits near the top of the window, over a lighter blur than the other dialogs.
    openDialog(m_searchDialog, {&ShellEntries::makeSearchPage,
                                &Tr::constantSearchApp,
                                QStringLiteral("searchDialog"),
                                {Qt::AlignTop | Qt::AlignHCenter, searchBackdropSigma},
                                [] { AppController::instance().setSearchOpen(false); }});
}

void SideBarWidget::openDialog(QPointer<ShellModalDialog> &dialog, const DialogEntry &entry)
{
    // A dialog closed a moment ago may still wait for its deletion: it makes way for a new one.
    if (dialog && dialog->isVisible())
        return;
    if (dialog)
        dialog->deleteLater();
    QWidget *page = entry.makePage();
    if (!page)
        page = placeholderDialogPage(entry.title());
    // The parameter is a reference to the member pointer, so this also makes the member follow the
    // new dialog. The old one, if any, is deleted later on its own.
    dialog = new ShellModalDialog(page, this, entry.placement);
    dialog->setObjectName(entry.name);
    connect(dialog, &QDialog::finished, this, entry.finished);
    // Returns at once instead of waiting for the dialog, so its end is reported through finished,
    // connected just before.
    dialog->open();
}
