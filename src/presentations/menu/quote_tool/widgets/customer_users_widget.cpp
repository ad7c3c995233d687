/*
 * Shows a customer's contact persons in a searchable table, where one person can be switched
 * active and each can be copied, edited or deleted from a menu. The list itself lives in the
 * details object: edits read its current users, change a copy and hand that back, and its changed
 * signal rebuilds the table. A rebuild makes all rows anew, so the switches and their glows are
 * collected again and the highlight is reapplied. Dialogs and server calls run as detached
 * coroutines that check the widget and the details again after each wait. A delete changes the
 * list first and is undone if the server refuses it.
 */
#include "presentations/menu/quote_tool/widgets/customer_users_widget.h"

#include "presentations/menu/quote_tool/widgets/quote_tool_customer_style.h"

#include "widgets/base/plain_label.h"
#include "constants/app_colors.h"
#include "constants/app_type_scale.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/session.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/params/quote_tool_params_models.h"
#include "functions/build_highlighted_text.h"
#include "functions/show_notification.h"
#include "functions/string_advanced_contains.h"
#include "functions/utils_texts.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/quote_tool/widgets/add_edit_customer_user_widget.h"
#include "presentations/menu/quote_tool/widgets/customer_form_details.h"
#include "presentations/menu/quote_tool/widgets/customer_form_texts.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/custom_switch_widget.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/show_confirmation_dialog.h"
#include "widgets/base/table/vd_table_widget.h"
#include "widgets/base/textfields/multi_emails_text_field_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/base/widget_glow.h"
#include "widgets/products/product_action_icon_button.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
constexpr int kUsersTitleSize = AppTypeScale::panelTitle;

// A missing, empty or blank value becomes an en dash, so a table cell is never left empty; other
// values are trimmed.
QString usersShown(const std::optional<QString> &text)
{
    const QString t = text.value_or(QString()).trimmed();
    return t.isEmpty() ? QString::fromUtf8(UtilsTexts::enDash) : t;
}

// Gives the text after the last space: "+49 1701234" yields "1701234". Text without any part comes
// back unchanged.
QString usersLastPart(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return parts.isEmpty() ? text : parts.last();
}

// rightToLeft: the table's direction. Rich text aligns each paragraph by its own text's
// direction (an e-mail address at the left of an Arabic table): the cells keep the table's start.
QLabel *usersCell(const QString &text, const QString &query, bool rightToLeft, bool bold = false)
{
    auto *label = PlainLabel::make();
    // The label always reads its text as HTML, which is why the plain branch below escapes it: a
    // name holding "<" must show as typed.
    label->setTextFormat(Qt::RichText);
    // AlignAbsolute stops Qt from mirroring left and right in a right-to-left layout. The side is
    // already chosen from rightToLeft here, so mirroring would flip it a second time.
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    // Off the cell lines on both sides, whichever side the text starts on.
    label->setContentsMargins(AppSpacing::gap, AppSpacing::itemGap, AppSpacing::gap, AppSpacing::itemGap);
    label->setText(query.isEmpty() ? text.toHtmlEscaped() : highlightedTextHtml(buildHighlightedText(text, query)));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (bold)
        label->setFont(VDKitPalette::font(AppTypeScale::note, 600));
    return label;
}

void usersNotify(NotificationType type, const QString &text)
{
    showNotification(NotificationModel(type, {.body = text}));
}

// The clipboard pointer is checked first, so success is reported only after the text was handed
// over.
void usersCopy(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        usersNotify(NotificationType::error, Tr::constantFailedToCopy());
        return;
    }
    clipboard->setText(text);
    usersNotify(NotificationType::success, Tr::messageBannerCopied());
}

// Rethrows the stored exception to learn its type: an AppException shows its own message, anything
// else falls out of the empty handler to the fallback text. The pointer must hold an exception,
// since rethrowing a null one is undefined.
void usersShowFailure(std::exception_ptr error, const QString &fallback)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppException &failure) {
        usersNotify(NotificationType::error, failure.message());
        return;
    } catch (...) {
    }
    usersNotify(NotificationType::error, fallback);
}
} // namespace

