/*
 * Shows the team members as a table filtered by department tab, search text and date range, with
 * actions to add, edit, delete, set access levels and switch the status. Users, loading flag and
 * tab index live in ProfileController, and a watch on these three rebuilds tabs and rows, so the
 * actions change the controller's list and not the widgets. Search text and date range belong to
 * the page, so a change to them calls rebuildList() directly. Requests run as coroutines with the
 * token of the login record. The search field is an overlay, and an application-wide event filter
 * closes it on a press elsewhere.
 */
#include "profile_users_and_permissions_page.h"

#include "widgets/base/shared/vd_kit_painters.h"
#include "widgets/shared/flat_tool_button.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/profile/profile_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "data/models/remote/reply_reader.h"
#include "functions/profile_form_rules.h"
#include "functions/string_advanced_contains.h"
#include "l10n/app_date_format.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "presentations/products/catalog_page_parts.h"
#include "presentations/profile/profile_notify.h"
#include "presentations/profile/profile_style.h"
#include "presentations/profile/profile_user_access_level_settings_root_widget.h"
#include "presentations/profile/profile_users_and_permissions_add_edit_users_page.h"
#include "widgets/base/app_tab_bar_widget.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/custom_switch_widget.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/show_confirmation_dialog.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_date_range_picker.h"
#include "widgets/base/vd_date_range_picker_controller.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/base/vd_backdrop_dialog.h"
#include "widgets/base/vd_shadow_style.h"
#include "widgets/shared/shortcut_caption.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A department tab's caption: the department alone, then "Business Manager" and the "… Dept"
// tabs in the language's word order.
QString usersTabCaption(const QString &department, int index)
{
    if (index == 0)
        return department;
    return CaptionWordOrder::join(department, index == 1 ? Tr::constantManager() : Tr::constantDept());
}

