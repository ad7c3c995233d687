#include "crm_labels_manager_widget.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/params/crm_params_models.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/labels/crm_color_picker_widget.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/show_confirmation_dialog.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace {

std::optional<LoginProfileLocalModel> crmManagerProfile()
{
    const std::optional<LoginLocalModel> login = AuthController::instance().loginModel();
    return login ? login->profile : std::nullopt;
}

void crmManagerReport(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        showNotification(NotificationModel(NotificationType::error, {.body = e.message()}));
    } catch (...) {
        reportUnexpectedError(error, QStringLiteral("CRM"), QStringLiteral("label manager"));
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::messageBannerSomethingWentWrong()}));
    }
}

bool crmManagerTemporary(const QString &id)
{
    return id.startsWith(QLatin1String(CrmLabelsManagerWidget::temporaryIdPrefix));
}

} // namespace

CrmLabelsManagerWidget::CrmLabelsManagerWidget(std::function<void()> onUpdated, QWidget *parent)
    : QWidget(parent), m_onUpdated(std::move(onUpdated))
{
    setObjectName(QStringLiteral("CrmLabelsManagerWidget"));
    const std::optional<CRMLocalModel> record = CRMController::instance().crmLocalModel();
    if (record) {
        for (const CRMLabelLocalModel &label : record->labels) {
            Entity e;
            e.id = label.id.value_or(QString());
            e.title = label.title.value_or(QString());
            e.storedTitle = label.title;
            if (label.red && label.green && label.blue && label.alpha) {
                e.color = QColor::fromRgbF(float(*label.red), float(*label.green), float(*label.blue), float(*label.alpha));
                e.storedColor = e.color;
            }
            e.isGlobal = e.storedGlobal = label.isGlobal;
            m_labels.append(e);
        }
    }
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppSpacing::blockGap, AppSpacing::groupGap, AppSpacing::blockGap, AppSpacing::groupGap);
    row->setSpacing(AppSpacing::blockGap);
    auto *side = new QVBoxLayout;
    auto *add = new VDSecondaryTextButton(Tr::constantAddLabel(), this);
    add->setObjectName(QStringLiteral("crmManagerAdd"));
    add->setOnPressed([this] { addLabel(); });
    side->addWidget(add);
    m_sidebar = new QListWidget(this);
    m_sidebar->setObjectName(QStringLiteral("crmManagerSidebar"));
    m_sidebar->setFixedWidth(260);
    connect(m_sidebar, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const QVariant index = item->data(Qt::UserRole);
        if (index.isValid())
            select(index.toInt());
    });
    side->addWidget(m_sidebar, 1);
    row->addLayout(side);

    m_editor = new QWidget(this);
    auto *column = new QVBoxLayout(m_editor);
    column->setContentsMargins(0, 0, 0, 0);
    m_name = new QLineEdit(m_editor);
    m_name->setObjectName(QStringLiteral("crmManagerName"));
    m_name->setPlaceholderText(Tr::constantEnterLabelName());
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) { setTitle(text); });
    column->addWidget(m_name);
    m_error = new QLabel(m_editor);
    m_error->setStyleSheet(QStringLiteral("color: %1").arg(AppColors::toCss(styles().colors().errorColor)));
    column->addWidget(m_error);
    auto *pick = new QHBoxLayout;
    auto *pickCaption = new QLabel(Tr::constantPickColor(), m_editor);
    pick->addWidget(pickCaption);
    m_picker = new CrmColorPickerWidget(true, styles().colors().accentColor, CRMController::getLabelColorsList(),
                                        [this](const QColor &color) {
                                            if (m_selected >= 0)
                                                m_labels[m_selected].color = color;
                                            refreshSidebar();
                                        },
                                        m_editor);
    pick->addWidget(m_picker);
    pick->addStretch(1);
    column->addLayout(pick);
    m_global = new QCheckBox(Tr::constantGlobalLabel(), m_editor);
    m_global->setObjectName(QStringLiteral("crmManagerGlobal"));
    connect(m_global, &QCheckBox::toggled, this, [this](bool on) { setGlobal(on); });
    column->addWidget(m_global);
    column->addStretch(1);
    auto *actions = new QHBoxLayout;
    m_delete = new VDPrimaryTextButton(Tr::constantDelete(), m_editor);
    m_delete->setObjectName(QStringLiteral("crmManagerDelete"));
    VDPrimaryTextButtonStyle red = VDPrimaryTextButtonStyle::defaults();
    red.background = styles().colors().errorColor;
    m_delete->setStyle(red);
    m_delete->setOnPressed([this] { deleteSelected(); });
    actions->addWidget(m_delete);
    actions->addStretch(1);
    auto *updateButton = new VDPrimaryTextButton(Tr::constantUpdate(), m_editor);
    updateButton->setObjectName(QStringLiteral("crmManagerUpdate"));
    updateButton->setOnPressed([this] { update(); });
    actions->addWidget(updateButton);
    column->addLayout(actions);
    row->addWidget(m_editor, 1);
    select(m_labels.isEmpty() ? -1 : 0);
}

