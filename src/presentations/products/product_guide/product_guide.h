#pragma once

#include "widgets/products/product_guide_args.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <QCoroTask>

#include <chrono>

class DownloaderController;
class GuideSearchBar;
class HtmlWidgetViewer;
class ProductGuideSideBarTile;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

// The full-window page of one stored guide: the section list, previous and next, the section's
// markup read from its local file, the in-page search with its floating bar, and for datasheets
// the overview of every section and the PDF download.
class ProductGuide final : public QWidget {
    Q_OBJECT
public:
    enum class GuideType { gui, cli, datasheet };
    // What the content area shows.
    enum class Content { nothing, loading, section, missingFile, failed };

    explicit ProductGuide(ProductGuideArgs args, QWidget *parent = nullptr);
    ~ProductGuide() override;

    [[nodiscard]] static GuideType guideTypeOf(const QString &title);
    // The datasheet overview: for each section whose file exists, an accent heading with its title
    // and the file's text (a file that cannot be read keeps its heading alone).
    [[nodiscard]] static QString dataSheetOverview(const QStringList &titles, const QStringList &paths);
    // The wait between the last change of the query and the search (1.5 s; shorter in tests).
    static void setSearchWait(std::chrono::milliseconds wait);
    [[nodiscard]] static QString downloaderTag(const QString &modelId);

    [[nodiscard]] QString localizedTitle() const;
    [[nodiscard]] int selectedIndex() const { return m_selectedIndex; }
    void selectSection(int index);
    [[nodiscard]] Content content() const { return m_content; }
    [[nodiscard]] const QString &originalHtml() const { return m_originalHtml; }
    [[nodiscard]] const QString &htmlContent() const { return m_htmlContent; }
    [[nodiscard]] int currentHit() const { return m_currentHit; }
    [[nodiscard]] int totalHits() const { return m_totalHits; }
    [[nodiscard]] bool isSearching() const { return m_isSearching; }
    [[nodiscard]] bool isSearchBarShown() const;

    void openSearch();
    // The header's search button: shows the bar, or hides it keeping its text and marks.
    void toggleSearchBar();
    // Escape: closes the bar (clearing the query) when it is shown, else the page.
    void handleEscape();
    void nextSearchElement();
    void previousSearchElement();

    [[nodiscard]] GuideSearchBar *searchBar() const { return m_searchBar; }
    [[nodiscard]] QLineEdit *searchField() const { return m_searchField; }
    [[nodiscard]] HtmlWidgetViewer *viewer() const { return m_viewer; }
    [[nodiscard]] QList<ProductGuideSideBarTile *> sideBarTiles() const { return m_tiles; }
    [[nodiscard]] QAbstractButton *previousSectionButton() const { return m_previousSection; }
    [[nodiscard]] QAbstractButton *nextSectionButton() const { return m_nextSection; }
    [[nodiscard]] QLabel *sectionNumber() const { return m_sectionNumber; }
    [[nodiscard]] QWidget *sectionStepper() const { return m_stepper; }
    [[nodiscard]] QAbstractButton *downloadButton() const { return m_downloadButton; }
    [[nodiscard]] QAbstractButton *cancelButton() const { return m_cancelButton; }
    [[nodiscard]] QWidget *sideBar() const { return m_sideBar; }
    [[nodiscard]] QLabel *messageLabel() const;

Q_SIGNALS:
    // The content area shows its final state for the selected section.
    void contentSettled();
    // A search run (or the empty-query restore) has begun its work on the shown markup.
    void searchStarted();
    // A search run (or the empty-query restore) has been applied and the view rebuilt.
    void searchApplied();
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader(QVBoxLayout *page);
    void buildBody(QVBoxLayout *page);
    QWidget *buildDownloadArea();
    void showMessage(Content content, const QString &message);
    QCoro::Task<void> loadSection(int index);
    QCoro::Task<void> runSearch();
    QCoro::Task<void> onTapDatasheetDownload();
    void showHtml();
    void onViewBuilt();
    void textFieldListener();
    void setCurrentHit(int index);
    void jumpToNode(int index);
    void setSearching(bool searching);
    void updateSectionControls();
    void placeSearchBar();
    void closePage();
    [[nodiscard]] QString query() const;

    ProductGuideArgs m_args;
    GuideType m_type;
    int m_selectedIndex;
    Content m_content = Content::nothing;
    QString m_originalHtml;
    QString m_htmlContent;
    int m_currentHit = 0;
    int m_totalHits = 0;
    bool m_isSearching = false;
    quint64 m_sectionRequest = 0;
    quint64 m_searchRequest = 0;
    QTimer m_searchDebounce;
    QString m_downloaderTag;
    QPointer<DownloaderController> m_downloader;

    QLineEdit *m_searchField = nullptr;
    GuideSearchBar *m_searchBar = nullptr;
    HtmlWidgetViewer *m_viewer = nullptr;
    QStackedWidget *m_contentStack = nullptr;
    QWidget *m_sectionPage = nullptr;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_messagePage = nullptr;
    QWidget *m_emptyPage = nullptr;
    QLabel *m_sectionTitle = nullptr;
    QWidget *m_sideBar = nullptr;
    QList<ProductGuideSideBarTile *> m_tiles;
    QWidget *m_stepper = nullptr;
    QAbstractButton *m_previousSection = nullptr;
    QAbstractButton *m_nextSection = nullptr;
    QLabel *m_sectionNumber = nullptr;
    QAbstractButton *m_downloadButton = nullptr;
    QAbstractButton *m_cancelButton = nullptr;
    QStackedWidget *m_downloadStack = nullptr;
};
