/*
 * Runs the import of a leads file: a modal dialog collects the country and account manager, and a
 * detached coroutine sends the file and reports the result. The two meet in the CRM controller's
 * lead upload, which holds the file, the choices, the progress and the running flags. Changes go
 * through crmUpdateUpload(), and the dialog watches that property and redraws itself in refresh().
 * An upload must therefore be set before showFor() is called. Closing the dialog leaves a running
 * import alone, and a dialog opened later picks up its state from the upload.
 */
#include "crm_import_leads_submit_widget.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "data/models/general/notification_model.h"
#include "functions/failure_notification.h"
#include "functions/file_operations.h"
#include "functions/show_notification.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/crm_global_functions.h"
#include "presentations/menu/crm/crm_signed_in.h"
#include "presentations/menu/crm/home/crm_home_style.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_backdrop_dialog.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/base/vd_country_suggestions.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/shared/close_glyph_button.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The one open dialog, set by its constructor. It turns null by itself when the dialog is
// destroyed, so the import can test it after a wait.
QPointer<BuildImportLeadsSubmitWidget> crmImportDialog;

// Gives an en dash for text that is empty or only spaces, so a label never looks blank; other text
// comes back untrimmed.
QString crmImportDash(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("\u2013") : text;
}

// Lowers the whole text and then raises its first letter: "PLEASE SELECT" becomes "Please select".
QString crmCapitalised(const QString &text)
{
    const QString lower = text.toLower();
    return lower.isEmpty() ? lower : lower.left(1).toUpper() + lower.mid(1);
}

// Turns a count sent as text into whole digits: " 12.0 " gives "12", while a missing or unreadable
// count gives "0". Since the result holds nothing but a number, the result table can insert it
// without escaping.
QString crmWholeCount(const std::optional<QString> &text)
{
    bool ok = false;
    const double v = text ? text->trimmed().toDouble(&ok) : 0;
    return QString::number(qint64(std::llround(ok ? v : 0)));
}

// Changes the upload by copying it, editing the copy and setting it back, so that watchers of the
// property are told. With no controller or no upload it does nothing, so a late progress call
// cannot bring back an upload that was already cleared.
void crmUpdateUpload(const std::function<void(CRMImportLeadsBackgroundUploadEntity &)> &change)
{
    CRMController *crm = ControllerRegistry::find<CRMController>();
    if (!crm)
        return;
    std::optional<CRMImportLeadsBackgroundUploadEntity> upload = crm->leadUpload();
    if (!upload)
        return;
    change(*upload);
    crm->setLeadUpload(upload);
}

