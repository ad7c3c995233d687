/*
 * Builds one clickable row out of a push button with its own layout inside, and colours it from
 * the current style. The constructors lay out the children and end in restyle(), which rewrites
 * the style sheets of the button, the title and the glyph from m_selected. setSelected() is the
 * way to change that flag, since it redraws along with it.
 */
#include "settings_tile_button.h"

#include "widgets/base/plain_label.h"
#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "presentations/menu/settings/settings_style.h"
#include "widgets/base/shared/shell_styles.h"

#include <QHBoxLayout>
#include <QLabel>

SettingsTileButton::SettingsTileButton(const QString &title, QWidget *leading, QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(SettingsStyle::defaults().tileMinHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppSpacing::groupGap, AppSpacing::gap, AppSpacing::groupGap, AppSpacing::gap);
    row->setSpacing(AppSpacing::controlPadding);
    if (leading) {
        // Clicks and hovering must reach the button underneath, so the child widgets are made
        // transparent to the mouse.
        leading->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(leading, 0, Qt::AlignVCenter);
    }
    m_title = PlainLabel::make(title, this);
    m_title->setObjectName(QStringLiteral("tileTitle"));
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_title, 1);
    restyle();
}

// Delegates with no leading widget, so the first restyle() runs while m_glyph is still null; the
// second call below gives the glyph its colour.
SettingsTileButton::SettingsTileButton(const QString &title, const QString &glyph, QWidget *parent)
    : SettingsTileButton(title, static_cast<QWidget *>(nullptr), parent)
{
    m_glyph = PlainLabel::make(glyph, this);
    m_glyph->setFont(AppFonts::iconFont(SettingsStyle::defaults().tileGlyphSize));
    m_glyph->setFixedWidth(SettingsStyle::defaults().tileGlyphWidth);
    m_glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Slot 0 puts the glyph before the title, which the delegated constructor has already added.
    static_cast<QHBoxLayout *>(layout())->insertWidget(0, m_glyph, 0, Qt::AlignVCenter);
    restyle();
}

void SettingsTileButton::setSelected(bool selected)
{
    // An unchanged state returns before the style sheets are set again.
    if (m_selected == selected)
        return;
    m_selected = selected;
    restyle();
}

QString SettingsTileButton::title() const
{
    return m_title->text();
}

void SettingsTileButton::restyle()
{
    const AppColors &colors = styles().colors();
    // A selected tile keeps its tint under the mouse, while an unselected one goes from
    // transparent to 5 % of the text colour.
    const QColor rest = m_selected ? colors.selectedColor : QColor(Qt::transparent);
    setStyleSheet(
        QStringLiteral("SettingsTileButton { border: none; border-radius: %3px; background: %1; }"
                       "SettingsTileButton:hover { background: %2; }")
            .arg(ShellStyles::css(rest),
                 ShellStyles::css(m_selected ? colors.selectedColor : AppColors::withOpacity(colors.textColor, 0.05)),
                 QString::number(SettingsStyle::defaults().tileRadius)));
    m_title->setStyleSheet(QStringLiteral("color: %1; %2 font-weight: 500; background: transparent;")
                               .arg(ShellStyles::css(AppColors::withOpacity(colors.textColor, 0.8)))
                               .arg(AppTypeScale::fontSizeCss(AppTypeScale::bodyLarge)));
    if (m_glyph)
        m_glyph->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                   .arg(ShellStyles::css(m_selected ? colors.accentColor
                                                                    : AppColors::withOpacity(colors.textColor, 0.8))));
}
