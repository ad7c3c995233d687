/*
 * Stacks the language page over the update page with a divider between them. The stretch factors
 * share the height 3 to 2: of 500 pixels, about 300 go to the language page, minimum sizes
 * permitting.
 */
#include "profile_global_settings_page.h"

#include "presentations/menu/settings/settings_app_language_page.h"
#include "presentations/menu/settings/settings_app_update_page.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QVBoxLayout>

ProfileGlobalSettingsPage::ProfileGlobalSettingsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProfileGlobalSettingsPage"));
    setAutoFillBackground(true);
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    column->addWidget(new SettingsAppLanguagePage(this), 3);
    column->addWidget(new VDHorizontalDividerWidget(this));
    column->addWidget(new SettingsAppUpdatePage(this), 2);
}
