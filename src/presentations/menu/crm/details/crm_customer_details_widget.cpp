/*
 * Loads one customer's record and turns it into a scrollable card of boxed tables. startLoad()
 * shows the loader and sends the request; the outcome goes through setView(), which shows the
 * retry page or has buildCard() make the sections from m_record. The free functions each build one
 * section, and most share crmDetailsTable() and crmDetailsBox(). The card is rebuilt when a record
 * arrives, when access levels change, or when the window's width leads to another layoutKey(). The
 * header widget is carried over from card to card, while the sections are made anew.
 */
#include "crm_customer_details_widget.h"

#include "widgets/base/bare_scroll_area.h"
#include "presentations/menu/crm/crm_reply_or_none.h"
#include "presentations/menu/crm/crm_retry_page.h"
#include "l10n/app_date_format.h"
#include "widgets/base/plain_label.h"
#include "constants/app_enumerations.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/coalesced_change_watch.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/params/crm_params_models.h"
#include "functions/crm/crm_customer_detail_rules.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "platform/desktop_launcher.h"
#include "presentations/menu/crm/details/crm_customer_details_header_widget.h"
#include "presentations/menu/crm/details/crm_details_chips_viewer.h"
#include "presentations/menu/crm/details/crm_details_style.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/shared/centered_flow_layout.h"
#include "presentations/menu/crm/crm_signed_in.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>

namespace {

using CrmCustomerDetailRules::DetailsArrangement;
using CrmCustomerDetailRules::presentValue;

// The en dash stands in wherever a value is missing, so a row keeps its place instead of
// vanishing.
const QString kCrmDetailsDash = QStringLiteral("\u2013");

QString crmDetailsText(const std::optional<QString> &text)
{
    return presentValue(text).value_or(kCrmDetailsDash);
}

// A date that is set but invalid is treated like a missing one, so it never reaches the formatter.
QString crmDetailsDate(const std::optional<QDateTime> &date)
{
    if (!date || !date->isValid())
        return kCrmDetailsDash;
    return AppDateFormat::format(*date, QStringLiteral("MMM dd, yyyy"));
}

QFont crmDetailsHeaderFont()
{
    return AppTextStyle{AppColors::withOpacity(styles().colors().textColor, 0.75), 400, AppTypeScale::bodyLarge}.font();
}

QFont crmDetailsValueFont(qreal size = AppTypeScale::bodyLarge)
{
    return AppTextStyle{styles().colors().textColor, 500, size}.font();
}

// The text can be selected with the mouse, so users can copy parts of it. Callers turn wrapping
// off for short values such as dates.
QLabel *crmDetailsValueLabel(const QString &text, bool wrap = true)
{
    auto *label = PlainLabel::make(text);
    label->setFont(crmDetailsValueFont());
    label->setWordWrap(wrap);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// An address in a small box; a click copies it.
class CrmDetailsEmailChip final : public QLabel {
public:
    explicit CrmDetailsEmailChip(const QString &address)
    {
        PlainLabel::keepPlain(this);
        setText(address);
        setObjectName(QStringLiteral("crmEmailChip"));
        setFont(crmDetailsValueFont());
        setCursor(Qt::PointingHandCursor);
        setToolTip(Tr::constantTapToCopy());
        const AppColors &colors = styles().colors();
        const CRMDetailsStyle &style = CRMDetailsStyle::defaults();
        // The placeholders follow the order of the arguments, not of the text: %3 is the hover
        // background and %7 serves as both the right and left padding. The selectors name the
        // object, so the rule doesn't spread to other labels.
        setStyleSheet(QStringLiteral("QLabel#crmEmailChip { background: %1; border: %4px solid %2; border-radius: %5px;"
                                     " padding: %6px %7px %8px %7px; }"
                                     "QLabel#crmEmailChip:hover { background: %3; }")
                          .arg(AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.025)),
                               AppColors::toCss(colors.textColor),
                               AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.075)),
                               QString::number(style.emailLine), QString::number(style.chipRadius),
                               QString::number(AppSpacing::textGap), QString::number(AppSpacing::itemGap),
                               QString::number(AppSpacing::chipInset)));
        // The Maximum width policy also tells crmDetailsTable() to keep the chip at its own width
        // at the leading edge.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

protected:
    // Copies on the release, not the press, so dragging off the chip before letting go cancels the
    // click.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            CRMCustomerDetailsWidget::copyText(text());
        QLabel::mouseReleaseEvent(event);
    }
};