// The import itself: runs on whether the dialog stays or not.
// Where the result workbook is saved: the Downloads folder, made when missing, else the
// documents folder; none when neither can be written.
std::optional<QString> crmImportResultFolder()
{
    // The folders are tried in order of preference, and the first that can be made and written
    // wins.
    QStringList folders;
    if (const std::optional<QString> downloads = FileOperations::getFileDownloadsDirectory())
        folders.append(*downloads);
    folders.append(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    for (const QString &folder : std::as_const(folders))
        if (!folder.trimmed().isEmpty() && QDir().mkpath(folder) && QFileInfo(folder).isWritable())
            return QDir(folder).absolutePath();
    return std::nullopt;
}

// Takes its parameters by value, since the coroutine outlives both submit() and the dialog. It
// reaches the dialog only through crmImportDialog, and looks the controller up again after the
// wait.
QCoro::Task<void> crmRunLeadImport(CrmImportBulkLeadsParamsModel params)
{
    CRMController &crm = CRMController::instance();
    const std::optional<QString> downloads = crmImportResultFolder();
    try {
        // Thrown inside the try, so that a missing folder is reported the same way as a failed
        // request.
        if (!downloads)
            throw AppUnknownException(Tr::constantUnableToFindTheDownloadsFolder(), 404, QString());
        // Progress as a share from 0 to 1: 512 of 2048 bytes gives 0.25. A total that is zero or
        // unknown counts as complete, which also avoids a division by zero. Once all is sent,
        // isProcessing marks the wait for the reply.
        const auto onSend = [](qint64 done, qint64 total) {
            const double share = total <= 0 ? 1.0 : double(done) / double(total);
            crmUpdateUpload([share](CRMImportLeadsBackgroundUploadEntity &u) {
                u.sentProgress = share;
                if (share >= 1.0)
                    u.isProcessing = true;
            });
        };
        // The first received share above zero ends the processing state that onSend began, and the
        // bar shows a measured value again.
        const auto onReceive = [](qint64 done, qint64 total) {
            const double share = total <= 0 ? 1.0 : double(done) / double(total);
            crmUpdateUpload([share](CRMImportLeadsBackgroundUploadEntity &u) {
                u.receivedProgress = share;
                if (share != 0)
                    u.isProcessing = false;
            });
        };
        const CrmImportBulkLeadsResponseModel reply =
            co_await crm.importBulkLeads(*downloads, onReceive, onSend, params);
        // The controller may have gone during the wait, so it is looked up anew instead of using
        // the reference taken at the start.
        CRMController *still = ControllerRegistry::find<CRMController>();
        if (!still)
            co_return;
        // Cleared before the dialog is accepted: done() reads the upload, and one still marked as
        // loading would be flagged as running on in the background.
        still->setLeadUpload(std::nullopt);
        // The dialog closes: its file is sent and cannot go a second time.
        if (crmImportDialog) {
            crmImportDialog->accept();
            crmImportDialog->deleteLater();
        }
        still->toggleRefreshLikeDuplicates();
        still->toggleRefreshTabCounts();
        QString table = QStringLiteral("<table style='border: 1px solid %1' cellspacing='0' cellpadding='4'>")
                            .arg(AppColors::toCss(styles().colors().textColor));
        // One tint for each row of resultRows(), in its order: valid green, invalid red, likely
        // duplicate orange, duplicate blue. The loop indexes this list by row, so a row added
        // there needs a tint here.
        const QList<QColor> tints{QColor(0x4C, 0xAF, 0x50), QColor(0xF4, 0x43, 0x36), QColor(0xFF, 0x98, 0x00),
                                  QColor(0x21, 0x96, 0xF3)};
        const auto rows = BuildImportLeadsSubmitWidget::resultRows(reply);
        for (int i = 0; i < rows.size(); ++i)
            table += QStringLiteral("<tr style='background:%1'><td>%2</td><td>%3</td></tr>")
                         .arg(AppColors::toCss(AppColors::withOpacity(tints[i], 0.1)), rows[i].first.toHtmlEscaped(),
                              rows[i].second);
        table += QStringLiteral("</table>");
        // Only the workbook the repository saved is opened; the notification names it, so that it
        // can be found also where it went to the documents folder.
        const QString saved = reply.file;
        NotificationOptions options;
        // The body is rendered as HTML, so the server's message and the file path are escaped
        // before they join the table.
        options.richBody = reply.message.toHtmlEscaped() + QStringLiteral("<br>") + table + QStringLiteral("<br>")
                           + QDir::toNativeSeparators(saved).toHtmlEscaped();
        options.showFullMessage = true;
        options.buttons = QList<NotificationButtonModel>{
            {Tr::constantOpen(), [saved](const NotificationModel &) {
                 // Checked when the button is pressed, since the file may have been moved or
                 // deleted while the notification stood.
                 if (saved.isEmpty() || !QFileInfo(saved).isFile())
                     return;
                 try {
                     FileOperations::open({saved});
                 } catch (const AppException &e) {
                     // An error while opening is shown here, because the button runs long after
                     // the coroutine's own try block has ended.
                     showNotification(NotificationModel(NotificationType::error, {.body = e.message()}));
                 }
             }}};
        showNotification(NotificationModel(NotificationType::success, options));
    } catch (...) {
        showFailureNotification(std::current_exception(), QStringLiteral("CRM"), QStringLiteral("lead import"));
        // With the dialog still in view the upload is kept and only its flags are reset, so
        // refresh() brings the buttons back and the user can try again with the same file and
        // choices. With no dialog to return to, the upload is dropped.
        if (CRMController *still = ControllerRegistry::find<CRMController>()) {
            if (crmImportDialog && crmImportDialog->isVisible())
                crmUpdateUpload([](CRMImportLeadsBackgroundUploadEntity &u) {
                    u.isLoading = false;
                    u.isProcessing = false;
                });
            else
                still->setLeadUpload(std::nullopt);
        }
    }
}

} // namespace