// Builds the title row and the table, then fills the table once. The final refresh needs m_table
// and m_addGlow to exist, because it sets the rows and reapplies the highlight to the add button's
// glow.
CustomerUsersWidget::CustomerUsersWidget(Params params, QWidget *parent) : QWidget(parent), m_params(std::move(params))
{
    setObjectName(QStringLiteral("customerUsers"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppSpacing::groupGap);
    auto *head = new QHBoxLayout;
    auto *title = PlainLabel::make(
        QString::fromLatin1(UtilsTexts::accountManager) + QLatin1Char(' ') + Tr::constantUsers(), this);
    title->setObjectName(QStringLiteral("customerUsersTitle"));
    title->setFont(VDKitPalette::font(kUsersTitleSize, 500));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().textColor)));
    head->addWidget(title, 1);
    m_search = new textfields::VDTextField(1, this);
    m_search->setObjectName(QStringLiteral("customerUsersSearch"));
    m_search->setFixedWidth(QuoteToolCustomerStyle::defaults().usersSearchWidth);
    m_search->setLabelText(Tr::textFieldHintTextSearch());
    m_search->setHintText(Tr::textFieldHintTextSearch());
    m_search->setShowClearButton(true);
    // Typing and the clear button both end in setSearch, which ignores a text it already has, so a
    // clear reported by both signals rebuilds the table only once.
    connect(m_search, &VDTextFieldBase::changed, this, [this](const QString &text) { setSearch(text); });
    connect(m_search, &VDTextFieldBase::cleared, this, [this] { setSearch(QString()); });
    head->addWidget(m_search);
    m_add = new VDPrimaryTextButton(Tr::constantAdd() + QLatin1Char(' ') + Tr::constantUser());
    m_add->setObjectName(QStringLiteral("customerUsersAdd"));
    m_add->setIconGlyph(styles().icons().userAdd.glyph());
    // The button's callback holds the widget weakly, so a press that arrives after the widget is
    // gone does nothing.
    QPointer<CustomerUsersWidget> self(this);
    m_add->setOnPressed([self] {
        if (self)
            launchDetached(self->openPersonDialog(std::nullopt), QStringLiteral("customer_users"),
                           QStringLiteral("add"));
    });
    WidgetGlowParams glow;
    glow.glowColor = Qt::transparent; // coloured only while it glows
    glow.animate = false;
    m_addGlow = new WidgetGlow(m_add, glow, this);
    // Lets eventFilter see presses on the button without taking them away from it.
    m_add->installEventFilter(this);
    head->addWidget(m_addGlow);
    column->addLayout(head);

    VDTableOptions options;
    // The keys are column positions and must match the order in which refresh appends cells: 0 is
    // the row number, 6 the actions.
    options.columnWidths = {{0, VDTableColumnWidth::fixed(QuoteToolCustomerStyle::defaults().usersNumberColumn)},
                            {1, VDTableColumnWidth::flex(4)},
                            {2, VDTableColumnWidth::flex(4)},
                            {3, VDTableColumnWidth::flex(3)},
                            {4, VDTableColumnWidth::flex(3)},
                            {5, VDTableColumnWidth::flex(3)},
                            {6, VDTableColumnWidth::fixed(QuoteToolCustomerStyle::defaults().usersActionsColumn)}};
    options.border = VDTableWidget::kTableBorder();
    m_table = new VDTableWidget({}, options, this);
    m_table->setObjectName(QStringLiteral("customerUsersTable"));
    column->addWidget(m_table);
    // Without a details object the widget still works as an empty table; the list edits further
    // down check for it as well.
    if (m_params.details)
        connect(m_params.details, &CustomerFormDetails::changed, this, [this] { refresh(); });
    refresh();
}

CustomerUsersWidget::~CustomerUsersWidget() = default;

// Joins the trimmed first and last name, skipping blank parts, so " Ana " with no last name gives
// "Ana" without a stray space. With neither the result is empty, and callers that display it put a
// dash in its place.
QString CustomerUsersWidget::nameText(const CustomerUserRemoteModel &user)
{
    QStringList parts;
    for (const std::optional<QString> &part : {user.fname, user.lname}) {
        const QString t = part.value_or(QString()).trimmed();
        if (!t.isEmpty())
            parts.append(t);
    }
    return parts.join(QLatin1Char(' '));
}

