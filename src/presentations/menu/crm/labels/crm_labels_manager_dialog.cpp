/*
 * Hosts the label manager and decides when the dialog may close. A save goes straight to accept(),
 * while every call of reject() first asks the manager whether edits are left.
 */
#include "crm_labels_manager_dialog.h"

#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "controllers/crm/crm_controller.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/crm_dialog_title.h"
#include "presentations/menu/crm/crm_global_functions.h"
#include "widgets/shared/headed_column.h"
#include "presentations/menu/crm/labels/crm_labels_manager_widget.h"
#include "presentations/menu/crm/labels/crm_labels_style.h"
#include "presentations/root/root_shell_style.h"
#include "widgets/base/vd_horizontal_divider_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

CrmLabelsManagerDialog::CrmLabelsManagerDialog(QWidget *window) : QDialog(window)
{
    setObjectName(QStringLiteral("crmLabelsManagerDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Tr::constantManageLabels());
    const HeadedColumn head = HeadedColumn::on(
        this, {AppSpacing::panelPadding, AppSpacing::groupGap, AppSpacing::sectionGap, AppSpacing::groupGap});
    crmDialogTitle(this, head, Tr::constantManageLabels(), AppTypeScale::panelTitle, AppTypeScale::panelTitle,
                   QStringLiteral("crmLabelsManagerClose"))
        ->setObjectName(QStringLiteral("crmLabelsManagerTitle"));
    head.column->addWidget(new VDHorizontalDividerWidget(this));
    // The callback may run after the dialog is gone, so it checks this pointer before closing; the
    // lists are refreshed in either case.
    QPointer<CrmLabelsManagerDialog> self(this);
    m_manager = new CrmLabelsManagerWidget(
        false,
        [self] {
            // A save closes the dialog without asking: nothing is left unsent.
            if (self)
                self->accept();
            CRMController::instance().toggleRefreshLists();
        },
        this);
    connect(m_manager, &CrmLabelsManagerWidget::cancelRequested, this, &CrmLabelsManagerDialog::reject);
    head.column->addWidget(m_manager, 1);
    resize(sizeFor(window ? window->size() : RootShellStyle::defaults().dialogFallbackWindow));
}

// A window of 2000 by 1000 gives 1500 by 925, as 1900 is over the limit; one of 1200 by 800 gives
// 1140 by 740.
QSize CrmLabelsManagerDialog::sizeFor(const QSize &window)
{
    return {std::min(1500, int(window.width() * 0.95)), int(window.height() * 0.925)};
}

// While a confirmation is open further attempts are ignored, so a repeated Escape does not stack a
// second question. Without a manager there is nothing to lose and the dialog closes at once.
void CrmLabelsManagerDialog::reject()
{
    if (m_confirming)
        return;
    if (!m_manager || !m_manager->hasUnsavedEdits()) {
        QDialog::reject();
        return;
    }
    CRMGlobalFunctions::closeAfterDiscardConfirmation(this, m_confirming, QStringLiteral("labels manager close"));
}
