/*
 * Fills in the icon set and lets callers list it or search it by name. Three small helpers build
 * the AppIcon values, and the constructor assigns one to each member. The members are declared
 * through VTX_APP_ICON_LIST, and all() expands the same list, so the listing keeps the declaration
 * order. byName() searches what all() returns. Nothing is loaded or drawn here; that happens when
 * an icon's pixmap is asked for.
 */
#include "constants/app_icons.h"

namespace {
// No check is made that the file exists: a wrong name shows only later, as the null pixmap that
// AppIcon::pixmap() returns.
AppIcon image(const char *file)
{
    return AppIcon{AppIcon::Kind::image, QStringLiteral(":/assets/icons/") + QLatin1String(file), 0};
}
// Glyphs of the outline icon font, chosen by what each icon is used for.
AppIcon glyph(char32_t codePoint)
{
    return AppIcon{AppIcon::Kind::fontGlyph, {}, codePoint};
}
// Drawn just like glyph(), since isGlyph() only rules out images, but the kind counts in
// operator==, so the two differ even for the same code point.
AppIcon toolkit(char32_t codePoint)
{
    return AppIcon{AppIcon::Kind::toolkit, {}, codePoint};
}
} // namespace

// An icon added to the list needs an initialiser here as well, in the same place: without one it
// still compiles and keeps AppIcon's defaults, a glyph with code point 0. arrowLeft and back share
// a code point and a kind, and so compare equal.
AppIcons::AppIcons()
    : pdf(image("pdf.png")), excel(image("excel.png")), photo(image("photo.png")), youtube(image("youtube.png")),
      telegram(image("telegram.png")), twitter(image("twitter.png")), whatsapp(image("whatsapp.png")),
      more(image("more.png")), arrowLeft(glyph(0xE5C4)) // arrow_back
      ,
      arrowDown(glyph(0xE5DB)) // arrow_downward
      ,
      chevronDown(glyph(0xE5CF)) // expand_more
      ,
      arrowUp(glyph(0xE5D8)) // arrow_upward
      ,
      chevronUp(glyph(0xE5CE)) // expand_less
      ,
      arrowRight(glyph(0xE5C8)) // arrow_forward
      ,
      chevronRight(glyph(0xE5CC)) // chevron_right
      ,
      back(glyph(0xE5C4)) // arrow_back, as arrowLeft
      ,
      chevronLeft(glyph(0xE5CB)) // chevron_left
      ,
      tickCircle(glyph(0xE92D)) // check_circle_outline
      ,
      close(toolkit(0xE5CD)) // close
      ,
      document(glyph(0xE873)) // description
      ,
      download(glyph(0xE2C4)) // file_download
      ,
      presentation(glyph(0xE41B)) // slideshow
      ,
      moreMenu(glyph(0xE5D4)) // more_vert
      ,
      previous(glyph(0xE408)) // navigate_before
      ,
      next(glyph(0xE409)) // navigate_next
      ,
      openInBrowser(glyph(0xE89D)) // open_in_browser
      ,
      deleteIcon(glyph(0xE92E)) // delete_outline
      ,
      map(glyph(0xE55B)) // map
      ,
      grid(glyph(0xE9B0)) // grid_view
      ,
      location(glyph(0xE0C8)) // location_on
      ,
      people(glyph(0xE7FC)) // people_outline
      ,
      search(glyph(0xE8B6)) // search
      ,
      upload(glyph(0xE2C6)) // file_upload
      ,
      minusSquare(glyph(0xE909)) // indeterminate_check_box
      ,
      add(glyph(0xE145)) // add
      ,
      addSquare(glyph(0xE146)) // add_box
      ,
      guide(glyph(0xEA19)) // menu_book
      ,
      book(glyph(0xE865)) // book
      ,
      copy(glyph(0xE14D)) // content_copy
      ,
      heart(glyph(0xE87E)) // favorite_border
      ,
      heartFilled(glyph(0xE87D)) // favorite
      ,
      gallery(glyph(0xE413)) // photo_library
      ,
      home(glyph(0xE88A)) // home
      ,
      products(glyph(0xE1A1)) // inventory_2
      ,
      downloadPrice(glyph(0xF04A)) // price_change
      ,
      orders(glyph(0xEF6E)) // receipt_long
      ,
      edit(glyph(0xE3C9)) // edit
      ,
      errorCircle(glyph(0xE001)) // error_outline
      ,
      warning(glyph(0xF083)) // warning_amber
      ,
      info(glyph(0xE88F)) // info_outline
      ,
      filter(glyph(0xEF4F)) // filter_alt
      ,
      send(glyph(0xE163)) // send
      ,
      person(toolkit(0xE7FF)) // person_outline
      ,
      user(glyph(0xE853)) // account_circle
      ,
      language(glyph(0xE894)) // language
      ,
      keyboard(glyph(0xE312)) // keyboard
      ,
      settings(glyph(0xE8B8)) // settings
      ,
      email(glyph(0xE0E1)) // mail_outline
      ,
      lock(glyph(0xE899)) // lock_outline
      ,
      unlock(glyph(0xE898)) // lock_open
      ,
      eye(glyph(0xE8F4)) // visibility
      ,
      eyeSlash(glyph(0xE8F5)) // visibility_off
      ,
      key(glyph(0xE0DA)) // vpn_key
      ,
      legalNotice(glyph(0xE90C)) // copyright
      ,
      share(glyph(0xE80D)) // share
      ,
      checklist(toolkit(0xE6B1)) // checklist
      ,
      login(glyph(0xEA77)) // login
      ,
      logout(glyph(0xE9BA)) // logout
      ,
      quotes(glyph(0xF1B6)) // request_quote
      ,
      userAdd(glyph(0xEA4D)) // person_add_alt
      ,
      refresh(glyph(0xE5D5)) // refresh
      ,
      addToQuote(glyph(0xEA20)) // post_add
      ,
      pin(toolkit(0xF10D)) // push_pin
      ,
      camera(glyph(0xE412)) // photo_camera
      ,
      shipment(glyph(0xE558)) // local_shipping
      ,
      closeCircle(glyph(0xE888)) // highlight_off
      ,
      bell(toolkit(0xE7F5)) // notifications_none
      ,
      followUp(glyph(0xEB7B)) // event_repeat
      ,
      userEdit(glyph(0xF02E)) // manage_accounts
      ,
      reminder(glyph(0xE855)) // alarm
      ,
      partnerBadge(glyph(0xEF76)) // verified
      ,
      sort(glyph(0xE5D7)) // unfold_more
      ,
      pieChart(glyph(0xE6C4)) // pie_chart
      ,
      tableChart(glyph(0xE265)) // table_chart
{
}

// The pointers lead to this object's own members, so they hold only as long as this AppIcons
// lives.
QList<std::pair<QString, const AppIcon *>> AppIcons::all() const
{
    QList<std::pair<QString, const AppIcon *>> list;
    list.reserve(82);
// The macro makes the member's identifier its listed name, so X(pdf) adds "pdf" with the address
// of pdf.
#define VTX_LIST_ICON(name) list.append({QStringLiteral(#name), &name});
    VTX_APP_ICON_LIST(VTX_LIST_ICON)
#undef VTX_LIST_ICON
    for (auto &entry : list) {
        // From here on "delete" finds the icon, while "deleteIcon" finds nothing.
        if (entry.first == QLatin1String("deleteIcon"))
            entry.first = QStringLiteral("delete");
    }
    return list;
}

// Builds the whole list and walks it on every call, so keep the result rather than asking
// repeatedly. The match is exact, case included, and the returned pointer outlives the temporary
// list because it leads to a member.
const AppIcon *AppIcons::byName(QStringView name) const
{
    for (const auto &[iconName, icon] : all()) {
        if (iconName == name)
            return icon;
    }
    return nullptr;
}