// A missing address becomes a plain label, not a chip, so that a click can't copy the dash.
QWidget *crmDetailsEmail(const std::optional<QString> &address)
{
    const std::optional<QString> value = presentValue(address);
    if (!value)
        return crmDetailsValueLabel(kCrmDetailsDash);
    return new CrmDetailsEmailChip(*value);
}

// One colour gives both the text and, at a tenth of its strength, the background. A status the
// controller has no colour for falls back to the muted text colour.
QWidget *crmDetailsStatusChip(const std::optional<QString> &status)
{
    const std::optional<QString> value = presentValue(status);
    if (!value)
        return crmDetailsValueLabel(kCrmDetailsDash);
    const QColor color = CRMController::getCustomerStatusColor(value).value_or(styles().colors().mutedTextColor);
    auto *chip = PlainLabel::make(*value);
    chip->setObjectName(QStringLiteral("crmStatusChip"));
    chip->setFont(AppTextStyle{color, 500, AppTypeScale::note}.font());
    chip->setStyleSheet(QStringLiteral("QLabel#crmStatusChip { color: %1; background: %2; border-radius: %3px;"
                                       " padding: %4px %5px; }")
                            .arg(AppColors::toCss(color), AppColors::toCss(AppColors::withOpacity(color, 0.1)),
                                 QString::number(CRMDetailsStyle::defaults().chipRadius),
                                 QString::number(AppSpacing::textGap), QString::number(AppSpacing::gap)));
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

// Rows of a section's table.
struct CrmDetailsRow {
    QString label;
    // Made without a parent; crmDetailsTable() puts it into its cell, which then owns it. Each row
    // needs one.
    QWidget *value = nullptr;
    // Rows that hold chips or address boxes pass their own value, as those bring padding of their
    // own.
    int verticalPadding = AppSpacing::controlPadding;
    bool bare = false; // the value fills its cell and paints its own stripe
};

// Builds one widget per row, each with its own horizontal layout, so nothing aligns the columns by
// itself. Either the labels all get one measured width, or, with equalColumns, label and value
// take half of the line each.
QWidget *crmDetailsTable(const QList<CrmDetailsRow> &rows, bool equalColumns, QWidget *parent)
{
    const AppColors &colors = styles().colors();
    auto *table = new QWidget(parent);
    auto *column = VDLayoutItems::tight(new QVBoxLayout(table));
    const QFontMetrics metrics(crmDetailsHeaderFont());
    // The widest label sets the width for all rows, measured in the same font the labels use.
    int labelWidth = 0;
    for (const CrmDetailsRow &row : rows)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(row.label));
    // The two paddings match the label's left and right margins and textGap is a little slack.
    // With a widest text of 100, a padding of 10 and a gap of 4 the labels would be 124 wide.
    labelWidth += 2 * AppSpacing::controlPadding + AppSpacing::textGap;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CrmDetailsRow &r = rows.at(i);
        auto *line = new QWidget(table);
        line->setObjectName(QStringLiteral("crmDetailsRow"));
        line->setAttribute(Qt::WA_StyledBackground);
        // Rows with an odd index are shaded, so the first is clear and the second striped. Bare
        // rows have to follow the same rule on their own.
        const QColor stripe = i % 2 == 1 ? AppColors::withOpacity(colors.textColor, 0.035) : QColor(Qt::transparent);
        line->setStyleSheet(QStringLiteral("QWidget#crmDetailsRow { background: %1; border-top: %3px solid %2; }")
                                .arg(AppColors::toCss(stripe),
                                     AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.2)),
                                     QString::number(CRMDetailsStyle::defaults().line)));
        auto *row = VDLayoutItems::tight(new QHBoxLayout(line));
        auto *label = PlainLabel::make(r.label, line);
        label->setFont(crmDetailsHeaderFont());
        label->setContentsMargins(AppSpacing::controlPadding, AppSpacing::controlPadding, AppSpacing::controlPadding,
                                  AppSpacing::controlPadding);
        if (!equalColumns)
            label->setFixedWidth(labelWidth);
        row->addWidget(label, equalColumns ? 1 : 0);
        auto *cell = new QWidget(line);
        auto *cellRow = new QHBoxLayout(cell);
        if (r.bare)
            cellRow->setContentsMargins(0, 0, 0, 0);
        else
            cellRow->setContentsMargins(AppSpacing::controlPadding, r.verticalPadding, AppSpacing::controlPadding,
                                        r.verticalPadding);
        r.value->setParent(cell);
        // A value with the Maximum policy, such as a chip or link, keeps its natural width and the
        // stretch takes the rest; others fill the cell so that long text has room to wrap.
        if (r.bare || r.value->sizePolicy().horizontalPolicy() != QSizePolicy::Maximum) {
            cellRow->addWidget(r.value, 1);
        } else {
            cellRow->addWidget(r.value, 0, Qt::AlignLeading | Qt::AlignVCenter);
            cellRow->addStretch(1);
        }
        row->addWidget(cell, 1);
        column->addWidget(line);
    }
    return table;
}

