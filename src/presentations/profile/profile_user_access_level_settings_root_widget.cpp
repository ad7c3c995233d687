/*
 * Shows one member's access rights as check boxes and sends the edited set back. While load
 * fetches the levels the stack shows an outline; buildEditor then turns them into grants, the list
 * m_loaded and the boxes, and on Update request lays the boxes' states over m_loaded for update to
 * send. The tables accessSections and accessModules drive loading, drawing and sending alike,
 * joining each right's key, access type and member. The box maps hold just the boxes drawn, so a
 * right without a box goes back as it was loaded.
 */
#include "profile_user_access_level_settings_root_widget.h"

#include "presentations/profile/profile_dialog_title_row.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/profile/profile_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "presentations/profile/profile_notify.h"
#include "presentations/profile/profile_style.h"
#include "presentations/profile/profile_user_access_level_loader.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/shared/centered_flow_layout.h"
#include "functions/failure_reason.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/shared/dialog_actions.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using AccessList = UpdateUserAccessSettingsListParamsModel;

// Who may see a group of boxes.
enum class AccessShown { always, adminInternal, partnerExternal, adminUserEdit };

// One right that is on or off. The type finds it among the loaded levels, the member pointer says
// where its 0 or 1 lives in the list, and the key names its check box, so these three must
// describe the same right.
struct AccessSingle {
    const char *key;
    AccessLevelEnum type;
    int AccessList::*member;
    // Applies on top of the section's own condition: a box is drawn when both let it through.
    AccessShown shown;
};

// A right with separate view and edit values, drawn as one row of the grid. Its boxes are kept
// under the key with ".view" or ".edit" added.
struct AccessModule {
    const char *key;
    AccessLevelEnum type;
    UpdateUserAccessSettingsListSingleObjectParamsModel AccessList::*member;
    AccessShown row;  // who sees the row
    AccessShown edit; // who gets an Edit box; none when `hasEdit` is false
    bool hasEdit;
};

// The single rights, grouped by section title, in the order they are drawn.
struct AccessSection {
    QString title;
    AccessShown shown;
    QList<QPair<QString, AccessSingle>> boxes;
};

// "View", "Edit": a text with its first letter upper-cased and the rest lower-cased.
QString accessCapitalised(const QString &text)
{
    QString result = text.toLower();
    // An empty text has no first letter to replace.
    if (!result.isEmpty())
        result[0] = result.at(0).toUpper();
    return result;
}

// The editor's title on one line, cut with an ellipsis when the dialog is narrower.
class AccessElidedTitle final : public QLabel {
public:
    explicit AccessElidedTitle(QWidget *parent) : QLabel(parent) { PlainLabel::keepPlain(this); }
    // A minimum width of zero lets the layout make the title narrower than its text. Otherwise a
    // long name would widen the dialog and the ellipsis would never be needed.
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        // The text is cut at each paint for the width of that moment, so it follows a resize,
        // while text() keeps the full title.
        painter.drawText(contentsRect(), int(Qt::AlignLeading | Qt::AlignVCenter) | Qt::TextSingleLine,
                         fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()));
    }
};

