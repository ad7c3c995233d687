#include "customer_details_and_selector_widget.h"

#include "constants/app_styles.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "functions/status_colors.h"
#include "presentations/quotes/quote_tool_texts.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel *customerBlockCaption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(
        QStringLiteral("color: %1;").arg(AppColors::toCss(AppColors::withOpacity(styles().colors().textColor, 0.55))));
    return label;
}

QString customerBlockUserName(const CustomerUserRemoteModel &user)
{
    return (user.fname.value_or(QString()) + QLatin1Char(' ') + user.lname.value_or(QString())).trimmed();
}

} // namespace

CustomerDetailsAndSelectorWidget::CustomerDetailsAndSelectorWidget(bool narrow, QWidget *parent)
    : QWidget(parent), m_quote(&QuoteToolController::instance()), m_narrow(narrow)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(4);
    layout->addWidget(customerBlockCaption(QuoteToolTexts::customer(), this));
    m_customer = new QComboBox(this);
    m_customer->setObjectName(QStringLiteral("customerSelector"));
    m_customer->setPlaceholderText(QuoteToolTexts::selectCustomer());
    layout->addWidget(m_customer);
    m_userCaption = customerBlockCaption(QuoteToolTexts::contactPerson(), this);
    layout->addWidget(m_userCaption);
    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("userSelector"));
    m_user->setPlaceholderText(QuoteToolTexts::selectUser());
    layout->addWidget(m_user);
    layout->addWidget(customerBlockCaption(QuoteToolTexts::company(), this));
    m_fromCompany = new QComboBox(this);
    m_fromCompany->setObjectName(QStringLiteral("fromCompanySelector"));
    m_fromCompany->setPlaceholderText(QuoteToolTexts::selectCompany());
    layout->addWidget(m_fromCompany);
    layout->addStretch(1);

    connect(m_customer, &QComboBox::activated, this, [this](int index) {
        const QVariant value = m_customer->itemData(index);
        if (m_quote && value.canConvert<CustomerRemoteModel>())
            m_quote->setCustomer(value.value<CustomerRemoteModel>());
    });
    connect(m_user, &QComboBox::activated, this, [this](int index) {
        if (!m_quote || !m_quote->customerDetails())
            return;
        QList<CustomerUserRemoteModel> users = m_quote->customerDetails()->cusUserList;
        for (int i = 0; i < users.size(); ++i)
            users[i].isActive = i == index;
        QuoteToolManagerController::updateUsers(users);
    });
    connect(m_fromCompany, &QComboBox::activated, this, [this](int index) {
        const QVariant value = m_fromCompany->itemData(index);
        if (!m_quote || !value.canConvert<FromCompanyBranchRemoteModel>())
            return;
        const FromCompanyBranchRemoteModel branch = value.value<FromCompanyBranchRemoteModel>();
        m_quote->setFromCompany(branch);
        if (branch.branch)
            m_quote->updateExworksWithFromCompany(*branch.branch);
    });

    QPointer<QuoteToolController> quote = m_quote;
    Reactive::watch<std::optional<QTFocusNodesEnum>>(
        this, [quote] { return quote ? quote->focusTarget() : std::nullopt; },
        [this](const std::optional<QTFocusNodesEnum> &target) {
            if (!target || !m_quote)
                return;
            QComboBox *field = *target == QTFocusNodesEnum::customerFocusNode       ? m_customer
                               : *target == QTFocusNodesEnum::customerUserFocusNode ? m_user
                               : *target == QTFocusNodesEnum::fromCompanyFocusNode  ? m_fromCompany
                                                                                     : nullptr;
            if (!field)
                return;
            field->setFocus(Qt::ShortcutFocusReason);
            // The page drops the request once every owner has seen it.
        },
        false);
    Reactive::watch<int>(
        this,
        [quote] {
            static int stamp = 0;
            if (quote) {
                (void)quote->customer();
                (void)quote->customerDetails();
                (void)quote->fromCompany();
            }
            return ++stamp;
        },
        [this](const int &) {
            fillCustomers();
            fillUsers();
            fillFromCompanies();
        });
    // The customer forms arrive with the customers section; until then a request is answered
    // by lowering its flag.
    Reactive::watch<int>(
        this,
        [] {
            QuoteToolManagerController &m = QuoteToolManagerController::instance();
            return int(m.openAddCustomerForm()) | int(m.openEditCustomerForm()) << 1 |
                   int(m.openAddBulkCustomersForm()) << 2 | int(m.openCustomerUsersMoreActions()) << 3;
        },
        [](const int &flags) {
            if (!flags)
                return;
            QuoteToolManagerController &m = QuoteToolManagerController::instance();
            m.setOpenAddCustomerForm(false);
            m.setOpenEditCustomerForm(false);
            m.setOpenAddBulkCustomersForm(false);
            m.setOpenCustomerUsersMoreActions(false);
        },
        false);
    reloadLists();
}

