/*
 * Fills a drop-down menu with customer and contact-person actions and opens it from a single icon
 * button. `rebuildEntries` reads the quote's details and load state, lets the static `entriesFor`
 * decide the entries, and hides the widget when there are none. The constructor runs it once, and
 * again after a details load that was still running then has ended. Actions on contact persons go
 * to `QuoteToolManagerController` as detached tasks, deletion only after a confirmation dialog.
 * The manager can also ask for the menu through a flag, which is cleared once served.
 */
#include "presentations/menu/quote_tool/widgets/customer_more_action_icon_widget.h"

#include "presentations/menu/quote_tool/widgets/quote_tool_customer_style.h"

#include "widgets/base/plain_label.h"
#include "constants/app_colors.h"
#include "constants/app_type_scale.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "core/session.h"
#include "l10n/text_accessors.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/show_confirmation_dialog.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/shared/shortcut_caption.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

// Lower-cases everything after the first letter too: "Delete User?" becomes "Delete user?". Empty
// text is returned as it is.
QString moreSentenceCase(const QString &text)
{
    const QString lower = text.toLower();
    return lower.isEmpty() ? lower : lower.left(1).toUpper() + lower.mid(1);
}

VDDropDownTileEntity moreCaptionEntry(const QString &text)
{
    // The menu gets a factory, not a widget: the label is made when the menu asks for it, with the
    // parent given then, so the text is captured by value.
    return VDDropDownCustomWidgetEntity([text](QWidget *parent) {
        auto *label = PlainLabel::make(text, parent);
        label->setContentsMargins(AppSpacing::groupGap, AppSpacing::inlineGap, AppSpacing::groupGap,
                                  AppSpacing::textGap);
        label->setFont(VDKitPalette::font(AppTypeScale::caption, 500));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
        return label;
    });
}

VDDropDownTileDataEntity moreActionEntry(const QString &title, std::optional<QKeyCombination> keys,
                                         const std::function<void()> &action, bool enabled = true)
{
    VDDropDownTileDataEntity entry;
    entry.title = title;
    entry.shortcut = keys;
    // An entry that is disabled or has no action keeps its title and shortcut but gets no `onTap`.
    if (enabled && action)
        entry.onTap = [action](const QVariant &) { action(); };
    return entry;
}

QString moreTableRow(const QString &label, const QString &value)
{
    // Both texts are escaped because the row is HTML: a name such as "A<B" must show as typed. The
    // two go into one `arg` call, which fills both places in a single pass, so a "%2" inside the
    // label is not taken for a place to fill.
    return QStringLiteral("<tr><td width=\"20%\">%1</td><td width=\"6\"></td><td>%2</td></tr>")
        .arg(label.toHtmlEscaped(), value.toHtmlEscaped());
}
} // namespace

CustomerMoreActionIconWidget::CustomerMoreActionIconWidget(CustomerMoreActionParams params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_controller = new VDDropDownController(this);
    const QString tooltip = ShortcutCaption::of(Tr::constantMore(), QStringLiteral("o"));
    QPointer<CustomerMoreActionIconWidget> self(this);
    m_button = new ProductActionIconButton(
        styles().icons().moreMenu.glyph(), styles().colors().mutedTextColor, tooltip,
        [self] {
            if (self)
                self->openMenu();
        },
        QuoteToolCustomerStyle::defaults().moreIconSize);
    m_button->setObjectName(QStringLiteral("customerMoreActions"));
    // Without a customer id the button is disabled, and `openMenu` refuses for the same reason,
    // since the manager's flag can reach it without a click.
    m_button->setEnabled(m_params.customerId.has_value());
    m_dropdown = new VDDropdownWidget(m_button, this);
    m_dropdown->setController(m_controller);
    m_dropdown->setContext(m_button);
    connect(m_dropdown, &VDDropdownWidget::visibilityChanged, this, [this](bool visible, bool) {
        m_menuOpen = visible;
        m_button->setActive(visible);
    });
    row->addWidget(m_dropdown);
    // Needs `m_dropdown` to exist, as it hands the entries over to it.
    rebuildEntries();

    // A running details load decides which contact-person entries are offered: rebuild once it ends.
    if (const auto pending = QuoteToolController::instance().customerDetailsFuture();
        pending && !pending->isFinished()) {
        // This coroutine captures nothing and gets the pointer and the load as parameters, which
        // live in its own frame. Captures would belong to the lambda object, which is gone at the
        // end of this block while the coroutine still waits.
        auto follow = [](QPointer<CustomerMoreActionIconWidget> self,
                         SharedResult<CustomerDetailsRemoteModel> load) -> QCoro::Task<void> {
            // A failed load is swallowed here because only its end matters: the rebuild reads the
            // outcome through `currentLoadState`.
            try {
                (void)co_await load.wait();
            } catch (...) {
            }
            // The load counts as finished once its waiters have run: look after this turn.
            if (self)
                QTimer::singleShot(0, self.data(), &CustomerMoreActionIconWidget::rebuildEntries);
        };
        launchDetached(follow(self, *pending), QStringLiteral("customer_more_actions"), QStringLiteral("details"));
    }
    Reactive::watch<bool>(
        this, [] { return QuoteToolManagerController::instance().openCustomerUsersMoreActions(); },
        [this](const bool &open) {
            // Resetting the flag below is itself a change to false, which this return ignores.
            if (!open)
                return;
            // A menu that is already open is closed first, so the request opens it afresh at the
            // button.
            m_controller->hide();
            openMenu();
            QuoteToolManagerController::instance().setOpenCustomerUsersMoreActions(false);
        });
}

