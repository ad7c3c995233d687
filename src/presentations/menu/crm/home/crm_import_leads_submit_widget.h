#pragma once

#include "data/models/remote/country_remote_model.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

#include <optional>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class VDPrimaryTextButton;
class VDSuggestionTextField;
class VDSecondaryTextButton;
class VDTertiaryTextButton;
struct CRMImportLeadsBackgroundUploadEntity;
struct CrmImportBulkLeadsResponseModel;

// The "Import & Assign Leads" dialog over the upload record of CRMController::leadUpload: the
// file, the country of the leads and the account manager who receives them (or the open pool),
// then the upload with its progress. Closing it while the import runs lets the import go on in
// the background (the CRM home shows its progress and reopens the dialog); the outcome is
// announced with the four counts and an "Open" button for the result workbook.
class BuildImportLeadsSubmitWidget final : public QDialog {
    Q_OBJECT
public:
    explicit BuildImportLeadsSubmitWidget(QWidget *parent = nullptr);
    ~BuildImportLeadsSubmitWidget() override;

    // Opens the dialog over `context`'s window unless one is open; none without an upload record.
    static BuildImportLeadsSubmitWidget *showFor(QWidget *context);
    [[nodiscard]] static BuildImportLeadsSubmitWidget *current();

    // The AM an import goes to when the user has not chosen: administrators keep the choice (the
    // open pool for a new import); everybody else sends their own id, loaded list or not.
    [[nodiscard]] static std::optional<QString> autoSelectedAm(bool isAdmin, const std::optional<QString> &chosen,
                                                               const QString &ownUserId);
    // The notification's count rows: label and whole number, in the order Valid, Invalid, Like
    // Duplicate, Duplicate.
    [[nodiscard]] static QList<std::pair<QString, QString>> resultRows(const CrmImportBulkLeadsResponseModel &reply);
    // A running upload's share sent and received as a percentage and on the bar; the bar runs
    // without an end while the server processes the file or before the first byte.
    static void showProgress(const CRMImportLeadsBackgroundUploadEntity &upload, QLabel *percent, QProgressBar *bar);

    void setCountry(const std::optional<CountryRemoteModel> &country);
    void setAm(const std::optional<QString> &amId);
    [[nodiscard]] std::optional<QString> selectedAm() const { return m_am; }
    [[nodiscard]] VDSuggestionTextField *countryField() const { return m_country; }
    [[nodiscard]] VDPrimaryTextButton *uploadButton() const { return m_upload; }
    [[nodiscard]] VDSecondaryTextButton *amButton() const { return m_amButton; }
    // Starts the import (the "Upload" button).
    void submit();

protected:
    void done(int result) override;

private:
    [[nodiscard]] QHBoxLayout *buildHead();
    [[nodiscard]] QHBoxLayout *buildMiddle();
    [[nodiscard]] QWidget *buildAmRow();
    [[nodiscard]] QWidget *buildActions();
    [[nodiscard]] QWidget *buildProgress();
    void refresh();
    void loadCountries();
    // The chosen country's flag in front of the country field; none without a country.
    void showCountryFlag();

    QList<CountryRemoteModel> m_countries;
    std::optional<CountryRemoteModel> m_chosenCountry;
    std::optional<QString> m_am;
    QLabel *m_fileName = nullptr;
    QLabel *m_fileSize = nullptr;
    VDSuggestionTextField *m_country = nullptr;
    QWidget *m_amRow = nullptr;
    VDSecondaryTextButton *m_amButton = nullptr;
    QWidget *m_actions = nullptr;
    QWidget *m_progress = nullptr;
    QLabel *m_percent = nullptr;
    QProgressBar *m_bar = nullptr;
    VDPrimaryTextButton *m_upload = nullptr;
};
