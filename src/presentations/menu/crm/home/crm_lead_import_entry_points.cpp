/*
 * Leads come in through a picked file, a dropped file or the single-lead form. Both file paths end
 * in startImport, which stores one upload record in CRMController and then opens the dialog that
 * works on it. That record also serves as the lock: while it exists, uploadStillRuns tells the
 * user and refuses another import. The tool bar button and the drop area both read the access
 * level from AuthController and adjust themselves when it changes. Failures of the template
 * download end in a notification and do not reach the caller.
 */
#include "crm_lead_import_entry_points.h"

#include "presentations/menu/crm/home/crm_home_style.h"

#include "functions/failure_notification.h"
#include "constants/app_fonts.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "controllers/app_busy_guard.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/app_exception.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "data/models/entities/company_file_data.h"
#include "data/models/general/notification_model.h"
#include "functions/file_operations.h"
#include "functions/show_notification.h"
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "platform/window_manager.h"
#include "presentations/menu/crm/home/crm_import_leads_submit_widget.h"
#include "presentations/menu/quote_tool/widgets/add_edit_customer_widget.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "presentations/menu/crm/crm_signed_in.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/shared/vd_kit_painters.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Whether a leads file is still being uploaded, which the user is then told: a second import
// waits for it.
bool uploadStillRuns()
{
    // The test is for the record alone, not for bytes on the way. startImport stores it before the
    // dialog opens, so a file still waiting for the "Upload" button blocks a second import too.
    if (!CRMController::instance().leadUpload())
        return false;
    showNotification(NotificationModel(
        NotificationType::info, {.body = Tr::constantYourLastLeadsFileIsCurrentlyBeingUploaded() + QLatin1Char('.')}));
    return true;
}

} // namespace

namespace CrmLeadImport {

bool isImportableName(const QString &fileName)
{
    // Only the part after the last dot counts: "leads.v2.XLSX" gives "xlsx" and passes,
    // "leads.csv.zip" gives "zip" and fails. A name without a dot is refused, and a trailing dot
    // leaves an empty extension, which matches none of the three.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString ext = fileName.mid(dot + 1).toLower();
    return ext == QLatin1String("xlsx") || ext == QLatin1String("xls") || ext == QLatin1String("csv");
}

QString templateFileName(const QString &folder, const QDateTime &now)
{
    const QString stem = QStringLiteral("CRM Leads_") + now.toString(QStringLiteral("yyyyMMddHHmmss"));
    QString name = stem + QStringLiteral(".xlsx");
    // Counting starts at 2 because the plain name is the first candidate. If both the plain name
    // and " (2)" are taken, the loop stops with " (3)".
    for (int n = 2; QFileInfo::exists(QDir(folder).filePath(name)); ++n)
        name = stem + QStringLiteral(" (%1).xlsx").arg(n);
    return name;
}

bool startImport(QWidget *context, const QString &filePath)
{
    // Checked here as well as in the callers, since this is the one place that writes the record;
    // a second write would replace the record of the import in progress.
    if (uploadStillRuns())
        return false;
    CRMController &crm = CRMController::instance();
    const QFileInfo info(filePath);
    CRMImportLeadsBackgroundUploadEntity upload;
    // The bare name and the size text describe the file to the user; the path is made absolute so
    // that a later read does not depend on the working directory.
    upload.fileName = info.fileName();
    upload.filePath = info.absoluteFilePath();
    upload.fileSize = CompanyFileData::sizeTextOf(info.size());
    // The record must be stored before showFor, which opens no dialog without one. With a null
    // context the record is stored and true is returned, but no dialog is shown.
    crm.setLeadUpload(upload);
    if (context)
        BuildImportLeadsSubmitWidget::showFor(context);
    return true;
}

void pickFile(QWidget *context)
{
    // Asked before the picker opens, so that nobody chooses a file in vain. startImport asks
    // again, because other events can be handled while the picker is open.
    if (uploadStillRuns())
        return;
    // The guard covers only the time the picker is open. It is released by hand so that it no
    // longer holds when the notification or the import dialog appears.
    AppBusyGuard busy;
    // The filter offers .xlsx only, which is narrower than a drop: isImportableName also takes xls
    // and csv.
    const QString path = QFileDialog::getOpenFileName(context ? context->window() : nullptr, QString(), QString(),
                                                      QStringLiteral("Excel (*.xlsx)"));
    busy.release();
    // An empty path means the user cancelled, which needs no message; a chosen file that no longer
    // exists does.
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::messageBannerSomethingWentWrong()}));
        return;
    }
    startImport(context, path);
}

