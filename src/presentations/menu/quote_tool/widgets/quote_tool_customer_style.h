#pragma once

#include "presentations/menu/quote_tool/widgets/quote_tool_suggestion_list.h"
#include "widgets/base/vd_style_defaults.h"
#include "widgets/base/vd_flag_size.h"

// The sizes of the quote tool's customer, user and sender company dialogs and of its selectors
// that no spacing role names. A screen copies the defaults and changes a member.
struct QuoteToolCustomerStyle : VDStyleDefaults<QuoteToolCustomerStyle> {
    // The customer dialog's loading outline: a field's bar and its corners.
    int loaderBarHeight = 36;
    int loaderBarRadius = 18;
    // The chosen customer's strip of details: its height on one line, and stacked.
    int detailsStripRowHeight = 18;
    int detailsStripStackedHeight = 30;
    // The person glyph in front of a selector's field; the customer selector's type, expiry and lock
    // glyphs and the chosen customer's contact glyph.
    int personGlyph = 18;
    int customerMarkGlyph = 14;
    int customerInfoGlyph = 16;
    // The user dialog: its width and corners; the close glyph of it and of the customer dialog.
    int userDialogWidth = 560;
    int userDialogRadius = 18;
    int dialogCloseGlyph = 22;
    // The customer dialog's card: its least and widest width, its tallest height and its corners; the
    // check marks' and the spinner that stands for one and its stroke, the field buttons' icons, and the
    // save's spinner and its stroke.
    int customerCardMinWidth = 600;
    int customerCardMaxWidth = 1100;
    int customerCardMaxHeight = 760;
    int customerCardRadius = 18;
    // The card's share of the window it opens over, across and down.
    double customerCardWindowWidth = 0.975;
    double customerCardWindowHeight = 0.925;
    int customerIndicatorSize = 16;
    int customerIndicatorStroke = 2;
    int customerActionIconSize = 18;
    int customerProgressSize = 28;
    int customerProgressStroke = 3;
    // The sender company dialog's card: its least and widest width and its corners; the save's spinner
    // and its stroke.
    int senderCardMinWidth = 700;
    int senderCardMaxWidth = 860;
    int senderCardRadius = 18;
    int senderProgressSize = 40;
    int senderProgressStroke = 3;
    // The glyph of a customer's more-actions button.
    int moreIconSize = 20;
    // The customer selector: its field's widest width, and its list (wider than the kit's).
    int customerFieldMaxWidth = 400;
    QuoteToolSuggestionList::Options customerList{.minWidth = 480};
    // A customer's users: the search field's width, the number and actions columns, the switch's width
    // and an action's glyph.
    int usersSearchWidth = 260;
    int usersNumberColumn = 50;
    int usersActionsColumn = 90;
    int usersSwitchWidth = 40;
    int usersActionIcon = 18;
    // The sender company selector: its field's widest width, and its list (wider than the kit's).
    int companyFieldMaxWidth = 400;
    QuoteToolSuggestionList::Options companyList{.minWidth = 360};
    // A suggestion list: its gap below the field and a row's corners.
    int suggestionListGap = 8;
    double suggestionRowRadius = 6;
    // The user selector: its field's widest width, its list (taller than the kit's), and an active
    // user's dot.
    int userFieldMaxWidth = 400;
    QuoteToolSuggestionList::Options userList{.maxHeight = 360};
    int userActiveDot = 8;
    // The selectors' flags: a customer's row, a sender branch's row and the chosen one in either
    // field (a width, a height and a corner each); a country's in the country, state and city
    // selector, less tall for a customer's, and the gap between its fields in the customer dialog; the
    // picture of a failed load.
    VDFlagSize customerRowFlag{20, 13, 2};
    VDFlagSize companyRowFlag{24, 15, 3};
    VDFlagSize fieldFlag{22, 14, 3};
    VDFlagSize countryFlag;
    VDFlagSize customerCountryFlag{24, 14, 3};
    int customerPickerGap = 26;
    int selectorFailureImage = 100;
};