// Restores earlier choices from the upload, builds the four parts, then starts the loads that fill
// them. The parts come before the loads and the watch, because refresh() writes to widgets from
// all of them.
BuildImportLeadsSubmitWidget::BuildImportLeadsSubmitWidget(QWidget *parent) : QDialog(parent)
{
    crmImportDialog = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setFixedWidth(CRMHomeStyle::defaults().importWidth);
    setWindowTitle(QStringLiteral("Import & Assign Leads"));
    const std::optional<CRMImportLeadsBackgroundUploadEntity> upload = CRMController::instance().leadUpload();
    if (upload) {
        m_am = upload->selectedAm;
        // The upload keeps just the country's name and code, so a model with those two fields
        // stands for the choice until another is picked.
        if (upload->countryName)
            m_chosenCountry = CountryRemoteModel{};
        if (m_chosenCountry) {
            m_chosenCountry->countryName = *upload->countryName;
            m_chosenCountry->iso2 = upload->countryIso2.value_or(QString());
        }
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppSpacing::blockGap, AppSpacing::sectionGap, AppSpacing::blockGap,
                               AppSpacing::sectionGap);
    column->setSpacing(CRMHomeStyle::defaults().importGap);
    column->addLayout(buildHead());
    column->addLayout(buildMiddle());
    column->addWidget(buildActions());
    column->addWidget(buildProgress());

    // Needs m_country, which buildMiddle() has made, to receive the suggestions.
    loadCountries();
    SettingsController &settings = SettingsController::instance();
    // Applied after the upload's choice was read, so that for a user who is not an administrator
    // it replaces that choice with their own id.
    m_am = autoSelectedAm(AuthController::instance().accessLevel().isAdmin, m_am, CrmSignedIn::identity().userId);
    // The list lives in the settings controller, so it is loaded only when still empty, and not
    // without a signed-in user.
    if (settings.vtxAmUsers().isEmpty() && AuthController::instance().isLoggedIn()) {
        QPointer<BuildImportLeadsSubmitWidget> self(this);
        // The lambda captures nothing and takes the pointer as a parameter: a coroutine copies its
        // parameters into its frame, while captures would die with the lambda object as soon as
        // the constructor returns.
        auto load = [](QPointer<BuildImportLeadsSubmitWidget> dialog) -> QCoro::Task<void> {
            co_await CRMGlobalFunctions::loadAccountManagers();
            if (dialog)
                dialog->refresh();
        };
        launchDetached(load(self), QStringLiteral("CRM"), QStringLiteral("account managers"));
    }
    (new CoalescedChangeWatch(this, [this] { refresh(); }))->watch(CRMController::instance().bindableLeadUpload());
    // The dialog now shows the progress itself; done() sets the flag again when it closes during
    // an import.
    crmUpdateUpload([](CRMImportLeadsBackgroundUploadEntity &u) { u.show = false; });
    // The labels and buttons were built without their texts and states, which this first call
    // fills in.
    refresh();
}

// The title and the close button.
QHBoxLayout *BuildImportLeadsSubmitWidget::buildHead()
{
    const AppColors &colors = styles().colors();
    auto *head = new QHBoxLayout;
    auto *title = PlainLabel::make(QStringLiteral("Import & Assign Leads"), this);
    title->setFont(AppTextStyle{colors.textColor, 600, AppTypeScale::sectionTitle}.font());
    head->addWidget(title);
    head->addStretch(1);
    head->addWidget(CloseGlyphButton::make(this, CRMHomeStyle::defaults().closeIcon, [this] { reject(); }));
    return head;
}