// The name serves as object name and as the selector in the style sheet, so it must be a plain
// identifier. Thanks to the selector the border stays on the box and isn't drawn around the
// widgets inside it.
QWidget *crmDetailsBox(const QString &title, const QString &name, QWidget *table, QWidget *parent)
{
    const AppColors &colors = styles().colors();
    auto *box = new QWidget(parent);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    const CRMDetailsStyle &style = CRMDetailsStyle::defaults();
    box->setStyleSheet(QStringLiteral("QWidget#%1 { border: %3px solid %2; border-radius: %4px; }")
                           .arg(name, AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.3)),
                                QString::number(style.line), QString::number(style.boxRadius)));
    auto *column = VDLayoutItems::tight(new QVBoxLayout(box));
    auto *caption = PlainLabel::make(title, box);
    caption->setObjectName(QStringLiteral("crmDetailsBoxTitle"));
    caption->setFont(crmDetailsValueFont(AppTypeScale::lead));
    caption->setContentsMargins(AppSpacing::controlPadding, AppSpacing::controlPadding, AppSpacing::controlPadding,
                                AppSpacing::controlPadding);
    caption->setAttribute(Qt::WA_StyledBackground);
    // The caption repeats the box's radius on its upper corners, as its background would otherwise
    // paint over the rounding.
    caption->setStyleSheet(
        QStringLiteral("QLabel#crmDetailsBoxTitle { background: %1; border-top-left-radius: %2px;"
                       " border-top-right-radius: %2px; }")
            .arg(AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.065)), QString::number(style.boxRadius)));
    column->addWidget(caption);
    table->setParent(box);
    column->addWidget(table);
    // Takes any spare height, so the caption and table stay at the top.
    column->addStretch(1);
    return box;
}

// Has three outcomes: a dash without a website, plain text when no address can be made from it,
// and otherwise a link.
QWidget *crmDetailsWebsite(const std::optional<QString> &website)
{
    const std::optional<QString> shown = CrmCustomerDetailRules::shownWebsite(website);
    if (!shown)
        return crmDetailsValueLabel(kCrmDetailsDash);
    const std::optional<QUrl> url = CrmCustomerDetailRules::websiteUrl(*shown);
    if (!url)
        return crmDetailsValueLabel(*shown);
    auto *link = new VDTertiaryTextButton(*shown);
    link->setObjectName(QStringLiteral("crmWebsite"));
    link->setFontSize(AppTypeScale::bodyLarge);
    link->setFontWeight(500);
    const AppColors &colors = styles().colors();
    // Holds a pointer to the colours instead of copying two of them, so the colour is looked up
    // whenever the button asks.
    link->setColorProperty([colors = &colors](const VDButtonState &state) {
        return state.hovered ? colors->accentColor : colors->textColor;
    });
    // Copied because the optional is local and the handler runs long after this function has
    // returned.
    const QUrl target = *url;
    link->setOnPressed([target] { DesktopLauncher::launch(target); });
    link->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return link;
}

