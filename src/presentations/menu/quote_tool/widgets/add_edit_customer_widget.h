#pragma once

#include "core/shared_result.h"
#include "data/models/remote/country_remote_model.h"
#include "data/models/remote/customer/customer_details_remote_model.h"
#include "data/models/remote/customer/customer_remote_model.h"
#include "data/models/remote/params/quote_tool_params_models.h"
#include "data/models/remote/quote_tool/quote_tool_customer_check_results.h"
#include "presentations/menu/quote_tool/widgets/shell_form_card.h"

#include <QCoroTask>
#include <QPointer>

#include <exception>
#include <functional>
#include <optional>

class CountryStateCitySelectorWidget;
class CustomerFormDetails;
class CustomerUsersWidget;
class QLabel;
class QStackedLayout;
class VDPrimaryTextButton;
class VDSecondaryTextButton;
class VDSuggestionTextField;
class VDTextController;
class VDFormModel;
class VDFormView;
struct VDFormFieldSet;
struct VDFormSection;
namespace textfields {
class VDTextField;
}

// The field a failed check of the customer form points at.
enum class CustomerFormRequirePropertyEnum { companyName, primaryEmail, country, validWebsiteUrl, addUser, activeUser };

// The dialog in which a customer is added or edited: company details, country, state and city,
// contact details, addresses and the contact persons, with live duplicate tests of the company
// name and the primary e-mail when the user leaves those fields. It edits a record of its own;
// a save hands the saved customer to the caller and makes it the working quote's customer only
// for the quote tool's own block.
class AddEditCustomerWidget final : public ShellFormCard {
    Q_OBJECT
public:
    struct Params {
        std::optional<QString> customerId; // none: a new customer
        VDTextController *customerNameController = nullptr;
        VDTextController *customerUserNameController = nullptr;
        // The quote tool's block opened it: a save becomes the working quote's customer.
        bool forWorkingQuote = false;
        std::function<void(const CustomerRemoteModel &saved)> onDone;
    };

    // What the form holds at a submit, as typed.
    struct FormTexts {
        std::optional<QString> customerId;
        QString partnerId;
        QString companyName;
        QString primaryEmail;
        QString secondaryEmails;
        QString website;
        QString telephone;
        QString country;
        QString state;
        QString city;
        QString billingAddress;
        QString shippingAddress;
        bool differentAddresses = false;
        QString currency;
        QString trn;
        QString phoneCode;
    };

    explicit AddEditCustomerWidget(Params params, QWidget *parent = nullptr);
    ~AddEditCustomerWidget() override;

    // Shows the dialog over the window of `context`; the saved customer, or none.
    static QCoro::Task<std::optional<CustomerRemoteModel>> open(QWidget *context, Params params);
    // The card's size over a window of that size: 97.5 % of its width (600 to 1,100) and 92.5 %
    // of its height (at most 760); the form scrolls inside.
    void fitToWindow(const QSize &window);

    // --- The form's rules --------------------------------------------------------------------
    // The failed load's text: the connection sentence only for a lost connection.
    [[nodiscard]] static QString failureText(const std::exception_ptr &error);
    [[nodiscard]] static const QStringList &currencies();
    // The first choice containing the stored currency (none stored: "USD - $"); empty when none does.
    [[nodiscard]] static QString prefillCurrency(const std::optional<QString> &stored);
    // Separators become spaces, one space after the last address.
    [[nodiscard]] static QString prefillSecondaryEmails(const std::optional<QString> &stored);
    // The choice whose currency is the country's ("USD - $" when none is).
    [[nodiscard]] static QString currencyForCountry(const CountryRemoteModel &country);
    [[nodiscard]] static bool showsTrn(const QString &currency);
    // The address sent: empty stays empty, an address with its own scheme keeps it, any other
    // gets "https://".
    [[nodiscard]] static QString websiteToSend(const QString &website);
    [[nodiscard]] static bool isWebsiteValid(const QString &website);
    [[nodiscard]] static QString companyNameTakenText(const QStringList &countries);
    [[nodiscard]] static QuoteToolSaveCustomerParamsModel buildRequest(const FormTexts &form);
    // The contact persons a save sends: all when adding; when editing those new, unknown to the
    // opening copy or changed since.
    [[nodiscard]] static QList<CustomerUserRemoteModel>
    usersToSend(const QList<CustomerUserRemoteModel> &users, const QList<CustomerUserRemoteModel> &base, bool editMode);