// The file's card beside the country and the account manager to assign.
QHBoxLayout *BuildImportLeadsSubmitWidget::buildMiddle()
{
    const AppColors &colors = styles().colors();
    auto *middle = new QHBoxLayout;
    auto *card = new QWidget(this);
    card->setFixedWidth(CRMHomeStyle::defaults().importCardWidth);
    auto *cardRow = new QHBoxLayout(card);
    auto *sheet = PlainLabel::make(card);
    sheet->setObjectName(QStringLiteral("crmImportFileIcon"));
    // The pixmap is made for the screen's pixel ratio, so the icon stays sharp on scaled displays.
    sheet->setPixmap(styles().icons().excel.pixmap(CRMHomeStyle::defaults().importFileIcon, colors.successColor,
                                                   devicePixelRatioF()));
    cardRow->addWidget(sheet, 0, Qt::AlignTop);
    auto *cardColumn = new QVBoxLayout;
    cardRow->addLayout(cardColumn, 1);
    m_fileName = PlainLabel::make(card);
    m_fileName->setWordWrap(true);
    m_fileName->setFont(AppTextStyle{colors.textColor, 500, AppTypeScale::body}.font());
    m_fileSize = PlainLabel::make(card);
    m_fileSize->setFont(AppTextStyle{colors.mutedTextColor, 400, AppTypeScale::caption}.font());
    cardColumn->addWidget(m_fileName);
    cardColumn->addWidget(m_fileSize);
    cardColumn->addStretch(1);
    middle->addWidget(card);
    auto *fields = new QVBoxLayout;
    fields->addWidget(
        PlainLabel::make(CaptionWordOrder::required(Tr::partnerLocatorPageDropDownButtonSelectCountry()), this));
    m_country = new VDSuggestionTextField(nullptr, {}, this);
    m_country->setObjectName(QStringLiteral("crmImportCountry"));
    m_country->field()->setHintText(crmCapitalised(Tr::constantPleaseSelectCountry()));
    // Prefilled when the upload already carried a country, as when the dialog is reopened.
    m_country->field()->setText(m_chosenCountry ? m_chosenCountry->countryName : QString());
    VDSuggestionTextField::Callbacks callbacks;
    // The suggestion's value is taken as a position in m_countries. The range check covers a value
    // that does not fit the list held now.
    callbacks.onSelected = [this](const QVariant &value) {
        const int i = value.toInt();
        if (i >= 0 && i < m_countries.size())
            setCountry(m_countries.at(i));
    };
    m_country->setCallbacks(std::move(callbacks));
    fields->addWidget(m_country);
    // Called once the field exists, since it sets the field's prefix.
    showCountryFlag();
    fields->addWidget(buildAmRow());
    middle->addLayout(fields, 1);
    return middle;
}

// The account manager's hint and menu: the open pool, then every account manager.
QWidget *BuildImportLeadsSubmitWidget::buildAmRow()
{
    // Kept as a member so that refresh() can hide the whole row while there are no account
    // managers to choose from.
    m_amRow = new QWidget(this);
    auto *amColumn = new QVBoxLayout(m_amRow);
    amColumn->setContentsMargins(0, 0, 0, 0);
    auto *amHint = PlainLabel::make(
        Tr::constantSelectTheAMToWhichYouWantToAssignTheseLeadsOrElseAllLeadsWillGoInOpenPool(), m_amRow);
    amHint->setWordWrap(true);
    amColumn->addWidget(amHint);
    amColumn->addWidget(PlainLabel::make(Tr::constantSelect() + QStringLiteral(" AM"), m_amRow));
    m_amButton = new VDSecondaryTextButton(QString(), nullptr);
    auto *amMenu = new VDDropdownWidget(m_amButton, m_amRow);
    auto *amController = new VDDropDownController(amMenu);
    amMenu->setController(amController);
    // The entries are built at each press, so account managers that finished loading after the
    // dialog opened are in the menu.
    m_amButton->setOnPressed([this, amMenu, amController] {
        VDDropDownEntries entries;
        VDDropDownTileDataEntity pool;
        pool.title = Tr::constantOpenPool();
        // No id stands for the open pool; submit() sends it as an empty string.
        pool.onTap = [this](const QVariant &) { setAm(std::nullopt); };
        entries.append(pool);
        for (const auto &[id, name] : SettingsController::instance().vtxAmUsers()) {
            VDDropDownTileDataEntity am;
            am.title = name;
            // The id is copied under its own name because a structured binding cannot be captured
            // directly before C++20, and the copy must outlast the loop.
            am.onTap = [this, id = id](const QVariant &) { setAm(id); };
            entries.append(am);
        }
        amMenu->setEntries(entries);
        amController->show(m_amButton);
    });
    amColumn->addWidget(amMenu);
    return m_amRow;
}