QString usersFirstUpper(QString text)
{
    // The whole text is lowered before the first letter is raised, so "Delete User?" becomes
    // "Delete user?". Do not pass names or addresses through it, as they would lose their
    // capitals.
    text = text.toLower();
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

QString usersCreatedAt(const std::optional<QString> &added)
{
    // A missing date and one that cannot be parsed both end as the empty mark.
    const std::optional<QDateTime> when = added ? ReplyReader::parseDate(*added) : std::nullopt;
    return when ? AppDateFormat::format(when->date(), QStringLiteral("dd MMM, yyyy")) : ProfileFormRules::emptyMark;
}

QLabel *usersCell(const QString &text, QWidget *parent, bool muted = false)
{
    auto *label = PlainLabel::make(text, parent);
    // Names and emails come from data; as plain text, any markup in them is shown as typed.
    label->setTextFormat(Qt::PlainText);
    VDKitPalette::setPixelSize(label, AppTypeScale::body);
    if (muted) {
        VDKitPalette::setTextColor(label, styles().colors().mutedTextColor);
    }
    return label;
}

QToolButton *usersAction(const AppIcon &icon, const QString &tooltip, const QColor &color, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    const int size = ProfileStyle::defaults().usersActionIcon;
    button->setIcon(icon.icon(size, color));
    button->setIconSize(QSize(size, size));
    button->setToolTip(PlainLabel::toolTip(tooltip));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

ProfileUsersAndPermissionsPage::ProfileUsersAndPermissionsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProfileUsersAndPermissionsPage"));
    setAutoFillBackground(true);
    // The page takes the focus by Tab and by click, which keyPressEvent() needs to receive the
    // shortcuts.
    setFocusPolicy(Qt::StrongFocus);
    // Ctrl+F opens this page's search, not the app's, while the page has the focus.
    setProperty("ownsFindShortcut", true);
    ProfileController &profile = ProfileController::instance();

    const int toolIcon = ProfileStyle::defaults().usersToolIcon;
    QToolButton *refresh =
        FlatToolButton::refresh(this, QStringLiteral("usersRefresh"), toolIcon, styles().colors().textColor);
    connect(refresh, &QToolButton::clicked, this,
            [this] { launchDetached(reload(), QStringLiteral("profile"), QStringLiteral("team reload")); });
    m_searchButton = new QToolButton(this);
    m_searchButton->setObjectName(QStringLiteral("usersSearchButton"));
    m_searchButton->setAutoRaise(true);
    m_searchButton->setIconSize(QSize(toolIcon, toolIcon));
    m_searchButton->setCursor(Qt::PointingHandCursor);
    connect(m_searchButton, &QToolButton::clicked, this, &ProfileUsersAndPermissionsPage::showSearch);

    // The search button has to exist by now: this call ends in updateDateButton(), which goes on
    // to updateSearchButton() and draws that button's icon and tooltip.
    buildSearchOverlay();
    // Made without a caption; rebuildTabs() sets it to suit the current department.
    m_add = new VDPrimaryTextButton(QString(), this);
    m_add->setObjectName(QStringLiteral("usersAdd"));
    m_add->setIconGlyph(styles().icons().userAdd.glyph());
    m_add->setOnPressed([this] { openForm(std::nullopt); });

    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    column->addWidget(
        CatalogPageParts::titleBar(Tr::constantUsersAndPermissions(), 500, {refresh, m_searchButton, m_add}, this));
    m_tabHolder = new QVBoxLayout;
    column->addLayout(m_tabHolder);
    // The count of eight tabs is fixed here and the index is held to 0 to 7. The department list
    // must keep that length, since rebuildTabs() makes one label for each department.
    m_tabs = new VDTabController(8, qBound(0, profile.usersTabIndex(), 7), this);
    // A change of tab goes into ProfileController, and the watch below then rebuilds the list from
    // there.
    connect(m_tabs, &VDTabController::indexChanged, this,
            [this](int index, int) { ProfileController::instance().setUsersTabIndex(index); });
    auto *scroll = BareScrollArea::make(this, BareScrollArea::Trait::noSideways);
    m_listContent = new QWidget(scroll);
    m_list = new QVBoxLayout(m_listContent);
    const ProfileStyle &style = ProfileStyle::defaults();
    m_list->setContentsMargins(style.pagePadding, style.usersListTop, style.pagePadding, style.pagePadding);
    m_list->setSpacing(0);
    scroll->setWidget(m_listContent);
    column->addWidget(scroll, 1);

    // Members the controller already holds are shown without a new request; only an empty list is
    // fetched.
    if (profile.users().isEmpty())
        launchDetached(profile.getPartnersUsersList(partnerIdOfRecord(), tokenOfRecord()), QStringLiteral("profile"),
                       QStringLiteral("team list"));
    // The tuple names the values whose change causes a rebuild. usersLoadFailed() is not among
    // them, so a change in it shows at the next rebuild that one of these three brings about.
    Reactive::watch<std::tuple<QList<ProfilePartnerUserRemoteModel>, bool, int>>(
        this,
        [] {
            ProfileController &p = ProfileController::instance();
            return std::tuple(p.users(), p.usersLoading(), p.usersTabIndex());
        },
        [this](const auto &) {
            rebuildTabs();
            rebuildList();
        });
}

// The search field lies over the page, closed until Ctrl+F or the search button opens it; its
// suffix picks the dates.
void ProfileUsersAndPermissionsPage::buildSearchOverlay()
{
    m_searchOverlay = new QWidget(this);
    m_searchOverlay->setObjectName(QStringLiteral("usersSearchOverlay"));
    VDShadowStyle{AppSpacing::gap, AppSpacing::hairline, 0.25}.apply(m_searchOverlay);
    auto *overlayRow = new QHBoxLayout(m_searchOverlay);
    overlayRow->setContentsMargins(0, 0, 0, 0);
    m_search = new textfields::VDTextField(1, m_searchOverlay);
    m_search->setObjectName(QStringLiteral("usersSearch"));
    VDTextFieldStyle fieldStyle = m_search->fieldStyle();
    fieldStyle.filled = true;
    fieldStyle.fillColor = styles().colors().backgroundColor;
    m_search->setFieldStyle(fieldStyle);
    m_search->setLabelText(Tr::textFieldHintTextSearch());
    m_search->setHintText(Tr::textFieldHintTextSearch());
    m_search->setFixedWidth(ProfileStyle::defaults().usersSearchWidth);
    auto *searchIcon = PlainLabel::make();
    searchIcon->setPixmap(styles().icons().search.pixmap(20, styles().colors().mutedTextColor));
    searchIcon->setContentsMargins(AppSpacing::sectionGap, 0, AppSpacing::gap, 0);
    m_search->setPrefix(searchIcon);
    // The text is kept trimmed, so blanks alone do not count as a filter. The button is updated
    // too, because its dot and tooltip tell whether a search applies.
    connect(m_search, &textfields::VDTextField::changed, this, [this](const QString &text) {
        m_searchValue = text.trimmed();
        updateSearchButton();
        rebuildList();
    });
    overlayRow->addWidget(m_search);
    m_dateButton = new QToolButton(m_search);
    m_dateButton->setObjectName(QStringLiteral("usersDates"));
    m_dateButton->setAutoRaise(true);
    m_dateButton->setIconSize(QSize(ProfileStyle::defaults().usersDateIcon, ProfileStyle::defaults().usersDateIcon));
    connect(m_dateButton, &QToolButton::clicked, this, &ProfileUsersAndPermissionsPage::showDateTimePicker);
    // As the field's suffix, the date button opens and closes with the overlay.
    m_search->setSuffix(m_dateButton);
    m_searchOverlay->adjustSize();
    // Qt shows child widgets together with their parent unless they were hidden explicitly, so
    // this keeps the overlay closed when the page first appears.
    m_searchOverlay->hide();
    // Gives both tool buttons their first icon. It needs the overlay, because updateSearchButton()
    // asks whether the search is open.
    updateDateButton();
}

ProfileUsersAndPermissionsPage::~ProfileUsersAndPermissionsPage() = default;

QString ProfileUsersAndPermissionsPage::partnerIdOfRecord()
{
    // The record is read afresh at each call, so the id follows the current login. A missing
    // record, profile or general part gives an empty id.
    const auto record = AuthController::instance().loginModel();
    return record && record->profile && record->profile->general
               ? record->profile->general->partnerId.value_or(QString())
               : QString();
}

QString ProfileUsersAndPermissionsPage::tokenOfRecord()
{
    const auto record = AuthController::instance().loginModel();
    return record ? record->token.value_or(QString()) : QString();
}

// The counts come from the full list and ignore search and dates, so the numbers on the tabs stay
// the same while the user types.
QList<int> ProfileUsersAndPermissionsPage::tabCounts() const
{
    QList<int> counts;
    const QList<ProfilePartnerUserRemoteModel> users = ProfileController::instance().users();
    for (const ProfileNameValueEntity &department : ProfileController::getDepartmentSuggestions()) {
        int n = 0;
        for (const auto &user : users)
            n += ProfileFormRules::inDepartment(user.dept, department.value) ? 1 : 0;
        counts.append(n);
    }
    return counts;
}

QString ProfileUsersAndPermissionsPage::addButtonText() const
{
    const QList<ProfileNameValueEntity> departments = ProfileController::getDepartmentSuggestions();
    const int index = qBound(0, ProfileController::instance().usersTabIndex(), int(departments.size()) - 1);
    const QString &name = departments.at(index).name;
    // The dialog opened by the button forms its title by the same rule, so change both together.
    const bool owner = departments.at(index).value.toLower() == departments.first().value.toLower();
    return Tr::constantAdd() + QLatin1Char(' ') + (owner ? name : CaptionWordOrder::join(name, Tr::constantUser()));
}

// A user has to pass all the filters that are set: department, then dates, then search. The order
// of the controller's list is kept.
QList<ProfilePartnerUserRemoteModel> ProfileUsersAndPermissionsPage::shownUsers() const
{
    const QList<ProfileNameValueEntity> departments = ProfileController::getDepartmentSuggestions();
    const int index = qBound(0, ProfileController::instance().usersTabIndex(), int(departments.size()) - 1);
    QList<ProfilePartnerUserRemoteModel> out;
    for (const auto &user : ProfileController::instance().users()) {
        if (!ProfileFormRules::inDepartment(user.dept, departments.at(index).value))
            continue;
        if (m_range && !ProfileFormRules::inDateRange(user.addedDate, m_range->first, m_range->second))
            continue;
        // The user is dropped only if neither the full name nor the email contains the query. A
        // missing email is searched as empty text.
        if (!m_searchValue.isEmpty() && !StringAdvancedContains::containsQuery(user.fullName(), m_searchValue)
            && !StringAdvancedContains::containsQuery(user.email.value_or(QString()).trimmed(), m_searchValue))
            continue;
        out.append(user);
    }
    return out;
}

void ProfileUsersAndPermissionsPage::setDateRange(std::optional<std::pair<QDate, QDate>> range)
{
    m_range = std::move(range);
    // This refreshes the search button as well, whose tooltip also names the range.
    updateDateButton();
    // The range is not among the watched values, so the list has to be rebuilt from here.
    rebuildList();
}

void ProfileUsersAndPermissionsPage::updateDateButton()
{
    // The error colour marks a range that is in force, not a fault.
    const QColor color = m_range ? styles().colors().errorColor : styles().colors().textColor;
    m_dateButton->setIcon(styles().icons().reminder.icon(ProfileStyle::defaults().usersDateIcon, color));
    m_dateButton->setToolTip(PlainLabel::toolTip(
        m_range ? QStringLiteral("Date Range: ") + AppDateFormat::format(m_range->first, QStringLiteral("dd MMM, yyyy"))
                      + QStringLiteral(" - ") + AppDateFormat::format(m_range->second, QStringLiteral("dd MMM, yyyy"))
                : Tr::constantFilterByDates()));
    // The date button is hidden while the search is closed, so the search button has to show the
    // range too.
    updateSearchButton();
}

void ProfileUsersAndPermissionsPage::updateSearchButton()
{
    const bool active = !m_searchValue.isEmpty() || m_range;
    const int size = m_searchButton->iconSize().width();
    QPixmap icon = styles().icons().search.pixmap(size, styles().colors().textColor);
    // The painter exists only inside this block, so it has finished with the pixmap before an icon
    // is made from it.
    if (active) {
        // A dot in the error colour on the icon's top-right corner while a filter applies.
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        // An icon size of 20 gives a dot of 8. The painter works in logical units, so the pixmap's
        // width is divided by its pixel ratio: 40 pixels at ratio 2 put the dot at x = 12.
        const qreal dot = size / 2.5;
        VDKitPainters::fillEllipse(painter, QRectF(icon.width() / icon.devicePixelRatio() - dot, 0, dot, dot),
                                   styles().colors().errorColor);
    }
    // The open field covers the button: its glyph does not show around the field's round ends.
    m_searchButton->setIcon(isSearchShown() ? QIcon() : QIcon(icon));
    // Without a filter the tooltip names the shortcut; otherwise it lists the filters in force,
    // one to a line.
    if (!active) {
        m_searchButton->setToolTip(
            PlainLabel::toolTip(ShortcutCaption::of(Tr::textFieldHintTextSearch(), QStringLiteral("f"))));
        return;
    }
    QStringList lines;
    if (!m_searchValue.isEmpty())
        lines.append(Tr::textFieldHintTextSearch() + QStringLiteral(": \"") + m_searchValue + QLatin1Char('"'));
    if (m_range) {
        lines.append(CaptionWordOrder::join(Tr::constantDate(), Tr::constantRange()) + QStringLiteral(": ")
                     + AppDateFormat::format(m_range->first, QStringLiteral("dd MMM, yyyy")) + QStringLiteral(" - ")
                     + AppDateFormat::format(m_range->second, QStringLiteral("dd MMM, yyyy")));
    }
    m_searchButton->setToolTip(PlainLabel::toolTip(lines.join(QLatin1Char('\n'))));
}

bool ProfileUsersAndPermissionsPage::isSearchShown() const
{
    // isVisible() would not do here, since it is also false for an open overlay while the page
    // itself is not on screen.
    return !m_searchOverlay->isHidden();
}

void ProfileUsersAndPermissionsPage::placeSearchOverlay()
{
    // Its top end corner on the search button's, so that it covers the button and opens towards
    // the title (the top-right corner left to right, the top-left one right to left).
    m_searchOverlay->adjustSize();
    // The button's position is mapped to the page, because the overlay is a child of the page and
    // move() takes the parent's coordinates.
    const QPoint buttonTop = m_searchButton->mapTo(this, QPoint(0, 0));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Left to right, a button at 700 that is 40 wide and an overlay 300 wide give 440, so both
    // right edges lie at 740. Right to left, the left edges meet.
    const int x = rtl ? buttonTop.x() : buttonTop.x() + m_searchButton->width() - m_searchOverlay->width();
    m_searchOverlay->move(x, buttonTop.y());
}

void ProfileUsersAndPermissionsPage::showSearch()
{
    if (isSearchShown())
        return;
    // Placed before it is shown, so it does not appear at an earlier position first.
    placeSearchOverlay();
    m_searchOverlay->show();
    m_searchOverlay->raise();
    // Comes after show(), because the glyph is left out only once isSearchShown() is true.
    updateSearchButton();
    // The filter is set on the whole application, since the press that closes the search can land
    // on any widget. hideSearch() takes it off again.
    qApp->installEventFilter(this);
    // The focus is set on the next turn of the event loop. With m_search as context the call is
    // dropped if the field is deleted, and the test inside covers one that was closed meanwhile.
    QTimer::singleShot(0, m_search, [field = m_search] {
        if (field->isVisible())
            field->focusInput();
    });
}

void ProfileUsersAndPermissionsPage::hideSearch()
{
    if (!isSearchShown())
        return;
    qApp->removeEventFilter(this);
    m_searchOverlay->hide();
    // Comes after hide(), so that the button gets its glyph back.
    updateSearchButton();
    // Runs after the current event, such as the press that closed the search, has been handled.
    // The page then takes the focus, so that its shortcuts work again.
    QTimer::singleShot(0, this, [this] {
        m_search->clearInputFocus();
        setFocus(Qt::OtherFocusReason);
    });
}

bool ProfileUsersAndPermissionsPage::eventFilter(QObject *watched, QEvent *event)
{
    // A press elsewhere in this window closes the search; other windows (the date picker) do not.
    if (event->type() == QEvent::MouseButtonPress && isSearchShown()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == window() && !m_searchOverlay->isAncestorOf(widget)
            && widget != m_searchOverlay) {
            // The position is checked as well as the widget, so a press inside the overlay's
            // rectangle leaves it open whichever widget receives it.
            const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            if (!m_searchOverlay->rect().contains(m_searchOverlay->mapFromGlobal(at)))
                hideSearch();
        }
    }
    // The event is passed on, so the press that closes the search still acts on the widget under
    // it.
    return QWidget::eventFilter(watched, event);
}

void ProfileUsersAndPermissionsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The open field stays on the search button, which moves with the page's width.
    if (isSearchShown())
        QTimer::singleShot(0, this, [this] {
            // The delay lets the layout move the button first. The search may have been closed in
            // between, so it is tested again.
            if (isSearchShown())
                placeSearchOverlay();
        });
}

void ProfileUsersAndPermissionsPage::mousePressEvent(QMouseEvent *event)
{
    // A click in the page gives it the keyboard focus back, for its shortcuts.
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void ProfileUsersAndPermissionsPage::showDateTimePicker()
{
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("usersDatePicker"));
    dialog->setModal(true);
    dialog->resize(ProfileStyle::defaults().usersDatePicker);
    auto *column = new QVBoxLayout(dialog);
    // Picker and controller are children of the dialog and are deleted with it.
    auto *controller = new VDDateRangePickerController(dialog);
    controller->setSelectionMode(VDDateRangePickerSelectionMode::range);
    controller->setBounds(QDate(2010, 1, 1), QDate::currentDate());
    // Opening the picker again starts from the range in force.
    if (m_range)
        controller->setSelectedRange(VDDateRange{m_range->first, m_range->second});
    column->addWidget(new VDDateRangePicker(controller, dialog), 1);
    auto *buttons = new QHBoxLayout;
    auto *reset = new VDSecondaryTextButton(Tr::constantReset(), dialog);
    // Reset clears the filter at once and closes the picker. Leaving the dialog by Escape keeps
    // the filter as it was.
    reset->setOnPressed([this, dialog] {
        setDateRange(std::nullopt);
        dialog->reject();
    });
    auto *apply = new VDPrimaryTextButton(Tr::constantApply(), dialog);
    apply->setOnPressed([this, dialog, controller] {
        const std::optional<VDDateRange> range = controller->selectedRange();
        // One picked day has no end date and becomes a range of that day alone: 5 May gives 5 May
        // to 5 May. Without a start date the filter stays unchanged and the dialog still closes.
        if (range && range->startDate)
            setDateRange(std::pair(*range->startDate, range->endDate.value_or(*range->startDate)));
        dialog->accept();
    });
    buttons->addStretch(1);
    buttons->addWidget(reset);
    buttons->addWidget(apply);
    column->addLayout(buttons);
    // finished is emitted on accept and on reject, so one connection covers each way of closing.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    // open() returns at once; the result arrives through the button handlers above.
    dialog->open();
}

