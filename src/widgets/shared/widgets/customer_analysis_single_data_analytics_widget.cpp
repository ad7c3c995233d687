/*
 * Shows one analysis block as a chart or a sortable table, with view tabs, an options menu and a
 * PDF download. The setters store a choice and call rebuild, which saves the choices in the
 * AnalysisDataEntity, sorts the rows and replaces header and content. The header is outside the
 * layout: an empty slot reserves its height while pinHeader moves it as the surrounding scroll
 * area scrolls. Presentation mode follows the settings, drops the totals and favours percentages.
 * The download is a coroutine using the same members, so it checks after its waits that the block
 * still exists.
 */
#include "customer_analysis_single_data_analytics_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/analysis_chart_colors.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "controllers/analysis/analysis_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "functions/file_operations.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/reactive.h"
#include "functions/analysis/analysis_pdf_file_name.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "widgets/shared/widgets/analysis_chart_pdf_export.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/table/vd_table_widget.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/base/vd_primary_tabbar_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/shared/widgets/analysis_graph_loader.h"
#include "widgets/shared/card_ground.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QDateTime>
#include <QEnterEvent>
#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QLabel>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoroTimer>

#include <algorithm>
#include <chrono>

namespace {
// The view tabs: two icons in a pill.
constexpr int kViewTabsPillHeight = 34;
constexpr int kViewTabsHeight = 30;
constexpr int kViewTabsIconSize = 18;
constexpr int kViewTabsTooltipDelayMs = 250;

VDTableTextStyle analysisTableStyle(const QColor &color)
{
    return {color, 15, 400, 0.5};
}

// The caller chooses only the horizontal alignment; vertical centring is added here.
QLabel *analysisCellLabel(const QString &text, const QColor &color, Qt::Alignment alignment)
{
    auto *label = PlainLabel::make(text);
    label->setAlignment(alignment | Qt::AlignVCenter);
    QFont font = label->font();
    font.setPixelSize(AppTypeScale::bodyLarge);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    label->setFont(font);
    VDKitPalette::setTextColor(label, color);
    return label;
}

// Holds a row's title at the reading direction's start of its cell: a centred cell gives its
// content the width it asks for, so this asks for all of it.
class AnalysisStartAlignedCell final : public QWidget {
public:
    explicit AnalysisStartAlignedCell(QWidget *content)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 0, 8, 0);
        layout->addWidget(content);
        layout->addStretch(1);
    }
    [[nodiscard]] QSize sizeHint() const override { return {QWIDGETSIZE_MAX, QWidget::sizeHint().height()}; }
};

} // namespace

CustomerAnalysisSingleDataAnalyticsWidget::CustomerAnalysisSingleDataAnalyticsWidget(Inputs inputs, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
    // The entity is dereferenced here and in writeEntity, so a host that passes none gets a
    // private one, and its choices then last only as long as this block holds it.
    if (!m_inputs.analysisData)
        m_inputs.analysisData = std::make_shared<AnalysisDataEntity>();
    const AnalysisDataEntity &entity = *m_inputs.analysisData;
    // Choices saved in the entity win over these defaults, so a block created again with the same
    // entity opens as it was left.
    m_graphOption = entity.graphDataOption.value_or(AnalysisGraphDataOptionTypeEnum::valuePer);
    m_graphType = entity.graphType.value_or(GraphTypeEnum::pieChart);
    m_viewType = entity.viewType.value_or(AnalysisViewTypeEnum::graph);
    m_dataFormat = entity.tableDataFormat.value_or(AnalysisViewDataFormatEnum::percentage);
    m_sortMap = {{AnalysisSortEnum::title, std::nullopt},
                 {AnalysisSortEnum::value, std::nullopt},
                 {AnalysisSortEnum::volume, std::nullopt}};
    m_colors = AnalysisChartColors::palette();
    // Shuffled once per block and then kept, so that rebuilds do not recolour the chart and the
    // PDF export receives the palette used on screen.
    std::shuffle(m_colors.begin(), m_colors.end(), *QRandomGenerator::global());
    // Without hover control this starts true and stays true, because leaveEvent returns before
    // clearing it.
    m_isHovering = !m_inputs.showControlsOnHover;
    m_tabs = new VDTabController(2, entity.tabIndex.value_or(AnalysisController::kAnalysisViewTypeIdx), this);
    m_menuController = new VDDropDownController(this);
    // The document's customer header shows the country's flag: the countries list is wanted.
    if (m_inputs.customerCountry)
        VDCountriesSource::shared().ensureLoaded();

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);
    // The header lies over this slot of its height and is moved by pinHeader.
    m_headerSlot = new QWidget(this);
    m_layout->addWidget(m_headerSlot);
    // Header and content stay together at the top; a taller host leaves the space below.
    m_layout->addStretch(1);

    SettingsController &settings = SettingsController::instance();
    // Read directly so that the first rebuild already has the right mode; later changes arrive
    // through the watch.
    m_isPresentationMode = settings.presentationMode();
    m_presentationWatch = Reactive::watch<bool>(
        this, [&settings] { return settings.presentationMode(); },
        [this](const bool &on) { onPresentationModeChanged(on); }, false);

    rebuild();
    // From the second frame on the rows are sorted by value, largest first.
    QTimer::singleShot(0, this, [this] {
        m_sortMap = {{AnalysisSortEnum::value, Sort::desc},
                     {AnalysisSortEnum::title, std::nullopt},
                     {AnalysisSortEnum::volume, std::nullopt}};
        rebuild();
    });
}