// Keeps a user once if any of five texts contains the query: name, e-mail, the last part of each
// of the two phone numbers, or designation. The order of the users is unchanged.
QList<CustomerUserRemoteModel> CustomerUsersWidget::filtered(const QList<CustomerUserRemoteModel> &users,
                                                             const QString &search)
{
    const QString query = search.trimmed();
    if (search.isEmpty())
        return users;
    QList<CustomerUserRemoteModel> kept;
    for (const CustomerUserRemoteModel &user : users) {
        const QString name = nameText(user);
        // Missing values are searched as the dash that the table shows for them, so typing an en
        // dash finds users with an empty field.
        const QStringList texts{name.isEmpty() ? QString::fromUtf8(UtilsTexts::enDash) : name, usersShown(user.email),
                                usersLastPart(usersShown(user.whatsapp)), usersLastPart(usersShown(user.mobile)),
                                usersShown(user.designation)};
        for (const QString &text : texts)
            if (StringAdvancedContains::containsQuery(text, query)) {
                kept.append(user);
                // Stops at the first matching text; otherwise a user matching in both name and
                // e-mail would be listed twice.
                break;
            }
    }
    return kept;
}

// Returns a copy of the list in which at most one user is active. All flags are cleared first,
// then the first entry for the person gets the new state: with A active, switching B on leaves
// only B active, and switching A off leaves nobody active.
QList<CustomerUserRemoteModel> CustomerUsersWidget::withActive(QList<CustomerUserRemoteModel> users,
                                                               const CustomerUserRemoteModel &person, bool on)
{
    for (CustomerUserRemoteModel &user : users)
        user.isActive = false;
    for (CustomerUserRemoteModel &user : users)
        if (user.isSamePerson(person)) {
            user.isActive = on;
            break;
        }
    return users;
}

// Picks the address offered to the person dialog: the trimmed primary one if there is any, taken
// without a format check, else the first word of the secondary text that passes as an e-mail.
// Gives nothing when neither has one.
std::optional<QString> CustomerUsersWidget::customerEmail(const QString &primary, const QString &secondary)
{
    const QString first = primary.trimmed();
    if (!first.isEmpty())
        return first;
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    for (const QString &word : secondary.trimmed().split(spaces, Qt::SkipEmptyParts))
        if (MultiEmailsTextFieldController::isEmail(word))
            return word;
    return std::nullopt;
}

// Remembers the highlight as well as applying it, because refresh replaces the row switches and
// must light the new ones. At most one target glows: the add button or all the switches together.
void CustomerUsersWidget::setHighlight(Highlight highlight)
{
    m_highlight = highlight;
    const auto glowOn = [](WidgetGlow *glow, bool on) {
        glow->setGlowColor(on ? styles().colors().accentColor : QColor(Qt::transparent));
        glow->setAnimate(on);
    };
    glowOn(m_addGlow, highlight == Highlight::addUser);
    // The glows belong to table cells and may already be destroyed with their row, hence the null
    // check.
    for (const QPointer<WidgetGlow> &glow : std::as_const(m_switchGlows))
        if (glow)
            glowOn(glow, highlight == Highlight::activeUser);
}

void CustomerUsersWidget::setSearch(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    refresh();
}

// The row counts the filtered users from 0, without the header. Gives null for a row out of range
// or a switch that no longer exists.
QWidget *CustomerUsersWidget::switchOf(int row) const
{
    return row >= 0 && row < m_switches.size() ? m_switches.at(row).data() : nullptr;
}

// Reports a mouse press on the add button or on a row's switch to the highlight callback. The
// event is passed on to the base class instead of being consumed, so the press still works the
// button or switch.
bool CustomerUsersWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && m_params.onHighlightTapped) {
        const bool isSwitch = std::any_of(m_switches.cbegin(), m_switches.cend(),
                                          [watched](const QPointer<QWidget> &w) { return w == watched; });
        if (watched == m_add || isSwitch)
            m_params.onHighlightTapped();
    }
    return QWidget::eventFilter(watched, event);
}

