/*
 * Shows the current weight unit on a button and lets the user pick another from a menu. Data runs
 * in a circle through SettingsController: a tap on a row calls choose(), which only writes the
 * setting, and the watch set up in the constructor calls refresh() to rebuild the button text and
 * menu rows from it.
 */
#include "product_weight_type_selector_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/settings/settings_controller.h"
#include "core/reactive.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/base/vd_drop_down/vd_menu_button_anchor.h"

#include <QLabel>
#include <QPointer>

ProductWeightTypeSelectorWidget::ProductWeightTypeSelectorWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProductWeightTypeSelectorWidget"));
    m_button = new VDSecondaryTextButton;
    m_menu = anchorMenuOnButton(m_button, this);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    Reactive::watch<ProductWeightEntity>(
        this, [] { return SettingsController::instance().productWeightType(); },
        [this](const ProductWeightEntity &) { refresh(); });
}

void ProductWeightTypeSelectorWidget::choose(const QString &unitName)
{
    // A name that matches no unit leaves the setting as it was.
    for (const ProductWeightEntity &unit : SettingsController::productWeightTypeList())
        if (unit.name == unitName)
            SettingsController::instance().setProductWeightType(unit);
}

void ProductWeightTypeSelectorWidget::refresh()
{
    const ProductWeightEntity current = SettingsController::instance().productWeightType();
    m_button->setText(QStringLiteral("%1 (%2)").arg(current.name, current.label));
    VDDropDownEntries entries;
    for (const ProductWeightEntity &unit : SettingsController::productWeightTypeList()) {
        VDDropDownTileDataEntity row;
        row.title = unit.name;
        // The name is the row's key: onTap passes it to choose(), which looks the unit up by it.
        row.value = unit.name;
        if (unit == current)
            row.iconGlyph = styles().icons().tickCircle.glyph();
        // Copied so that the suffix builder doesn't refer to the loop's unit, which may be gone
        // when the builder runs.
        const QString label = unit.label;
        row.suffix = {[label](QWidget *parent) -> QWidget * {
            auto *w = PlainLabel::make(label, parent);
            return w;
        }};
        // A tap that arrives after the selector is destroyed is ignored.
        QPointer<ProductWeightTypeSelectorWidget> self(this);
        row.onTap = [self](const QVariant &value) {
            if (self)
                self->choose(value.toString());
        };
        entries << row;
    }
    m_menu->setEntries(entries);
}