// The list is built anew at each call with the captions of the current language. addSections
// recognises some sections by comparing titles, so those titles must be made by the same text
// calls there and here.
QList<AccessSection> accessSections()
{
    const QString stock = Tr::constantStock();
    const QString incoming = Tr::constantIncoming();
    const auto in = [&incoming](const char *place) { return CaptionWordOrder::join(QLatin1String(place), incoming); };
    using S = AccessShown;
    using E = AccessLevelEnum;
    // An entry holds the title, who sees the section, and its boxes. loadedAccess, addSections and
    // request all walk this list, so a right added here is loaded, drawn and sent without further
    // code. Keys must be unique, as two boxes under one key would replace each other in the map.
    return {
        {CaptionWordOrder::join(stock, Tr::constantLocation()),
         S::always,
         {{QStringLiteral("UAE"), {"uae_stock", E::uaeStock, &AccessList::uaeStock, S::always}},
          {QStringLiteral("China"), {"china_stock", E::chinaStock, &AccessList::chinaStock, S::always}},
          {QStringLiteral("USA"), {"usa_stock", E::usaStock, &AccessList::usaStock, S::always}},
          {QStringLiteral("India"), {"india_stock", E::indiaStock, &AccessList::indiaStock, S::always}}}},
        {CaptionWordOrder::join(stock, incoming),
         S::always,
         {{in("UAE"), {"stock_uae_incoming", E::stockUaeIncoming, &AccessList::stockUaeIncoming, S::always}},
          {in("China"), {"stock_china_incoming", E::stockChinaIncoming, &AccessList::stockChinaIncoming, S::always}},
          {in("USA"), {"stock_usa_incoming", E::stockUsaIncoming, &AccessList::stockUsaIncoming, S::always}},
          {in("India"), {"stock_india_incoming", E::stockIndiaIncoming, &AccessList::stockIndiaIncoming, S::always}}}},
        {CaptionWordOrder::join(stock, Tr::constantEdit()),
         S::adminInternal,
         {{QStringLiteral("UAE"),
           {"edit_stock_uae_profile", E::editStockUaeProfile, &AccessList::editStockUaeProfile, S::always}},
          {in("UAE"),
           {"edit_stock_uae_incoming_profile", E::editStockUaeIncomingProfile, &AccessList::editStockUaeIncomingProfile,
            S::always}},
          {QStringLiteral("China"),
           {"edit_stock_china_profile", E::editStockChinaProfile, &AccessList::editStockChinaProfile, S::always}},
          {in("China"),
           {"edit_stock_china_incoming_profile", E::editStockChinaIncomingProfile,
            &AccessList::editStockChinaIncomingProfile, S::always}},
          {QStringLiteral("USA"),
           {"edit_stock_usa_profile", E::editStockUsaProfile, &AccessList::editStockUsaProfile, S::always}},
          {in("USA"),
           {"edit_stock_usa_incoming_profile", E::editStockUsaIncomingProfile, &AccessList::editStockUsaIncomingProfile,
            S::always}},
          {QStringLiteral("India"),
           {"edit_stock_india_profile", E::editStockIndiaProfile, &AccessList::editStockIndiaProfile, S::always}},
          {in("India"),
           {"edit_stock_india_incoming_profile", E::editStockIndiaIncomingProfile,
            &AccessList::editStockIndiaIncomingProfile, S::always}}}},
        {CaptionWordOrder::join(CaptionWordOrder::join(stock, Tr::constantQuantity()), Tr::constantDisplay()),
         S::always,
         {{Tr::constantByColor(), {"stock_color", E::stockColor, &AccessList::stockColor, S::always}},
          {Tr::constantByQuantity(), {"stock_qty", E::stockQty, &AccessList::stockQty, S::always}}}},
        {Tr::constantPrice(),
         S::always,
         {{CaptionWordOrder::join(Tr::constantPrice(), accessCapitalised(Tr::buttonView())),
           {"price", E::price, &AccessList::price, S::always}},
          {CaptionWordOrder::join(Tr::constantPrice(), Tr::constantEdit()),
           {"edit_price", E::editPrice, &AccessList::editPrice, S::adminInternal}}}},
        {Tr::constantPriceAccess(),
         S::always,
         {{QStringLiteral("L1"), {"l1_price", E::l1price, &AccessList::l1Price, S::always}},
          {QStringLiteral("L2"), {"l2_price", E::l2price, &AccessList::l2Price, S::always}},
          {QStringLiteral("L3"), {"l3_price", E::l3price, &AccessList::l3Price, S::always}}}},
        {Tr::constantCarton(),
         S::always,
         {{CaptionWordOrder::join(Tr::constantCarton(), accessCapitalised(Tr::buttonView())),
           {"carton_view", E::cartonView, &AccessList::cartonView, S::always}},
          {CaptionWordOrder::join(Tr::constantCarton(), Tr::constantEdit()),
           {"carton_edit", E::cartonEdit, &AccessList::cartonEdit, S::adminInternal}}}},
        {Tr::constantMyProductMatrix(),
         S::partnerExternal,
         {{accessCapitalised(Tr::buttonView()) + QLatin1Char(' ') + Tr::constantPrice(),
           {"my_product_price", E::myPriceView, &AccessList::myProductPrice, S::always}},
          {Tr::constantEdit() + QLatin1Char(' ') + Tr::constantPrice(),
           {"my_product_edit_price", E::myPriceEdit, &AccessList::myProductEditPrice, S::always}},
          {accessCapitalised(Tr::buttonView()) + QLatin1Char(' ') + Tr::constantStock(),
           {"my_product_stock", E::myStockView, &AccessList::myProductStock, S::always}},
          {Tr::constantEdit() + QLatin1Char(' ') + Tr::constantStock(),
           {"my_product_edit_stock", E::myStockEdit, &AccessList::myProductEditStock, S::always}}}},
        {Tr::constantPartnerTabs(),
         S::adminInternal,
         {{Tr::constantApplication(),
           {"application_partner", E::applicationPartner, &AccessList::applicationPartner, S::always}},
          {Tr::constantDocumentsReceived(), {"docs_partner", E::docsPartner, &AccessList::docsPartner, S::always}},
          {Tr::constantReview(), {"review_partner", E::reviewPartner, &AccessList::reviewPartner, S::always}},
          {Tr::constantNewlyApproved(),
           {"newly_approve_partner", E::newlyApprovePartner, &AccessList::newlyApprovePartner, S::always}},
          {Tr::constantPartnerList(), {"approve_partner", E::approvePartner, &AccessList::approvePartner, S::always}},
          {Tr::constantExpired(), {"expired_partner", E::expiredPartner, &AccessList::expiredPartner, S::always}},
          {Tr::constantUnapproved(),
           {"unapprove_partner", E::unapprovePartner, &AccessList::unapprovePartner, S::always}}}},
        {QStringLiteral("CRM"),
         S::always,
         {{QStringLiteral("Import Bulk Leads"),
           {"crm_import", E::crmMultiLeadsImport, &AccessList::crmImport, S::always}}}},
    };
}

