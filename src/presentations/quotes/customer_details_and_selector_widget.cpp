/*
 * Shows who a quote is from and who it is for: a sender row, a customer row whose toolbar adapts
 * to its width, and a contact-person field that a loading or failure overlay can cover. The quote
 * controller holds the state, and watches on it rebuild the rows concerned. Toolbar buttons, the
 * overflow menu and keyboard requests share the same open methods, which go through the
 * replaceable functions of openers(). Width changes reach the toolbar through an event filter,
 * while the contact area follows one load at a time until it finishes.
 */
#include "customer_details_and_selector_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_colors.h"
#include "constants/app_type_scale.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "functions/status_colors.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/quote_tool/widgets/add_edit_customer_user_widget.h"
#include "presentations/menu/quote_tool/widgets/add_edit_customer_widget.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_widget_dialog.h"
#include "presentations/menu/quote_tool/widgets/add_edit_from_company_widget.h"
#include "presentations/menu/quote_tool/widgets/customer_more_action_icon_widget.h"
#include "presentations/menu/quote_tool/widgets/customer_selector_widget.h"
#include "presentations/menu/quote_tool/widgets/from_company_selector_widget.h"
#include "presentations/menu/quote_tool/widgets/quote_tool_suggestion_list.h"
#include "presentations/menu/quote_tool/widgets/user_selector_widget.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/products/product_action_icon_button.h"
#include "presentations/quotes/quote_tool_style.h"
#include "widgets/shared/shortcut_caption.h"
#include "widgets/base/shared/vd_value.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel *blockCaption(const QString &text, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setFont(VDKitPalette::font(AppTypeScale::body, 500));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().textColor)));
    return label;
}