void CustomerDetailsAndSelectorWidget::reloadLists()
{
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    const quint64 load = ++m_loads;
    QPointer<CustomerDetailsAndSelectorWidget> self(this);
    auto wait = [](QPointer<CustomerDetailsAndSelectorWidget> self, quint64 load,
                   std::optional<QuoteToolManagerController::CustomersFuture> customers,
                   std::optional<QuoteToolManagerController::FromCompanyFuture> branches) -> QCoro::Task<void> {
        try {
            if (customers)
                co_await customers->wait();
            if (branches)
                co_await branches->wait();
        } catch (...) {
            // Reported where the lists are loaded; the selectors stay empty.
        }
        if (!self || self->m_loads != load)
            co_return;
        self->fillCustomers();
        self->fillFromCompanies();
    };
    launchDetached(wait(self, load, manager.customersFuture, manager.fromCompanyFuture),
                   QStringLiteral("customer_details_and_selector_widget"), QStringLiteral("lists"));
}

void CustomerDetailsAndSelectorWidget::fillCustomers()
{
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    const std::optional<QList<CustomerRemoteModel>> customers =
        manager.customersFuture ? manager.customersFuture->valueIfReady() : std::nullopt;
    const std::optional<CustomerRemoteModel> chosen = m_quote ? m_quote->customer() : std::nullopt;
    const QSignalBlocker blocker(m_customer);
    m_customer->clear();
    int current = -1;
    for (const CustomerRemoteModel &customer : customers.value_or(QList<CustomerRemoteModel>())) {
        if (chosen && chosen->id == customer.id)
            current = m_customer->count();
        m_customer->addItem(customer.companyName.value_or(QString()), QVariant::fromValue(customer));
    }
    if (chosen && current < 0) {
        current = m_customer->count();
        m_customer->addItem(chosen->companyName.value_or(QString()), QVariant::fromValue(*chosen));
    }
    m_customer->setCurrentIndex(current);
    // Contact persons belong to end customers only.
    const bool endCustomer = chosen && StatusColors::isQuoteToolCustomer(chosen->type);
    m_user->setVisible(endCustomer);
    m_userCaption->setVisible(endCustomer);
}

void CustomerDetailsAndSelectorWidget::fillUsers()
{
    const QSignalBlocker blocker(m_user);
    m_user->clear();
    if (!m_quote || !m_quote->customerDetails())
        return;
    int current = -1;
    for (const CustomerUserRemoteModel &user : m_quote->customerDetails()->cusUserList) {
        if (user.isActive && current < 0)
            current = m_user->count();
        m_user->addItem(customerBlockUserName(user));
    }
    m_user->setCurrentIndex(current);
}

void CustomerDetailsAndSelectorWidget::fillFromCompanies()
{
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    const std::optional<QuoteToolFromCompaniesResult> result =
        manager.fromCompanyFuture ? manager.fromCompanyFuture->valueIfReady() : std::nullopt;
    const std::optional<FromCompanyBranchRemoteModel> chosen = m_quote ? m_quote->fromCompany() : std::nullopt;
    const QSignalBlocker blocker(m_fromCompany);
    m_fromCompany->clear();
    int current = -1;
    for (const FromCompanyBranchRemoteModel &branch : result ? result->branchesList : QList<FromCompanyBranchRemoteModel>()) {
        if (chosen && *chosen == branch)
            current = m_fromCompany->count();
        m_fromCompany->addItem(branch.companyName, QVariant::fromValue(branch));
    }
    m_fromCompany->setCurrentIndex(current);
}