QList<QPair<QString, AccessModule>> accessModules()
{
    using S = AccessShown;
    using E = AccessLevelEnum;
    // An entry reads key, type, member, who sees the row, who gets the Edit box, and whether there
    // is one. "cost_list" can give the boxes "cost_list.view" and "cost_list.edit"; "dashboard"
    // has no Edit box, so its edit value is sent as loaded.
    return {
        {Tr::sidebarTileDashboard(), {"dashboard", E::dashboard, &AccessList::dashboard, S::always, S::always, false}},
        {Tr::constantProductMatrix(),
         {"cost_list", E::productMatrix, &AccessList::costList, S::always, S::adminUserEdit, true}},
        {QStringLiteral("My Product Matrix"),
         {"my_product", E::myProductMatrix, &AccessList::myProduct, S::partnerExternal, S::always, true}},
        {Tr::constantMyOrderMatrix(),
         {"my_order_matrix", E::myOrderMatrix, &AccessList::myOrderMatrix, S::partnerExternal, S::always, true}},
        {Tr::sidebarTilePromotions(),
         {"promotionlist", E::promotions, &AccessList::promotionlist, S::always, S::always, true}},
        {Tr::sidebarTileOrderMatrix(),
         {"order_matrix", E::orderMatrix, &AccessList::orderMatrix, S::always, S::adminUserEdit, true}},
        {Tr::sidebarTileQuoteTool(), {"quote_tool", E::quoteTool, &AccessList::quoteTool, S::always, S::always, false}},
        {Tr::sidebarTileQuoteMatrix(),
         {"quote_matrix", E::quoteMatrix, &AccessList::quoteMatrix, S::always, S::adminUserEdit, true}},
        {Tr::sidebarTileGallery(), {"marketing", E::gallery, &AccessList::marketing, S::always, S::always, false}},
        {Tr::constantCustomerMatrix(),
         {"customer_matrix", E::customerMatrix, &AccessList::customerMatrix, S::always, S::adminUserEdit, true}},
        {QStringLiteral("CRM"), {"crm_matrix", E::crm, &AccessList::crmMatrix, S::always, S::always, true}},
    };
}

// The price column's key: country and currency in lower case ("uae_aed_price").
QString accessPriceKey(const QString &country, const QString &currency)
{
    // Lower-casing both parts lets a key made from a price column equal one made from an access
    // type's name. The lookups of granted and grantable prices rest on that.
    return country.toLower() + QLatin1Char('_') + currency.toLower() + QStringLiteral("_price");
}

// A price column's box: the country (upper-cased when the settings list it so, else capitalised)
// and, in brackets, the currency's symbol, or its code without one: "UAE (AED)", "China ($)".
QString accessPriceLabel(const QString &country, const ProductPriceV2SinglePriceColumnFilterDataEntity &currency)
{
    // The country is looked up in lower case, so the settings' list must hold lower-case names to
    // match.
    const bool upper = SettingsController::instance().upperCaseCountries.contains(country.toLower());
    const QString name = upper ? country.toUpper() : accessCapitalised(country);
    const QString mark = currency.symbol.isEmpty() ? currency.currency.toUpper() : currency.symbol;
    return name + QStringLiteral(" (") + mark + QLatin1Char(')');
}

// The country and currency a price entry names ("uaeVTXaedVTXprice"), or none.
std::optional<QString> accessPriceKeyOf(AccessLevelEnum type)
{
    // "uaeVTXaedVTXprice" splits into "uae", "aed" and "price" and gives "uae_aed_price". A name
    // without the separator stays one part and is no price entry.
    const QStringList parts = AccessLevel::name(type).split(QStringLiteral("VTX"));
    if (parts.size() != 3 || parts.at(2) != QLatin1String("price"))
        return std::nullopt;
    return accessPriceKey(parts.at(0), parts.at(1));
}

// What the loaded levels grant (with whether each may edit) and what the signed-in company may
// grant, by access type and by price column key.
struct AccessGrants {
    // Being present means the right may be viewed; the value says whether it may be edited too.
    QHash<AccessLevelEnum, bool> granted;
    // What the company may pass on. It decides which boxes an admin or a partner sees, not which
    // are ticked.
    QSet<AccessLevelEnum> grantable;
    QSet<QString> grantedPrices;
    QSet<QString> grantablePrices;
};