ProductActionIconButton *blockIconButton(const QString &glyph, const QString &tooltip, const char *name,
                                         std::function<void()> onPressed, QWidget *parent)
{
    auto *button = new ProductActionIconButton(glyph, styles().colors().mutedTextColor, tooltip, std::move(onPressed),
                                               QuoteToolStyle::defaults().customerToolbarIcon, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Gives the first active person in list order: for an inactive A followed by active B and C it is
// B. Absent details and a list without an active person both give nullopt.
std::optional<CustomerUserRemoteModel> blockActiveUser(const std::optional<CustomerDetailsRemoteModel> &details)
{
    if (details)
        for (const CustomerUserRemoteModel &user : details->cusUserList)
            if (user.isActive)
                return user;
    return std::nullopt;
}
} // namespace

CustomerDetailsAndSelectorWidget::CustomerDetailsAndSelectorWidget(bool narrow, QWidget *parent)
    : QWidget(parent), m_quote(&QuoteToolController::instance()), m_narrow(narrow)
{
    setObjectName(QStringLiteral("customerBlock"));
    const std::optional<CustomerRemoteModel> customer = m_quote->customer();
    const std::optional<FromCompanyBranchRemoteModel> branch = m_quote->fromCompany();
    // The three text controllers exist before buildRows() because the selectors receive them
    // there. A missing customer, branch or active person seeds an empty text.
    m_customerName = new VDTextController(customer ? customer->companyName.value_or(QString()) : QString(), this);
    m_fromCompanyName = new VDTextController(branch ? branch->companyName : QString(), this);
    const std::optional<CustomerUserRemoteModel> active = blockActiveUser(m_quote->customerDetails());
    m_userName = new VDTextController(active ? active->fullName() : QString(), this);

    buildRows();
    // The rows must be built first: the watch callbacks add to m_senderRow and m_toolbarRow
    // without a null check.
    watchQuote();
    // The contact-person form of the quote tool's actions opens over this block.
    QPointer<CustomerDetailsAndSelectorWidget> self(this);
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    // The manager is shared and the destructor does not take this opener back, so it captures a
    // guarded pointer: after the block is gone it passes a null context instead of a dangling one.
    manager.setCustomerUserFormOpener([self](std::optional<CustomerUserRemoteModel> person) {
        return AddEditCustomerUserWidget::openForWorkingQuote(self.data(), std::move(person));
    });
    watchFormRequests();
}

// Creates only the lasting parts. The sender buttons, the toolbar buttons and the overlay on the
// contact field are filled in later by the rebuild methods, into the hosts made here.
void CustomerDetailsAndSelectorWidget::buildRows()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppSpacing::controlPadding, AppSpacing::gap, AppSpacing::controlPadding,
                               AppSpacing::gap);
    column->setSpacing(AppSpacing::itemGap);

    auto *senderHost = new QWidget(this);
    senderHost->setFixedHeight(QuoteToolStyle::defaults().customerRowHeight);
    m_senderRow = new QHBoxLayout(senderHost);
    m_senderRow->setContentsMargins(0, 0, 0, 0);
    m_senderRow->addWidget(blockCaption(Tr::constantFrom(), senderHost));
    // The stretch keeps the buttons that rebuildSenderRow() appends at the far end of the row.
    m_senderRow->addStretch(1);
    column->addWidget(senderHost);
    m_fromSelector = new FromCompanySelectorWidget(
        m_fromCompanyName, [] {}, m_narrow, this);
    column->addWidget(m_fromSelector);

    auto *header = new QWidget(this);
    header->setFixedHeight(QuoteToolStyle::defaults().customerRowHeight);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(blockCaption(Tr::constantCustomer(), header));
    m_toolbarHost = new QWidget(header);
    m_toolbarHost->setObjectName(QStringLiteral("customerToolbar"));
    // Ignored keeps the buttons' own sizes from setting a minimum width for the host. The header
    // can then shrink it freely, and toolbarLayout() gets the room really available rather than
    // the room the current buttons ask for.
    m_toolbarHost->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_toolbarRow = new QHBoxLayout(m_toolbarHost);
    m_toolbarRow->setContentsMargins(0, 0, 0, 0);
    m_toolbarRow->setSpacing(AppSpacing::textGap);
    m_toolbarHost->installEventFilter(this);
    headerRow->addWidget(m_toolbarHost, 1);
    column->addWidget(header);

    QPointer<CustomerDetailsAndSelectorWidget> self(this);
    m_customerSelector = new CustomerSelectorWidget(
        m_customerName, m_userName,
        [self] {
            if (self)
                self->rebuildUserArea();
        },
        m_narrow, this);
    column->addWidget(m_customerSelector);

    m_userArea = new QWidget(this);
    m_userArea->setMaximumWidth(QuoteToolStyle::defaults().customerFieldMaxWidth);
    m_userStack = new QStackedLayout(m_userArea);
    // StackAll keeps the selector visible beneath the overlay; the default mode would hide it
    // whenever an overlay is current.
    m_userStack->setStackingMode(QStackedLayout::StackAll);
    m_userSelector = new UserSelectorWidget(m_userName, m_narrow, m_userArea);
    m_userStack->addWidget(m_userSelector);
    column->addWidget(m_userArea);
    column->addStretch(1);
}

void CustomerDetailsAndSelectorWidget::watchQuote()
{
    // The readers hold their own guarded copy and report nullopt once the controller is gone.
    QPointer<QuoteToolController> quote = m_quote;
    Reactive::watch<bool>(
        this, [] { return AuthController::instance().accessLevel().isAdmin; },
        [this](const bool &) { rebuildSenderRow(); });
    Reactive::watch<std::optional<FromCompanyBranchRemoteModel>>(
        this, [quote] { return quote ? quote->fromCompany() : std::nullopt; },
        [this](const std::optional<FromCompanyBranchRemoteModel> &) { rebuildSenderRow(); }, false);
    Reactive::watch<std::optional<CustomerRemoteModel>>(
        this, [quote] { return quote ? quote->customer() : std::nullopt; },
        [this](const std::optional<CustomerRemoteModel> &) {
            // Forced, because two customers can lead to the same set of buttons while the overflow
            // menu carries the id and data of the customer it was built for.
            rebuildToolbar(true);
            rebuildUserArea();
        });
    // Passing false keeps the load already being followed and only refreshes the area around it.
    Reactive::watch<std::optional<CustomerDetailsRemoteModel>>(
        this, [quote] { return quote ? quote->customerDetails() : std::nullopt; },
        [this](const std::optional<CustomerDetailsRemoteModel> &) { rebuildUserArea(false); }, false);
}

