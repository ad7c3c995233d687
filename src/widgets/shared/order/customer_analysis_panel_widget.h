#pragma once

#include "data/models/entities/analysis/order_other_analysis_tab_params_entity.h"
#include "data/models/entities/filters/graph_analysis_filters_params_entity.h"
#include "data/models/remote/customer_analysis/customer_contact_details_model.h"
#include "data/models/remote/customer_analysis/graph_analysis_data_model.h"
#include "widgets/shared/widgets/customer_analysis_shared_global_model.h"

#include <QCoroTask>
#include <QFrame>

#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include <QPointer>

#include <exception>
#include <functional>
#include <optional>

class CustomerPanelLinkLabel;
class GraphAnalysisDateFilterWidget;
class QLabel;
class QStackedWidget;
class QTimer;
class VDCountryFlagViewerWidget;
class VDTabBarBase;
class VDTabController;
class QVariantAnimation;
class QScrollArea;
class QHBoxLayout;
class QVBoxLayout;

// What a panel shows of a finished analysis, whichever call made it.
struct CustomerAnalysisPanelData {
    QList<GraphAnalysisDataModel> analysis;
    std::optional<QString> dateRangeText;
    std::optional<double> total;
    std::optional<CustomerContactDetailsModel> contact;
};

// A slide-in card over the window with one analysis: the subject's name and total, Filters, a
// close button, and under them one block per dimension, placeholders while the analysis loads,
// "No Data Available", or the failed load with Retry. The kinds (a customer's orders or quotes,
// an aggregate entry) say where the analysis comes from and what an entry tap does.
class CustomerAnalysisPanelWidget : public QFrame {
    Q_OBJECT
public:
    // The host's close (animates out, removes the panel, clears the subject) and the hook through
    // which the panel hands the host its slide-out.
    using Close = std::function<void()>;
    using SlideOut = std::function<QCoro::Task<void>()>;
    using RegisterHide = std::function<void(SlideOut)>;

    enum class Body { none, loading, failed, empty, blocks };

    // What a kind of panel follows and does; the panel asks it whenever it needs to.
    struct Source {
        std::function<QString()> subjectName;
        std::function<std::optional<QString>()> subjectCustomerId;
        // The name and country the blocks print on their documents.
        std::function<QString(const CustomerAnalysisPanelData &)> documentName;
        std::function<std::optional<QString>(const CustomerAnalysisPanelData &)> documentCountry;
        std::function<bool()> hasResult;
        // The stored analysis, converted; throws its failure.
        std::function<QCoro::Task<CustomerAnalysisPanelData>()> waitResult;
        std::function<void()> retry;
        // Whether a tapped entry of a dimension with a type drills down, and how.
        std::function<bool()> drillsDown;
        std::function<void(const OrderOtherAnalysisTabParamsEntity &)> drillDown;
        // Whether the subject's name and the contact's country open their order analysis.
        std::function<bool()> linksSubject;
        // The drill-down's entry country (the customer panels show the contact's).
        std::function<std::optional<QString>()> subjectCountry;
        // The subject as an aggregate entry of type "company" (the name link's drill-down).
        std::function<std::optional<OrderOtherAnalysisTabParamsEntity>()> subjectEntry;
    };

    // One tab of a panel: its caption and its page; a tab without a page shows the analysis blocks.
    struct Tab {
        QString label;
        std::function<QWidget *(QWidget *parent)> page;
    };

    struct Options {
        Close onClose;
        RegisterHide registerHide;
        // The view-state tag of the blocks and the section's remembered filters.
        QString analysisTag;
        bool orderFilters = false;
        // The first line of the failed-load message.
        QString failureTitle;
        bool showsContact = false;
        bool showsToggler = false;
        bool showsHistory = false;
        // None: the analysis blocks alone.
        QList<Tab> tabs;
        // The tab last chosen in any panel of this kind, where a new one opens.
        int *rememberedTab = nullptr;
        // In presentation mode only the analysis blocks, without the tab bar.
        bool presentationShowsAnalysis = false;
        double widthShare = customerWidthShare;
        Source source;
    };