// Discard and Upload.
QWidget *BuildImportLeadsSubmitWidget::buildActions()
{
    const AppColors &colors = styles().colors();
    // refresh() hides this row during an import and shows the progress part in its place.
    m_actions = new QWidget(this);
    auto *actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->addStretch(1);
    auto *discard = new VDTertiaryTextButton(Tr::constantDiscard(), m_actions);
    discard->setColor(colors.errorColor);
    // Goes through done(), which drops the upload when no import is running.
    discard->setOnPressed([this] { reject(); });
    actions->addWidget(discard);
    m_upload = new VDPrimaryTextButton(Tr::constantUpload(), m_actions);
    m_upload->setStyle(VDPrimaryTextButtonStyle::success());
    m_upload->setOnPressed([this] { submit(); });
    actions->addWidget(m_upload);
    return m_actions;
}

// The upload's text, percentage and bar while it runs.
QWidget *BuildImportLeadsSubmitWidget::buildProgress()
{
    const AppColors &colors = styles().colors();
    m_progress = new QWidget(this);
    auto *progress = new QVBoxLayout(m_progress);
    progress->setContentsMargins(0, 0, 0, 0);
    auto *progressLine = new QHBoxLayout;
    auto *uploading = PlainLabel::make(Tr::constantUploadingLeads() + QStringLiteral("..."), m_progress);
    QFont italic = uploading->font();
    italic.setItalic(true);
    uploading->setFont(italic);
    progressLine->addWidget(uploading);
    progressLine->addStretch(1);
    m_percent = PlainLabel::make(m_progress);
    m_percent->setStyleSheet(QStringLiteral("color: %1").arg(AppColors::toCss(colors.accentColor)));
    progressLine->addWidget(m_percent);
    progress->addLayout(progressLine);
    m_bar = new QProgressBar(m_progress);
    // The percentage stands in the label above, which keeps its figure while the bar shows only a
    // busy state.
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(CRMHomeStyle::defaults().importBarHeight);
    m_bar->setStyleSheet(
        QStringLiteral("QProgressBar::chunk { background: %1; }").arg(AppColors::toCss(colors.successColor)));
    progress->addWidget(m_bar);
    return m_progress;
}

BuildImportLeadsSubmitWidget::~BuildImportLeadsSubmitWidget() = default;

// Null when no dialog is open.
BuildImportLeadsSubmitWidget *BuildImportLeadsSubmitWidget::current()
{
    return crmImportDialog;
}

// Keeps to one dialog: an open one is returned as it is, and the context is then ignored. Returns
// null when no upload is set, so callers must set one first and check the result.
BuildImportLeadsSubmitWidget *BuildImportLeadsSubmitWidget::showFor(QWidget *context)
{
    if (crmImportDialog)
        return crmImportDialog;
    if (!CRMController::instance().leadUpload())
        return nullptr;
    auto *dialog = new BuildImportLeadsSubmitWidget(context ? context->window() : nullptr);
    VDBackdropDialog::host(dialog, context);
    return dialog;
}

// An administrator keeps the given choice, where none means the open pool. Anyone else gets their
// own id whatever was chosen: with own id "7" and a choice of "12", the result is "7".
std::optional<QString> BuildImportLeadsSubmitWidget::autoSelectedAm(bool isAdmin, const std::optional<QString> &chosen,
                                                                    const QString &ownUserId)
{
    if (isAdmin)
        return chosen;
    return ownUserId;
}

