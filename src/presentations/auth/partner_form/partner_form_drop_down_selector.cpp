/*
 * Keeps a button and the menu anchored to it in step with the options, the selected value and the
 * placeholder. The setters for those three store their part and end in refresh(), which rewrites
 * the button and rebuilds the menu rows, so they may be called in any order. A tap on a row runs
 * choose(), which also calls the listener; setSelected() does not, so an owner can push a value in
 * without hearing it back.
 */
#include "partner_form_drop_down_selector.h"

#include "constants/app_styles.h"
#include "presentations/auth/partner_form/partner_form_style.h"
#include "constants/app_type_scale.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/base/vd_drop_down/vd_menu_button_anchor.h"

PartnerFormDropDownSelector::PartnerFormDropDownSelector(QWidget *parent) : QWidget(parent)
{
    m_button = new VDSecondaryTextButton;
    m_button->setFixedButtonHeight(PartnerFormStyle::defaults().dropDownHeight);
    m_button->setFontSize(AppTypeScale::control);
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_menu = anchorMenuOnButton(m_button, this);
    refresh();
}

void PartnerFormDropDownSelector::setOptions(const QStringList &values, const QStringList &shown)
{
    m_values = values;
    m_shown = shown;
    refresh();
}

void PartnerFormDropDownSelector::setSelected(const std::optional<QString> &value)
{
    m_selected = value;
    refresh();
}

void PartnerFormDropDownSelector::setPlaceholder(const QString &placeholder)
{
    m_placeholder = placeholder;
    refresh();
}

void PartnerFormDropDownSelector::setSelectorEnabled(bool enabled)
{
    m_menu->setMenuEnabled(enabled);
    m_button->setEnabled(enabled);
}

QString PartnerFormDropDownSelector::title() const
{
    if (!m_selected)
        return m_placeholder;
    const qsizetype at = m_values.indexOf(*m_selected);
    // A selected value that is not among the options is shown as it stands, so a selection set
    // before its options still has a title.
    return at >= 0 ? m_shown.value(at) : *m_selected;
}

void PartnerFormDropDownSelector::choose(const QString &value)
{
    // Stored before the callback runs, so a listener that asks selected() gets the new value.
    m_selected = value;
    refresh();
    if (m_onChanged)
        m_onChanged(value);
}

void PartnerFormDropDownSelector::refresh()
{
    const auto &colors = styles().colors();
    auto style = VDSecondaryTextButtonStyle::defaults();
    const QString shownTitle = title();
    // Only a title found among the shown texts gets the full text colour; a placeholder outside
    // that list is muted.
    style.foreground = m_shown.contains(shownTitle) ? colors.textColor : colors.mutedTextColor;
    style.borderColor = AppColors::withOpacity(colors.mutedTextColor, 0.8);
    style.background = colors.backgroundColor;
    m_button->setStyle(style);
    m_button->setText(shownTitle);

    VDDropDownEntries entries;
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        VDDropDownTileDataEntity row;
        row.title = m_shown.value(i);
        row.value = m_values[i];
        if (m_selected && *m_selected == m_values[i])
            row.iconGlyph = styles().icons().tickCircle.glyph();
        row.onTap = [this](const QVariant &value) { choose(value.toString()); };
        entries << row;
    }
    m_menu->setEntries(entries);
}
