#pragma once

#include "constants/app_spacing.h"
#include "widgets/base/vd_style_defaults.h"

#include <QSize>

// Every size of a customer's CRM card that no spacing role names: its boxes and chips, the
// follow-ups' bubbles and the loading outlines. A screen copies the defaults and changes a member.
struct CRMDetailsStyle : VDStyleDefaults<CRMDetailsStyle> {
    // The thin borders: of a box, a row and a pill; of the expiry chip; of an e-mail chip.
    double line = 0.5;
    double expiryLine = 0.35;
    double emailLine = 0.175;
    // The corners: of a chip or a pill, of a box and a people table, of a viewer chip with a dot.
    int chipRadius = 6;
    int boxRadius = 12;
    int dotChipRadius = 10;
    // The dot of a customer's default user, and of a viewer chip (round: half the size for corner).
    int activeDot = 14;
    int viewerDot = 12;
    // The header: the customer name's letter spacing. The viewers' expand toggle's height.
    double nameLetterSpacing = 0.5;
    int viewerToggleHeight = 26;
    // The gap between the analysis tab's figures, across and down.
    int analysisGap = 60;
    // The widest the last interactions and the account manager grow when they stand stacked
    // beside the follow-ups.
    int lastInteractionsMaxWidth = 320;
    int accountManagerMaxWidth = 500;
    // The follow-ups: the slot of the send button under the remark; the reminder button's
    // height; a remark bubble's corners, the one at its sender's side sharper; a day heading's
    // corners.
    int sendSlotHeight = 70;
    int reminderButtonHeight = 32;
    int bubbleRadius = 16;
    int bubbleTailRadius = 6;
    int dayRadius = 8;
    // The loading outlines: the analysis tab's title and amount; the follow-ups' day heading and
    // bubble.
    QSize analysisLoaderTitle{140, 20};
    QSize analysisLoaderAmount{260, 30};
    QSize followupsLoaderHeading{100, 34};
    int followupsLoaderBubble = 60;
    // The follow-up's status button: its border and the glyphs of its menu; the glow around a
    // plan's expiry chip, its rounding; the pictures of an empty analysis and of the follow-ups'
    // failed or empty list.
    qreal followupStatusBorder = 0.45;
    int followupStatusIcon = 17;
    qreal expiryGlowRadius = 6;
    int analysisEmptyImage = 140;
    int followupsStateImage = 120;
};