// The number of rows varies: secondary addresses, TRN, labels and tags appear only under their
// conditions. The stripes of the bare rows at the end depend on how many came before them.
QWidget *crmDetailsBasicSection(const CrmLeadDetailRemoteModel &record, bool crmEdit, QWidget *parent)
{
    QList<CrmDetailsRow> rows;
    rows.append({Tr::constantType(), crmDetailsValueLabel(crmDetailsText(record.type))});
    rows.append({Tr::constantEmail(), crmDetailsEmail(record.email), AppSpacing::inlineGap});
    // With no secondary address the row is left out, unlike the main address, which shows a dash.
    const QStringList secondary = CrmCustomerDetailRules::secondaryEmails(record.email2);
    if (!secondary.isEmpty()) {
        auto *chips = new QWidget;
        chips->setObjectName(QStringLiteral("crmSecondaryEmails"));
        auto *flow = new CenteredFlowLayout(AppSpacing::itemGap, AppSpacing::controlPadding, chips);
        flow->setRowAlignment(Qt::AlignLeading);
        for (const QString &address : secondary)
            flow->addWidget(new CrmDetailsEmailChip(address));
        rows.append({Tr::constantSecondaryEmail(), chips, AppSpacing::inlineGap});
    }
    auto *location = new QWidget;
    auto *place = new QHBoxLayout(location);
    place->setContentsMargins(0, 0, 0, 0);
    place->setSpacing(AppSpacing::controlPadding);
    VDCountryFlagViewerParams flag;
    flag.countryIso2 = presentValue(record.countryIso2).value_or(QString());
    flag.country = presentValue(record.country).value_or(QString());
    place->addWidget(new VDCountryFlagViewerWidget(flag, location));
    if (const std::optional<QString> value = presentValue(record.value)) {
        auto *code = PlainLabel::make(QLatin1Char('(') + *value + QLatin1Char(')'), location);
        code->setFont(crmDetailsHeaderFont());
        place->addWidget(code);
    }
    // Absent parts are skipped before joining, so a city and a country without a state give "City,
    // Country" and no doubled comma.
    QStringList where;
    for (const std::optional<QString> &part : {record.city, record.state, record.country})
        if (const std::optional<QString> value = presentValue(part))
            where.append(*value);
    place->addWidget(crmDetailsValueLabel(where.join(QStringLiteral(", "))), 1);
    rows.append({Tr::constantLocation(), location});
    rows.append({Tr::constantCurrency(), crmDetailsValueLabel(crmDetailsText(record.currency))});
    // The row depends on the currency, not on the number itself: an AED customer without one still
    // gets the row, with a dash.
    if (presentValue(record.currency)
        && SettingsController::getCurrencyEnum(presentValue(record.currency)) == VDCurrencyEnum::aed)
        rows.append({QStringLiteral("TRN"), crmDetailsValueLabel(crmDetailsText(record.trn))});
    rows.append({Tr::constantCompanyWebsite(), crmDetailsWebsite(record.website)});
    // Labels are shown to those who may edit the CRM; the tags below have no such condition.
    if (crmEdit && !record.labels.isEmpty()) {
        QList<CrmDetailsChipsViewer::Chip> chips;
        // The label's channels are handed over as fractions, which QColor::fromRgbF expects
        // between 0 and 1.
        for (const CrmLabelRemoteModel &label : record.labels)
            chips.append({label.labelName, QColor::fromRgbF(float(label.labelRed), float(label.labelGreen),
                                                            float(label.labelBlue), float(label.labelAlpha))});
        // Before the append, rows.size() equals the index this row will get, so the test matches
        // the stripe rule in crmDetailsTable(). After the five fixed rows it is 5, which is odd,
        // so the viewer paints a stripe. The 0 and true stand for no vertical padding and a bare
        // cell.
        rows.append({Tr::constantLabels(), new CrmDetailsChipsViewer(chips, rows.size() % 2 == 1), 0, true});
        rows.last().value->setObjectName(QStringLiteral("crmLabelsViewer"));
    }
    if (!record.tags.isEmpty()) {
        QList<CrmDetailsChipsViewer::Chip> chips;
        // A tag has no colour of its own, so the viewer gets none for it.
        for (const QString &tag : record.tags)
            chips.append({tag, std::nullopt});
        // Counted anew, since a labels row above shifts the tags by one and so flips their stripe.
        rows.append({Tr::constantTags(), new CrmDetailsChipsViewer(chips, rows.size() % 2 == 1), 0, true});
        rows.last().value->setObjectName(QStringLiteral("crmTagsViewer"));
    }
    return crmDetailsBox(Tr::constantCustomerDetails(), QStringLiteral("crmBasicDetails"),
                         crmDetailsTable(rows, false, nullptr), parent);
}

QWidget *crmDetailsLastInteractions(const CrmLeadDetailRemoteModel &record, QWidget *parent)
{
    QList<CrmDetailsRow> rows;
    rows.append({Tr::constantStatus(), crmDetailsStatusChip(record.customerStatus), AppSpacing::inlineGap});
    // The comparison is exact, capitals included. Only an open customer gets the second chip, with
    // the status held before.
    if (record.customerStatus == QLatin1String("Open"))
        rows.append({Tr::constantLastStatus(), crmDetailsStatusChip(record.lastStatus), AppSpacing::inlineGap});
    rows.append({Tr::constantLastPO(), crmDetailsValueLabel(crmDetailsDate(record.lastOrderDate), false)});
    rows.append({Tr::constantLastQuote(), crmDetailsValueLabel(crmDetailsDate(record.lastQuoteDate), false)});
    rows.append({Tr::constantLastContact(), crmDetailsValueLabel(crmDetailsDate(record.lastInteractedDate), false)});
    return crmDetailsBox(Tr::constantLastInteractions(), QStringLiteral("crmLastInteractions"),
                         crmDetailsTable(rows, true, nullptr), parent);
}

