/*
 * Builds one gallery page of widgets in a window, chosen by name, and either leaves it open for a
 * person to look at or saves it as a picture. The page functions fill the window's layout; for the
 * selector and phone pages they also give back a stage, a function that opens one of the fields.
 * The window is shown first, then a picker is opened where the page calls for one, and the stage
 * is handed on just before the picture is taken.
 */
#include "kit2_gallery_pages.h"
#include "kit_gallery_pages.h"

#include "core/env.h"
#include "constants/app_styles.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "widgets/base/app_tab_bar_widget.h"
#include "widgets/base/blend_mask.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/custom_switch_widget.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/product_image_widget.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/vd_chip_widget.h"
#include "widgets/base/vd_count_chip_widget.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/base/vd_country_state_city_selector_widget.h"
#include "widgets/base/vd_full_date_time_viewer_widget.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/vd_primary_tabbar_widget.h"
#include "widgets/base/vd_secondary_tabbar_widget.h"
#include "widgets/base/vd_single_date_picker_widget.h"
#include "widgets/base/vd_single_time_picker_widget.h"
#include "widgets/base/vd_sort_icon_widget.h"
#include "widgets/base/vd_switch_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/base/vd_vertical_divider_widget.h"
#include "widgets/base/widget_glow.h"
#include "widgets/base/textfields/vd_custom_textfield.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include <functional>

namespace {

// The colour is read from the current styles when the label is built and written into its style
// sheet, so a later change of styles does not reach it.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
    return label;
}

