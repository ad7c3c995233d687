// Gallery pages of the selectors, suggestion fields, sidebar tiles, table, in-page search bar
// and selection area.
#include "kit_gallery_pages.h"

#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/table/vd_table_cell_widget.h"
#include "widgets/base/table/vd_table_widget.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/tiles/vd_sidebar_tile.h"
#include "widgets/custom/auto_suggestion_text_field.h"
#include "widgets/custom/drop_down_selector_widget.h"
#include "widgets/custom/sidebar_icon_button.h"
#include "widgets/custom/sidebar_tile.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/custom/vd_multi_selection_drop_down_widget.h"
#include "widgets/custom/vd_selection_area.h"
#include "widgets/search_bar/vd_in_page_search_bar_widget.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProperty>
#include <QPushButton>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Shared by the multi-selection lists and the suggestion fields. Three of the six names start with
// G, the letter that the stages type, and one of those carries an accent.
const QStringList kCountries{QStringLiteral("Germany"), QStringLiteral("Ghana"), QStringLiteral("Géorgie"),
                             QStringLiteral("Kenya"),   QStringLiteral("Spain"), QStringLiteral("Tanzania")};

// Returns a widget without a parent, so the caller must see to its end: main either deletes it
// after the picture or hands it to the tab window.
QWidget *plainPage(QSize size)
{
    auto *w = new QWidget;
    w->resize(size);
    return w;
}

// Places four selectors in a row, each 220 wide with a gap of 20 (20 + 220 + 20 = 260, then 500
// and 740), and two multi-selection lists below. No layout is used, so a new widget needs a free
// spot of its own. The object names set here are the ones stageSelectors looks up, so change both
// together.
QWidget *selectorsPage()
{
    QWidget *w = plainPage({1000, 620});
    // The first text is not among the three options here, while in the next selector it is one of
    // them, so the row shows both cases.
    auto *hint = new DropDownSelectorWidget(
        QStringLiteral("Total Employees"), {QStringLiteral("1-10"), QStringLiteral("11-50"), QStringLiteral("51+")},
        [](const QString &) {}, QStringLiteral("11-50"), std::nullopt, std::nullopt, w);
    hint->setObjectName(QStringLiteral("openSelector"));
    hint->setGeometry(20, 20, 220, 48);
    auto *chosen = new DropDownSelectorWidget(
        QStringLiteral("11-50"), {QStringLiteral("1-10"), QStringLiteral("11-50")}, [](const QString &) {},
        QStringLiteral("11-50"), std::nullopt, std::nullopt, w);
    chosen->setGeometry(260, 20, 220, 48);
    auto *disabled = new DropDownSelectorWidget(
        QStringLiteral("Partnership Level"), {QStringLiteral("Gold")}, [](const QString &) {}, std::nullopt,
        std::nullopt, std::nullopt, w);
    disabled->setEnabled(false);
    disabled->setGeometry(500, 20, 220, 48);
    auto *rtl = new DropDownSelectorWidget(
        QStringLiteral("Total Salesperson"), {QStringLiteral("1")}, [](const QString &) {}, std::nullopt, std::nullopt,
        std::nullopt, w);
    // The direction is set on the widget itself, so this selector stays right to left even when
    // the gallery runs left to right.
    rtl->setLayoutDirection(Qt::RightToLeft);
    rtl->setGeometry(740, 20, 220, 48);
    auto *multi = new VDMultiSelectionDropDownWidget(
        QStringLiteral("Select Country"), kCountries, {QStringLiteral("Kenya"), QStringLiteral("Spain")},
        [](const QStringList &) {}, 400, w);
    multi->setObjectName(QStringLiteral("openMulti"));
    multi->move(20, 300);
    auto *closed = new VDMultiSelectionDropDownWidget(
        QStringLiteral("Select Region"), kCountries,
        {QStringLiteral("Ghana"), QStringLiteral("Germany"), QStringLiteral("Tanzania")}, [](const QStringList &) {},
        400, w);
    closed->setObjectName(QStringLiteral("summaryMulti"));
    closed->move(480, 160);
    return w;
}

// Opens one selector and one multi-selection list and shows the summary of the other, so the three
// states share a picture. The widgets are found by the names given in selectorsPage.
void stageSelectors(QWidget *w)
{
    w->findChild<DropDownSelectorWidget *>(QStringLiteral("openSelector"))->showOptions();
    auto *multi = w->findChild<VDMultiSelectionDropDownWidget *>(QStringLiteral("openMulti"));
    multi->openList();
    // Lets the events posted by opening the list be handled before keys are sent to its field.
    QApplication::processEvents();
    QTest::keyClicks(multi->field()->lineEdit(), QStringLiteral("g"));
    w->findChild<VDMultiSelectionDropDownWidget *>(QStringLiteral("summaryMulti"))->showSummary();
}

