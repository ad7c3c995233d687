#include "crm_sub_tab_extras.h"

#include "controllers/crm/crm_controller.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/labels/crm_add_labels_button.h"
#include "presentations/menu/crm/labels/crm_label_selector_widget.h"
#include "presentations/menu/crm/settings/crm_settings_widget.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"

#include <QVBoxLayout>

namespace CrmSubTabExtras {

namespace {

QWidget *crmExtrasMenuButton(const QString &caption, const VDDropDownEntries &entries, QWidget *parent)
{
    auto *button = new VDSecondaryTextButton(caption, nullptr);
    button->setIconGlyph(QString());
    auto *menu = new VDDropdownWidget(button, parent);
    auto *controller = new VDDropDownController(menu);
    menu->setController(controller);
    menu->setEntries(entries);
    button->setOnPressed([controller, button] { controller->show(button); });
    return menu;
}

} // namespace

QWidget *labelSelector(const QList<CRMLabelLocalModel> &labels, QWidget *parent)
{
    if (labels.isEmpty())
        return nullptr;
    return new CrmLabelSelectorWidget(labels, parent);
}

QWidget *addLabelsButton(QWidget *parent)
{
    return new CRMAddLabelsButton(false, std::nullopt, std::nullopt, std::nullopt, parent);
}

QWidget *reminderSelector(QWidget *parent)
{
    const std::optional<CRMReminderTabActionEntity> chosen = CRMController::instance().reminderRange();
    const QList<CRMReminderTabActionEntity> ranges = CRMController::getCrmReminderStatusList();
    VDDropDownEntries entries;
    for (const CRMReminderTabActionEntity &range : ranges) {
        VDDropDownTileDataEntity row;
        // A dot of the range's colour, the title, and a tick on the chosen range.
        const bool ticked = chosen ? *chosen == range : range == ranges.first();
        row.richTitle = QStringLiteral("<span style=\"color:%1\">\u25CF</span>&nbsp;%2%3")
                            .arg(range.color.name(QColor::HexArgb), range.title.toHtmlEscaped(),
                                 ticked ? QStringLiteral("&nbsp;&nbsp;\u2713") : QString());
        row.onTap = [range](const QVariant &) {
            CRMController &crm = CRMController::instance();
            crm.setReminderRange(range);
            crm.toggleRefreshLists();
        };
        entries.append(row);
    }
    const QString caption = chosen ? chosen->title : (ranges.isEmpty() ? QString() : ranges.first().title);
    return crmExtrasMenuButton(caption, entries, parent);
}

void showSettingsDialog(QWidget *page)
{
    auto *dialog = new CRMSettingsWidget(page->window());
    dialog->open();
}

} // namespace CrmSubTabExtras