CustomerAnalysisSingleDataAnalyticsWidget::~CustomerAnalysisSingleDataAnalyticsWidget() = default;

// Decides between four and six table columns. Presentation mode counts as compact at any width.
bool CustomerAnalysisSingleDataAnalyticsWidget::isCompact() const
{
    return width() <= kNarrowWidth || m_isPresentationMode;
}

// A wide table shows amounts and percentages side by side, so it has no format to choose. In
// presentation mode the table is held to percentages, so it has no choice there either. The chart
// keeps its options in both modes.
bool CustomerAnalysisSingleDataAnalyticsWidget::showsOptionsButton() const
{
    return m_viewType == AnalysisViewTypeEnum::graph || (width() <= kNarrowWidth && !m_isPresentationMode);
}

// Counts the full data rather than the rows shown, so the button stays available for collapsing an
// expanded table. With exactly kCollapsedRows rows nothing is hidden and no button appears.
bool CustomerAnalysisSingleDataAnalyticsWidget::showsShowMoreButton() const
{
    return m_viewType == AnalysisViewTypeEnum::table && m_inputs.graphData.data.size() > kCollapsedRows;
}

// Row positions used by the table and by tapTableEntry refer to this list. When there are fewer
// than kCollapsedRows rows, mid simply returns them all.
QList<GraphAnalysisSingleObjectDataModel> CustomerAnalysisSingleDataAnalyticsWidget::shownRows() const
{
    return m_isExpanded ? m_data : m_data.mid(0, kCollapsedRows);
}

// Runs at the start of rebuild, so the entity follows the choices made in the block. The sort
// order and the expanded state are not stored and start afresh in a new block.
void CustomerAnalysisSingleDataAnalyticsWidget::writeEntity()
{
    AnalysisDataEntity &entity = *m_inputs.analysisData;
    entity.tabIndex = m_tabs->index();
    entity.graphDataOption = m_graphOption;
    entity.graphType = m_graphType;
    entity.tableDataFormat = m_dataFormat;
    entity.viewType = m_viewType;
}

// The order matters: the rows must be sorted into m_data before the content reads them. Only the
// first entry of m_sortMap is handed to the sort, together with whether amounts or percentages are
// the current format.
void CustomerAnalysisSingleDataAnalyticsWidget::rebuild()
{
    writeEntity();
    m_data = AnalysisFigures::sortData(m_inputs.graphData.data, m_sortMap.first(),
                                       m_dataFormat == AnalysisViewDataFormatEnum::numeric);
    // Remembers which layout was built, so that resizeEvent can tell when the width has crossed
    // the limit.
    m_wasCompact = isCompact();
    rebuildHeader();
    rebuildContent();
}

// Takes a replaced part out at once (a part still laid out until its deferred deletion pushes its
// successor aside) while letting a handler of that part finish first.
void CustomerAnalysisSingleDataAnalyticsWidget::retirePart(QWidget *part)
{
    // There is nothing to retire on the first build.
    if (!part)
        return;
    m_layout->removeWidget(part);
    VDLayoutItems::hideThenDeleteLater(part);
}