    // The share of the window's width a customer panel takes; the drill-down panel takes less.
    static constexpr double customerWidthShare = 0.535;
    static constexpr double otherTabWidthShare = 0.525;
    // Panels sit 10 in from the window's edges, a share of its width within 650 to 1000.
    [[nodiscard]] static qreal panelWidth(int windowWidth, double share = customerWidthShare);
    // The failed-load message after `error`: the title and, on a line of its own, the back-end's
    // text for a refusal, else the tip to check the connection and retry.
    [[nodiscard]] static QString failureMessage(const QString &title, const std::exception_ptr &error);
    // The panel's rectangle in a window: at the trailing edge, the leading one on the quote tool
    // page; mirrored in a right-to-left language.
    [[nodiscard]] static QRect placement(QSize window, bool quoteTool, bool rtl, double share = customerWidthShare);

    ~CustomerAnalysisPanelWidget() override;

    [[nodiscard]] Body body() const { return m_body; }
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] QWidget *totalLabel() const { return m_total; }
    [[nodiscard]] QString dateRangeText() const;
    [[nodiscard]] QString failureText() const;
    [[nodiscard]] QWidget *blocksColumn() const { return m_blocks; }
    [[nodiscard]] GraphAnalysisDateFilterWidget *filterButton() const { return m_filter; }
    [[nodiscard]] QWidget *contactButton() const { return m_contactButton; }
    [[nodiscard]] QWidget *togglerWidget() const { return m_toggler; }
    [[nodiscard]] CustomerContactCardWidget *contactCard() const { return m_card; }
    [[nodiscard]] QWidget *retryButton() const { return m_retry; }
    // The header's placeholders, shown while the analysis loads (none where a kind has none).
    [[nodiscard]] QWidget *totalLoader() const { return m_totalLoader; }
    [[nodiscard]] QWidget *contactLoader() const { return m_contactLoader; }
    [[nodiscard]] QWidget *filterLoader() const { return m_filterLoader; }
    [[nodiscard]] QWidget *closeButton() const;
    [[nodiscard]] CustomerPanelLinkLabel *nameLink() const { return m_title; }
    [[nodiscard]] CustomerPanelLinkLabel *countryLink() const { return m_country; }
    [[nodiscard]] VDTabBarBase *tabBar() const { return m_tabBar; }
    [[nodiscard]] int currentTab() const;
    // The page of a tab (none before it was first shown).
    [[nodiscard]] QWidget *tabPage(int index) const;
    // Shows a tab as a tap on it would.
    void selectTab(int index);
    [[nodiscard]] QWidget *backButton() const;
    [[nodiscard]] QWidget *forwardButton() const;
    // The history positions an arrow's list offers, nearest first: those before the index for
    // back, those after it for forward.
    [[nodiscard]] static QList<int> historyListPositions(int index, int length, bool forward);
    // An arrow's list of the entries visited (as a long press opens it); choosing one goes there.
    void showHistoryList(bool forward);
    [[nodiscard]] QWidget *historyList() const { return m_historyList; }

    // The contact card under the contact button (none before the analysis has loaded).
    void showContactCard();
    // Plays the slide-out to its end (the host awaits it before taking the panel out).
    QCoro::Task<void> slideOut();