AccessGrants accessGrantsOf(const ProfileUserAccessLevelRemoteModel &levels)
{
    AccessGrants grants;
    // A missing list counts as empty, so nothing is granted then.
    for (const auto &entry : levels.usermenu.value_or(QList<ProfileUserAccessLevelObjectModel>())) {
        // A type listed twice keeps the edit value of its last entry.
        grants.granted.insert(entry.accessType, entry.canEdit());
        // A price entry is stored twice, by type and by column key, because the price boxes are
        // built from the columns, which know no access type.
        if (const auto key = accessPriceKeyOf(entry.accessType))
            grants.grantedPrices.insert(*key);
    }
    for (const auto &entry : levels.allowedToPartner.value_or(QList<ProfileUserAccessLevelObjectModel>())) {
        grants.grantable.insert(entry.accessType);
        if (const auto key = accessPriceKeyOf(entry.accessType))
            grants.grantablePrices.insert(*key);
    }
    return grants;
}

// The rights as loaded, every one of them, and every price column's.
AccessList loadedAccess(const AccessGrants &grants, const QList<ProductPriceV2ColumnFilterDataEntity> &columns)
{
    // The braces set the plain numbers to zero, so nothing starts with a random value.
    AccessList loaded{};
    // The viewer plays no part here: rights that will be hidden are filled in too, because request
    // sends them back from this list.
    for (const AccessSection &section : accessSections())
        for (const auto &[label, single] : section.boxes)
            loaded.*(single.member) = grants.granted.contains(single.type) ? 1 : 0;
    // Edit is read from the value of the same entry that gives view, so a loaded right never has
    // edit 1 with view 0.
    for (const auto &[label, module] : accessModules()) {
        (loaded.*(module.member)).view = grants.granted.contains(module.type) ? 1 : 0;
        (loaded.*(module.member)).edit = grants.granted.value(module.type, false) ? 1 : 0;
    }
    for (const auto &column : columns)
        for (const auto &currency : column.currencies) {
            // Each known column gets an entry, with 0 when it isn't granted, so the list sent
            // names the refused columns as well.
            const QString key = accessPriceKey(column.country, currency.currency);
            loaded.priceColumns.append({key, grants.grantedPrices.contains(key) ? 1 : 0});
        }
    return loaded;
}

// Who opened the editor, which decides the groups of boxes shown.
struct AccessViewer {
    // The two roles come from the signed-in record and the staff flag from the loaded levels, so a
    // full viewer exists only after loading.
    bool isAdmin = false;
    bool isPartner = false;
    bool isInternalStaff = false;
};

// Builds the editor's scrolling body: under a heading a section, its boxes in a flowing row (Price
// Access first shows the price columns), then the modules' grid of View and Edit boxes. Each box
// is kept under the key it is sent with.
class AccessEditorBody final {
public:
    // Sets the column layout on the body and keeps references to the grants, the loaded list and
    // both box maps. These must outlive this object, which buildEditor keeps as a local for one
    // build.
    AccessEditorBody(QWidget *body, Qt::Alignment start, const AccessViewer &viewer, const AccessGrants &grants,
                     const AccessList &loaded, QHash<QString, QCheckBox *> &boxes,
                     QHash<QString, QCheckBox *> &priceBoxes)
        : m_body(body), m_column(new QVBoxLayout(body)), m_start(start), m_viewer(viewer), m_grants(grants),
          m_loaded(loaded), m_boxes(boxes), m_priceBoxes(priceBoxes)
    {
    }

    void addSections(const QList<ProductPriceV2ColumnFilterDataEntity> &columns)
    {
        for (const AccessSection &section : accessSections()) {
            // A hidden section is skipped whole, so its boxes never enter the map.
            if (!mayShow(section.shown))
                continue;
            // Price Access first shows the price columns the company may grant, then L1 to L3.
            CenteredFlowLayout *prices = section.title == Tr::constantPriceAccess() ? priceRow(columns) : nullptr;
            // Made without a parent before it is known whether a box will go in, so each path
            // below must either add it to the column or delete it.
            CenteredFlowLayout *row = flow();
            int shown = 0;
            for (const auto &[label, single] : section.boxes) {
                // Two separate conditions: the viewer's role must allow the box, and the company
                // must be able to grant the right.
                if (!mayShow(single.shown) || !visible(single.type))
                    continue;
                addBox(label, QLatin1String(single.key), m_loaded.*(single.member) == 1, row);
                ++shown;
            }
            // Price and Carton keep their heading when only their Edit box is grantable but not shown.
            const bool headingAlone =
                (section.title == Tr::constantPrice() && visible(AccessLevelEnum::editPrice))
                || (section.title == Tr::constantCarton() && visible(AccessLevelEnum::cartonEdit));
            // A section with nothing to show gets no heading either. Price columns alone are
            // enough to keep Price Access, even when L1 to L3 are hidden.
            if (shown == 0 && !prices && !headingAlone) {
                // The row is empty here, as shown counts each box added to it, so no check box is
                // left without a layout.
                delete row;
                continue;
            }
            heading(section.title);
            if (prices)
                m_column->addLayout(prices);
            if (shown > 0)
                m_column->addLayout(row);
            else
                delete row;
        }
    }