void CustomerDetailsAndSelectorWidget::watchFormRequests()
{
    // The keyboard's requests for the forms: each opens its form and is lowered again, in every
    // case (also when nothing could open); a change back to false is nothing.
    using Manager = QuoteToolManagerController;
    // Member pointers let one loop serve every form: read the flag, open the form, lower the flag.
    struct Request {
        bool (Manager::*raised)() const;
        void (Manager::*lower)(const bool &);
        void (CustomerDetailsAndSelectorWidget::*open)();
    };
    static constexpr Request requests[] = {
        {&Manager::openAddCustomerForm, &Manager::setOpenAddCustomerForm,
         &CustomerDetailsAndSelectorWidget::openAddCustomer},
        {&Manager::openAddBulkCustomersForm, &Manager::setOpenAddBulkCustomersForm,
         &CustomerDetailsAndSelectorWidget::openAddCustomers},
        {&Manager::openEditCustomerForm, &Manager::setOpenEditCustomerForm,
         &CustomerDetailsAndSelectorWidget::openEditCustomer},
    };
    // Lowering the flag runs the callback once more with false, which returns at once. If the flag
    // stayed raised, the next request would write true over true and there would be no change to
    // react to.
    for (const Request &request : requests)
        Reactive::watch<bool>(
            this, [request] { return (Manager::instance().*request.raised)(); },
            [this, request](const bool &open) {
                if (!open)
                    return;
                (this->*request.open)();
                (Manager::instance().*request.lower)(false);
            });
}

CustomerDetailsAndSelectorWidget::~CustomerDetailsAndSelectorWidget() = default;

// One set of functions, built at the first call and shared by all blocks. It is returned by
// mutable reference so that entries can be replaced, and the open methods test an entry before
// calling it, since it may be empty.
CustomerBlockOpeners &CustomerDetailsAndSelectorWidget::openers()
{
    static CustomerBlockOpeners openers = [] {
        CustomerBlockOpeners made;
        // The block's customer form: a save becomes the working quote's customer.
        made.customerForm = [](QWidget *context, std::optional<QString> customerId, VDTextController *customerName,
                               VDTextController *userName) {
            AddEditCustomerWidget::Params params;
            // An absent id means a new customer, as openAddCustomer() passes it;
            // openEditCustomer() passes the id of the quote's customer.
            params.customerId = std::move(customerId);
            params.customerNameController = customerName;
            params.customerUserNameController = userName;
            params.forWorkingQuote = true;
            launchDetached(AddEditCustomerWidget::open(context, std::move(params)), QStringLiteral("customer_block"),
                           QStringLiteral("customer form"));
        };
        // The bulk import: saved customers go to the working quote.
        made.bulkImport = [](QWidget *context, QString tag) {
            AddMultiCustomersWidgetDialog::Params params;
            params.tag = std::move(tag);
            params.forWorkingQuote = true;
            launchDetached(AddMultiCustomersWidgetDialog::open(context, std::move(params)),
                           QStringLiteral("customer_block"), QStringLiteral("bulk import"));
        };
        // Sender companies: the buttons show only to administrators.
        made.senderForm = [](QWidget *context, std::optional<FromCompanyBranchRemoteModel> branch) {
            launchDetached(AddEditFromCompanyWidget::open(context, std::move(branch)), QStringLiteral("customer_block"),
                           QStringLiteral("sender form"));
        };
        return made;
    }();
    return openers;
}