    [[nodiscard]] bool isEditMode() const { return m_customerId.has_value(); }
    [[nodiscard]] const std::optional<QString> &customerId() const { return m_customerId; }
    [[nodiscard]] CustomerFormDetails *details() const { return m_details; }
    [[nodiscard]] bool isFormShown() const { return m_form != nullptr; }
    [[nodiscard]] std::optional<CustomerFormRequirePropertyEnum> signalForReq() const { return m_signalForReq; }
    [[nodiscard]] FormTexts formTexts() const;
    [[nodiscard]] textfields::VDTextField *companyNameField() const;
    [[nodiscard]] textfields::VDTextField *primaryEmailField() const;
    [[nodiscard]] textfields::VDTextField *secondaryEmailsField() const;
    [[nodiscard]] textfields::VDTextField *websiteField() const;
    [[nodiscard]] textfields::VDTextField *telephoneField() const;
    [[nodiscard]] textfields::VDTextField *billingField() const;
    [[nodiscard]] textfields::VDTextField *shippingField() const;
    [[nodiscard]] textfields::VDTextField *trnField() const;
    [[nodiscard]] VDSuggestionTextField *currencyField() const;
    [[nodiscard]] CustomerUsersWidget *usersTable() const { return m_users; }
    [[nodiscard]] bool isTrnShown() const;
    // A duplicate test of the name or the e-mail is still out.
    [[nodiscard]] bool hasRunningCheck() const;
    [[nodiscard]] bool isCompanyNameAllCaps() const { return m_allCaps; }
    [[nodiscard]] QWidget *primaryEmailIndicator() const { return m_emailIndicator; }

    // The buttons' actions.
    QCoro::Task<void> submit();
    void close(bool submitted = false);
    void setCompanyNameAllCaps(bool on);
    // The live checks, as leaving the fields starts them.
    void startCompanyNameCheck();
    void startPrimaryEmailCheck();
    // The existing-account card's edit button: this form closes and the account opens in edit mode.
    void onEditPressed(const QString &accountId);
    // The picker's report of an accepted country.
    void onCountryChanged(const std::optional<CountryRemoteModel> &country);

signals:
    void finished(std::optional<CustomerRemoteModel> saved);

protected:
    void closeCard() override { close(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> load();
    // Shows `page` in the body, dropping the loading or failure view shown there before.
    void showInBody(QWidget *page);
    void showLoading();
    void showFailed(const std::exception_ptr &error);
    void buildForm();
    // The form's fields, section by section.
    [[nodiscard]] VDFormFieldSet fieldSet();
    [[nodiscard]] VDFormSection companySection();
    [[nodiscard]] VDFormSection contactSection();
    [[nodiscard]] VDFormSection addressSection();
    [[nodiscard]] VDFormSection peopleSection();
    // The widgets of its own the form places: the pickers, the contact persons, the buttons.
    [[nodiscard]] QWidget *makePickers(QWidget *parent);
    [[nodiscard]] QWidget *makeUsers(QWidget *parent);
    [[nodiscard]] QWidget *makeButtons(QWidget *parent);
    // The buttons inside the name and the secondary addresses, and the fields' focus rules.
    void attachFieldActions();
    [[nodiscard]] textfields::VDTextField *textField(const QString &key) const;
    void prefill();
    void setSignalForReq(std::optional<CustomerFormRequirePropertyEnum> signal);
    void refreshIndicators();
    // Keeps `check` (none: the value is not worth checking) as the live check in `kept`; the
    // indicators follow now and once it ends while it is still the latest, `what` naming it in
    // failure reports.
    template<class Result>
    void followCheck(std::optional<SharedResult<Result>> AddEditCustomerWidget::*kept,
                     const std::optional<SharedResult<Result>> &check, const QString &what);
    void attachAccountCard(QWidget *mark, const CustomerRemoteModel &account, const QString &heading);
    // The customer is stored on the server from here on: the form goes on as its edit form.
    void continueAsEdit(const QString &customerId);
    QCoro::Task<void> saveUsers(QString customerId, bool editMode);
    void handleSubmitFailure(std::exception_ptr error);

    Params m_params;
    std::optional<QString> m_customerId;
    CustomerFormDetails *m_details = nullptr;
    QList<CustomerUserRemoteModel> m_baseUsers;
    QList<QString> m_phoneCodes;
    std::optional<CountryRemoteModel> m_selectedCountry;
    std::optional<CustomerFormRequirePropertyEnum> m_signalForReq;
    std::optional<SharedResult<QuoteToolCompanyNameCheckResult>> m_companyNameCheck;
    std::optional<SharedResult<QuoteToolPrimaryEmailCheckResult>> m_primaryEmailCheck;
    QStringList m_deletedOnServer;
    bool m_allCaps = true;
    bool m_prefilled = false;

    QWidget *m_card = nullptr;
    QStackedLayout *m_body = nullptr;
    QPointer<QWidget> m_form;
    QPointer<QWidget> m_placeholder;
    QLabel *m_title = nullptr;
    QWidget *m_closeButton = nullptr;
    VDTextController *m_countryText = nullptr;
    VDTextController *m_stateText = nullptr;
    VDTextController *m_cityText = nullptr;
    VDFormModel *m_model = nullptr;
    VDFormView *m_view = nullptr;
    QWidget *m_allCapsButton = nullptr;
    CustomerUsersWidget *m_users = nullptr;
    QPointer<QWidget> m_emailIndicator;
    VDPrimaryTextButton *m_save = nullptr;
};