// Builds a new header from the current state instead of updating the old one. It can run without
// rebuildContent, which lets downloadGraph change the download button while the chart stays in
// place.
void CustomerAnalysisSingleDataAnalyticsWidget::rebuildHeader()
{
    retirePart(m_header);
    const AppColors &colors = styles().colors();
    auto *header = new QWidget(this);
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(20, 6, 20, 0);
    column->setSpacing(4);

    auto *first = new QHBoxLayout();
    auto *title = PlainLabel::make(m_inputs.graphData.title, header);
    VDKitPalette::setPixelFont(title, AppTypeScale::sectionTitle, QFont::Medium, 0.9);
    first->addWidget(title);
    first->addStretch(1);

    auto *controls = new QWidget(header);
    auto *controlRow = new QHBoxLayout(controls);
    controlRow->setContentsMargins(0, 0, 0, 0);
    controlRow->setSpacing(10);
    auto *download = new VDTertiaryTextButton(Tr::buttonDownload(), controls);
    download->setColor(colors.successColor);
    // The label and the disabled state come from the flag, so a rebuild in the middle of a
    // download keeps the button locked.
    if (m_isDownloading) {
        download->setText(Tr::buttonTooltipDownloading() + QStringLiteral("..."));
        download->setColor(colors.mutedTextColor);
        download->setEnabled(false);
    }
    download->setOnPressed([this] {
        Q_EMIT downloadRequested();
        launchDetached(downloadGraph(), QStringLiteral("analysis"), QStringLiteral("the chart document"));
    });
    controlRow->addWidget(download);
    const QString view = Tr::buttonView();
    // Brings the translated word to one capital followed by small letters, so "VIEW" and "view"
    // both become "View" in the tab tooltips.
    const QString viewWord = view.left(1).toUpper() + view.mid(1).toLower();
    const AppIcons &icons = styles().icons();
    VDPrimaryTabbarWidget::Options tabOptions;
    tabOptions.height = kViewTabsPillHeight;
    tabOptions.tabHeight = kViewTabsHeight;
    tabOptions.iconSize = kViewTabsIconSize;
    // Tab 0 is the chart and tab 1 the table; setViewType uses the same numbering when it sets the
    // index from code.
    auto *tabs = new VDPrimaryTabbarWidget(
        {icons.pieChart.glyph(), icons.tableChart.glyph()}, m_tabs,
        [this](int index) { setViewType(index == 1 ? AnalysisViewTypeEnum::table : AnalysisViewTypeEnum::graph); },
        controls, tabOptions);
    tabs->setTabToolTips({CaptionWordOrder::join(Tr::constantGraphical(), viewWord),
                          CaptionWordOrder::join(Tr::constantTabular(), viewWord)},
                         kViewTabsTooltipDelayMs);
    m_viewTabs = tabs;
    controlRow->addWidget(tabs);
    // The menu exists only together with its button, and showOptionsMenu does nothing while m_menu
    // is null.
    if (showsOptionsButton()) {
        auto *optionsButton = new VDTertiaryTextButton(QStringLiteral("\u22EE"), nullptr);
        optionsButton->setColor(colors.textColor);
        auto *menu = new VDDropdownWidget(optionsButton, controls);
        menu->setController(m_menuController);
        m_menu = menu;
        optionsButton->setOnPressed([this] { showOptionsMenu(); });
        // leaveEvent reads this flag to keep the controls visible while the menu is open.
        connect(menu, &VDDropdownWidget::visibilityChanged, this,
                [this](bool visible, bool) { m_isMenuOpen = visible; });
        controlRow->addWidget(menu);
    }
    // The hover state lives in the block and not in the header, so replacing the header under the
    // pointer does not make the controls vanish.
    controls->setVisible(m_isHovering);
    m_controls = controls;
    first->addWidget(controls);
    column->addLayout(first);

    if (!m_isPresentationMode) {
        const QString total = Tr::constantTotal();
        auto *totals = PlainLabel::make(header);
        // A missing total is shown as zero.
        totals->setText(AnalysisFigures::valueText(m_inputs.graphData.valueTotal.value_or(0)) + QStringLiteral("  /  ")
                        + AnalysisFigures::volumeText(m_inputs.graphData.volumeTotal.value_or(0)));
        totals->setToolTip(PlainLabel::toolTip(total + QLatin1Char(' ') + Tr::constantValue() + QStringLiteral(" / ")
                                               + total + QLatin1Char(' ') + Tr::constantVolume()));
        VDKitPalette::setTextColor(totals, colors.mutedTextColor);
        // The figures read left to right, so the label would keep them on the left: they go to the
        // reading direction's start like the title above them.
        totals->setAlignment((layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute
                             | Qt::AlignVCenter);
        column->addWidget(totals);
    }
    if (showsShowMoreButton()) {
        auto *more = new VDTertiaryTextButton(m_isExpanded ? Tr::constantShowLess() : Tr::constantShowMore(), header);
        more->setColor(colors.accentColor);
        more->setOnPressed([this] { toggleExpanded(); });
        column->addWidget(more, 0, Qt::AlignRight);
    }
    // Opaque, so that the content scrolling under it does not show through.
    CardGround::fill(header, colors.backgroundColor);
    m_header = header;
    // The slot takes the header's preferred height, so the content starts below the header
    // although the header itself is not in the layout.
    m_headerSlot->setFixedHeight(header->sizeHint().height());
    // Shown now, not by the layout's queued show, so a capture right after a rebuild has it.
    header->show();
    pinHeader();
}

// Gives four captions when compact and six when wide, where value and volume appear twice: first
// for the amounts, then for the percentages. The columns must match those of rowTexts.
QStringList CustomerAnalysisSingleDataAnalyticsWidget::captionTexts() const
{
    const QString value = Tr::constantValue();
    const QString volume = Tr::constantVolume();
    QStringList captions{QStringLiteral("#"), m_inputs.graphData.tableHeaderTitle, value, volume};
    if (!isCompact())
        captions << value << volume;
    return captions;
}

// The number comes from the position in the sorted list, so the first row is number 1 under any
// sort order. A compact row carries one pair of figures chosen by m_dataFormat; a wide row carries
// the amounts and then the shares, in the order of captionTexts.
QStringList CustomerAnalysisSingleDataAnalyticsWidget::rowTexts(int position,
                                                                const GraphAnalysisSingleObjectDataModel &row) const
{
    QStringList texts{CaptionWordOrder::rowNumber(position + 1), row.title.trimmed()};
    if (isCompact() && m_dataFormat == AnalysisViewDataFormatEnum::numeric)
        texts << AnalysisFigures::valueText(row.valueNum) << AnalysisFigures::volumeText(row.volumeNum);
    else if (isCompact())
        texts << AnalysisFigures::shareText(row.valuePercent) << AnalysisFigures::shareText(row.volumePercent);
    else
        texts << AnalysisFigures::valueText(row.valueNum) << AnalysisFigures::volumeText(row.volumeNum)
              << AnalysisFigures::shareText(row.valuePercent) << AnalysisFigures::shareText(row.volumePercent);
    return texts;
}

// The table as plain text, captions first, built by the same functions as the visible cells. It is
// empty while the chart is shown.
QList<QStringList> CustomerAnalysisSingleDataAnalyticsWidget::tableTexts() const
{
    if (m_viewType != AnalysisViewTypeEnum::table)
        return {};
    QList<QStringList> texts{captionTexts()};
    const QList<GraphAnalysisSingleObjectDataModel> rows = shownRows();
    for (int i = 0; i < rows.size(); ++i)
        texts.append(rowTexts(i, rows.at(i)));
    return texts;
}

QWidget *CustomerAnalysisSingleDataAnalyticsWidget::buildSortCaption(const QString &text, AnalysisSortEnum key)
{
    auto *button = new VDTertiaryTextButton(text + QStringLiteral(" \u21C5"));
    button->setColor(styles().colors().mutedTextColor);
    button->setOnPressed([this, key] { tapColumnSort(key); });
    return button;
}

// Builds the caption row and the shown rows as cells, then sets column widths to suit the compact
// or wide layout. The result has no parent yet; rebuildContent gives it one.
QWidget *CustomerAnalysisSingleDataAnalyticsWidget::buildTable()
{
    const AppColors &colors = styles().colors();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QStringList captions = captionTexts();
    QList<VDTableRowEntity> rows;
    VDTableRowEntity head;
    head.key = QStringLiteral("header");
    head.isHeader = true;
    head.decoration = AppColors::withOpacity(colors.mutedTextColor, 0.025);
    head.cells.append(analysisCellLabel(captions.at(0), colors.mutedTextColor, Qt::AlignCenter));
    head.cells.append(buildSortCaption(captions.at(1), AnalysisSortEnum::title));
    // Even columns hold values and odd ones volumes: 2 and 4 sort by value, 3 and 5 by volume.
    // Both columns of a pair therefore trigger the same sort key.
    for (int c = 2; c < captions.size(); ++c)
        head.cells.append(
            buildSortCaption(captions.at(c), c % 2 == 0 ? AnalysisSortEnum::value : AnalysisSortEnum::volume));
    rows.append(head);

    const QList<GraphAnalysisSingleObjectDataModel> shown = shownRows();
    for (int i = 0; i < shown.size(); ++i) {
        const QStringList texts = rowTexts(i, shown.at(i));
        VDTableRowEntity row;
        row.key = QString::number(i);
        if (i % 2 == 1)
            row.decoration = AppColors::withOpacity(colors.mutedTextColor, 0.05);
        row.cells.append(analysisCellLabel(texts.at(0), colors.textColor, Qt::AlignCenter));
        auto *title = new VDTertiaryTextButton(texts.at(1));
        title->setColor(colors.textColor);
        title->setUnderlineOnHover(true);
        // Without a handler in the host the title is shown but cannot be pressed.
        title->setEnabled(static_cast<bool>(m_inputs.onEntryTap));
        // Capturing only the position is enough because a change of sorting or expansion goes
        // through rebuild, which replaces these buttons along with the rows they refer to.
        title->setOnPressed([this, i] { tapTableEntry(i); });
        row.cells.append(new AnalysisStartAlignedCell(title));
        for (int c = 2; c < texts.size(); ++c)
            row.cells.append(analysisCellLabel(texts.at(c), colors.textColor, Qt::AlignCenter));
        rows.append(row);
    }
    VDTableOptions options;
    options.valueTextStyle = analysisTableStyle(colors.textColor);
    options.headerTextStyle = analysisTableStyle(colors.mutedTextColor);
    options.border = VDTableBorder::all({colors.mutedTextColor, 0.25});
    options.columnWidths.insert(0, VDTableColumnWidth::fixed(50));
    // The number column is fixed at 50 and the others are flexible. Compact uses weights 5, 3 and
    // 3; wide uses 7 for the title and 5 for columns 2 to 5. The indexes must cover the same
    // columns as captionTexts.
    if (isCompact()) {
        options.columnWidths.insert(1, VDTableColumnWidth::flex(5));
        options.columnWidths.insert(2, VDTableColumnWidth::flex(3));
        options.columnWidths.insert(3, VDTableColumnWidth::flex(3));
    } else {
        options.columnWidths.insert(1, VDTableColumnWidth::flex(7));
        for (int c = 2; c < 6; ++c)
            options.columnWidths.insert(c, VDTableColumnWidth::flex(5));
    }
    auto *table = new VDTableWidget(rows, options);
    auto *holder = new QWidget();
    auto *layout = new QVBoxLayout(holder);
    // Leaves one pixel free on the side where reading ends: the right, or the left in a
    // right-to-left language.
    layout->setContentsMargins(rtl ? 1 : 0, 0, rtl ? 0 : 1, 0);
    layout->addWidget(table);
    return holder;
}

// Replaces the chart or table below the header slot.
void CustomerAnalysisSingleDataAnalyticsWidget::rebuildContent()
{
    retirePart(m_content);
    // Cleared first so that it does not keep naming the retired chart; it stays null in table
    // view, which is why downloadGraph switches to the chart before capturing.
    m_graph = nullptr;
    QWidget *content = nullptr;
    if (m_viewType == AnalysisViewTypeEnum::graph) {
        AnalysisGraphInputs inputs;
        // The chart takes the first kCollapsedRows entries in the order the host supplied them.
        // Sorting or expanding the table does not change what it shows.
        inputs.entries = m_inputs.graphData.data.mid(0, kCollapsedRows);
        inputs.option = m_graphOption;
        inputs.type = m_graphType;
        inputs.presentation = m_isPresentationMode;
        inputs.colors = m_colors;
        inputs.valueTotal = m_inputs.graphData.valueTotal;
        inputs.volumeTotal = m_inputs.graphData.volumeTotal;
        if (m_inputs.onEntryTap) {
            // The handler is copied into the lambda, so a tap on the chart does not reach back
            // into this block. Chart taps fill the first argument and table taps the second, with
            // the other left empty.
            const EntryTap tap = m_inputs.onEntryTap;
            inputs.onEntryTap = [tap](const AnalysisGraphDataEntity &point) { tap(point, std::nullopt); };
        }
        QWidget *graph = AnalysisGraphLoader::make(std::move(inputs), this);
        m_graph = graph;
        content = graph;
    } else {
        content = buildTable();
        content->setParent(this);
    }
    m_content = content;
    // Index 1 lies between the header slot at 0 and the closing stretch, which has to remain last
    // to keep the block at the top.
    m_layout->insertWidget(1, content);
    content->show();
}

// Lists the texts that showOptionsMenu puts in the menu, in the same order. The two are written
// separately, so a change to the entries has to be made in both.
QStringList CustomerAnalysisSingleDataAnalyticsWidget::optionsMenuTexts() const
{
    QStringList texts;
    if (m_viewType == AnalysisViewTypeEnum::table) {
        if (!m_isPresentationMode)
            texts << Tr::constantTableDataView() << Tr::constantNumeric() << Tr::constantPercentage();
        return texts;
    }
    texts << Tr::constantGraphDataView();
    const QStringList options = AnalysisController::getGraphOptions();
    // Presentation mode leaves out the first two options, as the loop in showOptionsMenu does.
    texts << (m_isPresentationMode ? options.mid(2) : options);
    texts << Tr::constantGraphs() << Tr::constantPieChart() << Tr::constantBarChart();
    return texts;
}

void CustomerAnalysisSingleDataAnalyticsWidget::showOptionsMenu()
{
    if (!m_menu)
        return;
    const AppColors &colors = styles().colors();
    // The current choice carries the icon font's check mark.
    const QString check = styles().icons().tickCircle.glyph();
    VDDropDownEntries entries;
    // The inner lambda takes the text and colours by value, because the label is built later, when
    // the menu supplies a parent.
    const auto heading = [&colors](const QString &text) {
        return VDDropDownCustomWidgetEntity([text, colors](QWidget *parent) {
            auto *label = PlainLabel::make(text, parent);
            label->setFixedWidth(140);
            VDKitPalette::setPixelSize(label, AppTypeScale::caption);
            VDKitPalette::setTextColor(label, colors.mutedTextColor);
            label->setContentsMargins(12, 6, 12, 2);
            return label;
        });
    };
    const auto row = [&check](const QString &text, bool selected, std::function<void()> choose) {
        VDDropDownTileDataEntity data;
        data.title = text;
        if (selected)
            data.iconGlyph = check;
        data.onTap = [choose](const QVariant &) { choose(); };
        return VDDropDownTileEntity(data);
    };
    using Self = CustomerAnalysisSingleDataAnalyticsWidget;
    // The entries are held by the menu and may be chosen later, so they go through a guarded
    // pointer and do nothing once the block is gone.
    QPointer<Self> self(this);
    // A row that picks `value` through `setter`, ticked while it is the `current` one.
    const auto choice = [&row, self](const QString &text, auto current, auto value, auto setter) {
        return row(text, current == value, [self, value, setter] {
            if (self)
                (self.data()->*setter)(value);
        });
    };
    if (m_viewType == AnalysisViewTypeEnum::table) {
        entries << heading(Tr::constantTableDataView());
        entries << choice(Tr::constantNumeric(), m_dataFormat, AnalysisViewDataFormatEnum::numeric,
                          &Self::setDataFormat);
        entries << choice(Tr::constantPercentage(), m_dataFormat, AnalysisViewDataFormatEnum::percentage,
                          &Self::setDataFormat);
    } else {
        entries << heading(Tr::constantGraphDataView());
        const QStringList options = AnalysisController::getGraphOptions();
        // The list index is cast straight to the enum, so getGraphOptions must return its texts in
        // the enum's order. Starting at 2 keeps the remaining indexes correct, which cutting the
        // list short beforehand would not.
        for (int i = m_isPresentationMode ? 2 : 0; i < options.size(); ++i)
            entries << choice(options.at(i), m_graphOption, static_cast<AnalysisGraphDataOptionTypeEnum>(i),
                              &Self::setGraphOption);
        entries << VDDropDownSeparatorEntity();
        entries << heading(Tr::constantGraphs());
        entries << choice(Tr::constantPieChart(), m_graphType, GraphTypeEnum::pieChart, &Self::setGraphType);
        entries << choice(Tr::constantBarChart(), m_graphType, GraphTypeEnum::barChart, &Self::setGraphType);
    }
    // Filled just before opening, so the check marks show the choices in force at that moment.
    m_menu->setEntries(entries);
    m_menu->open();
}

// Used by the tabs and also by downloadGraph, so it sets the tab index itself. That must happen
// before rebuild, because writeEntity stores the index.
void CustomerAnalysisSingleDataAnalyticsWidget::setViewType(AnalysisViewTypeEnum type)
{
    m_viewType = type;
    m_tabs->setIndex(type == AnalysisViewTypeEnum::table ? 1 : 0);
    rebuild();
}

void CustomerAnalysisSingleDataAnalyticsWidget::setGraphOption(AnalysisGraphDataOptionTypeEnum option)
{
    m_graphOption = option;
    rebuild();
}

void CustomerAnalysisSingleDataAnalyticsWidget::setGraphType(GraphTypeEnum type)
{
    m_graphType = type;
    rebuild();
}

// In a wide table both formats are visible anyway, but the choice still goes to the sort as the
// figure to compare.
void CustomerAnalysisSingleDataAnalyticsWidget::setDataFormat(AnalysisViewDataFormatEnum format)
{
    m_dataFormat = format;
    rebuild();
}

// The next sort state is worked out by AnalysisFigures from the current one and the tapped column;
// here it is only stored and applied.
void CustomerAnalysisSingleDataAnalyticsWidget::tapColumnSort(AnalysisSortEnum key)
{
    m_sortMap = AnalysisFigures::tapColumnSort(m_sortMap, key);
    rebuild();
}

void CustomerAnalysisSingleDataAnalyticsWidget::toggleExpanded()
{
    m_isExpanded = !m_isExpanded;
    rebuild();
}

// The position counts within the shown rows, not the full data. A position outside them, or a
// missing handler, is ignored.
void CustomerAnalysisSingleDataAnalyticsWidget::tapTableEntry(int position)
{
    const QList<GraphAnalysisSingleObjectDataModel> rows = shownRows();
    if (!m_inputs.onEntryTap || position < 0 || position >= rows.size())
        return;
    m_inputs.onEntryTap(std::nullopt, rows.at(position));
}

// Entering the mode replaces amounts by their percentage counterparts: valueNum becomes valuePer
// and volumeNum becomes volumePer, while other options stay. Leaving it does not bring the earlier
// choice back, and the rebuild writes the replaced choice to the entity as well.
void CustomerAnalysisSingleDataAnalyticsWidget::onPresentationModeChanged(bool on)
{
    m_isPresentationMode = on;
    if (on) {
        m_dataFormat = AnalysisViewDataFormatEnum::percentage;
        if (m_graphOption == AnalysisGraphDataOptionTypeEnum::valueNum)
            m_graphOption = AnalysisGraphDataOptionTypeEnum::valuePer;
        else if (m_graphOption == AnalysisGraphDataOptionTypeEnum::volumeNum)
            m_graphOption = AnalysisGraphDataOptionTypeEnum::volumePer;
    }
    rebuild();
}

void CustomerAnalysisSingleDataAnalyticsWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Rebuilds only when the layout changes between compact and wide, since rebuilding on every
    // resize step would keep recreating the widgets. In presentation mode the block is compact at
    // any width, so resizing alone never triggers it.
    if (isCompact() != m_wasCompact)
        rebuild();
    // Needed on every resize because no layout manages the header's width.
    pinHeader();
}