// Rebuilds the whole table from the details' current users and the search text. It runs at
// construction, when the search changes and when the details report a change.
void CustomerUsersWidget::refresh()
{
    const QString query = m_searchText.trimmed();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_filtered =
        m_params.details ? filtered(m_params.details->users(), m_searchText) : QList<CustomerUserRemoteModel>();
    // Both lists must be emptied before the rows are made: actionsCell appends one entry per user,
    // which keeps an index here equal to the row's index in m_filtered.
    m_switches.clear();
    m_switchGlows.clear();
    QList<VDTableRowEntity> rows;
    VDTableRowEntity header;
    header.key = QStringLiteral("header");
    header.isHeader = true;
    header.decoration = VDTableWidget::defaultHeaderTableRowDecoration();
    for (const QString &text :
         {QStringLiteral("#"), Tr::constantName(), Tr::constantEmail(), QString::fromLatin1(UtilsTexts::whatsApp),
          Tr::constantMobile(), Tr::constantDesignation(), Tr::constantActions()})
        header.cells.append(usersCell(text, QString(), rtl, true));
    rows.append(header);
    // Shared by all instances and never reset, so a user row does not reuse the key of a row from
    // an earlier refresh. The header keeps one fixed key.
    static int rowKey = 0;
    for (int i = 0; i < m_filtered.size(); ++i) {
        const CustomerUserRemoteModel &user = m_filtered.at(i);
        VDTableRowEntity row;
        row.key = QString::number(++rowKey);
        // Decorates every second user row: index 1 is row 2 and gets it, index 0 is row 1 and does
        // not.
        if ((i + 1) % 2 == 0)
            row.decoration = VDTableWidget::defaultValueTableRowDecoration();
        row.cells.append(usersCell(CaptionWordOrder::rowNumber(i + 1), QString(), rtl));
        const QString name = nameText(user);
        row.cells.append(usersCell(name.isEmpty() ? QString::fromUtf8(UtilsTexts::enDash) : name, query, rtl));
        row.cells.append(usersCell(usersShown(user.email), query, rtl));
        row.cells.append(usersCell(usersShown(user.whatsapp), query, rtl));
        row.cells.append(usersCell(usersShown(user.mobile), query, rtl));
        row.cells.append(usersCell(usersShown(user.designation), query, rtl));
        row.cells.append(actionsCell(user));
        rows.append(row);
    }
    m_table->setRows(rows);
    // The switch glows were just created transparent, so the current highlight has to be put on
    // them again.
    setHighlight(m_highlight);
}

// Makes the last cell of a user's row: the active switch inside its glow, and the menu button. The
// callbacks keep their own copy of the user, since m_filtered is replaced on the next refresh.
QWidget *CustomerUsersWidget::actionsCell(const CustomerUserRemoteModel &user)
{
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppSpacing::inlineGap);
    row->addStretch(1);
    QPointer<CustomerUsersWidget> self(this);
    auto *toggle = new CustomSwitchWidget(
        user.isActive, QuoteToolCustomerStyle::defaults().usersSwitchWidth, [self, user](bool on) {
            if (!self || !self->m_params.details)
                return;
            // Works on the full list from the details and not on the filtered rows, so users
            // hidden by a search are kept, and one of them that was active is switched off too.
            self->m_params.details->setUsers(withActive(self->m_params.details->users(), user, on));
        });
    toggle->setObjectName(QStringLiteral("customerUserActive"));
    // The tooltip names the state a click leads to, not the present one.
    toggle->setToolTip(PlainLabel::toolTip(user.isActive ? Tr::constantInactive() : Tr::constantActive()));
    toggle->installEventFilter(this);
    WidgetGlowParams glow;
    glow.glowColor = Qt::transparent; // coloured only while it glows
    glow.animate = false;
    auto *switchGlow = new WidgetGlow(toggle, glow, cell);
    m_switches.append(toggle);
    m_switchGlows.append(switchGlow);
    row->addWidget(switchGlow);

    // Owned by the cell, so it goes away together with the row it serves.
    auto *controller = new VDDropDownController(cell);
    auto *button = new ProductActionIconButton(
        styles().icons().moreMenu.glyph(), styles().colors().textColor, QString(),
        [controller, cell] { controller->show(cell); }, QuoteToolCustomerStyle::defaults().usersActionIcon);
    button->setObjectName(QStringLiteral("customerUserActions"));
    auto *dropdown = new VDDropdownWidget(button, cell);
    dropdown->setController(controller);
    dropdown->setContext(button);
    const auto copyEntry = [](const QString &title, const QString &text) {
        VDDropDownTileDataEntity entry;
        entry.title = title;
        // An entry without text gets no tap action, so an empty value cannot overwrite the
        // clipboard.
        if (!text.isEmpty())
            entry.onTap = [text](const QVariant &) { usersCopy(text); };
        return VDDropDownTileEntity(entry);
    };
    VDDropDownTileDataEntity copy;
    copy.title = Tr::buttonCopy();
    copy.iconGlyph = styles().icons().copy.glyph();
    // These are the trimmed values themselves, not the table's display texts; a missing e-mail is
    // therefore an entry without action and not a dash to copy.
    copy.items = {copyEntry(Tr::constantName(), nameText(user)),
                  copyEntry(Tr::constantEmail(), user.email.value_or(QString()).trimmed()),
                  copyEntry(QString::fromLatin1(UtilsTexts::whatsApp), user.whatsapp.value_or(QString()).trimmed()),
                  copyEntry(Tr::constantMobile(), user.mobile.value_or(QString()).trimmed()),
                  copyEntry(Tr::constantDesignation(), user.designation.value_or(QString()).trimmed())};
    VDDropDownTileDataEntity edit;
    edit.title = Tr::constantEdit();
    edit.iconGlyph = styles().icons().edit.glyph();
    edit.onTap = [self, user](const QVariant &) {
        if (self)
            launchDetached(self->openPersonDialog(user), QStringLiteral("customer_users"), QStringLiteral("edit"));
    };
    VDDropDownTileDataEntity remove;
    remove.title = Tr::constantDelete();
    remove.iconGlyph = styles().icons().deleteIcon.glyph();
    remove.useErrorColor();
    remove.onTap = [self, user](const QVariant &) {
        if (self)
            self->confirmDelete(user);
    };
    dropdown->setEntries({copy, VDDropDownSeparatorEntity(), edit, remove});
    row->addWidget(dropdown);
    row->addStretch(1);
    return cell;
}