QCoro::Task<void> downloadTemplate()
{
    // The guard lives in the coroutine's frame, so it holds across the co_await and is released on
    // every way out, a failure included.
    const AppBusyGuard busy;
    try {
        const std::optional<QString> file =
            co_await CRMController::instance().downloadLeadTemplate(CrmSignedIn::identity());
        // An absent or empty reply is turned into an exception so that it takes the same way to
        // the user as a failed request: the catch block below.
        if (!file || file->isEmpty())
            throw AppUnknownException(Tr::messageBannerSomethingWentWrong(), 404,
                                      QStringLiteral("The leads template reply had no file"));
        // The folder is looked up here because templateFileName has to test which names are
        // already taken in it.
        const std::optional<QString> folder = FileOperations::getFileDownloadsDirectory();
        if (!folder)
            throw AppUnknownException(Tr::constantUnableToFindTheDownloadsFolder(), 404, QString());
        (void)FileOperations::saveServerFile(*file, templateFileName(*folder, QDateTime::currentDateTime()));
    } catch (...) {
        // Everything thrown above ends here as one notification, so callers can start the task
        // detached without handling errors themselves.
        showFailureNotification(std::current_exception(), QStringLiteral("CRM"), QStringLiteral("leads template"));
    }
}

void addSingleLead(QWidget *context)
{
    // The callback is empty because nothing here has to follow a saved lead.
    AddEditCustomerWidget::Params params;
    params.onDone = [](const CustomerRemoteModel &) {};
    launchDetached(AddEditCustomerWidget::open(context, std::move(params)), QStringLiteral("CRM"),
                   QStringLiteral("add lead"));
}

} // namespace CrmLeadImport

CRMImportLeadsTextButton::CRMImportLeadsTextButton(QWidget *parent) : QWidget(parent)
{
    // A layout constructed with the widget as its parent installs itself, so layout() returns it
    // from here on and no pointer is kept.
    new QHBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(AppSpacing::hairline);
    rebuild();
    (new CoalescedChangeWatch(this, [this] { rebuild(); }))->watch(AuthController::instance().bindableAccessLevel());
}

// Replaces all buttons according to the current rights. The import right is tested first: a user
// with both rights gets "Upload" with its menu, where "Single Lead" covers adding by hand; a user
// with only crmEdit gets "Add Lead"; a user with neither sees nothing.
void CRMImportLeadsTextButton::rebuild()
{
    // The old buttons go before the new ones are made. The two pointers referred to them and must
    // be cleared at once, also because the last line reads m_main to decide on visibility.
    VDLayoutItems::clear(layout(), VDLayoutItems::Widgets::deleteNow);
    m_main = nullptr;
    m_menuButton = nullptr;
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    const VDPrimaryTextButtonStyle green = VDPrimaryTextButtonStyle::success();
    if (access.crmLeadsImport) {
        auto *upload = new VDPrimaryTextButton(Tr::constantUpload(), this);
        upload->setStyle(green);
        upload->setIconGlyph(styles().icons().upload.glyph());
        upload->setOnPressed([this] { CrmLeadImport::pickFile(this); });
        layout()->addWidget(upload);
        // The arrow is made without a parent and handed to the dropdown widget; only that widget
        // is added to the layout.
        auto *arrow = new VDPrimaryTextButton(QString(), nullptr);
        arrow->setStyle(green);
        arrow->setIconGlyph(styles().icons().chevronDown.glyph());
        auto *menu = new VDDropdownWidget(arrow, this);
        auto *controller = new VDDropDownController(menu);
        menu->setController(controller);
        VDDropDownEntries entries;
        VDDropDownTileDataEntity excel;
        excel.title = Tr::constantExcelFile();
        excel.iconGlyph = styles().icons().excel.glyph();
        // The same action as the "Upload" button itself, repeated so that the menu lists every way
        // to add leads.
        excel.onTap = [this](const QVariant &) { CrmLeadImport::pickFile(this); };
        entries.append(excel);
        VDDropDownTileDataEntity single;
        single.title = Tr::constantSingleLead();
        single.iconGlyph = styles().icons().userAdd.glyph();
        single.onTap = [this](const QVariant &) { CrmLeadImport::addSingleLead(this); };
        entries.append(single);
        entries.append(VDDropDownSeparatorEntity());
        VDDropDownTileDataEntity leadsTemplate;
        leadsTemplate.title = Tr::constantLeadsTemplate();
        leadsTemplate.iconGlyph = styles().icons().download.glyph();
        // Nothing of the button is captured, so a rebuild or the end of this widget does not
        // affect a download that is under way.
        leadsTemplate.onTap = [](const QVariant &) {
            launchDetached(CrmLeadImport::downloadTemplate(), QStringLiteral("CRM"), QStringLiteral("leads template"));
        };
        entries.append(leadsTemplate);
        menu->setEntries(entries);
        arrow->setOnPressed([controller, arrow] { controller->show(arrow); });
        layout()->addWidget(menu);
        m_main = upload;
        m_menuButton = menu;
    } else if (access.crmEdit) {
        auto *add = new VDPrimaryTextButton(Tr::constantAddLead(), this);
        add->setStyle(green);
        add->setOnPressed([this] { CrmLeadImport::addSingleLead(this); });
        layout()->addWidget(add);
        m_main = add;
    }
    // Without either right m_main is still null, and the whole widget hides instead of leaving an
    // empty gap in the tool bar.
    setVisible(m_main != nullptr);
}