// The block can shift inside its parent without the scroll bar changing, for instance when
// something above it grows.
void CustomerAnalysisSingleDataAnalyticsWidget::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    pinHeader();
}

// ParentChange reaches only the widget that is itself reparented. If an ancestor was put into a
// scroll area later, this is where the block finds out.
void CustomerAnalysisSingleDataAnalyticsWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followScrollArea();
    pinHeader();
}

void CustomerAnalysisSingleDataAnalyticsWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        followScrollArea();
}

// Finds the nearest scroll area that holds the block inside its viewport and listens to its
// vertical scroll bar. A scroll area that contains the block outside the viewport does not count,
// as its scrolling would not move the block.
void CustomerAnalysisSingleDataAnalyticsWidget::followScrollArea()
{
    QAbstractScrollArea *area = nullptr;
    for (QWidget *up = parentWidget(); up && !area; up = up->parentWidget()) {
        auto *candidate = qobject_cast<QAbstractScrollArea *>(up);
        if (candidate && candidate->viewport()->isAncestorOf(this))
            area = candidate;
    }
    if (area == m_scrollArea)
        return;
    // The old connection has to go first, otherwise the previous scroll bar would continue to move
    // the header. On the first call the handle is empty and disconnecting it has no effect.
    disconnect(m_scrollWatch);
    m_scrollArea = area;
    if (area)
        m_scrollWatch = connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { pinHeader(); });
}

