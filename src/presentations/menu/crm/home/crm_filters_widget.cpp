/*
 * Provides a panel that edits the CRM filters and a button that resets them. Both work on one
 * FiltersController, fetched by crmFiltersState(), and keep no copy of the filter values. A press
 * or switch writes to the controller, and a change watch then brings the new state back, by
 * rebuilding the panel's body or by recomputing whether the button shows. The button also depends
 * on the CRMController's sub-tab and reminder range.
 */
#include "crm_filters_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/crm/crm_controller.h"
#include "controllers/root_controller.h"
#include "core/coalesced_change_watch.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/home/crm_home_style.h"
#include "widgets/shared/headed_column.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_switch_widget.h"
#include "widgets/shared/close_glyph_button.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

FiltersController &crmFiltersState()
{
    return FiltersController::instance(SideBarSections::name(SideBarEnum::crm));
}

} // namespace

CrmFiltersWidget::CrmFiltersWidget(std::function<void()> close, QWidget *parent)
    : QWidget(parent), m_close(std::move(close))
{
    const AppColors &colors = styles().colors();
    const auto [column, head, headRow] = HeadedColumn::on(this, {AppSpacing::sectionGap, 0, AppSpacing::gap, 0},
                                                          CRMHomeStyle::defaults().filtersHeadHeight);
    auto *title = PlainLabel::make(Tr::constantFilters(), head);
    title->setFont(AppTextStyle{colors.textColor, 500, AppTypeScale::appBarTitle}.font());
    headRow->addWidget(title);
    headRow->addStretch(1);
    m_reset = new VDTertiaryTextButton(Tr::constantReset(), head);
    m_reset->setColor(colors.errorColor);
    m_reset->setFontSize(AppTypeScale::control);
    // Nothing in the panel is touched here: the switch follows through the watch on the filters
    // set up below.
    m_reset->setOnPressed([] { crmFiltersState().clearFilters(); });
    headRow->addWidget(m_reset);
    headRow->addWidget(CloseGlyphButton::make(head, CRMHomeStyle::defaults().closeIcon, [this] {
        if (m_close)
            m_close();
    }));
    m_body = new QWidget(this);
    // The row stays empty until rebuildBody() fills it, and its type must remain QHBoxLayout
    // because rebuildBody() casts to it.
    new QHBoxLayout(m_body);
    column->addWidget(m_body);
    column->addStretch(1);
    rebuildBody();
    (new CoalescedChangeWatch(this, [this] { rebuildBody(); }))->watch(crmFiltersState().bindableCrmFilters());
}

// Clears the row and makes its label and switch again from the controller's current filters.
// m_switch is replaced on each run, so a pointer taken from releasingSwitch() earlier does not
// outlast a rebuild.
void CrmFiltersWidget::rebuildBody()
{
    auto *row = static_cast<QHBoxLayout *>(m_body->layout());
    VDLayoutItems::clear(row, VDLayoutItems::Widgets::deleteNow);
    row->setContentsMargins(AppSpacing::sectionGap, AppSpacing::gap, AppSpacing::sectionGap, AppSpacing::gap);
    row->setSpacing(AppSpacing::gap);
    auto *label = PlainLabel::make(Tr::crmShowReleasingCustomers(), m_body);
    label->setFont(AppTextStyle{styles().colors().textColor, 400, AppTypeScale::bodyLarge}.font());
    row->addWidget(label);
    const bool value = crmFiltersState().crmFilters().showReleasingCustomers;
    m_switch = new VDSwitchWidget(
        value, 44,
        [](bool on) {
            // The filters are read at the moment of the switch and written back as a changed copy,
            // which triggers the watch.
            FiltersController &filters = crmFiltersState();
            filters.setCrmFilters(filters.crmFilters().copyWith(on));
        },
        m_body);
    row->addWidget(m_switch);
    row->addStretch(1);
}

CRMResetFiltersButton::CRMResetFiltersButton(QWidget *parent) : QWidget(parent)
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    m_button = new VDTertiaryTextButton(Tr::constantReset(), this);
    m_button->setColor(styles().colors().errorColor);
    m_button->setUnderlineOnHover(true);
    m_button->setOnPressed([] { reset(); });
    box->addWidget(m_button);
    const auto update = [this] { setVisible(isFiltering()); };
    // These watches cover the values isFiltering() reads. A value added there needs a watch here
    // too, or the button would keep a stale visibility.
    CRMController &crm = CRMController::instance();
    FiltersController &filters = crmFiltersState();
    (new CoalescedChangeWatch(this, update))
        ->watch(crm.bindableRefreshLists())
        .watch(crm.bindableSubTab())
        .watch(crm.bindableReminderRange())
        .watch(filters.bindableCrmSort())
        .watch(filters.bindableCrmFilters());
    setVisible(isFiltering());
}

// One difference from the defaults is enough. A reminder range counts when it is present and its
// value is not empty: with the default sub-tab, an empty range value, no sort and the switch off
// the result is false, and setting a sort makes it true.
bool CRMResetFiltersButton::isFiltering()
{
    CRMController &crm = CRMController::instance();
    FiltersController &filters = crmFiltersState();
    const std::optional<CRMReminderTabActionEntity> range = crm.reminderRange();
    return crm.subTab().value != CRMController::getDefaultSubTabLabel().value || (range && !range->value.isEmpty())
           || filters.crmSort().has_value() || filters.crmFilters().showReleasingCustomers;
}

void CRMResetFiltersButton::reset()
{
    CRMController &crm = CRMController::instance();
    // Both controllers are put back before the refresh is toggled, so that a list reloading on the
    // toggle reads the defaults.
    crm.resetFilters();
    crmFiltersState().clearFilters();
    crm.toggleRefreshLists();
}
