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

#include <functional>
#include <optional>

class GraphAnalysisDateFilterWidget;
class QLabel;
class QVariantAnimation;
class QScrollArea;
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
        Source source;
    };

    // Panels sit 10 in from the window's edges, 0.525 of its width within 650 to 1000.
    [[nodiscard]] static int panelWidth(int windowWidth);
    // The panel's rectangle in a window: at the trailing edge, the leading one on the quote tool
    // page; mirrored in a right-to-left language.
    [[nodiscard]] static QRect placement(QSize window, bool quoteTool, bool rtl);

    ~CustomerAnalysisPanelWidget() override;

    [[nodiscard]] Body body() const { return m_body; }
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] QString dateRangeText() const;
    [[nodiscard]] QString failureText() const;
    [[nodiscard]] QWidget *blocksColumn() const { return m_blocks; }
    [[nodiscard]] GraphAnalysisDateFilterWidget *filterButton() const { return m_filter; }
    [[nodiscard]] QWidget *contactButton() const { return m_contactButton; }
    [[nodiscard]] QWidget *togglerWidget() const { return m_toggler; }
    [[nodiscard]] CustomerContactCardWidget *contactCard() const { return m_card; }
    [[nodiscard]] QWidget *retryButton() const { return m_retry; }
    [[nodiscard]] QWidget *closeButton() const;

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

private:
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

    QLabel *m_title = nullptr;
    QLabel *m_total = nullptr;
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