// Tells how far the block's top lies above the viewport's top. Scrolled 120 pixels past it, the
// block maps to -120 and the result is 120; 50 pixels below it gives -50, which pinHeader raises
// to 0.
int CustomerAnalysisSingleDataAnalyticsWidget::visibleTop() const
{
    // mapTo requires an ancestor, so the relation is checked again here in case the block has
    // moved elsewhere since the search.
    if (!m_scrollArea || !m_scrollArea->viewport()->isAncestorOf(this))
        return 0;
    return -mapTo(m_scrollArea->viewport(), QPoint(0, 0)).y();
}

void CustomerAnalysisSingleDataAnalyticsWidget::pinHeader()
{
    if (!m_header || !m_headerSlot)
        return;
    // With a block height of 500 and a header of 90, the top can range from 0 to 410, so a visible
    // top of 450 stops at 410. For a block shorter than its header the inner max keeps the upper
    // bound at 0, because std::clamp needs bounds in order.
    const int headerHeight = m_headerSlot->height() > 0 ? m_headerSlot->height() : m_header->sizeHint().height();
    // At the top of the visible area while the block runs under it, never below the block's end.
    const int top = std::clamp(visibleTop(), 0, std::max(0, height() - headerHeight));
    m_header->setGeometry(0, top, width(), headerHeight);
    // Header and content are siblings that overlap while scrolling, so the header has to be on
    // top.
    m_header->raise();
}

