#pragma once

#include "core/bindable_field.h"
#include "core/controller.h"
#include "core/controller_registry.h"
#include "controllers/partner_form_answers.h"
#include "data/models/entities/company_file_data.h"
#include "data/models/general/partner_form_req_enum.h"
#include "data/models/remote/city_remote_model.h"
#include "data/models/remote/country_remote_model.h"
#include "data/models/remote/state_remote_model.h"

#include <QCoroTask>
#include <QList>
#include <QProperty>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class AuthRemoteRepository;
struct AuthPartnerSignupFormParamsModel;

// How sending the partner application ended; the page tells the applicant.
struct PartnerApplicationResult {
    enum class Outcome {
        sent,           // the server took it; `text` is its reply
        unreadableFile, // nothing was sent; `text` names the file that could not be read
        refused,        // the server or the transport failed; `text` is the failure's message
        unexpected,     // any other failure, already reported; `text` is empty
        abandoned,      // the application closed while its files were read; nothing was sent
    };
    Outcome outcome = Outcome::unexpected;
    QString text;

    [[nodiscard]] bool sent() const { return outcome == Outcome::sent; }
};

// The partner application's answers, written by its sections as the applicant types, and
// the request that sends them. One exists while the application page is open.
class PartnerFormController final : public Controller {
    Q_OBJECT
public:
    static constexpr const char *tag = "partner-form-tag";

    PartnerFormController();
    ~PartnerFormController() override;

    // The application's controller, made and registered under its tag on first use.
    static PartnerFormController &instance();
    // Drops the application's controller and its answers.
    static void remove();

    // The fixed option lists; the values go to the server unchanged.
    static const QStringList partnerTypes;
    static const QStringList networkingBrandOptions;
    static const QStringList companyIsOptions;
    static const QStringList categoryOptions;
    static const QStringList employeesOptions;
    static const QStringList salespersonOptions;
    static const QStringList annualRevenueOptions;
    static const QStringList annualSalesOptions;

    // The request for the current answers, with `docList` as the documents' JSON text. Throws
    // std::logic_error without a partner type or country.
    [[nodiscard]] AuthPartnerSignupFormParamsModel buildParams(const QString &docList) const;
    // The valid addresses of a text of addresses separated by spaces, joined with ";".
    [[nodiscard]] static QString validEmailsOf(const QString &text);
    [[nodiscard]] static bool isWellFormedEmail(const QString &text);
    // The dial code, a space and the trimmed number; "" for a blank number.
    [[nodiscard]] static QString phoneValue(const std::optional<QString> &code, const std::optional<QString> &number);

    // Sends the application: drops the files over the size limit, reads the others and posts
    // the form. Never throws.
    QCoro::Task<PartnerApplicationResult> apply();

    // --- Answers -----------------------------------------------------------------------------
    VTX_BINDABLE_FIELD(QList<CompanyFileData>, companyCertificateFiles, CompanyCertificateFiles)
    VTX_BINDABLE_FIELD(QList<CompanyFileData>, companyLogoFiles, CompanyLogoFiles)
    VTX_BINDABLE_FIELD(QList<CompanyFileData>, companyProfileFiles, CompanyProfileFiles)
    VTX_BINDABLE_FIELD(QList<CompanyFileData>, partnerCertificateFiles, PartnerCertificateFiles)
    // The four document lists in page order.
    [[nodiscard]] std::array<QBindable<QList<CompanyFileData>>, 4> documentLists();

    // The place the company is in: the country is required, the state and the city are not.
    VTX_BINDABLE_FIELD(std::optional<CountryRemoteModel>, country, Country)
    VTX_BINDABLE_FIELD(std::optional<StateRemoteModel>, state, State)
    VTX_BINDABLE_FIELD(std::optional<CityRemoteModel>, city, City)

    // The typed and chosen answers, as the sections wrote them.
    [[nodiscard]] const std::optional<QString> &partnerType() const { return m_answers.partnerType; }
    [[nodiscard]] const std::array<bool, 3> &distributorTermsAccepted() const
    {
        return m_answers.distributorTermsAccepted;
    }
    [[nodiscard]] const std::array<bool, 1> &resellerTermsAccepted() const { return m_answers.resellerTermsAccepted; }
    [[nodiscard]] const QString &message() const { return m_answers.message; }
    [[nodiscard]] const QString &companyName() const { return m_answers.companyName; }
    [[nodiscard]] const QString &companyWebsite() const { return m_answers.companyWebsite; }
    [[nodiscard]] const QStringList &networkingBrands() const { return m_answers.networkingBrands; }
    [[nodiscard]] bool partnerNoAnyBrand() const { return m_answers.partnerNoAnyBrand; }
    [[nodiscard]] const QStringList &companyIs() const { return m_answers.companyIs; }
    [[nodiscard]] const QStringList &categoryInterested() const { return m_answers.categoryInterested; }
    [[nodiscard]] const QString &specializationOther() const { return m_answers.specializationOther; }
    [[nodiscard]] const QString &about() const { return m_answers.about; }
    [[nodiscard]] const QString &companyBusiness() const { return m_answers.companyBusiness; }
    [[nodiscard]] const QString &companyMainServices() const { return m_answers.companyMainServices; }
    [[nodiscard]] const QString &coreExpertise() const { return m_answers.coreExpertise; }
    [[nodiscard]] const QString &topSellingBrands() const { return m_answers.topSellingBrands; }
    [[nodiscard]] const std::optional<QString> &totalEmployees() const { return m_answers.totalEmployees; }
    [[nodiscard]] const std::optional<QString> &totalSalesperson() const { return m_answers.totalSalesperson; }
    [[nodiscard]] const std::optional<QString> &annualRevenue() const { return m_answers.annualRevenue; }
    [[nodiscard]] const std::optional<QString> &annualSales() const { return m_answers.annualSales; }
    [[nodiscard]] const std::optional<QString> &youtube() const { return m_answers.youtube; }
    [[nodiscard]] const std::optional<QString> &twitter() const { return m_answers.twitter; }
    [[nodiscard]] const std::optional<QString> &facebook() const { return m_answers.facebook; }
    [[nodiscard]] const QString &contactName() const { return m_answers.contactName; }
    [[nodiscard]] const QString &primaryEmail() const { return m_answers.primaryEmail; }
    [[nodiscard]] const QString &secondaryEmails() const { return m_answers.secondaryEmails; }
    [[nodiscard]] const std::optional<QString> &whatsappPhoneCode() const { return m_answers.whatsappPhoneCode; }
    [[nodiscard]] const std::optional<QString> &mobilePhoneCode() const { return m_answers.mobilePhoneCode; }
    [[nodiscard]] const std::optional<QString> &companyTelPhoneCode() const { return m_answers.companyTelPhoneCode; }
    [[nodiscard]] const QString &whatsapp() const { return m_answers.whatsapp; }
    [[nodiscard]] const QString &mobile() const { return m_answers.mobile; }
    [[nodiscard]] const std::optional<QString> &companyTel() const { return m_answers.companyTel; }
    [[nodiscard]] bool termsAccepted() const { return m_answers.termsAccepted; }