QWidget *crmDetailsAccountManager(const CrmLeadDetailRemoteModel &record, QWidget *parent)
{
    // Without an account manager an empty model takes its place, so the box still appears with a
    // dash in each row.
    const CrmLeadAmDetailRemoteModel am = record.am.value_or(CrmLeadAmDetailRemoteModel{});
    QList<CrmDetailsRow> rows;
    rows.append({Tr::constantName(), crmDetailsValueLabel(crmDetailsText(am.name))});
    rows.append({Tr::constantEmail(), crmDetailsEmail(am.email), AppSpacing::inlineGap});
    rows.append({QStringLiteral("WhatsApp"), crmDetailsValueLabel(crmDetailsText(am.whatsapp))});
    return crmDetailsBox(Tr::constantAccountManager(), QStringLiteral("crmAccountManager"),
                         crmDetailsTable(rows, false, nullptr), parent);
}

// None when the record has neither address.
QWidget *crmDetailsAddress(const CrmLeadDetailRemoteModel &record, QWidget *parent)
{
    QList<CrmDetailsRow> rows;
    if (const std::optional<QString> billing = presentValue(record.billingAddress))
        rows.append({Tr::constantBillingAddress(), crmDetailsValueLabel(*billing)});
    if (const std::optional<QString> shipping = presentValue(record.shippingAddress))
        rows.append({Tr::constantShippingAddress(), crmDetailsValueLabel(*shipping)});
    // buildCard() relies on the null to leave out the box, or to hand the band an empty place.
    if (rows.isEmpty())
        return nullptr;
    return crmDetailsBox(Tr::constantAddress(), QStringLiteral("crmAddress"), crmDetailsTable(rows, false, nullptr),
                         parent);
}

QWidget *crmDetailsUserTable(const CrmLeadUserDetailRemoteModel &user, int width, QWidget *parent)
{
    const AppColors &colors = styles().colors();
    QStringList names;
    // Keeps the parts that are present, so a lone first or last name has no stray space, and the
    // dash appears if both are missing.
    for (const std::optional<QString> &part : {user.fname, user.lname})
        if (const std::optional<QString> value = presentValue(part))
            names.append(*value);
    auto *name = new QWidget;
    auto *nameRow = new QHBoxLayout(name);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(AppSpacing::itemGap);
    nameRow->addWidget(crmDetailsValueLabel(names.isEmpty() ? kCrmDetailsDash : names.join(QLatin1Char(' '))));
    if (user.isDefault) {
        auto *dot = PlainLabel::make(name);
        dot->setObjectName(QStringLiteral("crmUserActive"));
        const int diameter = CRMDetailsStyle::defaults().activeDot;
        dot->setFixedSize(diameter, diameter);
        dot->setToolTip(Tr::constantActive());
        // Half the diameter as radius turns the square label into a circle: a dot of 8 gets a
        // radius of 4.
        dot->setStyleSheet(QStringLiteral("QLabel#crmUserActive { background: %1; border-radius: %2px; }")
                               .arg(AppColors::toCss(colors.accentColor), QString::number(diameter / 2)));
        nameRow->addWidget(dot);
    }
    nameRow->addStretch(1);
    QList<CrmDetailsRow> rows;
    rows.append({Tr::constantName(), name});
    rows.append({Tr::constantEmail(), crmDetailsEmail(user.email), AppSpacing::inlineGap});
    rows.append({QStringLiteral("WhatsApp"), crmDetailsValueLabel(crmDetailsText(user.whatsapp))});
    rows.append({Tr::constantMobile(), crmDetailsValueLabel(crmDetailsText(user.mobile))});
    rows.append({Tr::constantDesignation(), crmDetailsValueLabel(crmDetailsText(user.designation))});
    auto *table = crmDetailsTable(rows, false, parent);
    // The table is renamed after it is built, so the border below applies to it and not to its
    // rows, which carry another name.
    table->setObjectName(QStringLiteral("crmUserTable"));
    table->setAttribute(Qt::WA_StyledBackground);
    const CRMDetailsStyle &style = CRMDetailsStyle::defaults();
    table->setStyleSheet(QStringLiteral("QWidget#crmUserTable { border: %2px solid %1; border-radius: %3px; }")
                             .arg(AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.3)),
                                  QString::number(style.line), QString::number(style.boxRadius)));
    // A fixed width lets tables in different grid rows line up.
    table->setFixedWidth(width);
    return table;
}

