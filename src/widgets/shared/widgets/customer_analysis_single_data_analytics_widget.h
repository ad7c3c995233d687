#pragma once

#include "constants/app_enumerations.h"
#include "data/models/entities/analysis/analysis_data_entity.h"
#include "data/models/entities/analysis/analysis_graph_data_entity.h"
#include "data/models/remote/customer_analysis/graph_analysis_data_model.h"
#include "functions/analysis/analysis_figures.h"
#include "widgets/base/vd_primary_tabbar_widget.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;
class VDDropDownController;
class VDDropdownWidget;

class VDTabController;
class VDTableWidget;
class VDTertiaryTextButton;

// One analysis dimension as a block: a header with the title, the totals and the controls, and a
// chart or a sortable table of its entries. The block's choices live in the host's entity, so a
// rebuilt block keeps them.
class CustomerAnalysisSingleDataAnalyticsWidget final : public QWidget {
    Q_OBJECT
public:
    // Exactly one of the two is given: the chart's point or the table's row.
    using EntryTap = std::function<void(std::optional<AnalysisGraphDataEntity> chartEntity,
                                        std::optional<GraphAnalysisSingleObjectDataModel> graphModel)>;
    struct Inputs {
        std::shared_ptr<AnalysisDataEntity> analysisData;
        GraphAnalysisDataModel graphData;
        QString customerName;
        std::optional<QString> customerCountry;
        EntryTap onEntryTap; // none: entries are not clickable
        bool showControlsOnHover = false;
    };

    // Up to this width the block is narrow: four table columns and table options.
    static constexpr int kNarrowWidth = 850;
    static constexpr int kCollapsedRows = 10;

    explicit CustomerAnalysisSingleDataAnalyticsWidget(Inputs inputs, QWidget *parent = nullptr);
    ~CustomerAnalysisSingleDataAnalyticsWidget() override;

    // --- State --------------------------------------------------------------------------------
    [[nodiscard]] AnalysisViewTypeEnum viewType() const { return m_viewType; }
    [[nodiscard]] AnalysisGraphDataOptionTypeEnum graphOption() const { return m_graphOption; }
    [[nodiscard]] GraphTypeEnum graphType() const { return m_graphType; }
    [[nodiscard]] AnalysisViewDataFormatEnum dataFormat() const { return m_dataFormat; }
    [[nodiscard]] const AnalysisFigures::SortMap &sortMap() const { return m_sortMap; }
    [[nodiscard]] bool isExpanded() const { return m_isExpanded; }
    [[nodiscard]] bool isCompact() const;
    [[nodiscard]] bool isPresentationMode() const { return m_isPresentationMode; }
    [[nodiscard]] const QList<QColor> &colors() const { return m_colors; }

    // --- What shows ---------------------------------------------------------------------------
    // The rows in the table's order, as many as show.
    [[nodiscard]] QList<GraphAnalysisSingleObjectDataModel> shownRows() const;
    [[nodiscard]] int tableColumnCount() const { return isCompact() ? 4 : 6; }
    // The table's cells as texts, the caption row first; empty while the chart shows.
    [[nodiscard]] QList<QStringList> tableTexts() const;
    [[nodiscard]] bool showsOptionsButton() const;
    [[nodiscard]] bool showsShowMoreButton() const;
    // The chart (an AnalysisGraphWidget of the chart library) while it shows, else none.
    [[nodiscard]] QWidget *graph() const { return m_graph; }
    [[nodiscard]] QWidget *header() const { return m_header; }
    [[nodiscard]] VDPrimaryTabbarWidget *viewTabs() const { return m_viewTabs; }
    // The entries of the options menu, as the menu lists them (headings included).
    [[nodiscard]] QStringList optionsMenuTexts() const;

    // --- The user's choices -------------------------------------------------------------------
    void setViewType(AnalysisViewTypeEnum type);
    void setGraphOption(AnalysisGraphDataOptionTypeEnum option);
    void setGraphType(GraphTypeEnum type);
    void setDataFormat(AnalysisViewDataFormatEnum format);
    void tapColumnSort(AnalysisSortEnum key);
    void toggleExpanded();
    // A click on the title of the table's row at `position` (0 first shown).
    void tapTableEntry(int position);
    // Saves the chart's PDF into Downloads (switching to the chart for the capture when the
    // table shows) and announces it; gives the saved path. Failures go to the global error
    // handler; the button is enabled again in every case.
    QCoro::Task<std::optional<QString>> downloadGraph();
    [[nodiscard]] bool isDownloading() const { return m_isDownloading; }
    // The date range of the analysis the block belongs to, for the document and its name.
    void setDateRangeText(std::optional<QString> text) { m_dateRangeText = std::move(text); }

Q_SIGNALS:
    // The header's Download: the chart's PDF.
    void downloadRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void rebuildHeader();
    void rebuildContent();
    void retirePart(QWidget *part);
    void writeEntity();
    void onPresentationModeChanged(bool on);
    [[nodiscard]] QWidget *buildTable();
    [[nodiscard]] QWidget *buildSortCaption(const QString &text, AnalysisSortEnum key);
    [[nodiscard]] QStringList rowTexts(int position, const GraphAnalysisSingleObjectDataModel &row) const;
    [[nodiscard]] QStringList captionTexts() const;
    void showOptionsMenu();
    // The header stays at the top of the host's scrolling area while the block runs under it.
    void followScrollArea();
    void pinHeader();
    [[nodiscard]] int visibleTop() const;

    Inputs m_inputs;
    AnalysisGraphDataOptionTypeEnum m_graphOption;
    GraphTypeEnum m_graphType;
    AnalysisViewTypeEnum m_viewType;
    AnalysisViewDataFormatEnum m_dataFormat;
    AnalysisFigures::SortMap m_sortMap;
    QList<GraphAnalysisSingleObjectDataModel> m_data;
    QList<QColor> m_colors;
    bool m_isExpanded = false;
    bool m_isMenuOpen = false;
    bool m_isPresentationMode = false;
    bool m_isHovering = true;
    bool m_wasCompact = false;
    bool m_isDownloading = false;
    std::optional<QString> m_dateRangeText;

    VDTabController *m_tabs = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_headerSlot;
    QPointer<QAbstractScrollArea> m_scrollArea;
    QMetaObject::Connection m_scrollWatch;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_graph;
    QPointer<QWidget> m_controls;
    QPointer<VDPrimaryTabbarWidget> m_viewTabs;
    VDDropDownController *m_menuController = nullptr;
    QPointer<VDDropdownWidget> m_menu;
    QObject *m_presentationWatch = nullptr;
};