// Each row has its caption in column 0 and its samples in column 1. The caption is added with
// `row` and the samples with `row++`, so the samples must come second for both to share a row.
QWidget *componentsPage(QWidget *window)
{
    auto *grid = new QGridLayout(window);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(18);
    int row = 0;

    grid->addWidget(caption(QStringLiteral("Chips"), window), row, 0);
    // The first argument alternates between true and false, so both states appear in the default
    // style and again in styles made from a single hue.
    auto *chips = new QHBoxLayout;
    chips->addWidget(new VDChipWidget(
        true, [] {}, QStringLiteral("All"), window));
    chips->addWidget(new VDChipWidget(
        false, [] {}, QStringLiteral("Open"), window));
    chips->addWidget(new VDChipWidget(
        true, [] {}, QStringLiteral("Paid"), window, VDChipStyle::ofHue(styles().colors().successColor)));
    chips->addWidget(new VDChipWidget(
        false, [] {}, QStringLiteral("Due"), window, VDChipStyle::ofHue(styles().colors().darkBlueColor)));
    // A nested layout with no spacing keeps the label and its count together, while the outer
    // layout's spacing still parts the pair from the chips.
    auto *counted = new QHBoxLayout;
    counted->setSpacing(0);
    counted->addWidget(new QLabel(QStringLiteral("Quotes"), window));
    counted->addWidget(new VDCountChipWidget(QStringLiteral("24"), window));
    chips->addLayout(counted);
    chips->addStretch();
    grid->addLayout(chips, row++, 1);

    grid->addWidget(caption(QStringLiteral("Switches"), window), row, 0);
    auto *switches = new QHBoxLayout;
    // Both kinds of switch appear on and off. Their callbacks do nothing, as the page only has to
    // show them.
    switches->addWidget(new VDSwitchWidget(
        true, 44, [](bool) {}, window));
    switches->addWidget(new VDSwitchWidget(
        false, 44, [](bool) {}, window));
    switches->addWidget(new CustomSwitchWidget(
        true, std::nullopt, [](bool) {}, window));
    switches->addWidget(new CustomSwitchWidget(false, 40, {}, window));
    switches->addStretch();
    grid->addLayout(switches, row++, 1);

    // The controller's first number has to agree with the labels given to the tab bar: 3 here, and
    // 4 for the secondary tabs below.
    auto *primaryTabs = new VDTabController(3, 1, window);
    grid->addWidget(caption(QStringLiteral("Primary tabs"), window), row, 0);
    grid->addWidget(new VDPrimaryTabbarWidget(
                        {QStringLiteral("USD"), QStringLiteral("AED"), QStringLiteral("Ex-Works")}, primaryTabs,
                        [](int) {}, window),
                    row++, 1, Qt::AlignLeft);
    auto *secondaryTabs = new VDTabController(4, 0, window);
    // Only the divider height is set; the other options keep their defaults.
    VDSecondaryTabbarWidget::Options lined;
    lined.dividerHeight = 1;
    grid->addWidget(caption(QStringLiteral("Secondary tabs"), window), row, 0);
    grid->addWidget(
        new VDSecondaryTabbarWidget(
            {QStringLiteral("Details"), QStringLiteral("Orders"), QStringLiteral("Quotes"), QStringLiteral("Logs")},
            secondaryTabs, [](int) {}, window, lined),
        row++, 1);
    // The labels come in two lists here, two in the first and one in the second, and the
    // controller's 3 covers them together.
    auto *appTabs = new VDTabController(3, 2, window);
    grid->addWidget(caption(QStringLiteral("Page tabs"), window), row, 0);
    grid->addWidget(new AppTabBarWidget(
                        appTabs, [](int) {}, {QStringLiteral("Users"), QStringLiteral("Access levels")},
                        {QStringLiteral("All")}, window),
                    row++, 1);

    grid->addWidget(caption(QStringLiteral("Sort, dividers"), window), row, 0);
    auto *sorts = new QHBoxLayout;
    sorts->addWidget(new QLabel(QStringLiteral("Model"), window));
    // The three icons cover the possible orders: none, ascending and descending.
    sorts->addWidget(new VDSortIconWidget(std::nullopt, window));
    sorts->addSpacing(16);
    sorts->addWidget(new QLabel(QStringLiteral("Price"), window));
    sorts->addWidget(new VDSortIconWidget(Sort::asc, window));
    sorts->addSpacing(16);
    sorts->addWidget(new QLabel(QStringLiteral("Stock"), window));
    sorts->addWidget(new VDSortIconWidget(Sort::desc, window));
    sorts->addSpacing(16);
    auto *vertical = new VDVerticalDividerWidget(window);
    // Dividers get a fixed length because they stand inside a row of labels here, 24 pixels high
    // for this one and 120 wide for the next.
    vertical->setFixedHeight(24);
    sorts->addWidget(vertical);
    sorts->addSpacing(16);
    auto *horizontal = new VDHorizontalDividerWidget(window);
    horizontal->setFixedWidth(120);
    sorts->addWidget(horizontal);
    sorts->addStretch();
    grid->addLayout(sorts, row++, 1);

    grid->addWidget(caption(QStringLiteral("Glow, flags"), window), row, 0);
    auto *glows = new QHBoxLayout;
    WidgetGlowParams red;
    red.glowColor = styles().colors().errorColor;
    red.glowBorderRadius = 1000;
    auto *filters = new VDSecondaryTextButton(QStringLiteral("Filters"));
    filters->setOnPressed([] {});
    glows->addSpacing(20);
    glows->addWidget(new WidgetGlow(filters, red, window));
    glows->addSpacing(30);
    // "zz" is not assigned to a country, so the last flag shows what the widget does with a code
    // it cannot match to one.
    for (const char *code : {"ae", "de", "fr", "us", "zz"}) {
        VDCountryFlagViewerParams flag;
        flag.countryIso2 = QString::fromLatin1(code);
        glows->addWidget(new VDCountryFlagViewerWidget(flag, window));
    }
    glows->addSpacing(30);
    auto *when = new QLabel(QStringLiteral("2 days ago"));
    // The date is counted back from now at each start, so that it agrees with the fixed text "2
    // days ago".
    glows->addWidget(new VDFullDateTimeViewerWidget(QDateTime::currentDateTime().addDays(-2), when, window));
    glows->addStretch();
    grid->addLayout(glows, row++, 1);

    grid->addWidget(caption(QStringLiteral("Product image"), window), row, 0);
    auto *images = new QHBoxLayout;
    // Only the model id is filled in. The same product is drawn twice in a 120 by 90 box, the
    // second time with onlyImage set, to compare the two forms.
    ProductLocalModelV2 none;
    none.modelId = QStringLiteral("VX-1");
    ProductImageParams box;
    box.width = 120;
    box.height = 90;
    images->addWidget(new ProductImageWidget(none, box, window));
    box.onlyImage = true;
    images->addWidget(new ProductImageWidget(none, box, window));
    images->addStretch();
    grid->addLayout(images, row++, 1);
    // After eight rows `row` is 8, the empty row below the last one. Giving it the stretch
    // collects the spare height there instead of spreading the samples apart; column 1 takes the
    // spare width in the same way.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    return window;
}

// The texts behind the selector and phone fields, one set filled and one empty. The caller holds
// them because the widgets receive pointers to them, and selectorPage returns before the window is
// even shown; as locals there they would be gone by then.
struct SelectorTexts {
    VDTextController country{QStringLiteral("Germany")};
    VDTextController state{QStringLiteral("Bavaria")};
    VDTextController city;
    VDTextController emptyCountry;
    VDTextController emptyState;
    VDTextController emptyCity;
    VDTextController number{QStringLiteral("301234567")};
    QProperty<QString> code{QStringLiteral("+49")};
    VDTextController number2;
    QProperty<QString> code2;
};