// None for an end customer without users.
QWidget *crmDetailsUsers(const CrmLeadDetailRemoteModel &record, bool followupsShown, int windowWidth, QWidget *parent)
{
    QList<CrmLeadUserDetailRemoteModel> people;
    // An end customer, whatever the case of the type, lists the record's users. Other types have a
    // single contact kept in the record itself, which is put into a user so that the same table
    // can show it; that list is never empty.
    if (presentValue(record.type).value_or(QString()).toLower() == QLatin1String("customer")) {
        people = record.users;
    } else {
        CrmLeadUserDetailRemoteModel person;
        person.fname = record.personName;
        person.email = record.email;
        person.whatsapp = record.whatsapp;
        // Gives the single contact the dot that crmDetailsUserTable() draws for a default user.
        person.isDefault = true;
        people.append(person);
    }
    if (people.isEmpty())
        return nullptr;
    auto *section = new QWidget(parent);
    section->setObjectName(QStringLiteral("crmUsers"));
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppSpacing::inlineGap);
    auto *title = PlainLabel::make(Tr::constantUsers(), section);
    title->setFont(crmDetailsValueFont(AppTypeScale::appBarTitle));
    column->addWidget(title);
    auto *grid = new QGridLayout;
    grid->setSpacing(AppSpacing::blockGap);
    const int columns = CrmCustomerDetailRules::userColumns(followupsShown, windowWidth);
    const int width = CrmCustomerDetailRules::userTableWidth(followupsShown);
    // Fills the grid row by row: with three columns, the fifth person (i = 4) lands in row 1,
    // column 1. The column count must be at least 1, as it is the divisor.
    for (qsizetype i = 0; i < people.size(); ++i)
        grid->addWidget(crmDetailsUserTable(people.at(i), width, section), int(i / columns), int(i % columns),
                        Qt::AlignTop | Qt::AlignLeading);
    // An empty column behind the last takes the spare width, which keeps the tables together at
    // the leading edge.
    grid->setColumnStretch(columns, 1);
    column->addLayout(grid);
    return section;
}

// Two sections side by side in proportion to their shares; a missing one leaves its share empty.
QHBoxLayout *crmDetailsBand(QWidget *first, int firstShare, QWidget *second, int secondShare)
{
    auto *band = new QHBoxLayout;
    band->setContentsMargins(0, 0, 0, 0);
    band->setSpacing(AppSpacing::blockGap);
    // An empty widget stands in for a missing section because stretch is shared among the items
    // present; without it the other section would spread over the whole band.
    band->addWidget(first ? first : new QWidget, firstShare, Qt::AlignTop);
    band->addWidget(second ? second : new QWidget, secondShare, Qt::AlignTop);
    return band;
}

QWidget *crmDetailsBar(int width, int height, QWidget *parent)
{
    auto *bar = new VDShimmerBox(AppSpacing::itemGap, parent);
    bar->setFixedSize(width, height);
    return bar;
}

// Imitates the card's outline with the same outer margins, so the change to the real content is
// less of a jump.
QWidget *crmDetailsLoader(QWidget *parent)
{
    auto *loader = new QWidget(parent);
    loader->setObjectName(QStringLiteral("crmDetailsLoader"));
    auto *column = new QVBoxLayout(loader);
    column->setContentsMargins(AppSpacing::cardPadding, AppSpacing::groupGap, AppSpacing::cardPadding,
                               AppSpacing::groupGap);
    column->setSpacing(AppSpacing::controlPadding);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(crmDetailsBar(450, 40, loader));
    nameRow->addWidget(crmDetailsBar(36, 36, loader));
    nameRow->addStretch(1);
    column->addLayout(nameRow);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(crmDetailsBar(28, 18, loader));
    statusRow->addWidget(crmDetailsBar(140, 18, loader));
    statusRow->addStretch(1);
    column->addLayout(statusRow);
    column->addSpacing(AppSpacing::blockGap);
    // Each number is a block of that many label and value bars, 15 pairs in all; the block of four
    // has slightly shorter value bars.
    for (const int rows : {6, 4, 3, 2}) {
        for (int i = 0; i < rows; ++i) {
            auto *row = new QHBoxLayout;
            row->addWidget(crmDetailsBar(120, 28, loader));
            row->addWidget(crmDetailsBar(rows == 4 ? 300 : 340, 28, loader));
            row->addStretch(1);
            column->addLayout(row);
        }
        column->addSpacing(AppSpacing::blockGap);
    }
    column->addStretch(1);
    return loader;
}

// The customer's record; none when it failed.
QCoro::Task<std::optional<CrmLeadDetailRemoteModel>> crmDetailsRequest(const QString &customerId,
                                                                       const QString &customerType)
{
    // This is an ordinary function that passes on a task, not a coroutine, so both reference
    // arguments are copied into the parameters before it returns.
    CrmCustomerDetailApiParamsModel params;
    params.identity = CrmSignedIn::identity();
    params.customerId = customerId;
    params.custType = customerType;
    return crmReplyOrNone(CRMController::instance().getCustomerDetails(params), QStringLiteral("customer details"));
}

} // namespace

