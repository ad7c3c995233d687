#pragma once

#include "data/models/remote/country_remote_model.h"
#include "data/models/remote/params/quote_tool_params_models.h"
#include "data/models/remote/quote_tool/from_company_branch_remote_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QProperty>
#include <QWidget>

#include <optional>

class CountryStateCitySelectorWidget;
class PhonecodeTextfield;
class VDTextController;
class WidgetGlow;
namespace textfields {
class VDTextField;
}

// The field a failed check of the sender company form points at.
enum class FromCompanyFormRequirePropertyEnum { companyName, email, country, telephone, mobile };

// The administrators' dialog in which a sender company (a branch of the own company) is added or
// edited: name, e-mail, country, state and city, telephone and mobile with their codes, address.
// A save reloads the sender companies and, after an edit, the working quote's sender branch.
class AddEditFromCompanyWidget final : public QWidget {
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
    [[nodiscard]] bool isSaving() const { return m_isLoading; }
    [[nodiscard]] std::optional<FromCompanyFormRequirePropertyEnum> signalForReq() const { return m_signalForReq; }
    [[nodiscard]] FromCompanyBranchParamsModel request() const;
    [[nodiscard]] textfields::VDTextField *companyNameField() const { return m_companyName; }
    [[nodiscard]] textfields::VDTextField *emailField() const { return m_email; }
    [[nodiscard]] textfields::VDTextField *addressField() const { return m_address; }
    [[nodiscard]] PhonecodeTextfield *telephoneField() const { return m_telephone; }
    [[nodiscard]] PhonecodeTextfield *mobileField() const { return m_mobile; }
    [[nodiscard]] CountryStateCitySelectorWidget *pickers() const { return m_pickers; }
    [[nodiscard]] QString telephoneCode() const { return m_telephoneCode.value(); }
    [[nodiscard]] QString mobileCode() const { return m_mobileCode.value(); }

    QCoro::Task<void> save();
    void close();

signals:
    void finished();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> prefillNumbers();
    void onCountryChanged(const std::optional<CountryRemoteModel> &country);
    void setSignalForReq(std::optional<FromCompanyFormRequirePropertyEnum> signal);
    void setSaving(bool saving);

    std::optional<FromCompanyBranchRemoteModel> m_branch;
    std::optional<CountryRemoteModel> m_selectedCountry;
    std::optional<FromCompanyFormRequirePropertyEnum> m_signalForReq;
    QProperty<QString> m_telephoneCode;
    QProperty<QString> m_mobileCode;
    bool m_startReportSeen = false;
    bool m_isLoading = false;
    VDTextController *m_countryText = nullptr;
    VDTextController *m_stateText = nullptr;
    VDTextController *m_cityText = nullptr;
    VDTextController *m_telephoneText = nullptr;
    VDTextController *m_mobileText = nullptr;
    textfields::VDTextField *m_companyName = nullptr;
    textfields::VDTextField *m_email = nullptr;
    textfields::VDTextField *m_address = nullptr;
    PhonecodeTextfield *m_telephone = nullptr;
    PhonecodeTextfield *m_mobile = nullptr;
    CountryStateCitySelectorWidget *m_pickers = nullptr;
    QList<QPair<FromCompanyFormRequirePropertyEnum, WidgetGlow *>> m_glows;
    QWidget *m_closeButton = nullptr;
    QWidget *m_buttons = nullptr;
    QWidget *m_progress = nullptr;
};