void ProfileUsersAndPermissionsPage::rebuildTabs()
{
    const QList<int> counts = tabCounts();
    // Set before the early return, because the caption depends on the tab, which can change while
    // the counts do not.
    m_add->setText(addButtonText());
    // Switching tabs leaves the counts alone, so the bar is kept. It is built the first time and
    // again when a number in a label has changed.
    if (m_tabBar && counts == m_shownCounts)
        return;
    m_shownCounts = counts;
    QStringList labels;
    const QList<ProfileNameValueEntity> departments = ProfileController::getDepartmentSuggestions();
    // arg() applies to the count's pattern only, so a percent sign in a department's name is left
    // alone.
    for (int i = 0; i < departments.size(); ++i)
        labels.append(usersTabCaption(departments.at(i).name, i) + QStringLiteral("  (%1)").arg(counts.value(i)));
    // The selected index is kept in m_tabs, which outlives the bar, so the selection carries over
    // to the new one.
    m_tabBar = AppTabBarWidget::replace(
        m_tabBar, m_tabs, [this](int index) { m_tabs->setIndex(index); }, labels,
        {m_tabHolder, -1, QStringLiteral("usersTabs"), std::nullopt}, this);
}

void ProfileUsersAndPermissionsPage::rebuildList()
{
    // The old widgets are deleted later, not at once, because a rebuild can start from inside one
    // of them, as when a row's status switch changes the list.
    VDLayoutItems::clear(m_list, VDLayoutItems::Widgets::deleteLater);
    ProfileController &profile = ProfileController::instance();
    // Loading is tested first, then failure, so placeholders replace the error message while a
    // retry is loading.
    if (profile.usersLoading()) {
        for (int i = 0; i < 6; ++i) {
            auto *bar = new VDShimmerBox(8, m_listContent);
            bar->setObjectName(QStringLiteral("usersPlaceholder"));
            bar->setFixedHeight(ProfileStyle::defaults().usersLoaderHeight);
            m_list->addWidget(bar);
            m_list->addSpacing(ProfileStyle::defaults().usersLoaderGap);
        }
    } else if (profile.usersLoadFailed()) {
        auto *failed = new QWidget(m_listContent);
        auto *c = new QVBoxLayout(failed);
        NoResultFoundWidget::Options options;
        options.imageSize = ProfileStyle::defaults().usersEmptyImage;
        options.textSize = AppTypeScale::sectionTitle;
        options.message = Tr::constantSomethingWentWrongWhileFetchingTheUsers();
        c->addWidget(new NoResultFoundWidget(options, failed));
        auto *retry = new VDPrimaryTextButton(Tr::constantRetry(), failed);
        retry->setObjectName(QStringLiteral("usersRetry"));
        // The handler captures nothing, so it does not depend on this button or page while the
        // list is fetched. The watch shows the progress.
        retry->setOnPressed([] {
            launchDetached(ProfileController::instance().getPartnersUsersList(partnerIdOfRecord(), tokenOfRecord()),
                           QStringLiteral("profile"), QStringLiteral("team list"));
        });
        c->addWidget(retry, 0, Qt::AlignHCenter);
        m_list->addWidget(failed);
    } else {
        const QList<ProfilePartnerUserRemoteModel> shown = shownUsers();
        // Reached when the department has no members and also when the filters leave none; the
        // message is the same.
        if (shown.isEmpty()) {
            NoResultFoundWidget::Options options;
            options.imageSize = ProfileStyle::defaults().usersEmptyImage;
            options.textSize = AppTypeScale::sectionTitle;
            options.message = Tr::constantNoUsersAvailable();
            m_list->addWidget(new NoResultFoundWidget(options, m_listContent));
        } else {
            auto *header = new QWidget(m_listContent);
            auto *h = new QHBoxLayout(header);
            // The stretches 3, 4 and 2 and the two fixed widths must match those in row(), or the
            // headings no longer stand over their columns.
            h->addWidget(usersCell(Tr::constantName(), header, true), 3);
            h->addWidget(usersCell(Tr::constantEmail(), header, true), 4);
            auto *actions = usersCell(Tr::constantActions(), header, true);
            actions->setFixedWidth(ProfileStyle::defaults().usersActionsWidth);
            h->addWidget(actions);
            auto *status = usersCell(Tr::constantStatus(), header, true);
            status->setFixedWidth(ProfileStyle::defaults().usersStatusWidth);
            h->addWidget(status);
            h->addWidget(usersCell(Tr::constantCreatedAt(), header, true), 2);
            m_list->addWidget(header);
            for (const auto &user : shown)
                m_list->addWidget(row(user, m_listContent));
        }
    }
    // Takes up the spare height, so that the content stays at the top.
    m_list->addStretch(1);
    // Emitted after placeholders, the error and the empty message too, not only after rows.
    Q_EMIT listRebuilt();
}