// Null until the first record has arrived, since buildCard() creates the header.
CRMCustomerDetailsHeaderWidget *CRMCustomerDetailsWidget::header() const
{
    return m_header;
}

CRMCustomerDetailsWidget::CRMCustomerDetailsWidget(QString customerId, QString customerType, QString fromTab,
                                                   std::function<void(const CrmLeadRemoteModel &)> onLeadUpdated,
                                                   std::function<void()> onChanged, QWidget *parent)
    : QWidget(parent), m_customerId(std::move(customerId)), m_customerType(std::move(customerType)),
      m_fromTab(std::move(fromTab)), m_onLeadUpdated(std::move(onLeadUpdated)), m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("CRMCustomerDetailsWidget"));
    m_stack = crmStatesStack(this);
    m_loader = crmDetailsLoader(m_stack);
    m_stack->addWidget(m_loader);
    m_scroll = BareScrollArea::make(m_stack);
    m_scroll->setObjectName(QStringLiteral("crmDetailsCard"));
    m_stack->addWidget(m_scroll);

    m_failure = crmCustomerDetailsRetryPage(
        QStringLiteral("crmDetailsFailure"), QStringLiteral("crmDetailsRetry"), [this] { startLoad(); }, m_stack);

    (new CoalescedChangeWatch(this, [this] {
        startLoad();
    }))->watch(CRMController::instance().bindableRefreshDetails());
    (new CoalescedChangeWatch(this, [this] {
        // The key covers only the right to edit the CRM, while other rights can matter to the
        // header. Clearing it marks the card as outdated; if no card is showing, the next loaded
        // record builds one with the rights of that moment.
        m_builtFor.clear();
        if (m_view == View::loaded)
            buildCard();
    }))->watch(AuthController::instance().bindableAccessLevel());
    // Comes last because it switches to the loading view at once, which needs the stack and its
    // pages.
    startLoad();
}

// Reads the clipboard back after writing, since setText() reports no failure. The success notice
// appears only if the same text is found there; a missing clipboard counts as a failure.
void CRMCustomerDetailsWidget::copyText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard)
        clipboard->setText(text);
    NotificationOptions options;
    options.duration = std::chrono::seconds(2);
    if (clipboard && clipboard->text() == text) {
        options.body = Tr::messageBannerCopied();
        showNotification(NotificationModel(NotificationType::success, options));
    } else {
        options.body = Tr::constantFailedToCopy();
        showNotification(NotificationModel(NotificationType::error, options));
    }
}

// Serves the first load, the refresh and the retry button alike. The previous record stays in
// m_record until a new one replaces it, but the loader or the retry page covers the old card
// meanwhile.
void CRMCustomerDetailsWidget::startLoad()
{
    setView(View::loading);
    m_loads.start<CrmLeadDetailRemoteModel>(
        this, crmDetailsRequest(m_customerId, m_customerType), QStringLiteral("customer details"),
        [this] { setView(View::failed); },
        [this](CrmLeadDetailRemoteModel record) {
            // Stored before the view changes, because setView() builds the card from m_record.
            m_record = std::move(record);
            setView(View::loaded);
        });
}

void CRMCustomerDetailsWidget::setView(View view)
{
    m_view = view;
    if (view == View::loaded) {
        // The card is built before the stack turns to it, so the old content doesn't flash up
        // after a reload.
        buildCard();
        m_stack->setCurrentWidget(m_scroll);
    } else {
        m_stack->setCurrentWidget(view == View::loading ? m_loader : m_failure);
    }
}

// Sums up what the window's width and the edit right decide: the arrangement, the number of user
// columns and whether follow-ups are shown. A resize that changes none of them gives the same key
// and so no rebuild; going from three user columns to two changes the middle part.
QString CRMCustomerDetailsWidget::layoutKey() const
{
    const bool followups = AuthController::instance().accessLevel().crmEdit;
    const int width = window()->width();
    return QStringLiteral("%1/%2/%3")
        .arg(int(CrmCustomerDetailRules::arrangementFor(followups, width)))
        .arg(CrmCustomerDetailRules::userColumns(followups, width))
        .arg(followups);
}