// The order matters, since the import's result table tints the rows by position.
QList<std::pair<QString, QString>>
BuildImportLeadsSubmitWidget::resultRows(const CrmImportBulkLeadsResponseModel &reply)
{
    return {{Tr::constantValid(), crmWholeCount(reply.validCount)},
            {Tr::constantInvalid(), crmWholeCount(reply.invalidCount)},
            {Tr::constantLikeDuplicate(), crmWholeCount(reply.likelyDuplicateCount)},
            {Tr::constantDuplicate(), crmWholeCount(reply.duplicateCount)}};
}

// Loads the countries in a coroutine that holds the dialog weakly, since the dialog can be closed
// before the list arrives.
void BuildImportLeadsSubmitWidget::loadCountries()
{
    QPointer<BuildImportLeadsSubmitWidget> self(this);
    auto load = [](QPointer<BuildImportLeadsSubmitWidget> dialog) -> QCoro::Task<void> {
        const QList<CountryRemoteModel> countries = co_await SettingsController::instance().loadCountriesStatesCities();
        if (!dialog)
            co_return;
        // Stored along with the suggestions, because a selected suggestion is looked up in this
        // list by position.
        dialog->m_countries = countries;
        dialog->m_country->setSuggestions(VDCountrySuggestions::entries(countries));
    };
    launchDetached(load(self), QStringLiteral("CRM"), QStringLiteral("countries"));
}

// Shows the choice in the field and copies it to the upload, so that a dialog opened later starts
// with the same country.
void BuildImportLeadsSubmitWidget::setCountry(const std::optional<CountryRemoteModel> &country)
{
    m_chosenCountry = country;
    m_country->field()->setText(country ? country->countryName : QString());
    showCountryFlag();
    if (country)
        crmUpdateUpload([country](CRMImportLeadsBackgroundUploadEntity &u) {
            u.countryName = country->countryName;
            u.countryIso2 = country->iso2;
        });
}

// Matches the field's prefix to m_chosenCountry: the flag of the chosen country, or no prefix
// without one.
void BuildImportLeadsSubmitWidget::showCountryFlag()
{
    if (!m_chosenCountry) {
        m_country->field()->setPrefix(nullptr);
        return;
    }
    VDCountryFlagViewerParams flag;
    flag.size = VDFlagSize{};
    flag.countryIso2 = m_chosenCountry->iso2;
    flag.country = m_chosenCountry->countryName;
    m_country->field()->setPrefix(
        custom::buildVDTextFieldPrefixIcon(new VDCountryFlagViewerWidget(flag), AppSpacing::controlPadding));
}

void BuildImportLeadsSubmitWidget::setAm(const std::optional<QString> &amId)
{
    // submit() reads the choice from here; the upload's copy serves a dialog that is opened later.
    m_am = amId;
    if (amId)
        crmUpdateUpload([amId](CRMImportLeadsBackgroundUploadEntity &u) { u.selectedAm = amId; });
    // Called directly, since choosing the open pool leaves the upload unchanged and so would not
    // set off the watch.
    refresh();
}

// Redraws the dialog from the upload, the account manager list and m_am. It runs at the end of
// construction, on each change the watch reports, after the account managers load and after
// setAm(), so it must stay repeatable and must not change the upload it reads.
void BuildImportLeadsSubmitWidget::refresh()
{
    const std::optional<CRMImportLeadsBackgroundUploadEntity> upload = CRMController::instance().leadUpload();
    m_fileName->setText(crmImportDash(upload ? upload->fileName : QString()));
    m_fileSize->setText(crmImportDash(upload ? upload->fileSize : QString()));
    if (upload)
        m_fileName->setToolTip(PlainLabel::toolTip(upload->filePath));
    const IdNameList &ams = SettingsController::instance().vtxAmUsers();
    m_amRow->setVisible(!ams.isEmpty());
    // Three cases: no id shows the open pool, a listed id shows its name, and an id not in the
    // list shows a dash, as happens while the list is still loading.
    QString amName = Tr::constantOpenPool();
    if (m_am) {
        amName = QStringLiteral("\u2013");
        for (const auto &[id, name] : ams)
            if (id == *m_am)
                amName = name;
    }
    m_amButton->setText(amName);
    // While an import runs the choices are locked, because its parameters were already copied when
    // it started.
    const bool loading = upload && upload->isLoading;
    m_actions->setVisible(!loading);
    m_progress->setVisible(loading);
    m_country->setEnabledField(!loading);
    m_amButton->setEnabled(!loading);
    if (loading)
        showProgress(*upload, m_percent, m_bar);
}