QWidget *ProfileUsersAndPermissionsPage::row(const ProfilePartnerUserRemoteModel &user, QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QStringLiteral("userRow_") + user.userId.value_or(QString()));
    auto *h = new QHBoxLayout(line);
    h->addWidget(usersCell(user.fullName(), line), 3);
    h->addWidget(usersCell(user.email.value_or(ProfileFormRules::emptyMark), line), 4);
    auto *actions = new QWidget(line);
    actions->setFixedWidth(ProfileStyle::defaults().usersActionsWidth);
    auto *a = new QHBoxLayout(actions);
    a->setContentsMargins(0, 0, 0, 0);
    auto *edit = usersAction(styles().icons().userEdit, Tr::constantEdit(), styles().colors().textColor, actions);
    // The handler holds a copy of the user as it was when the row was built; a change to the
    // controller's list builds new rows with new copies.
    connect(edit, &QToolButton::clicked, this, [this, user] { openForm(user); });
    auto *access =
        usersAction(styles().icons().key, Tr::constantAccessSettings(), styles().colors().textColor, actions);
    connect(access, &QToolButton::clicked, this, [this, user] { openAccessLevels(user); });
    auto *remove =
        usersAction(styles().icons().deleteIcon, Tr::constantDelete(), styles().colors().errorColor, actions);
    connect(remove, &QToolButton::clicked, this, [this, user] {
        launchDetached(deleteUser(user), QStringLiteral("profile"), QStringLiteral("member deletion"));
    });
    a->addWidget(edit);
    a->addWidget(access);
    a->addWidget(remove);
    a->addStretch(1);
    h->addWidget(actions);
    const QString id = user.userId.value_or(QString());
    // Only the id is handed on, and setStatus() looks the member up in the list as it is at that
    // moment.
    auto *status = new CustomSwitchWidget(
        user.isActive(), 44,
        [this, id](bool on) {
            launchDetached(setStatus(id, on), QStringLiteral("profile"), QStringLiteral("member status"));
        },
        line);
    status->setObjectName(QStringLiteral("status"));
    // The wrapper gives the column its fixed width, while the switch keeps its own size at the
    // start of it.
    auto *statusCell = new QWidget(line);
    statusCell->setFixedWidth(ProfileStyle::defaults().usersStatusWidth);
    auto *s = new QHBoxLayout(statusCell);
    s->setContentsMargins(0, 0, 0, 0);
    s->addWidget(status);
    s->addStretch(1);
    h->addWidget(statusCell);
    h->addWidget(usersCell(usersCreatedAt(user.addedDate), line), 2);
    return line;
}