// Replaces the content of the scroll area with sections made from m_record. It does nothing before
// the first record, so callers need not check for one.
void CRMCustomerDetailsWidget::buildCard()
{
    if (!m_record)
        return;
    m_builtFor = layoutKey();
    const CrmLeadDetailRemoteModel &record = *m_record;
    const bool crmEdit = AuthController::instance().accessLevel().crmEdit;
    const int windowWidth = window()->width();

    // Taking the old content out passes its ownership to this method. Left in place, it would be
    // deleted by setWidget().
    QWidget *old = m_scroll->takeWidget();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(AppSpacing::cardPadding, AppSpacing::groupGap, AppSpacing::cardPadding,
                               AppSpacing::groupGap);
    column->setSpacing(0);
    column->addSpacing(AppSpacing::textGap);
    if (m_header) {
        // Moved out of the old content before that is deleted, as a child would go with its
        // parent; this is how the header keeps its lock menu.
        m_header->setParent(content);
        m_header->setRecord(record);
    } else {
        m_header = new CRMCustomerDetailsHeaderWidget(record, m_fromTab, m_onLeadUpdated, m_onChanged, content);
    }
    column->addWidget(m_header);
    column->addSpacing(AppSpacing::panelPadding + AppSpacing::textGap);

    QWidget *basic = crmDetailsBasicSection(record, crmEdit, content);
    QWidget *last = crmDetailsLastInteractions(record, content);
    QWidget *am = crmDetailsAccountManager(record, content);
    QWidget *address = crmDetailsAddress(record, content);
    QWidget *users = crmDetailsUsers(record, crmEdit, windowWidth, content);
    const auto gap = [column] { column->addSpacing(AppSpacing::blockGap); };
    const DetailsArrangement arrangement = CrmCustomerDetailRules::arrangementFor(crmEdit, windowWidth);
    switch (arrangement) {
    case DetailsArrangement::stackedBesideFollowups:
        column->addWidget(basic);
        gap();
        // Stacked sections could use the full width, so these short tables get a limit and sit at
        // the leading edge.
        last->setMaximumWidth(CRMDetailsStyle::defaults().lastInteractionsMaxWidth);
        column->addWidget(last, 0, Qt::AlignLeading);
        gap();
        am->setMaximumWidth(CRMDetailsStyle::defaults().accountManagerMaxWidth);
        column->addWidget(am, 0, Qt::AlignLeading);
        if (address) {
            gap();
            column->addWidget(address);
        }
        break;
    // The first band is split 3 to 2, and the last interactions take 5 of 7 parts of the smaller
    // share. Of 1000, leaving out the gaps, the basic details get 600, the interactions about 285,
    // and the rest stays empty.
    case DetailsArrangement::wideAlone: {
        auto *part = new QWidget(content);
        auto *partRow = new QHBoxLayout(part);
        partRow->setContentsMargins(0, 0, 0, 0);
        partRow->addWidget(last, 5, Qt::AlignTop);
        partRow->addWidget(new QWidget(part), 2);
        column->addLayout(crmDetailsBand(basic, 3, part, 2));
        gap();
        column->addLayout(crmDetailsBand(am, 3, address, 5));
        break;
    }
    case DetailsArrangement::wideBesideFollowups:
    case DetailsArrangement::narrowAlone: {
        // The account manager and the address share their band evenly beside the follow-ups.
        const bool beside = arrangement == DetailsArrangement::wideBesideFollowups;
        // Split 9 to 5, so a width of 1400 without the gap gives 900 and 500.
        column->addLayout(crmDetailsBand(basic, 9, last, 5));
        gap();
        // Without follow-ups the split is 5 to 7, which gives the address the larger part: 500 and
        // 700 of 1200.
        column->addLayout(crmDetailsBand(am, beside ? 1 : 5, address, beside ? 1 : 7));
        break;
    }
    }
    if (users) {
        gap();
        column->addWidget(users);
    }
    gap();
    column->addStretch(1);
    // Called once the layout is complete, as QScrollArea expects; it also makes the scroll area
    // the owner.
    m_scroll->setWidget(content);
    if (old) {
        if (m_header && m_header->parent() == old)
            m_header->setParent(content);
        // Deferred, so that a widget of the old card whose handler led to this rebuild can finish
        // first.
        old->deleteLater();
    }
}

// Moves the event filter along if the card now sits in another window, so it follows one window at
// a time. The width may have changed as well, hence the check of the key.
void CRMCustomerDetailsWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_watchedWindow != window()) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    if (m_view == View::loaded && m_builtFor != layoutKey())
        buildCard();
}

// Listens to the window instead of the card's own resize because the arrangement is chosen by the
// window's width. The key is compared on each resize, but a rebuild happens only when a threshold
// is crossed, and the event is passed on.
bool CRMCustomerDetailsWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize && m_view == View::loaded
        && m_builtFor != layoutKey())
        buildCard();
    return QWidget::eventFilter(watched, event);
}
