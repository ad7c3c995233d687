#pragma once

#include "widgets/base/vd_style_defaults.h"
#include "widgets/base/vd_flag_size.h"

#include <QMargins>
#include <QSize>

// The sizes of the bulk customer import's dialog and table that no spacing role names. A screen
// copies the defaults and changes a member.
struct AddMultiCustomersStyle : VDStyleDefaults<AddMultiCustomersStyle> {
    // The thin border of the table's header cells; a country's flag in the country choice.
    double headerLine = 0.25;
    QSize flagIcon{24, 16};
    // The corners of the "add more" card.
    int addMoreRadius = 14;
    // A phone cell's insets inside the table, across and down, and the Retry text's size.
    int phoneInsetX = 10;
    int phoneInsetY = 6;
    double phoneRetrySize = 18;
    // The flag in front of a cell's text and its corners.
    VDFlagSize flag;
    // The table's least width and the add-more card's; the check marks, the spinner's stroke and the
    // remove glyph; the placeholder table's bars, the height of the dialog each of its rows takes, and
    // its button.
    int tableMinWidth = 200;
    int addMoreMinWidth = 620;
    int indicatorSize = 24;
    qreal indicatorStroke = 2.5;
    int removeIconSize = 18;
    int shimmerBarHeight = 32;
    int shimmerRowPitch = 46;
    int shimmerButtonWidth = 100;
    int shimmerButtonHeight = 36;
    // The dialog: its least width, corners and header's height; the download and close glyphs; the
    // menu's gap below its button, its glyphs and its entries' side inset.
    int dialogMinWidth = 620;
    int dialogRadius = 14;
    int headerHeight = 74;
    int downloadIconSize = 30;
    int closeIconSize = 34;
    int menuGap = 2;
    int menuIconSize = 22;
    int menuInset = 6;
    // The table: a row's height and the "#" column's width; a column's least and widest width
    // (it fits its longest text between them) and the phone columns' least; the phone field's
    // padding inside its cell.
    int rowHeight = 36;
    int numberColumnWidth = 60;
    double columnMinWidth = 200;
    double columnMaxWidth = 320;
    double phoneColumnMinWidth = 250;
    QMargins phoneFieldPadding{14, 0, 14, 0};
    // A text cell's field: its corner and its border's width, at rest and with the keyboard; the
    // outline of a cell in error and of the cell being edited.
    int fieldRadius = 14;
    qreal fieldBorder = 0.5;
    qreal fieldFocusedBorder = 2.5;
    qreal cellOutline = 2;
};