void BuildImportLeadsSubmitWidget::showProgress(const CRMImportLeadsBackgroundUploadEntity &upload, QLabel *percent,
                                                QProgressBar *bar)
{
    // Sending and receiving each make up half of the whole: with half the file sent and nothing
    // received, p is 0.25, the label reads 25% and the bar stands at 250 of 1000. A fully sent
    // file reads 50% until the reply starts to arrive.
    const double p = (upload.sentProgress + upload.receivedProgress) / 2;
    percent->setText(QString::number(int(p * 100)) + QLatin1Char('%'));
    if (upload.isProcessing || p == 0) {
        // An empty range makes a QProgressBar show a busy animation. It is used before any
        // progress and while the server works, when there is nothing to measure.
        bar->setRange(0, 0);
    } else {
        bar->setRange(0, 1000);
        bar->setValue(int(p * 1000));
    }
}

// Checks the country, the file, a running import and the result folder in that order, and starts
// the import only when all pass. A failed check shows an error and leaves the dialog open, except
// that a running import is passed over silently.
void BuildImportLeadsSubmitWidget::submit()
{
    std::optional<CRMImportLeadsBackgroundUploadEntity> upload = CRMController::instance().leadUpload();
    const auto fail = [](const QString &message) {
        showNotification(NotificationModel(NotificationType::error, {.body = message}));
    };
    if (!m_chosenCountry) {
        fail(crmCapitalised(Tr::constantPleaseSelectCountry()));
        return;
    }
    // The file was picked earlier and may be gone by now, so the disk is asked again.
    if (!upload || !QFileInfo(upload->filePath).isFile()) {
        fail(crmCapitalised(Tr::constantNoFileSelected()));
        return;
    }
    // One import of the file: a second press while it runs sends nothing.
    if (upload->isLoading)
        return;
    // Checked before anything is sent, so that the server does not import leads whose result
    // workbook could not be saved.
    if (!crmImportResultFolder()) {
        fail(Tr::constantUnableToFindTheDownloadsFolder());
        return;
    }
    CrmImportBulkLeadsParamsModel params;
    params.identity = CrmSignedIn::identity();
    params.fileName = upload->fileName;
    params.filePath = upload->filePath;
    params.country = m_chosenCountry->countryName;
    params.countryIso2 = m_chosenCountry->iso2;
    params.amId = m_am.value_or(QString());
    // Marked as loading before the launch, so that a second press is stopped by the check above.
    // The progress is reset because a failed attempt leaves its last shares behind.
    crmUpdateUpload([](CRMImportLeadsBackgroundUploadEntity &u) {
        u.sentProgress = 0;
        u.receivedProgress = 0;
        u.isLoading = true;
        u.isProcessing = false;
    });
    // Detached, so that closing the dialog does not stop the import.
    launchDetached(crmRunLeadImport(params), QStringLiteral("CRM"), QStringLiteral("lead import"));
}

// Accepting and rejecting both pass through here, which makes it the one place that settles the
// upload. A running import keeps it and is flagged to be shown outside the dialog; otherwise it is
// cleared, and the next import starts afresh.
void BuildImportLeadsSubmitWidget::done(int result)
{
    const std::optional<CRMImportLeadsBackgroundUploadEntity> upload = CRMController::instance().leadUpload();
    if (upload && upload->isLoading)
        crmUpdateUpload([](CRMImportLeadsBackgroundUploadEntity &u) { u.show = true; });
    else
        CRMController::instance().setLeadUpload(std::nullopt);
    // Comes last, since it closes the dialog, which is set to delete itself on close.
    QDialog::done(result);
}