// Opens the dialog for a new person, or for editing when one is given, and merges the result into
// the list. The person is taken by value because the coroutine outlives the caller's argument.
QCoro::Task<void> CustomerUsersWidget::openPersonDialog(std::optional<CustomerUserRemoteModel> person)
{
    QPointer<CustomerUsersWidget> self(this);
    AddEditCustomerUserWidget::Params params;
    // The callbacks that supply the form's present values are optional; an unset one counts as no
    // value.
    params.country = m_params.selectedCountry ? m_params.selectedCountry() : std::nullopt;
    params.email = customerEmail(m_params.primaryEmail ? m_params.primaryEmail() : QString(),
                                 m_params.secondaryEmails ? m_params.secondaryEmails() : QString());
    const QString telephone = m_params.telephone ? m_params.telephone().trimmed() : QString();
    // A blank telephone leaves the office number unset instead of passing an empty text.
    if (!telephone.isEmpty())
        params.office = telephone;
    params.user = person;
    params.phoneCodes = m_params.phoneCodes;
    const bool isEdit = person.has_value();
    const std::optional<CustomerUserRemoteModel> saved = co_await AddEditCustomerUserWidget::open(this, params);
    // While the dialog was open the widget or the details may have gone; an empty result means
    // there is nothing to save.
    if (!self || !saved || !self->m_params.details)
        co_return;
    // Read after the wait, so changes made to the list while the dialog was open are kept.
    QList<CustomerUserRemoteModel> users = self->m_params.details->users();
    AddEditCustomerUserWidget::applyToList(users, *saved, isEdit);
    self->m_params.details->setUsers(users);
}

// Asks before deleting and shows the person's name and e-mail, with a dash for a missing one. Only
// the confirm callback starts deletePerson.
void CustomerUsersWidget::confirmDelete(const CustomerUserRemoteModel &person)
{
    const QString name = nameText(person);
    const QString title =
        CustomerFormTexts::sentence(Tr::constantDelete() + QLatin1Char(' ') + Tr::constantUser() + QLatin1Char('?'));
    // The message is HTML, with a table that lines up labels and values, so each inserted text is
    // escaped before it goes in.
    const QString message =
        CustomerFormTexts::sentence(Tr::constantAreYouSureYouWantToDeleteTheUser() + QStringLiteral("?. "))
            .toHtmlEscaped()
        + (Tr::constantThisActionCannotBeUndone() + QLatin1Char('.')).toHtmlEscaped() + QStringLiteral("<br><br>")
        + QStringLiteral("<table><tr><td>%1:</td><td "
                         "width=\"6\"></td><td>%2</td></tr><tr><td>%3:</td><td></td><td>%4</td></tr></table>")
              .arg(Tr::constantName().toHtmlEscaped(),
                   (name.isEmpty() ? QString::fromUtf8(UtilsTexts::enDash) : name).toHtmlEscaped(),
                   Tr::constantEmail().toHtmlEscaped(), usersShown(person.email).toHtmlEscaped());
    QPointer<CustomerUsersWidget> self(this);
    launchDetached(showConfirmationDialog(this, title, message, ConfirmationDialogTypeEnum::delete_,
                                          [self, person] {
                                              if (self)
                                                  launchDetached(self->deletePerson(person),
                                                                 QStringLiteral("customer_users"),
                                                                 QStringLiteral("delete"));
                                          }),
                   QStringLiteral("customer_users"), QStringLiteral("confirm"));
}