void CustomerAnalysisSingleDataAnalyticsWidget::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (!m_inputs.showControlsOnHover)
        return;
    // Stored as well as applied, so that a header built while the pointer is inside starts with
    // its controls visible.
    m_isHovering = true;
    if (m_controls)
        m_controls->setVisible(true);
}

void CustomerAnalysisSingleDataAnalyticsWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // Moving the pointer into the open menu can leave the block; hiding the controls then would
    // take away the button the menu belongs to.
    if (!m_inputs.showControlsOnHover || m_isMenuOpen)
        return;
    m_isHovering = false;
    if (m_controls)
        m_controls->setVisible(false);
}

namespace {
// Marks the block as downloading for as long as it lives; a block gone meanwhile is left alone.
class AnalysisDownloadFlag final {
public:
    explicit AnalysisDownloadFlag(QPointer<CustomerAnalysisSingleDataAnalyticsWidget> block, bool *flag)
        : m_block(std::move(block)), m_flag(flag)
    {
        *m_flag = true;
    }
    ~AnalysisDownloadFlag()
    {
        // The flag is a member of the block and is destroyed with it, so the pointer may be
        // followed only while the block exists.
        if (m_block)
            *m_flag = false;
    }
    // The destructor of a copy would clear the flag while the download is still running.
    AnalysisDownloadFlag(const AnalysisDownloadFlag &) = delete;
    AnalysisDownloadFlag &operator=(const AnalysisDownloadFlag &) = delete;

private:
    QPointer<CustomerAnalysisSingleDataAnalyticsWidget> m_block;
    bool *m_flag;
};
} // namespace

