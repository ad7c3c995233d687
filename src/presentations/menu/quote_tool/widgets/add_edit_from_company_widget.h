#pragma once

#include "data/models/remote/country_remote_model.h"
#include "data/models/remote/params/quote_tool_params_models.h"
#include "data/models/remote/quote_tool/from_company_branch_remote_model.h"

#include "presentations/menu/quote_tool/widgets/shell_form_card.h"

#include <QCoroTask>
#include <QPointer>

#include <optional>

class CountryStateCitySelectorWidget;
class PhonecodeTextfield;
class VDFormModel;
class VDFormView;
class VDTextController;
struct VDFormFieldSet;
namespace textfields {
class VDTextField;
}

// The field a failed check of the sender company form points at.
enum class FromCompanyFormRequirePropertyEnum { companyName, email, country, telephone, mobile };

// The administrators' dialog in which a sender company (a branch of the own company) is added or
// edited: name, e-mail, country, state and city, telephone and mobile with their codes, address.
// A save reloads the sender companies and, after an edit, the working quote's sender branch.
class AddEditFromCompanyWidget final : public ShellFormCard {
    Q_OBJECT
public:
    explicit AddEditFromCompanyWidget(std::optional<FromCompanyBranchRemoteModel> branch = std::nullopt,
                                      QWidget *parent = nullptr);
    ~AddEditFromCompanyWidget() override;

    // Shows the dialog over the window of `context` until it closes.
    static QCoro::Task<void> open(QWidget *context, std::optional<FromCompanyBranchRemoteModel> branch);

    // The telephone or mobile sent: the code (trimmed, the country's while none is chosen) and
    // the number, either left out when empty.
    [[nodiscard]] static QString numberWithCode(const QString &code, const std::optional<CountryRemoteModel> &country,
                                                const QString &number);

    [[nodiscard]] bool isEditMode() const { return m_branch.has_value(); }
    [[nodiscard]] std::optional<FromCompanyFormRequirePropertyEnum> signalForReq() const { return m_signalForReq; }
    [[nodiscard]] FromCompanyBranchParamsModel request() const;
    [[nodiscard]] textfields::VDTextField *companyNameField() const;
    [[nodiscard]] textfields::VDTextField *emailField() const;
    [[nodiscard]] textfields::VDTextField *addressField() const;
    [[nodiscard]] PhonecodeTextfield *telephoneField() const;
    [[nodiscard]] PhonecodeTextfield *mobileField() const;
    [[nodiscard]] QString telephoneCode() const;
    [[nodiscard]] QString mobileCode() const;

    QCoro::Task<void> save();
    void close();

signals:
    void finished();

protected:
    void closeCard() override { close(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The form's fields, and the widgets of its own it places.
    [[nodiscard]] VDFormFieldSet fieldSet();
    [[nodiscard]] QWidget *makePickers(QWidget *parent);
    [[nodiscard]] QWidget *makeButtons();
    QCoro::Task<void> prefillNumbers();
    void onCountryChanged(const std::optional<CountryRemoteModel> &country);
    void setSignalForReq(std::optional<FromCompanyFormRequirePropertyEnum> signal);

    std::optional<FromCompanyBranchRemoteModel> m_branch;
    std::optional<CountryRemoteModel> m_selectedCountry;
    std::optional<FromCompanyFormRequirePropertyEnum> m_signalForReq;
    bool m_startReportSeen = false;
    VDTextController *m_countryText = nullptr;
    VDTextController *m_stateText = nullptr;
    VDTextController *m_cityText = nullptr;
    VDFormModel *m_model = nullptr;
    VDFormView *m_view = nullptr;
};