CustomerMoreActionIconWidget::~CustomerMoreActionIconWidget() = default;

CustomerDetailsLoadState CustomerMoreActionIconWidget::currentLoadState()
{
    const auto &pending = QuoteToolController::instance().customerDetailsFuture();
    if (!pending)
        return CustomerDetailsLoadState::none;
    // The order matters: failure is asked about only once the load has finished, so a running load
    // is never taken for done.
    if (!pending->isFinished())
        return CustomerDetailsLoadState::running;
    return pending->hasFailed() ? CustomerDetailsLoadState::failed : CustomerDetailsLoadState::done;
}

// Works from its arguments and the current texts only, without reading the quote, and collects
// three groups: toolbar actions, adding a contact, and acting on the active contact. For example,
// with only `showAddCustomer` set, an end customer, a finished load and 2 contacts, the result has
// 8 entries: the action, a separator, a caption with "add", another separator, and a caption with
// "edit" and "delete".
VDDropDownEntries CustomerMoreActionIconWidget::entriesFor(const CustomerMoreActionParams &params,
                                                           CustomerDetailsLoadState load, qsizetype contactPersons,
                                                           const std::function<void()> &onAddUser,
                                                           const std::function<void()> &onEditUser,
                                                           const std::function<void()> &onDeleteUser)
{
    const auto ctrl = [](Qt::Key key) { return QKeyCombination(Qt::ControlModifier, key); };
    VDDropDownEntries first;
    if (params.showAddCustomers)
        first.append(moreActionEntry(Tr::constantAddCustomers(), ctrl(Qt::Key_B), params.onAddCustomers));
    if (params.showAddCustomer)
        first.append(moreActionEntry(Tr::constantAddCustomer(), ctrl(Qt::Key_Y), params.onAddCustomer));
    if (params.showEditCustomer && params.isCustomer)
        first.append(moreActionEntry(Tr::constantEditCustomer(), ctrl(Qt::Key_U), params.onEditCustomer));
    if (params.showAnalysis)
        first.append(moreActionEntry(Tr::constantAnalysis(), ctrl(Qt::Key_G), params.onAnalysis));
    // `none` counts as settled along with `done`; only a running or failed load holds the contact
    // actions back.
    const bool settled = load != CustomerDetailsLoadState::running && load != CustomerDetailsLoadState::failed;
    VDDropDownEntries second;
    if (params.isCustomer && settled) {
        second.append(moreCaptionEntry(Tr::constantUsers()));
        second.append(moreActionEntry(Tr::constantAdd() + QLatin1Char(' ') + Tr::constantUser(),
                                      QKeyCombination(Qt::Key_A), onAddUser));
    }
    VDDropDownEntries third;
    // Known contacts keep this group in the menu even while the load is unsettled, but edit and
    // delete then have no action. The add group above is left out entirely in that case.
    if (params.isCustomer && contactPersons > 0) {
        third.append(moreCaptionEntry(Tr::constantActive()));
        third.append(moreActionEntry(Tr::constantEdit() + QLatin1Char(' ') + Tr::constantUser(),
                                     QKeyCombination(Qt::Key_E), onEditUser, settled));
        VDDropDownTileDataEntity remove = moreActionEntry(Tr::constantDelete() + QLatin1Char(' ') + Tr::constantUser(),
                                                          std::nullopt, onDeleteUser, settled);
        remove.useErrorColor(0.08, 0.12);
        third.append(remove);
    }
    VDDropDownEntries all = first;
    if (!second.isEmpty()) {
        if (!all.isEmpty())
            all.append(VDDropDownSeparatorEntity());
        all.append(second);
    }
    if (!third.isEmpty()) {
        if (!second.isEmpty())
            all.append(VDDropDownSeparatorEntity());
        all.append(third);
    }
    return all;
}