namespace {

// The cover shown while a file is dragged over the page.
class CrmDropCover final : public QWidget {
public:
    // The cover lies over the page while a drag is on. Letting mouse events through keeps it from
    // becoming the target in place of the widgets below it.
    explicit CrmDropCover(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &colors = styles().colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), AppColors::withOpacity(colors.textColor, 0.4));
        const CRMHomeStyle &style = CRMHomeStyle::defaults();
        const QSize size = style.dropCard;
        // Centres the card in the cover: on a page 1000 px wide, a card of 400 px would start at
        // 500 - 200 = 300. The division by 2.0 keeps half pixels.
        const QRectF card(width() / 2.0 - size.width() / 2, height() / 2.0 - size.height() / 2, size.width(),
                          size.height());
        VDKitPainters::fillRoundedRect(p, card, style.dropCardRadius, colors.backgroundColor);
        p.setPen(colors.successColor);
        p.setFont(AppFonts::iconFont(style.dropGlyph));
        // The glyph box and the title box are margins taken off the card, so each text is centred
        // in its own part of the card and both move with it.
        p.drawText(card.marginsRemoved(QMarginsF(style.dropGlyphBox)), Qt::AlignCenter, styles().icons().excel.glyph());
        p.setPen(colors.textColor);
        p.setFont(AppTextStyle{colors.textColor, 600, AppTypeScale::dialogTitle}.font());
        p.drawText(card.marginsRemoved(QMarginsF(style.dropTitleBox)), Qt::AlignCenter, Tr::constantUploadLeads());
    }
};

} // namespace

CrmDragDropWidget::CrmDragDropWidget(QWidget *parent) : QWidget(parent)
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget(this);
    box->addWidget(m_content);
    // The cover is a child but not in the layout, because it has to lie over the content and not
    // beside it. Its size is therefore set by hand in setDragging and resizeEvent.
    m_cover = new CrmDropCover(this);
    m_cover->hide();
    // Without acceptDrops Qt sends this widget no drag events. The function runs once for the
    // present rights and again after each reported change.
    const auto follow = [this] { setAcceptDrops(AuthController::instance().accessLevel().crmLeadsImport); };
    follow();
    (new CoalescedChangeWatch(this, follow))->watch(AuthController::instance().bindableAccessLevel());
}

void CrmDragDropWidget::setDragging(bool dragging)
{
    m_dragging = dragging;
    // The geometry is renewed before showing, and the cover is raised because children added to
    // this widget later would otherwise lie above it.
    m_cover->setGeometry(rect());
    m_cover->setVisible(dragging);
    if (dragging)
        m_cover->raise();
}

void CrmDragDropWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_cover->setGeometry(rect());
}

void CrmDragDropWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // The right is read again here instead of relying on acceptDrops alone. Ignoring the enter
    // event also ends the matter for this drag: Qt then sends no move or drop for it. Only the
    // presence of addresses is tested; the kind of file is judged at the drop.
    if (!AuthController::instance().accessLevel().crmLeadsImport || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    setDragging(true);
    if (QWidget *w = window(); w && !w->isActiveWindow())
        WindowManager::instance().focus();
    // The action is chosen as on every move over the widget.
    dragMoveEvent(event);
}

void CrmDragDropWidget::dragMoveEvent(QDragMoveEvent *event)
{
    // Only a copy is accepted, and it is set explicitly: with a move the source application could
    // delete the user's file after the drop. A source that offers no copy is refused.
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CrmDragDropWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    setDragging(false);
    QWidget::dragLeaveEvent(event);
}

void CrmDragDropWidget::dropEvent(QDropEvent *event)
{
    // A drop arrives instead of a leave event, so the cover has to be taken away here too.
    setDragging(false);
    event->setDropAction(Qt::CopyAction);
    // The drop is accepted before the file is judged; an unsuitable file is therefore answered by
    // dropUrls with a notification, not by the drag itself.
    event->accept();
    dropUrls(event->mimeData()->urls());
}

void CrmDragDropWidget::dropUrls(const QList<QUrl> &urls)
{
    // The right is tested once more because this method is public and can be called without a
    // drag. The order matters for the messages: no right ends silently, a running import is
    // reported before the file is looked at.
    if (!AuthController::instance().accessLevel().crmLeadsImport)
        return;
    if (uploadStillRuns())
        return;
    if (urls.isEmpty())
        return;
    // Only a file on this machine (a web or network address is never fetched) of a kind the import
    // reads.
    const QUrl &first = urls.first();
    // Only the first address decides: if a PDF comes first and a workbook second, the whole drop
    // is refused. isFile also turns away a folder, even one named "leads.csv", and a path that
    // does not exist.
    const QString path = first.toLocalFile();
    if (!first.isLocalFile() || !QFileInfo(path).isFile()
        || !CrmLeadImport::isImportableName(QFileInfo(path).fileName())) {
        showNotification(
            NotificationModel(NotificationType::error, {.body = Tr::constantInvalidFileFormat() + QStringLiteral(".\n")
                                                                + Tr::constantBelowAreTheAllowedFileFormats()
                                                                + QStringLiteral(".\n.xlsx  .csv  .xls")}));
        return;
    }
    CrmLeadImport::startImport(this, path);
}