// Takes the person out of the list at once, then deletes on the server if the person has an id. A
// failure puts the entry back; after success, or for a person without an id, a deleted active
// person hands the active state to the first one left.
QCoro::Task<void> CustomerUsersWidget::deletePerson(CustomerUserRemoteModel person)
{
    QPointer<CustomerUsersWidget> self(this);
    if (!m_params.details)
        co_return;
    QList<CustomerUserRemoteModel> users = m_params.details->users();
    qsizetype at = -1;
    for (qsizetype i = 0; i < users.size(); ++i)
        if (users.at(i).isSamePerson(person)) {
            at = i;
            break;
        }
    if (at < 0)
        co_return;
    // Copied from the list before the removal: its id and active flag decide the steps below, and
    // it is what gets put back on failure.
    const CustomerUserRemoteModel removed = users.at(at);
    users.removeIf([&](const CustomerUserRemoteModel &u) { return u.isSamePerson(person); });
    m_params.details->setUsers(users);
    if (removed.id) {
        try {
            co_await QuoteToolManagerController::instance().deleteCustomerUser(*removed.id);
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            // The wait may have outlasted the widget or the details, so both are checked before
            // the list is touched.
            if (!self || !self->m_params.details)
                co_return;
            // Back at its row; nobody else is made active.
            QList<CustomerUserRemoteModel> now = self->m_params.details->users();
            // The list may have become shorter during the wait, and inserting past the end is not
            // allowed. With at = 3 and two users left, the entry goes in at 2, the end.
            now.insert(qMin(at, now.size()), removed);
            self->m_params.details->setUsers(now);
            usersShowFailure(error, Tr::constantFailedToDeleteTheUser());
            co_return;
        }
        // The callback is told of the deletion before the details are checked, so it hears of it
        // even when the details are gone.
        if (!self)
            co_return;
        if (self->m_params.onDeletedOnServer)
            self->m_params.onDeletedOnServer(*removed.id);
        if (!self->m_params.details)
            co_return;
    }
    // Reads the list again after the possible wait. From A, B (active), C, deleting B makes A
    // active; deleting A or C changes no flag, and an emptied list has nobody to promote.
    QList<CustomerUserRemoteModel> now = self->m_params.details->users();
    if (removed.isActive && !now.isEmpty()) {
        now.first().isActive = true;
        self->m_params.details->setUsers(now);
        // Only a person with an id is sent to the server; one without an id is made active in the
        // list alone.
        if (now.first().id)
            launchDetached(self->saveNewlyActive(now.first()), QStringLiteral("customer_users"),
                           QStringLiteral("activate"));
    }
}

// Sends the newly active person to the server and puts the saved record in the list in place of
// the local one. If that fails, the active flag is taken back and the error shown.
QCoro::Task<void> CustomerUsersWidget::saveNewlyActive(CustomerUserRemoteModel person)
{
    QPointer<CustomerUsersWidget> self(this);
    // Built before the first wait, while the widget's members can still be read directly.
    const QuoteToolCustomerUserSaveParamsModel params{
        m_params.details ? m_params.details->details().customerId.value_or(QString()) : QString(),
        Session::current().userId, person};
    try {
        const CustomerUserRemoteModel saved = co_await QuoteToolManagerController::instance().saveCustomerUser(params);
        if (!self || !self->m_params.details)
            co_return;
        QList<CustomerUserRemoteModel> now = self->m_params.details->users();
        // Matches by person and not by a stored row number, since rows may have moved during the
        // request.
        for (CustomerUserRemoteModel &user : now)
            if (user.isSamePerson(person))
                user = saved;
        self->m_params.details->setUsers(now);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (!self || !self->m_params.details)
            co_return;
        // Shown and undone: the person is not left active on screen only.
        QList<CustomerUserRemoteModel> now = self->m_params.details->users();
        for (CustomerUserRemoteModel &user : now)
            if (user.isSamePerson(person))
                user.isActive = false;
        self->m_params.details->setUsers(now);
        usersShowFailure(error, Tr::messageBannerSomethingWentWrong());
    }
}