// Picks the buttons that fit. Without a customer the width is ignored and both add buttons show,
// with no menu. With one, the buttons drop out one by one as the width shrinks, and
// rebuildToolbar() moves the dropped actions to the menu. In the horizontal form a width of 160
// with an end customer fails 180 but passes 150, 120 and 90, so only addCustomers is left out; at
// 100 only addCustomer remains beside the menu.
CustomerToolbarLayout CustomerDetailsAndSelectorWidget::toolbarLayout(bool hasCustomer, bool endCustomer,
                                                                      bool horizontal, int width)
{
    CustomerToolbarLayout layout;
    if (!hasCustomer) {
        layout.addCustomer = true;
        layout.addCustomers = true;
        return layout;
    }
    // In the column form every limit drops by the allowance. If that were 20, the limit of 180
    // would become 160, and a width of exactly 160 would still fail because the comparison is
    // strict.
    const int d = horizontal ? 0 : QuoteToolStyle::defaults().customerColumnAllowance;
    layout.addCustomers = width > 180 - d;
    layout.analysis = width > 150 - d;
    layout.editCustomer = endCustomer && width > 120 - d;
    layout.addCustomer = width > 90 - d;
    layout.menu = true;
    return layout;
}

// Null while the quote has no customer. Each toolbar rebuild replaces the widget, so a caller
// should ask again rather than keep the pointer.
CustomerMoreActionIconWidget *CustomerDetailsAndSelectorWidget::moreActions() const
{
    return m_more;
}

int CustomerDetailsAndSelectorWidget::toolbarWidth() const
{
    return m_toolbarHost->width();
}

void CustomerDetailsAndSelectorWidget::setNarrow(bool narrow)
{
    // m_narrow must hold the new value before rebuildToolbar() reads it below; an unchanged value
    // ends here.
    if (!VDValue::replaced(m_narrow, narrow))
        return;
    m_customerSelector->setHorizontalLayout(narrow);
    m_userSelector->setHorizontalLayout(narrow);
    m_fromSelector->setHorizontalLayout(narrow);
    // Forced, since the mode also decides where the row's stretch goes, even when the same buttons
    // stay visible.
    rebuildToolbar(true);
}

// Rebuilds the customer and sender lists only while they are open; a closed one is left alone.
void CustomerDetailsAndSelectorWidget::reloadLists()
{
    for (QuoteToolSuggestionList *list : {m_customerSelector->list(), m_fromSelector->list()})
        if (list->isOpen())
            list->rebuild();
}

bool CustomerDetailsAndSelectorWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Not forced, so a resize that crosses no width limit keeps the present buttons. The event is
    // only observed: it still goes on to the base class and the host.
    if (watched == m_toolbarHost && event->type() == QEvent::Resize)
        rebuildToolbar(false);
    return QWidget::eventFilter(watched, event);
}

void CustomerDetailsAndSelectorWidget::rebuildSenderRow()
{
    // Deleting the host also deletes its buttons and takes it out of the row's layout, so the new
    // host does not pile up beside the old one.
    if (m_senderButtons)
        delete m_senderButtons;
    m_senderButtons = new QWidget(m_senderRow->parentWidget());
    auto *row = new QHBoxLayout(m_senderButtons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppSpacing::textGap);
    // Other users get an empty host, so a change of access level in either direction needs nothing
    // more than this rebuild.
    if (AuthController::instance().accessLevel().isAdmin) {
        QPointer<CustomerDetailsAndSelectorWidget> self(this);
        const QString company = Tr::constantCompany();
        row->addWidget(blockIconButton(
            styles().icons().addSquare.glyph(), Tr::constantAdd() + QLatin1Char(' ') + company, "addFromCompany",
            [self] {
                if (self && openers().senderForm)
                    openers().senderForm(self, std::nullopt);
            },
            m_senderButtons));
        // Editing needs a chosen sender company. The callback reads the branch again when pressed,
        // so the form gets the one current at that moment.
        if (m_quote && m_quote->fromCompany()) {
            row->addWidget(blockIconButton(
                styles().icons().edit.glyph(), Tr::constantEdit() + QLatin1Char(' ') + company, "editFromCompany",
                [self] {
                    if (self && self->m_quote && openers().senderForm)
                        openers().senderForm(self, self->m_quote->fromCompany());
                },
                m_senderButtons));
        }
    }
    m_senderRow->addWidget(m_senderButtons);
}

