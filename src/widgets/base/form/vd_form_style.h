#pragma once

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "widgets/base/vd_style_defaults.h"

#include <QColor>
#include <QFont>
#include <QMargins>

#include <optional>

// Every size, gap and colour of a form view; a screen copies the defaults and changes a member.
struct VDFormStyle : VDStyleDefaults<VDFormStyle> {
    int pagePadding = AppSpacing::blockGap;
    int fieldGap = AppSpacing::blockGap;
    int labelGap = AppSpacing::iconGap;
    // One column per this width of the form, at least one.
    int columnWidth = 560;
    int sectionTextSize = AppTypeScale::sectionTitle;
    int labelTextSize = AppTypeScale::body;
    QColor labelColor = styles().colors().mutedTextColor;
    // The scroll to a section's heading when its tab is chosen.
    int sectionScrollMs = 400;
    // Laid straight into a page that scrolls itself: no scroll area and no section tabs.
    bool embedded = false;
    // The form's margins where they differ on its sides (none: the page padding all round).
    std::optional<QMargins> padding;
    // Between the rows of fields and between the sections (none: the field gap).
    std::optional<int> rowGap;
    // A section heading's weight and colour (none: the text colour).
    QFont::Weight sectionTextWeight = QFont::Medium;
    std::optional<QColor> sectionColor;
    // A section heading in the kit's UI font rather than the label's own.
    bool sectionUiFont = false;
    // The sections' tab bar over a scrolling form.
    bool sectionTabs = true;
    // The width of a narrow field in a row.
    int narrowWidth = 260;
    // A switch's width (none: its natural width).
    std::optional<qreal> switchWidth;
    // The form shows what is behind it instead of filling its own background.
    bool clearBackground = false;
    // Between two fields that belong together (none: the row gap).
    std::optional<int> pairGap;
    // A caption in the kit's UI font rather than the label's own.
    bool labelUiFont = false;
    // The form's fixed width (none: as wide as its place).
    std::optional<int> width;
    // A tabs field's pill width and its labels' padding (none: the tab bar's own).
    std::optional<int> tabsWidth;
    std::optional<QMargins> tabsPadding;
    // How far a glow's rings reach past the field, in shares of its height.
    qreal glowRadiusFactor = 0.4;
    // A field pointed at is scrolled to this many tenths of the view's height from its top.
    int revealTenths = 3;

    // The form of a dialog's card: no tabs, sections under small muted captions, the fields close.
    // The form laid straight on a dialog's card, whose margins hold it: no scrolling, no captions.
    [[nodiscard]] static const VDFormStyle &card()
    {
        static const VDFormStyle style = [] {
            VDFormStyle s;
            s.padding = QMargins();
            s.fieldGap = AppSpacing::fieldGap;
            s.rowGap = AppSpacing::blockGap;
            s.embedded = true;
            s.clearBackground = true;
            return s;
        }();
        return style;
    }

    [[nodiscard]] static const VDFormStyle &dialog()
    {
        static const VDFormStyle style = [] {
            VDFormStyle s;
            s.padding = QMargins(0, AppSpacing::gap, AppSpacing::gap, AppSpacing::gap);
            s.fieldGap = AppSpacing::fieldGap;
            s.rowGap = AppSpacing::cardPadding;
            s.sectionTextSize = AppTypeScale::note;
            s.sectionTextWeight = QFont::Normal;
            s.sectionColor = styles().colors().mutedTextColor;
            s.sectionUiFont = true;
            s.sectionTabs = false;
            s.switchWidth = 40;
            s.clearBackground = true;
            return s;
        }();
        return style;
    }
};