    // Writers of the answers the pages type or choose.
    void setPartnerType(std::optional<QString> value) { m_answers.partnerType = std::move(value); }
    void setMessage(QString value) { m_answers.message = std::move(value); }
    void setCompanyName(QString value) { m_answers.companyName = std::move(value); }
    void setCompanyWebsite(QString value) { m_answers.companyWebsite = std::move(value); }
    void setNetworkingBrands(QStringList value) { m_answers.networkingBrands = std::move(value); }
    void setPartnerNoAnyBrand(bool value) { m_answers.partnerNoAnyBrand = value; }
    void setCompanyIs(QStringList value) { m_answers.companyIs = std::move(value); }
    void setCategoryInterested(QStringList value) { m_answers.categoryInterested = std::move(value); }
    void setSpecializationOther(QString value) { m_answers.specializationOther = std::move(value); }
    void setAbout(QString value) { m_answers.about = std::move(value); }
    void setCompanyBusiness(QString value) { m_answers.companyBusiness = std::move(value); }
    void setCompanyMainServices(QString value) { m_answers.companyMainServices = std::move(value); }
    void setCoreExpertise(QString value) { m_answers.coreExpertise = std::move(value); }
    void setTopSellingBrands(QString value) { m_answers.topSellingBrands = std::move(value); }
    void setTotalEmployees(std::optional<QString> value) { m_answers.totalEmployees = std::move(value); }
    void setTotalSalesperson(std::optional<QString> value) { m_answers.totalSalesperson = std::move(value); }
    void setAnnualRevenue(std::optional<QString> value) { m_answers.annualRevenue = std::move(value); }
    void setAnnualSales(std::optional<QString> value) { m_answers.annualSales = std::move(value); }
    void setYoutube(std::optional<QString> value) { m_answers.youtube = std::move(value); }
    void setTwitter(std::optional<QString> value) { m_answers.twitter = std::move(value); }
    void setFacebook(std::optional<QString> value) { m_answers.facebook = std::move(value); }
    void setContactName(QString value) { m_answers.contactName = std::move(value); }
    void setPrimaryEmail(QString value) { m_answers.primaryEmail = std::move(value); }
    void setSecondaryEmails(QString value) { m_answers.secondaryEmails = std::move(value); }
    void setWhatsappPhoneCode(std::optional<QString> value) { m_answers.whatsappPhoneCode = std::move(value); }
    void setMobilePhoneCode(std::optional<QString> value) { m_answers.mobilePhoneCode = std::move(value); }
    void setCompanyTelPhoneCode(std::optional<QString> value) { m_answers.companyTelPhoneCode = std::move(value); }
    void setWhatsapp(QString value) { m_answers.whatsapp = std::move(value); }
    void setMobile(QString value) { m_answers.mobile = std::move(value); }
    void setCompanyTel(std::optional<QString> value) { m_answers.companyTel = std::move(value); }
    void setTermsAccepted(bool value) { m_answers.termsAccepted = value; }
    void setDistributorTermAccepted(std::size_t statement, bool value)
    {
        m_answers.distributorTermsAccepted.at(statement) = value;
    }
    void setResellerTermAccepted(std::size_t statement, bool value)
    {
        m_answers.resellerTermsAccepted.at(statement) = value;
    }

    // The requirement the last section check found unmet; the controls it names glow.
    VTX_BINDABLE_FIELD(std::optional<PartnerFormReqEnum>, formError, FormError)

private:
    std::unique_ptr<AuthRemoteRepository> m_repository;
    PartnerFormAnswers m_answers;

    QProperty<QList<CompanyFileData>> m_companyCertificateFiles;
    QProperty<QList<CompanyFileData>> m_companyLogoFiles;
    QProperty<QList<CompanyFileData>> m_companyProfileFiles;
    QProperty<QList<CompanyFileData>> m_partnerCertificateFiles;
    QProperty<std::optional<CountryRemoteModel>> m_country;
    QProperty<std::optional<StateRemoteModel>> m_state;
    QProperty<std::optional<CityRemoteModel>> m_city;
    QProperty<std::optional<PartnerFormReqEnum>> m_formError;
};