// Serves two registered pages: each calls it for a fresh copy and then runs a different stage,
// because keyboard focus can be in only one of the fields at a time.
QWidget *suggestionsPage()
{
    QWidget *w = plainPage({760, 520});
    // The page is the controller's parent, so the controller lives as long as the field that uses
    // it and is deleted with the page.
    auto *controller = new VDTextController(QString(), w);
    QList<VDDropDownTileDataEntity> entries;
    for (const QString &c : kCountries) {
        VDDropDownTileDataEntity e;
        e.title = c;
        e.value = c;
        e.onTap = [](const QVariant &) {};
        entries << e;
    }
    auto *field = new VDSuggestionTextField(controller, entries, w);
    field->setObjectName(QStringLiteral("suggestion"));
    field->field()->setLabelText(QStringLiteral("Country"));
    // The size hint is read after the label is set, so a height that depends on the label is taken
    // into account.
    field->setGeometry(20, 20, 300, field->sizeHint().height());
    auto *disabled = new VDSuggestionTextField(nullptr, entries, w);
    disabled->field()->setHintText(QStringLiteral("Currency"));
    disabled->setEnabledField(false);
    // Placed at 420, far below the field at 20, which leaves the space between them free for the
    // first field's list.
    disabled->setGeometry(20, 420, 300, disabled->sizeHint().height());
    auto *department = new AutoSuggestionTextfield(
        nullptr, {{QStringLiteral("Sales"), 1}, {QStringLiteral("Support"), 2}, {QStringLiteral("Finance"), 3}},
        [](const QVariant &) {}, w);
    department->setObjectName(QStringLiteral("auto"));
    department->field()->setHintText(QStringLiteral("Department"));
    department->setGeometry(400, 20, 300, department->sizeHint().height());
    return w;
}

// Focuses the field, types "g" and then presses Down. Events are handled between the steps, so
// that each key meets the state left by the one before: Down is meant for the list as it stands
// after the typing.
void stageSuggestions(QWidget *w)
{
    auto *field = w->findChild<VDSuggestionTextField *>(QStringLiteral("suggestion"));
    field->field()->focusInput();
    QApplication::processEvents();
    QTest::keyClicks(field->field()->lineEdit(), QStringLiteral("g"));
    QApplication::processEvents();
    QTest::keyClick(field->field()->lineEdit(), Qt::Key_Down);
}

// The second stage for suggestionsPage. It works on the department field alone and types nothing,
// so its list is met with an empty text.
void stageAutoSuggestion(QWidget *w)
{
    auto *department = w->findChild<AutoSuggestionTextfield *>(QStringLiteral("auto"));
    department->field()->focusInput();
    QApplication::processEvents();
    QTest::keyClick(department->field()->lineEdit(), Qt::Key_Up); // wraps to the last row
}

// Builds one set of tiles in a three-column grid: icon buttons, SideBarTile and VDSidebarTile. The
// direction is set on the column widget, and the tiles inherit it when the grid makes them its
// children; that is also how tiles created without a parent get an owner.
QWidget *tilesColumn(QWidget *parent, Qt::LayoutDirection direction)
{
    auto *column = new QWidget(parent);
    column->setLayoutDirection(direction);
    auto *grid = new QGridLayout(column);
    const AppIcons &icons = styles().icons();
    grid->addWidget(new SideBarIconButton(
                        icons.home.glyph(), QStringLiteral("Dashboard"), [] {}, true, QStringLiteral("Dashboard")),
                    0, 0);
    grid->addWidget(new SideBarIconButton(
                        icons.products.glyph(), QStringLiteral("Products"), [] {}, false),
                    1, 0);
    // The callback is empty here, while the two buttons above have one that does nothing; the
    // Shortcuts tile below likewise leaves its callback out.
    grid->addWidget(new SideBarIconButton(icons.gallery.glyph(), QStringLiteral("Gallery"), {}, false), 2, 0);
    auto *languages = new SideBarTile(QStringLiteral("Languages"), true, [] {});
    auto *globe = new QLabel(icons.language.glyph());
    // The label's text is a glyph of the icon font, so it needs that font to be drawn as the icon.
    globe->setFont(AppFonts::iconFont(20));
    languages->setIcon(globe, 20);
    grid->addWidget(languages, 0, 1);
    auto *general = new SideBarTile(QStringLiteral("General"), false, [] {});
    general->setTrailingText(QStringLiteral("3"));
    grid->addWidget(general, 1, 1);
    grid->addWidget(new SideBarTile(QStringLiteral("Shortcuts"), false), 2, 1);
    grid->addWidget(new VDSidebarTile(QStringLiteral("Hot leads"), 1, [](const QVariant &) {}, true,
                                      {new QLabel(QStringLiteral("12"))}),
                    0, 2);
    grid->addWidget(new VDSidebarTile(QStringLiteral("Follow up"), 2, [](const QVariant &) {}, false,
                                      {new QLabel(QStringLiteral("4"))}),
                    1, 2);
    // Columns 1 and 2 share the spare width equally, while column 0 has no stretch and keeps to
    // the width its buttons need.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return column;
}