// Lays the selectors out in `window`; returns the stage that opens one of them for the picture.
std::function<void()> selectorPage(QWidget *window, SelectorTexts &texts, bool phone)
{
    auto *column = new QVBoxLayout(window);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(18);
    // Both variants show a filled example first and an empty one second, and the stage always
    // opens the second.
    if (phone) {
        PhonecodeTextfieldParams mobile;
        mobile.phoneCode = &texts.code;
        mobile.controller = &texts.number;
        mobile.labelText = QStringLiteral("Mobile");
        mobile.flagSpacing = 14;
        column->addWidget(new PhonecodeTextfield(mobile, window));
        PhonecodeTextfieldParams empty;
        empty.phoneCode = &texts.code2;
        empty.controller = &texts.number2;
        empty.hintText = QStringLiteral("Telephone");
        empty.flagSpacing = 14;
        auto *second = new PhonecodeTextfield(empty, window);
        column->addWidget(second);
        column->addStretch();
        // The pointer is captured by value because the stage runs after this function has
        // returned. The field itself belongs to the window's widgets and is still there.
        return [second] { second->showCountriesSuggestions(); };
    }
    VDCountryStateCitySelectorParams row;
    row.countryController = &texts.country;
    row.stateController = &texts.state;
    row.cityController = &texts.city;
    row.onCountryChanged = [](const std::optional<CountryRemoteModel> &) {};
    row.showFlag = true;
    row.showLabel = true;
    row.isRequired = true;
    column->addWidget(new VDCountryStateCitySelectorWidget(row, window));
    // The second selector uses the grid view with two columns and its own titles, in contrast to
    // the first, which shows the flag and labels and is marked as required.
    VDCountryStateCitySelectorParams grid;
    grid.countryController = &texts.emptyCountry;
    grid.stateController = &texts.emptyState;
    grid.cityController = &texts.emptyCity;
    grid.onCountryChanged = [](const std::optional<CountryRemoteModel> &) {};
    grid.view = CountryStateCityWidgetViewEnum::grid;
    grid.crossAxisCount = 2;
    grid.countryTitle = QStringLiteral("Country");
    grid.stateTitle = QStringLiteral("State");
    grid.cityTitle = QStringLiteral("City");
    auto *gridSelector = new VDCountryStateCitySelectorWidget(grid, window);
    column->addWidget(gridSelector);
    column->addStretch();
    return [gridSelector] { gridSelector->field(VDCountryStateCitySelectorWidget::Level::country)->focusInput(); };
}

} // namespace

int runKit2Gallery(QApplication &app, const QString &pageName, const QString &output)
{
    Env::load();
    // "components-rtl" and the like: the page laid out right to left.
    QString page = pageName;
    // The suffix has 4 characters, so "components-rtl" becomes "components" and is matched below
    // like the plain name. The direction is set for the whole application before the window
    // exists, so pickers follow it as well.
    if (page.endsWith(QLatin1String("-rtl"))) {
        page.chop(4);
        QApplication::setLayoutDirection(Qt::RightToLeft);
    }
    QWidget window;
    window.setObjectName(QStringLiteral("kit2Gallery"));
    // The rule names the window's object name, so the background applies to the window alone. A
    // bare background rule would be passed on to the child widgets too.
    window.setStyleSheet(
        QStringLiteral("#kit2Gallery { background: %1; }").arg(AppColors::toCss(styles().colors().backgroundColor)));
    window.resize(900, 560);
    SelectorTexts texts;
    // Stays null except on the date and time pages, which is how the code after show() knows that
    // a picker has to be opened.
    QWidget *anchor = nullptr;
    std::function<void()> stage;
    if (page == QLatin1String("selector") || page == QLatin1String("phone")) {
        stage = selectorPage(&window, texts, page == QLatin1String("phone"));
    } else if (page == QLatin1String("date") || page == QLatin1String("time")) {
        // The picker pages replace the 900 by 560 size with a larger one, leaving room for the
        // picker beside its button.
        window.resize(1100, 700);
        auto *column = new QVBoxLayout(&window);
        auto *button = new VDSecondaryTextButton(QStringLiteral("Pick"));
        button->setOnPressed([] {});
        column->addWidget(button, 0, Qt::AlignLeft | Qt::AlignTop);
        column->addStretch();
        anchor = button;
    } else {
        // Any name not matched above, including a mistyped one, shows the components page.
        componentsPage(&window);
    }
    // Shown before a picker is created, so that the button it is anchored to has already been laid
    // out in a visible window.
    window.show();
    if (anchor) {
        if (page == QLatin1String("date")) {
            VDSingleDatePickerParams params;
            params.anchor = anchor;
            params.initialDate = QDate::currentDate();
            params.firstDate = QDate(2010, 1, 1);
            // The range runs from the start of 2010 to one year from today. From 29 February 2024
            // that would be 28 February 2025, as Qt falls back to the last valid day.
            params.lastDate = QDate::currentDate().addYears(1);
            params.onChanged = [](std::optional<QDate>) {};
            (new VDSingleDatePickerWidget(params, &window))->show();
        } else {
            (new VDSingleTimePickerWidget(
                 QTime(9, 30), anchor, [](std::optional<QTime>) {}, &window))
                ->show();
        }
    }
    // The stage is empty on the components, date and time pages. The result matters only when a
    // picture is saved; an interactive run ignores it.
    const bool still = kitStagedAtRest(&window, stage);
    // Without an output path the window stays open, and the event loop's own exit code is
    // returned.
    if (output.isEmpty())
        return app.exec();
    window.grab().save(output);
    // The picture is written in either case; 1 tells the caller that the window was not reported
    // at rest when it was taken.
    return still ? 0 : 1;
}