QCoro::Task<void> ProfileUsersAndPermissionsPage::reload()
{
    // The field keeps its text; the list shows unfiltered until the text changes.
    hideSearch();
    m_searchValue.clear();
    m_range.reset();
    // Refreshes the search button as well, so both buttons lose their filter marks.
    updateDateButton();
    ProfileController &profile = ProfileController::instance();
    // Emptied before the request, so that the former members do not stay on screen while the new
    // list loads.
    profile.setUsers({});
    // Locals in the coroutine's frame last for the whole wait, however the callee takes its
    // arguments.
    const QString partnerId = partnerIdOfRecord();
    const QString token = tokenOfRecord();
    // No member of the page is used after this wait, which is why there is no guard pointer here.
    co_await profile.getPartnersUsersList(partnerId, token);
}

// Shows the new status first and sends the request afterwards, so the switch does not wait for the
// reply; a failure puts the former state back.
QCoro::Task<void> ProfileUsersAndPermissionsPage::setStatus(QString userId, bool active)
{
    ProfileController &profile = ProfileController::instance();
    QList<ProfilePartnerUserRemoteModel> users = profile.users();
    qsizetype at = -1;
    // If an id occurs twice, the last entry is taken. An id that is not found ends the call
    // without a request, which covers a row without an id: its empty string does not equal a
    // missing one.
    for (qsizetype i = 0; i < users.size(); ++i)
        if (users.at(i).userId == userId)
            at = i;
    if (at < 0)
        co_return;
    // Kept so that a failure restores this member alone; other changes made to the list during the
    // wait stay.
    const ProfilePartnerUserRemoteModel before = users.at(at);
    ProfilePartnerUserRemoteModel changed = before;
    // The list holds the status as text, "1" or "0", while the request below carries it as a
    // number.
    changed.status = active ? QStringLiteral("1") : QStringLiteral("0");
    users[at] = changed;
    // This sets off the watch, which replaces the rows, including the switch that was just used.
    // From here on the code works with locals and the controller, not with the page's members.
    profile.setUsers(users);
    QPointer<ProfileController> owner(&profile);
    std::exception_ptr failure;
    try {
        UpdateUserStatusParamsModel params{userId, before.partnerId.value_or(QString()), active ? 1 : 0};
        const QString token = tokenOfRecord();
        co_await profile.updateUserStatus(params, token);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // The change did not happen: put the member back as it was, in the list of the controller
    // that still holds it.
    if (owner)
        profile.replaceUser(before);
    ProfileNotify::failure(failure, QStringLiteral("member status"), Tr::constantUnableToUpdateTheStatusOfTheUser());
}

QCoro::Task<void> ProfileUsersAndPermissionsPage::deleteUser(ProfilePartnerUserRemoteModel user, bool confirmed)
{
    // Without an id there is nothing to ask the service for, so this ends before any question is
    // put to the user.
    if (!user.userId) {
        ProfileNotify::error(Tr::constantFailedToDeleteTheUser());
        co_return;
    }
    if (!confirmed) {
        bool yes = false;
        const QString title =
            usersFirstUpper(Tr::constantDelete() + QLatin1Char(' ') + Tr::constantUser() + QLatin1Char('?'));
        const QString name = user.fullName().isEmpty() ? ProfileFormRules::emptyMark : user.fullName();
        // The message contains line breaks as markup, so name and email are escaped: "A<b" reads
        // as typed and does not start a tag. Only the first sentence goes through
        // usersFirstUpper(), because it would lower the capitals in the name and email.
        const QString message = usersFirstUpper(Tr::constantAreYouSureYouWantToDeleteTheUser() + QStringLiteral("?. "))
                                + Tr::constantThisActionCannotBeUndone() + QStringLiteral(".<br><br>")
                                + Tr::constantName().toHtmlEscaped() + QStringLiteral(": ") + name.toHtmlEscaped()
                                + QStringLiteral("<br>") + Tr::constantEmail().toHtmlEscaped() + QStringLiteral(": ")
                                + user.email.value_or(ProfileFormRules::emptyMark).toHtmlEscaped();
        // The reference stays valid, because yes lives in this coroutine's frame, which is only
        // suspended while the dialog is open.
        auto onConfirm = [&yes] { yes = true; };
        QPointer self(this);
        co_await showConfirmationDialog(this, title, message, ConfirmationDialogTypeEnum::delete_, onConfirm);
        // A page deleted during the question and an answer other than yes both end here without a
        // message.
        if (!self || !yes)
            co_return;
    }
    std::exception_ptr failure;
    {
        AppController::instance().setAppBusy(true);
        try {
            const QString token = tokenOfRecord();
            const QString userId = *user.userId;
            co_await ProfileController::instance().deleteUser(token, userId);
        } catch (...) {
            failure = std::current_exception();
        }
        // Placed after the catch block, so the busy state is lifted on success and on failure
        // alike.
        AppController::instance().setAppBusy(false);
    }
    // A failed deletion leaves the list untouched, so the row stays.
    if (failure) {
        ProfileNotify::failure(failure, QStringLiteral("member deletion"), Tr::constantFailedToDeleteTheUser());
        co_return;
    }
    ProfileNotify::success(Tr::constantUserDeletedSuccessfully());
    // The list is read after the wait and only this id is taken out, so changes made meanwhile are
    // kept. The page's members are not used here, since the page may have closed; a page still
    // open redraws through its watch.
    QList<ProfilePartnerUserRemoteModel> users = ProfileController::instance().users();
    users.removeIf([&user](const ProfilePartnerUserRemoteModel &u) { return u.userId == user.userId; });
    ProfileController::instance().setUsers(users);
}

void ProfileUsersAndPermissionsPage::openForm(std::optional<ProfilePartnerUserRemoteModel> user)
{
    // The top-level window is the parent, so the form takes its size from the window and not from
    // this page. No result is read back: the form updates the controller's list itself.
    auto *form = new ProfileUsersAndPermissionsAddEditUsersPage(std::move(user), window());
    connect(form, &QDialog::finished, form, &QObject::deleteLater);
    VDBackdropDialog::host(form, this);
}

void ProfileUsersAndPermissionsPage::openAccessLevels(const ProfilePartnerUserRemoteModel &user)
{
    // The partner id comes from the member here, not from the login record as in the list
    // requests.
    auto *editor = new ProfileUserAccessLevelSettingsRootWidget(
        user.userFname.value_or(QString()) + QLatin1Char(' ') + user.userLname.value_or(QString()),
        user.dept.value_or(QString()), user.partnerId.value_or(QString()), user.userId.value_or(QString()), window());
    connect(editor, &QDialog::finished, editor, &QObject::deleteLater);
    VDBackdropDialog::host(editor, this);
}

void ProfileUsersAndPermissionsPage::keyPressEvent(QKeyEvent *event)
{
    // The modifiers are compared exactly, so Ctrl+Shift+F does not open the search.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_F) {
        showSearch();
        event->accept();
        return;
    }
    // Does the same as the refresh button, clearing search and dates as well.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_R) {
        launchDetached(reload(), QStringLiteral("profile"), QStringLiteral("team reload"));
        event->accept();
        return;
    }
    // Other keys go to the base class, which lets them travel on to the parent widget.
    QWidget::keyPressEvent(event);
}