bool CrmLabelsManagerWidget::hasUnsavedEdits() const
{
    for (const Entity &e : m_labels)
        if (crmManagerTemporary(e.id) || e.storedTitle != e.title || e.storedGlobal != e.isGlobal
            || (e.storedColor && *e.storedColor != e.color))
            return true;
    return false;
}

bool CrmLabelsManagerWidget::validLabels(const QList<Entity> &labels)
{
    QStringList seen;
    for (const Entity &e : labels) {
        const QString title = e.title.trimmed().toLower();
        if (title.isEmpty() || seen.contains(title))
            return false;
        seen.append(title);
    }
    return true;
}

std::optional<QString> CrmLabelsManagerWidget::titleError(int index) const
{
    const QString title = m_labels.at(index).title.trimmed();
    if (title.isEmpty())
        return Tr::constantPleaseProvideAValidLabelName();
    // Lower-cased only to compare; the saved name keeps its letters.
    for (int i = 0; i < m_labels.size(); ++i)
        if (i != index && m_labels.at(i).storedTitle
            && m_labels.at(i).storedTitle->trimmed().compare(title, Qt::CaseInsensitive) == 0)
            return Tr::constantLabelNameAlreadyExists();
    return std::nullopt;
}

void CrmLabelsManagerWidget::addLabel()
{
    const QList<QColor> palette = CRMController::getLabelColorsList();
    Entity e;
    e.id = QLatin1String(temporaryIdPrefix) + QString::number(QDateTime::currentMSecsSinceEpoch() * 1000);
    e.title = Tr::constantLabel() + QLatin1Char(' ') + QString::number(m_labels.size());
    e.color = palette.isEmpty() ? styles().colors().accentColor
                                : palette.at(QRandomGenerator::global()->bounded(int(palette.size())));
    m_labels.prepend(e);
    select(0);
}

void CrmLabelsManagerWidget::select(int index)
{
    m_selected = index;
    refreshSidebar();
    refreshEditor();
}

void CrmLabelsManagerWidget::setTitle(const QString &title)
{
    if (m_selected < 0)
        return;
    m_labels[m_selected].title = title;
    if (m_name->text() != title)
        m_name->setText(title);
    m_error->setText(titleError(m_selected).value_or(QString()));
    refreshSidebar();
}

void CrmLabelsManagerWidget::setGlobal(bool global)
{
    if (m_selected >= 0)
        m_labels[m_selected].isGlobal = global;
}

void CrmLabelsManagerWidget::refreshSidebar()
{
    m_sidebar->clear();
    const auto group = [this](bool global) {
        for (int i = 0; i < m_labels.size(); ++i) {
            const Entity &e = m_labels.at(i);
            if (e.isGlobal != global)
                continue;
            auto *item = new QListWidgetItem(e.title.trimmed().isEmpty() ? QStringLiteral("\u2013") : e.title, m_sidebar);
            item->setData(Qt::UserRole, i);
            item->setForeground(e.color);
            if (i == m_selected)
                m_sidebar->setCurrentItem(item);
        }
    };
    auto *globalHeading = new QListWidgetItem(Tr::constantGlobal(), m_sidebar);
    globalHeading->setFlags(Qt::NoItemFlags);
    group(true);
    auto *personalHeading = new QListWidgetItem(Tr::constantPersonal(), m_sidebar);
    personalHeading->setFlags(Qt::NoItemFlags);
    group(false);
}

void CrmLabelsManagerWidget::refreshEditor()
{
    const bool admin = AuthController::instance().accessLevel().isAdmin;
    m_editor->setEnabled(m_selected >= 0);
    if (m_selected < 0)
        return;
    const Entity &e = m_labels.at(m_selected);
    m_name->setText(e.title);
    m_error->setText(titleError(m_selected).value_or(QString()));
    m_picker->setInputs(admin || !e.isGlobal, e.color);
    m_global->setVisible(admin);
    const QSignalBlocker quiet(m_global);
    m_global->setChecked(e.isGlobal);
    m_delete->setVisible(admin || !e.isGlobal);
}

