#pragma once

#include "core/controller.h"
#include "core/controller_registry.h"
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
    [[nodiscard]] QList<CompanyFileData> companyCertificateFiles() const { return m_companyCertificateFiles.value(); }
    [[nodiscard]] QBindable<QList<CompanyFileData>> bindableCompanyCertificateFiles()
    {
        return &m_companyCertificateFiles;
    }
    void setCompanyCertificateFiles(QList<CompanyFileData> value) { m_companyCertificateFiles = std::move(value); }
    [[nodiscard]] QList<CompanyFileData> companyLogoFiles() const { return m_companyLogoFiles.value(); }
    [[nodiscard]] QBindable<QList<CompanyFileData>> bindableCompanyLogoFiles() { return &m_companyLogoFiles; }
    void setCompanyLogoFiles(QList<CompanyFileData> value) { m_companyLogoFiles = std::move(value); }
    [[nodiscard]] QList<CompanyFileData> companyProfileFiles() const { return m_companyProfileFiles.value(); }
    [[nodiscard]] QBindable<QList<CompanyFileData>> bindableCompanyProfileFiles() { return &m_companyProfileFiles; }
    void setCompanyProfileFiles(QList<CompanyFileData> value) { m_companyProfileFiles = std::move(value); }
    [[nodiscard]] QList<CompanyFileData> partnerCertificateFiles() const { return m_partnerCertificateFiles.value(); }
    [[nodiscard]] QBindable<QList<CompanyFileData>> bindablePartnerCertificateFiles()
    {
        return &m_partnerCertificateFiles;
    }
    void setPartnerCertificateFiles(QList<CompanyFileData> value) { m_partnerCertificateFiles = std::move(value); }
    // The four document lists in page order.
    [[nodiscard]] std::array<QBindable<QList<CompanyFileData>>, 4> documentLists();

    std::optional<QString> partnerType;
    std::array<bool, 3> distributorTermsAccepted{false, false, false};
    std::array<bool, 1> resellerTermsAccepted{false};
    QString message;
    QString companyName;
    [[nodiscard]] std::optional<CountryRemoteModel> country() const { return m_country.value(); }
    [[nodiscard]] QBindable<std::optional<CountryRemoteModel>> bindableCountry() { return &m_country; }
    void setCountry(std::optional<CountryRemoteModel> value) { m_country = std::move(value); }
    [[nodiscard]] std::optional<StateRemoteModel> state() const { return m_state.value(); }
    [[nodiscard]] QBindable<std::optional<StateRemoteModel>> bindableState() { return &m_state; }
    void setState(std::optional<StateRemoteModel> value) { m_state = std::move(value); }
    [[nodiscard]] std::optional<CityRemoteModel> city() const { return m_city.value(); }
    [[nodiscard]] QBindable<std::optional<CityRemoteModel>> bindableCity() { return &m_city; }
    void setCity(std::optional<CityRemoteModel> value) { m_city = std::move(value); }
    QString companyWebsite;
    QStringList networkingBrands;
    bool partnerNoAnyBrand = false;
    QStringList companyIs;
    QStringList categoryInterested;
    QString specializationOther;
    QString about;
    QString companyBusiness;
    QString companyMainServices;
    QString coreExpertise;
    QString topSellingBrands;
    std::optional<QString> totalEmployees;
    std::optional<QString> totalSalesperson;
    std::optional<QString> annualRevenue;
    std::optional<QString> annualSales;
    std::optional<QString> youtube;
    std::optional<QString> twitter;
    std::optional<QString> facebook;
    QString contactName;
    QString primaryEmail;
    QString secondaryEmails;
    std::optional<QString> whatsappPhoneCode;
    std::optional<QString> mobilePhoneCode;
    std::optional<QString> companyTelPhoneCode;
    QString whatsapp;
    QString mobile;
    std::optional<QString> companyTel;
    bool termsAccepted = false;

    // Writers of the answers the pages type or choose.
    void setPartnerType(std::optional<QString> value) { partnerType = std::move(value); }
    void setMessage(QString value) { message = std::move(value); }
    void setCompanyName(QString value) { companyName = std::move(value); }
    void setCompanyWebsite(QString value) { companyWebsite = std::move(value); }
    void setPartnerNoAnyBrand(bool value) { partnerNoAnyBrand = value; }
    void setCompanyIs(QStringList value) { companyIs = std::move(value); }
    void setSpecializationOther(QString value) { specializationOther = std::move(value); }
    void setAbout(QString value) { about = std::move(value); }
    void setContactName(QString value) { contactName = std::move(value); }
    void setPrimaryEmail(QString value) { primaryEmail = std::move(value); }
    void setSecondaryEmails(QString value) { secondaryEmails = std::move(value); }
    void setWhatsappPhoneCode(std::optional<QString> value) { whatsappPhoneCode = std::move(value); }
    void setMobilePhoneCode(std::optional<QString> value) { mobilePhoneCode = std::move(value); }
    void setCompanyTelPhoneCode(std::optional<QString> value) { companyTelPhoneCode = std::move(value); }
    void setWhatsapp(QString value) { whatsapp = std::move(value); }
    void setMobile(QString value) { mobile = std::move(value); }
    void setCompanyTel(std::optional<QString> value) { companyTel = std::move(value); }
    void setTermsAccepted(bool value) { termsAccepted = value; }
    void setDistributorTermAccepted(std::size_t statement, bool value)
    {
        distributorTermsAccepted.at(statement) = value;
    }
    void setResellerTermAccepted(std::size_t statement, bool value) { resellerTermsAccepted.at(statement) = value; }
    void setNetworkingBrands(QStringList value) { networkingBrands = std::move(value); }
    void setCategoryInterested(QStringList value) { categoryInterested = std::move(value); }
    void setCompanyBusiness(QString value) { companyBusiness = std::move(value); }
    void setCompanyMainServices(QString value) { companyMainServices = std::move(value); }
    void setCoreExpertise(QString value) { coreExpertise = std::move(value); }
    void setTopSellingBrands(QString value) { topSellingBrands = std::move(value); }
    void setTotalEmployees(std::optional<QString> value) { totalEmployees = std::move(value); }
    void setTotalSalesperson(std::optional<QString> value) { totalSalesperson = std::move(value); }
    void setAnnualRevenue(std::optional<QString> value) { annualRevenue = std::move(value); }
    void setAnnualSales(std::optional<QString> value) { annualSales = std::move(value); }
    void setYoutube(std::optional<QString> value) { youtube = std::move(value); }
    void setTwitter(std::optional<QString> value) { twitter = std::move(value); }
    void setFacebook(std::optional<QString> value) { facebook = std::move(value); }

    // The requirement the last section check found unmet; the controls it names glow.
    [[nodiscard]] std::optional<PartnerFormReqEnum> formError() const { return m_formError.value(); }
    [[nodiscard]] QBindable<std::optional<PartnerFormReqEnum>> bindableFormError() { return &m_formError; }
    void setFormError(std::optional<PartnerFormReqEnum> value) { m_formError = std::move(value); }

private:
    std::unique_ptr<AuthRemoteRepository> m_repository;

    QProperty<QList<CompanyFileData>> m_companyCertificateFiles;
    QProperty<QList<CompanyFileData>> m_companyLogoFiles;
    QProperty<QList<CompanyFileData>> m_companyProfileFiles;
    QProperty<QList<CompanyFileData>> m_partnerCertificateFiles;
    QProperty<std::optional<CountryRemoteModel>> m_country;
    QProperty<std::optional<StateRemoteModel>> m_state;
    QProperty<std::optional<CityRemoteModel>> m_city;
    QProperty<std::optional<PartnerFormReqEnum>> m_formError;
};