// Recomputes the button set and, if it changed or force is set, replaces the whole row. Callers
// force it when something outside the layout value has changed, such as the customer or the narrow
// mode.
void CustomerDetailsAndSelectorWidget::rebuildToolbar(bool force)
{
    const std::optional<CustomerRemoteModel> customer = m_quote ? m_quote->customer() : std::nullopt;
    const bool endCustomer = customer && StatusColors::isQuoteToolCustomer(customer->type);
    const CustomerToolbarLayout layout = toolbarLayout(customer.has_value(), endCustomer, m_narrow, toolbarWidth());
    // During a drag resize many events arrive with the same result; stopping here keeps the
    // buttons, and a press in progress on them, intact.
    if (!force && m_toolbarBuilt && layout == m_toolbar)
        return;
    m_toolbar = layout;
    m_toolbarBuilt = true;
    // Deletion is deferred so that a button whose handler is still running is not destroyed under
    // it.
    VDLayoutItems::clear(m_toolbarRow, VDLayoutItems::Widgets::deleteLater);
    QPointer<CustomerDetailsAndSelectorWidget> self(this);
    // Turns a method into a callback that does nothing once the block is gone; the buttons and the
    // menu both use it.
    const auto run = [self](void (CustomerDetailsAndSelectorWidget::*action)()) {
        return [self, action] {
            if (self)
                (self.data()->*action)();
        };
    };
    // Wide mode puts the stretch first and so pushes the buttons to the far end. Narrow mode
    // starts with a fixed gap and gets its stretch after the last widget, which keeps them at the
    // near end.
    if (m_narrow)
        m_toolbarRow->addSpacing(AppSpacing::cardPadding);
    else
        m_toolbarRow->addStretch(1);
    // The buttons in their order, each shown as the layout says, with its shortcut's caption.
    using Self = CustomerDetailsAndSelectorWidget;
    // The table holds member pointers and functions rather than values, so although it is static,
    // icons and titles are fetched anew at each rebuild.
    struct ToolbarButton {
        bool CustomerToolbarLayout::*shown;
        const AppIcon AppIcons::*icon;
        QString (*title)();
        const char *key;
        const char *name;
        void (Self::*action)();
    };
    static const ToolbarButton buttons[] = {
        {&CustomerToolbarLayout::addCustomer, &AppIcons::userAdd, &Tr::constantAddCustomer, "y", "addCustomerButton",
         &Self::openAddCustomer},
        {&CustomerToolbarLayout::editCustomer, &AppIcons::userEdit, &Tr::constantEditCustomer, "u",
         "editCustomerButton", &Self::openEditCustomer},
        {&CustomerToolbarLayout::analysis, &AppIcons::presentation, &Tr::constantAnalysis, "g",
         "customerAnalysisButton", &Self::openAnalysis},
        {&CustomerToolbarLayout::addCustomers, &AppIcons::people, [] { return QStringLiteral("Add Customers"); }, "b",
         "addCustomersButton", &Self::openAddCustomers},
    };
    const AppIcons &icons = styles().icons();
    for (const ToolbarButton &button : buttons)
        if (layout.*button.shown)
            m_toolbarRow->addWidget(blockIconButton((icons.*button.icon).glyph(),
                                                    button.title() + ShortcutCaption::suffix(QLatin1String(button.key)),
                                                    button.name, run(button.action), m_toolbarHost));
    // The old menu may still exist until its deferred deletion; clearing the pointer now keeps
    // moreActions() from returning it.
    m_more.clear();
    if (layout.menu && customer) {
        CustomerMoreActionParams params;
        params.customerId = customer->id;
        params.customer = *customer;
        params.isCustomer = endCustomer;
        // Each flag is the opposite of the button's own, so an action is offered either in the row
        // or to the menu. At the width of 160 traced in toolbarLayout(), only showAddCustomers is
        // true.
        params.showAnalysis = !layout.analysis;
        params.showEditCustomer = !layout.editCustomer;
        params.showAddCustomer = !layout.addCustomer;
        params.showAddCustomers = !layout.addCustomers;
        params.onAddCustomers = run(&CustomerDetailsAndSelectorWidget::openAddCustomers);
        params.onAddCustomer = run(&CustomerDetailsAndSelectorWidget::openAddCustomer);
        params.onEditCustomer = run(&CustomerDetailsAndSelectorWidget::openEditCustomer);
        params.onAnalysis = run(&CustomerDetailsAndSelectorWidget::openAnalysis);
        m_more = new CustomerMoreActionIconWidget(std::move(params), m_toolbarHost);
        m_toolbarRow->addWidget(m_more);
    }
    if (m_narrow)
        m_toolbarRow->addStretch(1);
}

