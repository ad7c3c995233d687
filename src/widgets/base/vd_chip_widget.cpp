/*
 * Shows a chip as a single text button that is thrown away and built again when the selection
 * flips, because the two looks are different button classes. The constructor and setSelected both
 * end in rebuild, which picks the class from m_selected and lays the chip's own colours over that
 * class's defaults. A press only runs the callback, so the look stays as it is until the owner
 * calls setSelected.
 */
#include "vd_chip_widget.h"

#include "constants/app_styles.h"
#include "buttons/vd_buttons.h"
#include "widgets/base/shared/vd_value.h"

#include <QHBoxLayout>

VDChipStyle VDChipStyle::ofHue(const QColor &hue)
{
    VDChipStyle s;
    s.selectedBackground = hue;
    s.unselectedText = hue;
    s.unselectedBackground = AppColors::withOpacity(hue, 0.075);
    s.selectedText = styles().colors().backgroundColor;
    s.fontSize = 14;
    return s;
}

VDChipWidget::VDChipWidget(bool selected, std::function<void()> onTap, const QString &label, QWidget *parent,
                           VDChipStyle style)
    : QWidget(parent), m_selected(selected), m_onTap(std::move(onTap)), m_label(label), m_style(std::move(style))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void VDChipWidget::setSelected(bool selected)
{
    // The new value is stored here as well as compared, so setting the same state again keeps the
    // existing button.
    if (!VDValue::replaced(m_selected, selected))
        return;
    rebuild();
}

QSize VDChipWidget::sizeHint() const
{
    return m_button->sizeHint();
}

void VDChipWidget::rebuild()
{
    // Deleting the button also takes it out of the layout, so the row never holds two. A pointer
    // taken from button() earlier is dangling from here on.
    delete m_button;
    VDTextButton *button = nullptr;
    if (m_selected) {
        auto *primary = new VDPrimaryTextButton(m_label, this);
        auto look = VDPrimaryTextButtonStyle::defaults();
        if (m_style.selectedBackground)
            look.background = *m_style.selectedBackground;
        if (m_style.selectedText)
            look.foreground = *m_style.selectedText;
        primary->setStyle(look);
        primary->setFontWeight(std::nullopt);
        button = primary;
    } else {
        auto *secondary = new VDSecondaryTextButton(m_label, this);
        auto look = VDSecondaryTextButtonStyle::defaults();
        if (m_style.unselectedText)
            look.foreground = *m_style.unselectedText;
        if (m_style.unselectedBackground)
            look.background = *m_style.unselectedBackground;
        look.borderWidth = 0.275;
        secondary->setStyle(look);
        secondary->setFontWeight(400);
        button = secondary;
    }
    button->setFontSize(m_style.fontSize);
    button->setVisualDensity(VDVisualDensity{-4, -2.5});
    button->setOnPressed([this] {
        if (m_onTap)
            m_onTap();
    });
    m_button = button;
    layout()->addWidget(button);
    // The size hint comes from the button, so the parent layout has to ask for it again.
    updateGeometry();
}