protected:
    CustomerAnalysisPanelWidget(Options options, QWidget *window);

    // The kind's watches call these: a new analysis stored, another subject or history position.
    void onResultReplaced();
    void onSubjectChanged();
    // Runs the kind's setup that needs the virtual functions (from the kind's constructor).
    void start();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The window repaints where the panel's shadow fell around `rect` (its geometry then): the
    // shadow reaches past the panel, where hiding or moving the panel alone repaints nothing.
    void repaintShadowAround(const QRect &rect);
    // The kind's source, asked with safe answers where it gives none.
    [[nodiscard]] QString subjectName() const;
    [[nodiscard]] std::optional<QString> subjectCustomerId() const;
    [[nodiscard]] QString documentName(const CustomerAnalysisPanelData &data) const;
    [[nodiscard]] std::optional<QString> documentCountry(const CustomerAnalysisPanelData &data) const;
    [[nodiscard]] bool hasResult() const;
    QCoro::Task<CustomerAnalysisPanelData> waitResult();
    void retry();
    [[nodiscard]] bool drillsDown() const;
    void drillDown(const OrderOtherAnalysisTabParamsEntity &entry);

    QCoro::Task<void> showResult(quint64 generation);
    void showBody(Body body);
    void showBlocks(const CustomerAnalysisPanelData &data);
    void updateHeader();
    void updateGeometry();
    void playSlide(bool in);
    [[nodiscard]] QString filtersKey() const;
    // The filters of the analysis controller the panel follows.
    [[nodiscard]] GraphAnalysisFiltersParamsEntity filters() const;
    void setFilters(const GraphAnalysisFiltersParamsEntity &filters);

    Options m_options;
    QPointer<QWidget> m_window;
    bool m_quoteToolSide = false;
    Body m_body = Body::none;
    quint64 m_generation = 0;
    std::optional<CustomerAnalysisPanelData> m_data;
    QString m_failureMessage;

    void updateContactRow();
    // The panel's named parts, built top to bottom in the order the keyboard visits them.
    void buildTopRow(QVBoxLayout *column);
    void buildHistoryArrows(QHBoxLayout *top);
    void buildActionsRow(QVBoxLayout *column);
    void buildContactRow(QHBoxLayout *actions);
    void buildFilterColumn(QHBoxLayout *actions);
    void buildBlocks();
    void buildTabs(QVBoxLayout *column);
    void showTab(int index);
    // The tabs for the presentation mode as it now is: on, a panel that offers it shows its
    // analysis alone without the tab bar; off again, the tab bar and the tab shown before.
    void followPresentationMode();

    CustomerPanelLinkLabel *m_title = nullptr;
    CustomerPanelLinkLabel *m_country = nullptr;
    QWidget *m_flagHolder = nullptr;
    VDCountryFlagViewerWidget *m_flag = nullptr;
    QString m_flagCountry;
    VDTabBarBase *m_tabBar = nullptr;
    VDTabController *m_tabs = nullptr;
    bool m_presentationShown = false;
    int m_tabBeforePresentation = -1;
    QStackedWidget *m_stack = nullptr;
    QList<QPointer<QWidget>> m_pages;
    QPointer<QWidget> m_historyList;
    QTimer *m_longPress = nullptr;
    bool m_longPressForward = false;
    // The long press opened the list; its release does not step.
    bool m_longPressShown = false;
    QLabel *m_total = nullptr;
    QWidget *m_totalLoader = nullptr;
    QWidget *m_contactLoader = nullptr;
    QWidget *m_filterLoader = nullptr;
    QWidget *m_backLoader = nullptr;
    QWidget *m_forwardLoader = nullptr;
    QLabel *m_dateRange = nullptr;
    VDTertiaryTextButton *m_back = nullptr;
    VDTertiaryTextButton *m_forward = nullptr;
    VDTertiaryTextButton *m_contactButton = nullptr;
    VDTertiaryTextButton *m_close = nullptr;
    QWidget *m_toggler = nullptr;
    GraphAnalysisDateFilterWidget *m_filter = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_blocks = nullptr;
    QVBoxLayout *m_blocksLayout = nullptr;
    QPointer<QWidget> m_retry;
    QPointer<CustomerContactCardWidget> m_card;
    QVariantAnimation *m_slide = nullptr;
    int m_slideOffset = 0;
};
