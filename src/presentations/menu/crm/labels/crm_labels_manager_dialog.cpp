#include "crm_labels_manager_dialog.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/crm/crm_controller.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/crm_global_functions.h"
#include "widgets/shared/headed_column.h"
#include "presentations/menu/crm/labels/crm_labels_manager_widget.h"
#include "presentations/menu/crm/labels/crm_labels_style.h"
#include "presentations/root/root_shell_style.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/shared/close_glyph_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

CrmLabelsManagerDialog::CrmLabelsManagerDialog(QWidget *window) : QDialog(window)
{
    setObjectName(QStringLiteral("crmLabelsManagerDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Tr::constantManageLabels());
    const AppColors &colors = styles().colors();
    const auto [column, bar, barRow] = HeadedColumn::on(
        this, {AppSpacing::panelPadding, AppSpacing::groupGap, AppSpacing::sectionGap, AppSpacing::groupGap});
    auto *title = PlainLabel::make(Tr::constantManageLabels(), bar);
    title->setObjectName(QStringLiteral("crmLabelsManagerTitle"));
    title->setFont(AppTextStyle{colors.textColor, 500, AppTypeScale::panelTitle}.font());
    barRow->addWidget(title);
    barRow->addStretch(1);
    barRow->addWidget(CloseGlyphButton::make(
        bar, AppTypeScale::panelTitle, [this] { reject(); }, &AppColors::textColor,
        QStringLiteral("crmLabelsManagerClose")));
    column->addWidget(new VDHorizontalDividerWidget(this));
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
    column->addWidget(m_manager, 1);
    resize(sizeFor(window ? window->size() : RootShellStyle::defaults().dialogFallbackWindow));
}

QSize CrmLabelsManagerDialog::sizeFor(const QSize &window)
{
    return {std::min(1500, int(window.width() * 0.95)), int(window.height() * 0.925)};
}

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