void CrmLabelsManagerWidget::update()
{
    if (m_busy)
        return;
    if (!validLabels(m_labels)) {
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::constantPleaseProvideTheValidData()}));
        return;
    }
    launchDetached(send(), QStringLiteral("CRM"), QStringLiteral("label save"));
}

QCoro::Task<void> CrmLabelsManagerWidget::send()
{
    QPointer<CrmLabelsManagerWidget> self(this);
    m_busy = true;
    CrmUpdateLabelsApiParamsModel params;
    params.identity = CrmIdentityParams::fromProfile(crmManagerProfile());
    for (const Entity &e : m_labels) {
        const bool changed = crmManagerTemporary(e.id) || e.storedTitle != e.title || e.storedGlobal != e.isGlobal
                             || (e.storedColor && *e.storedColor != e.color);
        if (!changed)
            continue;
        CrmUpdateLabelSingleLabelDataApiParamsModel label;
        if (!crmManagerTemporary(e.id))
            label.labelId = e.id;
        label.isGlobal = e.isGlobal;
        label.labelName = e.title.trimmed();
        label.labelRed = e.color.redF();
        label.labelGreen = e.color.greenF();
        label.labelBlue = e.color.blueF();
        label.labelAlpha = e.color.alphaF();
        params.labels.append(label);
    }
    std::exception_ptr error;
    try {
        CRMController &crm = CRMController::instance();
        const QList<CrmUpdatedLabelResult> results = co_await crm.updateLabels(params);
        co_await crm.updateLabelsInLocalDB(results, crmManagerProfile());
        crm.toggleRefreshLists();
    } catch (...) {
        error = std::current_exception();
    }
    if (self)
        m_busy = false;
    if (error) {
        crmManagerReport(error);
        co_return;
    }
    showNotification(NotificationModel(NotificationType::success, {.body = Tr::constantLabelsUpdatedSucessfully()}));
    if (self && m_onUpdated)
        m_onUpdated();
}

void CrmLabelsManagerWidget::deleteSelected()
{
    if (m_selected < 0 || m_busy)
        return;
    launchDetached(remove(m_labels.at(m_selected)), QStringLiteral("CRM"), QStringLiteral("label delete"));
}

QCoro::Task<void> CrmLabelsManagerWidget::remove(Entity label)
{
    QPointer<CrmLabelsManagerWidget> self(this);
    bool confirmed = false;
    ConfirmationDialogOptions options;
    options.confirmButtonTitle = Tr::constantDelete();
    const auto confirm = [&confirmed] { confirmed = true; };
    const QString message = Tr::constantAreYouSureYouWantToDeleteTheLabel() + QStringLiteral("?<br>")
                            + Tr::constantName().toHtmlEscaped() + QStringLiteral(": ")
                            + (label.title.isEmpty() ? label.storedTitle.value_or(QStringLiteral("\u2013")) : label.title)
                                  .toHtmlEscaped();
    co_await showConfirmationDialog(this, Tr::constantDeleteLabel() + QLatin1Char('?'), message,
                                    ConfirmationDialogTypeEnum::delete_, confirm, options);
    if (!confirmed || !self)
        co_return;
    std::exception_ptr error;
    if (!crmManagerTemporary(label.id)) {
        m_busy = true;
        try {
            CRMController &crm = CRMController::instance();
            CrmDeleteLabelApiParamsModel params;
            params.identity = CrmIdentityParams::fromProfile(crmManagerProfile());
            params.deleteLabelId = label.id;
            co_await crm.deleteLabel(params);
            co_await crm.deleteLabelLocalDb(label.id, crmManagerProfile());
            const CRMSubTabLabelEntity subTab = crm.subTab();
            if (subTab.isLabel && label.storedTitle == subTab.title)
                crm.setSubTab(CRMController::getDefaultSubTabLabel());
            crm.toggleRefreshLists();
        } catch (...) {
            error = std::current_exception();
        }
        if (self)
            m_busy = false;
    }
    if (error) {
        crmManagerReport(error);
        co_return;
    }
    showNotification(NotificationModel(NotificationType::success, {.body = Tr::constantLabelDeletedSuccessfully()}));
    if (!self)
        co_return;
    const int at = int(std::find_if(m_labels.begin(), m_labels.end(), [&label](const Entity &e) { return e.id == label.id; })
                       - m_labels.begin());
    if (at < m_labels.size())
        m_labels.removeAt(at);
    select(m_labels.isEmpty() ? -1 : std::min(at, int(m_labels.size()) - 1));
}