    void addModules()
    {
        heading(Tr::constantForUser());
        const ProfileStyle &style = ProfileStyle::defaults();
        auto *modules = new QGridLayout;
        modules->setColumnMinimumWidth(0, style.accessModuleLabelWidth);
        modules->setHorizontalSpacing(style.accessBoxGap);
        // Counts the rows drawn, not the modules, so a skipped module leaves no gap in the grid.
        int r = 0;
        for (const auto &[label, module] : accessModules()) {
            if (!mayShow(module.row) || !visible(module.type))
                continue;
            auto *name = PlainLabel::make(label, m_body);
            name->setAlignment(m_start);
            modules->addWidget(name, r, 0);
            // addBox knows just the general QLayout, which can't name a grid cell. Each box
            // therefore gets a small row of its own, and that row is put into the cell.
            auto *viewCell = new QHBoxLayout;
            addBox(accessCapitalised(Tr::buttonView()), QLatin1String(module.key) + QStringLiteral(".view"),
                   (m_loaded.*(module.member)).view == 1, viewCell);
            modules->addLayout(viewCell, r, 1);
            // Without an Edit box the cell reads N/A and no ".edit" key is stored, so request
            // keeps the loaded edit value for this module.
            if (module.hasEdit && mayShow(module.edit)) {
                auto *editCell = new QHBoxLayout;
                addBox(accessCapitalised(Tr::constantEdit()), QLatin1String(module.key) + QStringLiteral(".edit"),
                       (m_loaded.*(module.member)).edit == 1, editCell);
                modules->addLayout(editCell, r, 2);
            } else {
                auto *none = PlainLabel::make(QStringLiteral("N/A"), m_body);
                none->setObjectName(QStringLiteral("accessNotApplicable"));
                none->setAlignment(m_start);
                modules->addWidget(none, r, 2);
            }
            ++r;
        }
        // The empty fourth column takes the spare width and keeps the boxes close to their labels.
        modules->setColumnStretch(3, 1);
        m_column->addLayout(modules);
        m_column->addStretch(1);
    }

private:
    // Combines the role with the staff flag. An admin who isn't internal staff passes
    // adminUserEdit but not adminInternal; a partner passes partnerExternal unless the staff flag
    // is set.
    [[nodiscard]] bool mayShow(AccessShown shown) const
    {
        switch (shown) {
        case AccessShown::always: return true;
        case AccessShown::adminInternal: return m_viewer.isAdmin && m_viewer.isInternalStaff;
        case AccessShown::partnerExternal: return m_viewer.isPartner && !m_viewer.isInternalStaff;
        case AccessShown::adminUserEdit: return m_viewer.isAdmin;
        }
        // Reached by no listed value. The switch has no default, so a compiler can warn when a new
        // value is added without a case.
        return false;
    }

    // An admin or a partner grants only what the company may grant.
    [[nodiscard]] bool visible(AccessLevelEnum type) const
    {
        // For a viewer who is neither, the grantable set isn't consulted and each right passes.
        const bool limitByCompany = m_viewer.isAdmin || m_viewer.isPartner;
        return !limitByCompany || m_grants.grantable.contains(type);
    }

    // The row has no parent: the caller must add it to a layout or delete it.
    [[nodiscard]] static CenteredFlowLayout *flow()
    {
        const ProfileStyle &style = ProfileStyle::defaults();
        auto *row = new CenteredFlowLayout(style.accessBoxGap, style.accessLineGap);
        row->setRowAlignment(Qt::AlignLeading);
        return row;
    }

    // The price columns' boxes the company may grant; none when it may grant none.
    CenteredFlowLayout *priceRow(const QList<ProductPriceV2ColumnFilterDataEntity> &columns)
    {
        const bool limitByCompany = m_viewer.isAdmin || m_viewer.isPartner;
        CenteredFlowLayout *prices = nullptr;
        for (const auto &c : columns)
            for (const auto &currency : c.currencies) {
                const QString key = accessPriceKey(c.country, currency.currency);
                if (limitByCompany && !m_grants.grantablePrices.contains(key))
                    continue;
                // The row is made at the first column that passes, so a null result tells
                // addSections that there are no price boxes.
                if (!prices)
                    prices = flow();
                auto *check = new QCheckBox(accessPriceLabel(c.country, currency), m_body);
                check->setObjectName(key);
                // Uses the same lookup as loadedAccess, so the box and the loaded value start out
                // equal.
                check->setChecked(m_grants.grantedPrices.contains(key));
                prices->addWidget(check);
                // Price boxes have their own map because request writes them to the list of
                // columns by key, not to a member of the access list.
                m_priceBoxes.insert(key, check);
            }
        return prices;
    }