// Shows the same tiles in both directions, one above the other, whatever direction the gallery
// itself runs in.
QWidget *tilesPage()
{
    QWidget *w = plainPage({900, 560});
    auto *box = new QVBoxLayout(w);
    box->addWidget(tilesColumn(w, Qt::LeftToRight));
    box->addWidget(tilesColumn(w, Qt::RightToLeft));
    return w;
}

VDTableRowEntity tableRow(const QStringList &texts, bool header, bool striped)
{
    VDTableRowEntity r;
    r.isHeader = header;
    // The header is tested first, so it keeps its own decoration even if striped is set as well. A
    // row that is neither keeps the default decoration of the entity.
    if (header)
        r.decoration = VDTableWidget::defaultHeaderTableRowDecoration();
    else if (striped)
        r.decoration = VDTableWidget::defaultValueTableRowDecoration();
    for (const QString &t : texts)
        r.cells << new VDTableCellWidget(header, t);
    return r;
}

// Puts a long table in a scroll area beside a small borderless one sized to its contents, sharing
// the width three to one. The 24 rows are there to overflow the area, as stageTable needs
// something to scroll.
QWidget *tablePage()
{
    QWidget *w = plainPage({760, 460});
    auto *box = new QHBoxLayout(w);
    auto *area = new QScrollArea(w);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    QList<VDTableRowEntity> rows{tableRow(
        {QStringLiteral("#"), QStringLiteral("Model"), QStringLiteral("Qty"), QStringLiteral("Price")}, true, false)};
    // For i = 0 the row reads 1, VX-1000 Switch, 0, $120.00, and for i = 23 it reads 24, VX-1023
    // Switch, 69, $281.00. Odd values of i are striped, so the first row under the header is
    // plain.
    for (int i = 0; i < 24; ++i)
        rows << tableRow({QString::number(i + 1), QStringLiteral("VX-%1 Switch").arg(1000 + i), QString::number(i * 3),
                          QStringLiteral("$%1.00").arg(120 + i * 7)},
                         false, i % 2 == 1);
    VDTableWidget::Options o;
    // Column 0 holds only the row number and gets a fixed width; the other columns have no entry
    // and use the default.
    o.columnWidths.insert(0, VDTableColumnWidth::fixed(50));
    o.color = styles().colors().backgroundColor;
    auto *table = new VDTableWidget(rows, o);
    column->addWidget(table);
    // The content must have its layout before it is given to the scroll area, which then owns it.
    // Being resizable, it follows the width of the viewport.
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setObjectName(QStringLiteral("tableArea"));
    box->addWidget(area, 3);
    VDTableWidget::Options tip;
    tip.defaultColumnWidth = VDTableColumnWidth::content();
    tip.border = VDTableBorder::none();
    tip.centerCells = false;
    auto *tooltipTable =
        new VDTableWidget({tableRow({QStringLiteral("Open orders"), QStringLiteral("12")}, false, false),
                           tableRow({QStringLiteral("Last price"), QStringLiteral("$140.00")}, false, true)},
                          tip);
    box->addWidget(tooltipTable, 1, Qt::AlignTop);
    return w;
}

// Scrolls after pending events are handled, because a scroll bar cuts a value to its current
// range: before the layout has set that range, 120 could end up as 0.
void stageTable(QWidget *w)
{
    auto *area = w->findChild<QScrollArea *>(QStringLiteral("tableArea"));
    QApplication::processEvents();
    area->verticalScrollBar()->setValue(120);
}

// The bar is bound to this property and does not own it, so the property must outlive the bar. A
// function static does, and it keeps its text between pages; it starts without a value.
QProperty<std::optional<QString>> &gallerySearchText()
{
    static QProperty<std::optional<QString>> text;
    return text;
}