void CustomerMoreActionIconWidget::rebuildEntries()
{
    const std::optional<CustomerDetailsRemoteModel> details = QuoteToolController::instance().customerDetails();
    QPointer<CustomerMoreActionIconWidget> self(this);
    // Wraps a manager coroutine as a menu action that starts in a later turn of the event loop, so
    // the menu's tap handling returns before the handler runs. The widget may be gone by then, so
    // `self` is checked inside the timer callback, not before it.
    const auto later = [self](QCoro::Task<void> (QuoteToolManagerController::*handler)()) {
        return [self, handler] {
            QTimer::singleShot(0, [self, handler] {
                if (!self)
                    return;
                launchDetached((QuoteToolManagerController::instance().*handler)(),
                               QStringLiteral("customer_more_actions"), QStringLiteral("contact person"));
            });
        };
    };
    m_entries = entriesFor(m_params, currentLoadState(), details ? details->cusUserList.size() : 0,
                           later(&QuoteToolManagerController::handleAddCustomerUser),
                           later(&QuoteToolManagerController::handleEditCustomerUser), [self] {
                               if (self)
                                   self->deleteActiveUser();
                           });
    m_dropdown->setEntries(m_entries);
    // Visibility follows the entries at every rebuild, so a widget hidden for lack of entries
    // comes back when a finished load brings some.
    setVisible(!m_entries.isEmpty());
}

void CustomerMoreActionIconWidget::openMenu()
{
    if (m_entries.isEmpty() || !m_params.customerId)
        return;
    m_controller->show(m_button);
}

// Asks before deleting and shows name and email of the first contact marked active. The contact is
// used for the dialog's text only: the confirmed action calls the manager without naming anyone.
// With no details or no active contact the dialog still opens, with dashes in both rows.
void CustomerMoreActionIconWidget::deleteActiveUser()
{
    const std::optional<CustomerDetailsRemoteModel> details = QuoteToolController::instance().customerDetails();
    std::optional<CustomerUserRemoteModel> active;
    if (details)
        for (const CustomerUserRemoteModel &user : details->cusUserList)
            if (user.isActive) {
                active = user;
                break;
            }
    const QString title =
        moreSentenceCase(Tr::constantDelete() + QLatin1Char(' ') + Tr::constantUser() + QLatin1Char('?'));
    QString name;
    QString email = QStringLiteral("\u2013");
    if (active) {
        QStringList parts;
        // Blank parts are dropped before joining, so " Ann " with no last name gives "Ann",
        // without a trailing space.
        for (const QString &part :
             {active->fname.value_or(QString()).trimmed(), active->lname.value_or(QString()).trimmed()})
            if (!part.isEmpty())
                parts.append(part);
        name = parts.join(QLatin1Char(' '));
        if (active->email && !active->email->isEmpty())
            email = *active->email;
    }
    if (name.isEmpty())
        name = QStringLiteral("\u2013");
    // The message is HTML for the sake of the table and line breaks, so each translated text is
    // escaped before the tags are added.
    const QString message =
        moreSentenceCase(Tr::constantAreYouSureYouWantToDeleteTheUser() + QStringLiteral("?. ")).toHtmlEscaped()
        + Tr::constantThisActionCannotBeUndone().toHtmlEscaped() + QStringLiteral(".<br><br><table>")
        + moreTableRow(Tr::constantName() + QLatin1Char(':'), name)
        + moreTableRow(Tr::constantEmail() + QLatin1Char(':'), email) + QStringLiteral("</table>");
    // Captures nothing, so confirming does not depend on this widget still being there.
    auto confirm = [] {
        launchDetached(QuoteToolManagerController::instance().handleDeleteCustomerUser(),
                       QStringLiteral("customer_more_actions"), QStringLiteral("delete contact person"));
    };
    launchDetached(showConfirmationDialog(this, title, message, ConfirmationDialogTypeEnum::delete_, confirm),
                   QStringLiteral("customer_more_actions"), QStringLiteral("confirm"));
}