// Puts the contact area into one of four states: hidden without an end customer, the plain
// selector when there is no load or it succeeded, a shimmer while it runs, or a message with Retry
// after it failed. With takeCurrent the area adopts the quote's present load; otherwise it stays
// with the one in m_userLoad.
void CustomerDetailsAndSelectorWidget::rebuildUserArea(bool takeCurrent)
{
    const std::optional<CustomerRemoteModel> customer = m_quote ? m_quote->customer() : std::nullopt;
    const bool endCustomer = customer && StatusColors::isQuoteToolCustomer(customer->type);
    m_userArea->setVisible(endCustomer);
    // The old overlay goes first, so there is never more than one. It is deleted later because
    // Retry sits inside it and its handler calls this method.
    if (m_userOverlay) {
        m_userStack->removeWidget(m_userOverlay);
        m_userOverlay->deleteLater();
        m_userOverlay = nullptr;
    }
    // A failed load clears the quote's own copy: the area keeps showing the one it followed.
    if (takeCurrent)
        m_userLoad = endCustomer && m_quote ? m_quote->customerDetailsFuture() : std::nullopt;
    // With takeCurrent false, m_userLoad may still hold a load although the customer is no longer
    // an end customer; it is then treated as absent.
    const std::optional<SharedResult<CustomerDetailsRemoteModel>> load = endCustomer ? m_userLoad : std::nullopt;
    const std::optional<CustomerDetailsRemoteModel> details = m_quote ? m_quote->customerDetails() : std::nullopt;
    // The hint to add a person needs a finished load with an empty list. While loading or after a
    // failure the list is not known to be empty, so the hint text is cleared.
    const bool loaded = !load || (load->isFinished() && !load->hasFailed());
    m_userSelector->field()->setToolTip(PlainLabel::toolTip(
        loaded && details && details->cusUserList.isEmpty() ? Tr::constantPleaseAddUser() : QString()));
    // Past this point the load exists and is either running or failed, so it is dereferenced below
    // without a check.
    if (!endCustomer || !load || (load->isFinished() && !load->hasFailed()))
        return;
    // The overlay is created without a parent; adding it to m_userStack makes it a child of
    // m_userArea.
    QWidget *overlay = nullptr;
    if (!load->isFinished()) {
        auto *shimmer = new VDShimmerBox(6);
        shimmer->setObjectName(QStringLiteral("customerDetailsLoading"));
        overlay = shimmer;
        QPointer<CustomerDetailsAndSelectorWidget> self(this);
        // The coroutine takes its values as parameters and captures nothing. Parameters are copied
        // into its frame, while captures would live in the lambda object, which is gone when this
        // method returns.
        auto follow = [](QPointer<CustomerDetailsAndSelectorWidget> self,
                         SharedResult<CustomerDetailsRemoteModel> load) -> QCoro::Task<void> {
            // Only the end of the wait matters here. A failure is swallowed because the rebuild
            // reads it from the load itself.
            try {
                (void)co_await load.wait();
            } catch (...) {
            }
            // Only while the area still follows this load; a newer one has its own follower. The
            // load counts as finished once its waiters have run: look after this turn.
            if (!self)
                co_return;
            // If the customer changed from A to B meanwhile, A's follower finds B's load in
            // m_userLoad and does nothing. Passing false keeps a failed load in place, so that its
            // message can be shown.
            QTimer::singleShot(0, self.data(), [self, load] {
                if (self && self->m_userLoad == load)
                    self->rebuildUserArea(false);
            });
        };
        launchDetached(follow(self, *load), QStringLiteral("customer_block"), QStringLiteral("details"));
    } else {
        auto *box = new QFrame;
        box->setObjectName(QStringLiteral("customerDetailsFailed"));
        // The rule is tied to the object name set above, so the border and background stay on the
        // frame and do not spread to the label inside it.
        box->setStyleSheet(
            QStringLiteral("#customerDetailsFailed { background: %1; border: 1px solid %2; border-radius: %3px; }")
                .arg(AppColors::toCss(styles().colors().backgroundColor),
                     AppColors::toCss(styles().colors().selectedColor),
                     QString::number(QuoteToolStyle::defaults().customerFailureRadius)));
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(AppSpacing::controlPadding, 0, AppSpacing::inlineGap, 0);
        auto *text = PlainLabel::make(Tr::constantFailedToLoadTheCustomerDetails(), box);
        text->setFont(VDKitPalette::font(m_narrow ? AppTypeScale::body : AppTypeScale::note));
        text->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().textColor)));
        row->addWidget(text, 1);
        auto *retry = new VDSecondaryTextButton(Tr::constantRetry(), box);
        retry->setObjectName(QStringLiteral("customerDetailsRetry"));
        // Starting from the button's present style changes the text colour and keeps the rest.
        VDSecondaryTextButtonStyle red = retry->buttonStyle();
        red.foreground = styles().colors().errorColor;
        retry->setStyle(red);
        QPointer<CustomerDetailsAndSelectorWidget> self(this);
        retry->setOnPressed([self] {
            if (!self || !self->m_quote)
                return;
            const std::optional<CustomerRemoteModel> customer = self->m_quote->customer();
            // The load must start before the rebuild, which then adopts the new future and shows
            // the shimmer; the other way round it would pick up the failed one again.
            self->m_quote->startCustomerDetailsLoad(customer ? customer->id.value_or(QString()) : QString());
            self->rebuildUserArea();
        });
        row->addWidget(retry);
        overlay = box;
    }
    overlay->setFixedHeight(QuoteToolStyle::defaults().customerRowHeight);
    overlay->setMaximumWidth(QuoteToolStyle::defaults().customerFieldMaxWidth);
    m_userOverlay = overlay;
    m_userStack->addWidget(overlay);
    // Both stacked widgets are visible, so the overlay must be on top to cover the selector and
    // receive the clicks, Retry's included.
    m_userStack->setCurrentWidget(overlay);
    overlay->raise();
}

