/*
 * Builds the CRM settings dialog from one list of pages, which gives both the tab titles and the
 * order of the stacked bodies, so that a tab index and a body index mean the same page. The lock
 * limits are there for administrators alone, the labels for everyone. After a save the labels
 * manager is replaced by a new one, while the lock limits page stays as long as the dialog does.
 * Both are asked for unsaved edits before the dialog closes.
 */
#include "crm_settings_widget.h"

#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/crm_dialog_title.h"
#include "presentations/menu/crm/crm_global_functions.h"
#include "presentations/menu/crm/home/crm_home_style.h"
#include "presentations/menu/crm/labels/crm_labels_manager_widget.h"
#include "presentations/menu/crm/settings/crm_lock_limit_widget.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/vd_secondary_tabbar_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/shared/headed_column.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

CRMSettingsWidget::CRMSettingsWidget(QWidget *window) : QDialog(window)
{
    setObjectName(QStringLiteral("CRMSettingsWidget"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Tr::crmSettingsTitle());
    // The rights are read once, here. For a user who is no administrator m_lockLimit stays null
    // and the labels page has index 0 instead of 1.
    if (AuthController::instance().accessLevel().isAdmin)
        m_pages.append(CRMSettingsPageEnum::lockLimit);
    m_pages.append(CRMSettingsPageEnum::manageLabels);

    const HeadedColumn head = HeadedColumn::on(this, {AppSpacing::panelPadding, 0, AppSpacing::sectionGap, 0},
                                               CRMHomeStyle::defaults().settingsBarHeight);
    crmDialogTitle(this, head, QStringLiteral("CRM ") + Tr::sidebarTileSettings(), AppTypeScale::heroTitle,
                   CRMHomeStyle::defaults().settingsCloseIcon, QStringLiteral("crmSettingsClose"));
    QVBoxLayout *column = head.column;

    QStringList titles;
    for (const CRMSettingsPageEnum page : m_pages)
        titles.append(page == CRMSettingsPageEnum::lockLimit ? Tr::constantLockLimit() : Tr::constantManageLabels());
    m_tabs = new VDTabController(int(m_pages.size()), 0, this);
    m_bodies = new QStackedWidget(this);
    auto *tabBar = new VDSecondaryTabbarWidget(
        titles, m_tabs, [this](int index) { showPage(index); }, this);
    tabBar->setObjectName(QStringLiteral("crmSettingsTabs"));
    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(AppSpacing::controlPadding, 0, AppSpacing::controlPadding, 0);
    tabRow->addWidget(tabBar);
    tabRow->addStretch(1);
    column->addLayout(tabRow);
    column->addWidget(new VDHorizontalDividerWidget(this));
    // The bodies must be added in the order of m_pages, as the titles were, or a tab would open
    // another tab's page.
    for (const CRMSettingsPageEnum page : m_pages) {
        if (page == CRMSettingsPageEnum::lockLimit) {
            // Cancel goes through reject(), so it meets the same check for unsaved edits as the
            // dialog's other ways to close.
            m_lockLimit = new CrmLockLimitWidget([this] { reject(); }, m_bodies);
            m_bodies->addWidget(m_lockLimit);
        } else {
            m_labelsPage = new QWidget(m_bodies);
            auto *labelsColumn = new QVBoxLayout(m_labelsPage);
            labelsColumn->setContentsMargins(0, 0, 0, 0);
            m_bodies->addWidget(m_labelsPage);
            buildLabelsManager();
        }
    }
    column->addWidget(m_bodies, 1);
    resize(sizeFor(window ? window->size() : CRMHomeStyle::defaults().settingsFallbackWindow));
}

QSize CRMSettingsWidget::sizeFor(const QSize &window)
{
    // The factors are cut to whole pixels, then capped: a 1200 x 800 window gives 1110 x 760,
    // while 1920 x 1080 would give 1776 x 1026 and ends at 1450 x 900.
    return {std::min(1450, int(window.width() * 0.925)), std::min(900, int(window.height() * 0.95))};
}

void CRMSettingsWidget::showPage(int index)
{
    m_tabs->setIndex(index);
    m_bodies->setCurrentIndex(index);
}

void CRMSettingsWidget::buildLabelsManager()
{
    // A new manager after every save, so that it starts from the labels as stored.
    if (m_labels)
        m_labels->deleteLater();
    // The dialog deletes itself on close, so the callback checks that it still exists; the lists
    // are refreshed either way.
    QPointer<CRMSettingsWidget> self(this);
    m_labels = new CrmLabelsManagerWidget(
        true,
        [self] {
            CRMController::instance().toggleRefreshLists();
            // The callback belongs to the manager being replaced, so the rebuild waits for the
            // next turn of the event loop.
            if (self)
                QTimer::singleShot(0, self, [self] { self->buildLabelsManager(); });
        },
        m_labelsPage);
    m_labelsPage->layout()->addWidget(m_labels);
}

void CRMSettingsWidget::reject()
{
    // QDialog sends Escape and the window's close button here too; while a confirmation is open,
    // further attempts do nothing.
    if (m_confirming)
        return;
    const bool lockEdits = m_lockLimit && m_lockLimit->hasUnsavedEdits();
    const bool labelEdits = m_labels && m_labels->hasUnsavedEdits();
    if (!lockEdits && !labelEdits) {
        QDialog::reject();
        return;
    }
    CRMGlobalFunctions::closeAfterDiscardConfirmation(this, m_confirming, QStringLiteral("settings close"));
}