QWidget *searchBarPage()
{
    QWidget *w = plainPage({1000, 560});
    auto *scope = new QPushButton(QStringLiteral("page"), w);
    scope->setGeometry(900, 520, 80, 30);
    VDInPageSearchBarOptions o;
    o.label = QStringLiteral("CRM");
    // The button stands for the page around the bar. It sits in the lower right corner, clear of
    // the bar and what opens under it.
    o.parentFocusScope = scope;
    o.filtersActive = true;
    // Leaving case aside, only Acme Trading and Trade Point contain the "tr" typed by
    // stageSearchBar; the other two names do not.
    o.suggestions = {{QStringLiteral("Acme Trading"), 1},
                     {QStringLiteral("Café Bleu"), 2},
                     {QStringLiteral("Nairobi Networks"), 3},
                     {QStringLiteral("Trade Point"), 4}};
    // Makes a new panel without a parent on each call and captures nothing, so it does not depend
    // on the locals of this function, which are gone by the time the filters are shown.
    o.filtersBuilder = [](QWidget *, std::function<void()>) {
        auto *panel = new QWidget;
        auto *column = new QVBoxLayout(panel);
        column->addWidget(new QLabel(QStringLiteral("Filters")));
        column->addWidget(new QLabel(QStringLiteral("Status: Open")));
        column->addStretch(1);
        return panel;
    };
    auto *bar = new VDInPageSearchBarWidget(QBindable<std::optional<QString>>(&gallerySearchText()), o, w);
    bar->setObjectName(QStringLiteral("bar"));
    bar->move(20, 20);
    bar->resize(bar->sizeHint());
    return w;
}

// Opens the filters first and moves the focus to the field afterwards, so that the typed letters
// go to the field and the picture has both the panel and the suggestions.
void stageSearchBar(QWidget *w)
{
    auto *bar = w->findChild<VDInPageSearchBarWidget *>(QStringLiteral("bar"));
    bar->showFilters();
    bar->field()->focusInput();
    QApplication::processEvents();
    QTest::keyClicks(bar->field()->lineEdit(), QStringLiteral("tr"));
}

QWidget *selectionPage()
{
    QWidget *w = plainPage({420, 160});
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->addWidget(new QLabel(QStringLiteral("Quote Q-1001")));
    column->addWidget(new QLabel(QStringLiteral("Acme Trading, Nairobi")));
    auto *area = new VDSelectionArea(content, w);
    area->setObjectName(QStringLiteral("area"));
    area->setGeometry(10, 10, 400, 140);
    return w;
}

// Selects text across both labels by a drag: press on the first, move to a point over the second,
// release. It counts on the first two labels found being the two lines added in selectionPage, in
// that order.
void stageSelection(QWidget *w)
{
    auto *area = w->findChild<VDSelectionArea *>(QStringLiteral("area"));
    QApplication::processEvents();
    const QList<QLabel *> labels = area->findChildren<QLabel *>();
    QTest::mousePress(labels.at(0), Qt::LeftButton, Qt::NoModifier, QPoint(50, labels.at(0)->height() / 2));
    // The move goes to the first label, which received the press, as Qt does while a button is
    // held. Its position is therefore the point (60, 8) of the second label expressed in the first
    // one's coordinates, which lies below it. No button changes in a move, so the left button
    // appears only in the held state.
    QMouseEvent move(QEvent::MouseMove, QPointF(labels.at(0)->mapFromGlobal(labels.at(1)->mapToGlobal(QPoint(60, 8)))),
                     QPointF(), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(labels.at(0), &move);
    QTest::mouseRelease(labels.at(0), Qt::LeftButton);
}

// These objects register the pages before main, in the order written here. They store functions
// only, since no widget may be created before the QApplication exists. The name also becomes the
// picture's file name, such as selectors.png, so it must be unique.
const KitGalleryRegistration selectors({QStringLiteral("selectors"), selectorsPage, stageSelectors});
const KitGalleryRegistration suggestions({QStringLiteral("suggestion_field"), suggestionsPage, stageSuggestions});
const KitGalleryRegistration autoSuggestion({QStringLiteral("auto_suggestion_field"), suggestionsPage,
                                             stageAutoSuggestion});
// The tiles need no opening, so the stage is empty and main waits for the page to come to rest
// only once.
const KitGalleryRegistration tiles({QStringLiteral("sidebar_tiles"), tilesPage, {}});
const KitGalleryRegistration tables({QStringLiteral("table"), tablePage, stageTable});
const KitGalleryRegistration searchBar({QStringLiteral("search_bar"), searchBarPage, stageSearchBar});
const KitGalleryRegistration selection({QStringLiteral("selection_area"), selectionPage, stageSelection});

} // namespace