void CustomerDetailsAndSelectorWidget::openAddCustomer()
{
    if (openers().customerForm)
        openers().customerForm(this, std::nullopt, m_customerName, m_userName);
}

void CustomerDetailsAndSelectorWidget::openEditCustomer()
{
    const std::optional<CustomerRemoteModel> customer = m_quote ? m_quote->customer() : std::nullopt;
    // A keyboard request can arrive when no edit button is shown, so the customer and its id are
    // checked here; without them nothing opens.
    if (!customer || !customer->id || !openers().customerForm)
        return;
    openers().customerForm(this, customer->id, m_customerName, m_userName);
}

void CustomerDetailsAndSelectorWidget::openAddCustomers()
{
    // The tag is the current time in milliseconds times 1000, computed in 64 bits: 5 ms would give
    // "5000".
    if (openers().bulkImport)
        openers().bulkImport(this, QString::number(QDateTime::currentMSecsSinceEpoch() * 1000));
}

void CustomerDetailsAndSelectorWidget::openAnalysis()
{
    // The customer is read when the action runs, so the analysis gets the quote's present one even
    // if the button was built earlier.
    const std::optional<CustomerRemoteModel> customer = m_quote ? m_quote->customer() : std::nullopt;
    if (customer && openers().analysis)
        openers().analysis(*customer);
}
