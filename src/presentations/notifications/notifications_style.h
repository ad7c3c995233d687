#pragma once

#include "constants/app_spacing.h"
#include "widgets/base/vd_shadow_style.h"
#include "widgets/base/vd_style_defaults.h"

#include <QMargins>

// Every size of the notification screens: the bottom bar's button, the history panel and its
// tiles, a notification's card in the corner of the window and the viewer that shows it whole.
struct NotificationsStyle final : VDStyleDefaults<NotificationsStyle> {
    // The bottom bar's button: its side inset and the gap between the bell and the caption.
    int buttonInset = AppSpacing::controlPadding;
    int buttonGap = AppSpacing::inlineGap;

    // The bell's red dot: how far it stands above the bell, and the room past its widest ring for
    // the ring's antialiased edge.
    qreal bellDotLift = 2;
    qreal bellDotEdgeRoom = 1;
    // The dot itself, and the bell glyph of the bottom bar's button.
    qreal bellDot = 7.5;
    // The rounding of the dot's glow rings: round.
    qreal bellDotGlowRadius = 100;
    int bellGlyph = 14;

    // The history panel: its margin inside the window and the band it leaves above it, its
    // corner and hair-thin border, the header's padding and gap, the footer's padding.
    int panelMargin = AppSpacing::groupGap;
    int panelTopBand = 60;
    int panelRadius = 14;
    qreal panelBorder = 0.35;
    QMargins headerPadding{AppSpacing::sectionGap, AppSpacing::controlPadding, AppSpacing::controlPadding,
                           AppSpacing::controlPadding};
    int headerGap = AppSpacing::itemGap;
    QMargins footerPadding{AppSpacing::sectionGap, AppSpacing::groupGap, AppSpacing::sectionGap, AppSpacing::groupGap};
    // The panel's width and its list's most height, its shadow, its title's letter
    // spacing and the glyphs of the header's buttons.
    int panelWidth = 460;
    int listHeight = 460;
    // The history list's room under the panel's header and footer, and the window height it is
    // measured against while the panel has no window of its own yet.
    int listChromeHeight = 60;
    int listFallbackWindowHeight = 1000;
    VDShadowStyle panelShadow{16, AppSpacing::textGap, 0.2};
    qreal panelTitleLetterSpacing = 0.85;
    // The picture of an empty history.
    int emptyImage = 100;
    int headerIcon = 24;

    // A tile of the history: its side and top-and-bottom padding, the gap between its lines and
    // between the title and its age, the room the age keeps beside the title, the rich body's
    // box (its most height and the gap before "show more"), and the padding around its buttons.
    int tileInset = AppSpacing::sectionGap;
    int tilePadding = AppSpacing::gap;
    int tileGap = AppSpacing::inlineGap;
    int tileTitleGap = AppSpacing::itemGap;
    int tileAgeRoom = 90;
    int tileRichHeight = 50;
    int tileRichGap = AppSpacing::textGap;
    int tileButtonsPadding = AppSpacing::iconGap;

    // A card in the window's corner: its least height, its end inset, the padding above and under
    // its texts and the gap between them; the icon's box, corner and inset; the most height of a
    // rich message before "show more"; the gaps above and under the buttons.
    int cardMinHeight = 60;
    int cardInsetEnd = AppSpacing::controlPadding;
    int cardPadding = AppSpacing::gap;
    int cardLineGap = AppSpacing::textGap;
    int cardIcon = 34;
    int cardIconRadius = 12;
    int cardIconInset = AppSpacing::controlPadding;
    int cardRichHeight = 70;
    int cardButtonsTop = AppSpacing::cardPadding;
    int cardButtonsEnd = AppSpacing::itemGap;
    // The gap between two cards of the corner's column.
    int cardGap = AppSpacing::blockGap;
    // A card's width, its icon's column, the type's glyph and the close glyph; its corner; the
    // countdown bar along its bottom edge, its height and its inset at the leading side.
    int cardWidth = 340;
    int cardIconColumn = 55;
    int cardGlyph = 20;
    int cardCloseIcon = 20;
    qreal cardRadius = 12;
    int countdownHeight = 3;
    int countdownInset = AppSpacing::gap;
    // The corner's column: its room from the window's side and from its bottom.
    int columnSideMargin = AppSpacing::blockGap;
    int columnBottomMargin = AppSpacing::controlPadding;

    // The viewer: its corner, the padding under it and the gap above its buttons; the header's
    // padding, the gap after the icon and between the title and the age; the message's padding
    // and the gap between its parts; the buttons' side inset and the gap between them.
    int viewerRadius = 14;
    int viewerEnd = AppSpacing::sectionGap;
    int viewerButtonsTop = AppSpacing::pagePadding;
    QMargins viewerHeaderPadding{AppSpacing::groupGap, AppSpacing::controlPadding, AppSpacing::cardPadding,
                                 AppSpacing::controlPadding};
    int viewerIconGap = AppSpacing::groupGap;
    int viewerTitleGap = AppSpacing::textGap;
    int viewerMessagePadding = AppSpacing::cardPadding;
    int viewerMessageGap = AppSpacing::gap;
    int viewerButtonsInset = AppSpacing::blockGap;
    int viewerButtonsGap = AppSpacing::cardPadding;
    // The viewer's width, its shadow, the type's glyph and the close glyph.
    int viewerWidth = 480;
    // The least height of the viewer's message area, when the message is longer than that.
    int viewerMessageMinHeight = 120;
    VDShadowStyle viewerShadow{30, AppSpacing::itemGap, 0.3};
    int viewerGlyph = 30;
    int viewerCloseIcon = 28;
};