    void heading(const QString &text)
    {
        auto *label = PlainLabel::make(m_body);
        // The title is shown literally, even if a translation holds characters that look like
        // markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        VDKitPalette::setPixelSize(label, AppTypeScale::sectionTitle);
        label->setAlignment(m_start);
        m_column->addWidget(label);
    }

    // The name serves as both the object name and the map key, and request finds the box again by
    // it. The body owns the check box; the map just points to it.
    void addBox(const QString &label, const QString &name, bool checked, QLayout *into)
    {
        auto *check = new QCheckBox(label, m_body);
        check->setObjectName(name);
        check->setChecked(checked);
        into->addWidget(check);
        m_boxes.insert(name, check);
    }

    QWidget *m_body;
    QVBoxLayout *m_column;
    Qt::Alignment m_start;
    AccessViewer m_viewer;
    const AccessGrants &m_grants;
    const AccessList &m_loaded;
    QHash<QString, QCheckBox *> &m_boxes;
    QHash<QString, QCheckBox *> &m_priceBoxes;
};

} // namespace

ProfileUserAccessLevelSettingsRootWidget::ProfileUserAccessLevelSettingsRootWidget(QString userName, QString department,
                                                                                   QString partnerId, QString userId,
                                                                                   QWidget *parent)
    : QDialog(parent), m_userName(std::move(userName)), m_department(std::move(department)),
      m_partnerId(std::move(partnerId)), m_userId(std::move(userId))
{
    setObjectName(QStringLiteral("ProfileUserAccessLevelSettingsRootWidget"));
    setModal(true);
    setWindowTitle(Tr::constantAccessSettings());
    // Takes 80% of the parent's width and 95% of its height: a parent of 1000 by 800 gives 800 by
    // 760. Without a parent the dialog keeps its default size.
    if (parent)
        resize(int(parent->width() * 0.8), int(parent->height() * 0.95));
    const auto record = AuthController::instance().loginModel();
    // Lower-cased before the comparison, so "Admin" counts as "admin". A missing record or role
    // leaves both flags false.
    const QString role = record && record->profile && record->profile->general
                             ? record->profile->general->role.value_or(QString()).toLower()
                             : QString();
    m_isAdmin = role == QLatin1String("admin");
    m_isPartner = role == QLatin1String("partner");

    // The order of the pages matters: 0 is the outline, 1 the failure panel and 2 the editor, and
    // load switches between them by these numbers.
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(new ProfileUserAccessLevelLoader(this));
    // The failure panel: centred, 500 wide, the empty-state picture with the text, then Retry.
    auto *failed = new QWidget(this);
    failed->setObjectName(QStringLiteral("accessFailed"));
    auto *fc = new QVBoxLayout(failed);
    fc->addStretch(1);
    auto *panel = new QWidget(failed);
    panel->setFixedWidth(ProfileStyle::defaults().accessFailureWidth);
    auto *pc = new QVBoxLayout(panel);
    pc->setContentsMargins(0, 0, 0, 0);
    pc->setSpacing(ProfileStyle::defaults().loaderRowGap);
    NoResultFoundWidget::Options options;
    options.imageSize = ProfileStyle::defaults().accessFailureImage;
    options.textSize = AppTypeScale::sectionTitle;
    // A first text without an error. load puts the actual failure's text in before it shows this
    // page.
    options.message = failureText(nullptr);
    auto *failure = new NoResultFoundWidget(options, panel);
    m_failureMessage = failure;
    failure->setObjectName(QStringLiteral("accessFailure"));
    pc->addWidget(failure);
    auto *retry = new VDPrimaryTextButton(Tr::constantRetry(), panel);
    retry->setObjectName(QStringLiteral("accessRetry"));
    // Retry runs the same load as the constructor, which first goes back to the outline.
    retry->setOnPressed([this] { launchDetached(load(), QStringLiteral("profile"), QStringLiteral("access levels")); });
    pc->addWidget(retry, 0, Qt::AlignHCenter);
    // Centred between stretches, not by alignment: the wrapped text gets the height it needs.
    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(panel);
    centre->addStretch(1);
    fc->addLayout(centre);
    fc->addStretch(1);
    m_stack->addWidget(failed);
    m_editorPage = new QWidget(this);
    m_editorColumn = new QVBoxLayout(m_editorPage);
    m_stack->addWidget(m_editorPage);
    // Comes last because a QCoro task starts running as soon as it is called: load switches the
    // stack at once and may need the failure panel and the editor's column.
    launchDetached(load(), QStringLiteral("profile"), QStringLiteral("access levels"));
}

