#pragma once

#include "core/shared_result.h"
#include "data/models/remote/customer/customer_details_remote_model.h"
#include "data/models/remote/customer/customer_remote_model.h"
#include "data/models/remote/quote_tool/from_company_branch_remote_model.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class CustomerMoreActionIconWidget;
class CustomerSelectorWidget;
class FromCompanySelectorWidget;
class QHBoxLayout;
class QLabel;
class QStackedLayout;
class QuoteToolController;
class UserSelectorWidget;
class VDTextController;

// Which customer toolbar buttons fit: with a customer each shows only when the width beside the
// "Customer" label passes its threshold (less 34 in the side column); without one only the two
// that need none. What does not fit moves into the actions menu.
struct CustomerToolbarLayout {
    bool addCustomer = false;
    bool editCustomer = false;
    bool analysis = false;
    bool addCustomers = false;
    bool menu = false;
    bool operator==(const CustomerToolbarLayout &) const = default;
};

// Who opens the customer forms, the bulk import, the sender company form and the customer
// analysis for the block; the sections that own them fill these in. Unset: nothing opens.
struct CustomerBlockOpeners {
    // customerId none: a new customer. The two fields show the saved company and contact person.
    std::function<void(QWidget *context, std::optional<QString> customerId, VDTextController *customerName,
                       VDTextController *userName)>
        customerForm;
    std::function<void(QWidget *context, QString tag)> bulkImport;
    std::function<void(QWidget *context, std::optional<FromCompanyBranchRemoteModel> branch)> senderForm;
    std::function<void(const CustomerRemoteModel &customer)> analysis;
};

// The quote tool's customer block: the sender company with its Add and Edit buttons (for
// administrators), the customer toolbar and field, and, for an end customer, the contact-person
// field under an overlay that follows the customer details load. It answers the keyboard's
// requests for the customer forms.
class CustomerDetailsAndSelectorWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CustomerDetailsAndSelectorWidget(bool narrow, QWidget *parent = nullptr);
    ~CustomerDetailsAndSelectorWidget() override;

    // narrow: the block sits in the top band (the horizontal layout).
    void setNarrow(bool narrow);
    [[nodiscard]] bool isNarrow() const { return m_narrow; }
    // The open lists follow the reloaded sender and customer loads.
    void reloadLists();

    [[nodiscard]] static CustomerToolbarLayout toolbarLayout(bool hasCustomer, bool endCustomer, bool horizontal,
                                                             int width);
    [[nodiscard]] static CustomerBlockOpeners &openers();

    [[nodiscard]] CustomerSelectorWidget *customerSelector() const { return m_customerSelector; }
    [[nodiscard]] UserSelectorWidget *userSelector() const { return m_userSelector; }
    [[nodiscard]] FromCompanySelectorWidget *fromCompanySelector() const { return m_fromSelector; }
    [[nodiscard]] CustomerMoreActionIconWidget *moreActions() const;
    [[nodiscard]] const CustomerToolbarLayout &shownToolbar() const { return m_toolbar; }
    [[nodiscard]] QWidget *userOverlay() const { return m_userOverlay; }
    [[nodiscard]] QWidget *userArea() const { return m_userArea; }
    [[nodiscard]] int toolbarWidth() const;

    void openAddCustomer();
    void openEditCustomer();
    void openAddCustomers();
    void openAnalysis();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The construction's parts: the sender and customer rows with their selectors and the
    // contact person's area; the quote's changes they follow; the keyboard's form requests.
    void buildRows();
    void watchQuote();
    void watchFormRequests();

    void rebuildSenderRow();
    void rebuildToolbar(bool force);
    // takeCurrent: follow the quote's details load as it is now; else the one followed so far.
    void rebuildUserArea(bool takeCurrent = true);

    QPointer<QuoteToolController> m_quote;
    bool m_narrow = false;
    VDTextController *m_customerName = nullptr;
    VDTextController *m_fromCompanyName = nullptr;
    VDTextController *m_userName = nullptr;
    QHBoxLayout *m_senderRow = nullptr;
    QWidget *m_senderButtons = nullptr;
    FromCompanySelectorWidget *m_fromSelector = nullptr;
    QWidget *m_toolbarHost = nullptr;
    QHBoxLayout *m_toolbarRow = nullptr;
    QPointer<CustomerMoreActionIconWidget> m_more;
    CustomerToolbarLayout m_toolbar;
    bool m_toolbarBuilt = false;
    CustomerSelectorWidget *m_customerSelector = nullptr;
    QWidget *m_userArea = nullptr;
    QStackedLayout *m_userStack = nullptr;
    UserSelectorWidget *m_userSelector = nullptr;
    QPointer<QWidget> m_userOverlay;
    std::optional<SharedResult<CustomerDetailsRemoteModel>> m_userLoad;
};