// Captures the chart, writes it into a PDF and returns the saved path. The result is empty when a
// download is already running, when the block is destroyed during a wait or when a step throws. A
// table is switched to the chart for the capture and then restored.
QCoro::Task<std::optional<QString>> CustomerAnalysisSingleDataAnalyticsWidget::downloadGraph()
{
    using namespace std::chrono_literals;
    if (m_isDownloading)
        co_return std::nullopt;
    // The coroutine can outlive the block, so members may be touched after a wait only once this
    // pointer has been tested.
    QPointer<CustomerAnalysisSingleDataAnalyticsWidget> self(this);
    std::optional<QString> path;
    // True while the chart is shown only for the capture, meaning the table still has to be put
    // back.
    bool switched = false;
    std::exception_ptr failure;
    {
        // The inner scope sets the flag's lifetime: it is cleared at the closing brace, before the
        // last rebuildHeader, so that header gets an enabled button again.
        AnalysisDownloadFlag downloading(self, &m_isDownloading);
        rebuildHeader();
        try {
            // Returns to the event loop so that the header with the downloading text can be
            // painted before the work that blocks it.
            co_await QCoro::sleepFor(100ms);
            if (!self)
                co_return std::nullopt;
            // Milliseconds are multiplied by 1000 to give a microsecond count, so 5 ms becomes
            // 5000.
            const QString fileName = AnalysisPdfFileName::make(m_inputs.graphData.title, m_dateRangeText, m_graphOption,
                                                               QDateTime::currentMSecsSinceEpoch() * 1000);
            if (m_viewType == AnalysisViewTypeEnum::table) {
                switched = true;
                setViewType(AnalysisViewTypeEnum::graph);
                // The switch has just created a new chart; the wait lets the event loop lay it out
                // and paint it before it is captured.
                co_await QCoro::sleepFor(250ms);
                if (!self)
                    co_return std::nullopt;
            }
            // Thrown inside the try block, so a missing folder takes the same path as other
            // failures: the table is restored and the error reported.
            if (!FileOperations::getFileDownloadsDirectory())
                throw AppUnknownException(QStringLiteral("No Download Directory Found"), 404, QString());
            // A chart that has no width yet could not give a usable picture. It gets the block's
            // width but at least 600, so a block of 480 yields 600.
            if (m_graph && m_graph->width() == 0)
                m_graph->resize(qMax(width(), 600), m_graph->height());
            const QImage chart = AnalysisChartPdfExport::captureChart(AnalysisGraphLoader::chartView(m_graph));
            // The PDF needs only the image from here on, so the table returns at once. Clearing
            // the flag keeps the restore after the catch from running a second time.
            if (switched) {
                setViewType(AnalysisViewTypeEnum::table);
                switched = false;
            }
            AnalysisChartPdfExport::Inputs inputs{m_inputs.graphData,
                                                  m_graphOption,
                                                  m_graphType == GraphTypeEnum::barChart,
                                                  m_inputs.customerName,
                                                  m_inputs.customerCountry,
                                                  m_dateRangeText,
                                                  m_colors};
            const QByteArray pdf = AnalysisChartPdfExport::writePdf(inputs, chart);
            path = AnalysisChartPdfExport::save(pdf, fileName);
        } catch (...) {
            // Kept for later so that the table, the flag and the header are restored before the
            // error is reported.
            failure = std::current_exception();
        }
        // Reached with the flag still set when a step failed between the switch to the chart and
        // the switch back.
        if (self && switched)
            setViewType(AnalysisViewTypeEnum::table);
    }
    if (!self)
        co_return std::nullopt;
    // Replaces the locked download button, after success and failure alike.
    rebuildHeader();
    if (failure) {
        reportUnexpectedError(failure, QStringLiteral("analysis"), QStringLiteral("the chart document"));
        co_return std::nullopt;
    }
    // Reached only when no step threw.
    AnalysisChartPdfExport::announce(*path);
    co_return path;
}