ProfileUserAccessLevelSettingsRootWidget::~ProfileUserAccessLevelSettingsRootWidget() = default;

QString ProfileUserAccessLevelSettingsRootWidget::failureText(const std::exception_ptr &error)
{
    // The caption is turned to lower case with a capital first letter and handed over together
    // with the error.
    QString text = Tr::constantFailedToLoadTheUserDataPleaseCheckYourInternetConnectionAndTryAgain().toLower();
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return FailureReason::textFor(error, text);
}

QCoro::Task<void> ProfileUserAccessLevelSettingsRootWidget::load()
{
    // The dialog may be destroyed during the wait. The pointer then becomes null and is tested
    // before any member is used again.
    QPointer self(this);
    m_shows = Shows::loading;
    m_stack->setCurrentIndex(0);
    const auto record = AuthController::instance().loginModel();
    std::optional<ProfileUserAccessLevelRemoteModel> levels;
    std::exception_ptr failure;
    try {
        const GetUserAccessLevelParamsModel params{QStringLiteral("user"), m_partnerId, m_userId};
        // Without a record or a token the request goes out with an empty one, and the outcome is
        // handled like that of any other call.
        const QString token = record ? record->token.value_or(QString()) : QString();
        levels = co_await ProfileController::instance().getUserAccessLevel(params, token);
    } catch (...) {
        // The controller has reported the unexpected; the dialog offers Retry.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // When the call threw, the levels are still empty, so the failure page is chosen here instead
    // of in the catch block, after the check that the dialog still exists.
    if (!levels) {
        m_failureMessage->setMessage(failureText(failure));
        m_shows = Shows::failed;
        m_stack->setCurrentIndex(1);
    } else {
        // The editor is complete before its page is shown, so the outline stays up until then.
        buildEditor(*levels);
        m_shows = Shows::editor;
        m_stack->setCurrentIndex(2);
    }
    // Sent after a failed load as well as a good one, but not when the dialog is gone.
    Q_EMIT loaded();
}

// Gives the box drawn under a key, or null when that right isn't shown. The key "cost_list" with
// the part "view" looks up "cost_list.view"; without a part the key is used as it is. Price
// columns aren't found here, as they have a map of their own.
QCheckBox *ProfileUserAccessLevelSettingsRootWidget::box(const QString &key, const QString &part) const
{
    return m_boxes.value(part.isEmpty() ? key : key + QLatin1Char('.') + part);
}

void ProfileUserAccessLevelSettingsRootWidget::buildEditor(const ProfileUserAccessLevelRemoteModel &levels)
{
    // Starts from an empty page, so a second build doesn't add to the first or leave its boxes in
    // the maps.
    clearEditor();
    // Must be set before the viewer is made below, since it decides which sections and Edit boxes
    // are shown.
    m_isInternalStaff = levels.userCategory.value_or(QString()).toLower() == QLatin1String("vtx_internal_users");
    const AccessGrants grants = accessGrantsOf(levels);
    // One copy of the columns serves both the loaded list and the price boxes, so their keys
    // agree.
    const QList<ProductPriceV2ColumnFilterDataEntity> columns = AuthController::instance().priceColumns();
    // The loaded state: a hidden box sends what was loaded for it.
    m_loaded = loadedAccess(grants, columns);

    m_editorColumn->addLayout(editorTitleRow());
    // Clear: the dialog's card shows under it, its rounded corners not squared off.
    auto *scroll = BareScrollArea::make(m_editorPage, BareScrollArea::Trait::clearViewport);
    auto *body = new QWidget(scroll);
    // Texts start at the layout's start edge whatever their own script ("CRM" under Arabic).
    const Qt::Alignment start =
        (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
    const AccessViewer viewer{m_isAdmin, m_isPartner, m_isInternalStaff};
    // The builder writes straight into the two member maps. Sections go before modules because
    // each call appends to the same column, and addModules ends it with a stretch.
    AccessEditorBody editor(body, start, viewer, grants, m_loaded, m_boxes, m_priceBoxes);
    editor.addSections(columns);
    editor.addModules();
    scroll->setWidget(body);
    // Must follow setWidget, which turns the background filling on.
    body->setAutoFillBackground(false);
    // The scroll area takes the spare height. The title and the buttons lie outside it and stay in
    // view while the boxes scroll.
    m_editorColumn->addWidget(scroll, 1);
    m_editorColumn->addLayout(editorButtonsRow());
}

void ProfileUserAccessLevelSettingsRootWidget::clearEditor()
{
    // The widgets live on until the event loop deletes them, so the maps are emptied in the same
    // step; otherwise box and request would go on reading boxes on their way out.
    VDLayoutItems::clear(m_editorColumn, VDLayoutItems::Widgets::deleteLater);
    m_boxes.clear();
    m_priceBoxes.clear();
}

QHBoxLayout *ProfileUserAccessLevelSettingsRootWidget::editorTitleRow()
{
    auto *title = new AccessElidedTitle(m_editorPage);
    title->setObjectName(QStringLiteral("accessTitle"));
    // The user's name is part of this text, so it is kept plain and markup in a name isn't
    // interpreted.
    title->setTextFormat(Qt::PlainText);
    title->setText(CaptionWordOrder::join(m_userName, Tr::constantAccessSettings()) + QStringLiteral(" - ")
                   + m_department);
    return ProfileDialogTitleRow::make(title, this, m_editorPage, ProfileStyle::defaults().accessCloseIcon);
}

QHBoxLayout *ProfileUserAccessLevelSettingsRootWidget::editorButtonsRow()
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Cancel rejects the dialog and sends nothing. Update starts the coroutine detached, since a
    // button's callback can't await it.
    DialogActions::addCancelAnd(
        buttons, m_editorPage, [this] { reject(); }, QString(),
        {Tr::constantUpdate(),
         [this] { launchDetached(this->update(), QStringLiteral("profile"), QStringLiteral("access update")); },
         QStringLiteral("accessUpdate")});
    return buttons;
}

UpdateUserAccessSettingsParamsModel ProfileUserAccessLevelSettingsRootWidget::request() const
{
    // Starts from a copy of the loaded values and overwrites those that have a box. A right loaded
    // as 1 and unticked is sent as 0; one that was hidden stays 1.
    UpdateUserAccessSettingsListParamsModel list = m_loaded;
    for (const AccessSection &section : accessSections())
        for (const auto &[label, single] : section.boxes)
            if (QCheckBox *b = m_boxes.value(QLatin1String(single.key)))
                list.*(single.member) = b->isChecked() ? 1 : 0;
    for (const auto &[label, module] : accessModules()) {
        // View and edit are looked up separately, because a module can have a View box and no Edit
        // box.
        if (QCheckBox *v = m_boxes.value(QLatin1String(module.key) + QStringLiteral(".view")))
            (list.*(module.member)).view = v->isChecked() ? 1 : 0;
        if (QCheckBox *e = m_boxes.value(QLatin1String(module.key) + QStringLiteral(".edit")))
            (list.*(module.member)).edit = e->isChecked() ? 1 : 0;
    }
    // The columns are matched by key, so a column without a box keeps its loaded 0 or 1.
    for (auto &column : list.priceColumns)
        if (QCheckBox *b = m_priceBoxes.value(column.first))
            column.second = b->isChecked() ? 1 : 0;
    // The company granting the rights is the signed-in one, not the edited member.
    const auto record = AuthController::instance().loginModel();
    // Stays empty when the signed-in record has no profile or company name.
    const QString company = record && record->profile && record->profile->general
                                ? record->profile->general->companyName.value_or(QString())
                                : QString();
    return {QStringLiteral("user"), m_partnerId, company, m_userId, list};
}

// Sends the rights and closes the dialog on success. The name hides QWidget::update, so a repaint
// wanted inside this class must be written with the QWidget prefix; a plain call would send the
// rights.
QCoro::Task<void> ProfileUserAccessLevelSettingsRootWidget::update()
{
    // A second press while a request is under way is ignored, so the same change isn't sent twice.
    if (m_busy)
        co_return;
    QPointer self(this);
    m_busy = true;
    // The outcome is told even when the page closed meanwhile: the name is taken before the wait.
    const QString userName = m_userName;
    const auto record = AuthController::instance().loginModel();
    std::exception_ptr failure;
    try {
        const QString token = record ? record->token.value_or(QString()) : QString();
        // The boxes are read before the wait, so what is ticked afterwards isn't part of this
        // request. The local copy also lives in the coroutine until the call is done.
        const UpdateUserAccessSettingsParamsModel params = request();
        co_await ProfileController::instance().updateUserAccessLevel(params, token);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        ProfileNotify::failure(failure, QStringLiteral("access update"));
    else
        ProfileNotify::success(userName + QStringLiteral(" Access Level Updated Successfully"));
    if (!self)
        co_return;
    // Released before the signal, so a listener may start another update straight away.
    m_busy = false;
    Q_EMIT updateFinished(!failure);
    // After a failure the dialog stays open with the boxes as the user left them, ready for
    // another try.
    if (!failure)
        accept();
}
