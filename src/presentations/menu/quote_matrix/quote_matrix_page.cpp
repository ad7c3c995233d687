#include "quote_matrix_page.h"

#include "quote_matrix_other_data_page.h"
#include "quote_matrix_quotes_page.h"
#include "quote_matrix_texts.h"

#include "constants/app_styles.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_chip_widget.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/vd_secondary_tabbar_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/search_bar/vd_in_page_search_bar_widget.h"
#include "widgets/shared/no_result_found_widget.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"
#include "widgets/shared/quote_order_filters/quote_order_in_page_search_bar_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

QuoteMatrixPage::QuoteMatrixPage(QWidget *parent) : QWidget(parent)
{
    const AppColors &colors = styles().colors();
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    matrix.ensureDateSelection();
    FiltersController::instance(SideBarSections::name(SideBarEnum::quoteMatrix));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(24, 12, 10, 8);
    row->setSpacing(10);
    auto *title = new QLabel(QuoteMatrixTexts::quoteMatrix(), bar);
    title->setFont(AppTextStyle{colors.textColor, 600, 28}.font());
    row->addWidget(title);
    auto *refresh = new VDTertiaryTextButton(QString(), bar);
    refresh->setIconGlyph(styles().icons().refresh.glyph());
    refresh->setIconSize(22);
    refresh->setFixedSize(32, 32);
    refresh->setTooltipText(QuoteMatrixTexts::refresh() + QStringLiteral(" (Ctrl+R)"));
    refresh->setOnPressed([this] { handlePageReload(); });
    row->addWidget(refresh);
    row->addStretch(1);
    QuoteOrderInPageSearchBarOptions options;
    options.pageLabel = QuoteMatrixTexts::quoteMatrix();
    options.pageName = SideBarSections::name(SideBarEnum::quoteMatrix);
    options.parentFocusScope = this;
    options.tabIndex = QBindable<int>(&m_tabIndex);
    options.registerHideFilters = [this](std::function<void()> hide) { m_hideFilters = std::move(hide); };
    m_matrixBar = new QuoteOrderInPageSearchBarWidget(matrix, std::move(options), bar);
    m_matrixBar->setFocusSignal(QBindable<bool>(&m_focusSignal));
    m_searchBar = m_matrixBar->bar();
    m_searchBar->setToolTip(QStringLiteral("Ctrl+K"));
    row->addWidget(m_matrixBar);
    column->addWidget(bar);

    const QStringList captions{QuoteMatrixTexts::quotes(), QuoteMatrixTexts::products(), QuoteMatrixTexts::company(),
                               QuoteMatrixTexts::country(), QStringLiteral("AM")};
    m_tabController = new VDTabController(int(captions.size()), 0, this);
    auto *tabRow = new QWidget(this);
    auto *tabs = new QHBoxLayout(tabRow);
    tabs->setContentsMargins(10, 0, 24, 0);
    auto *tabBar = new VDSecondaryTabbarWidget(captions, m_tabController, [this](int i) { setTab(i); }, tabRow);
    tabs->addWidget(tabBar, 1);
    m_reset = new VDTertiaryTextButton(QuoteMatrixTexts::reset(), tabRow);
    m_reset->setColor(colors.errorColor);
    m_reset->setUnderlineOnHover(true);
    m_reset->setOnPressed([] {
        QuoteMatrixController &m = QuoteMatrixController::instance();
        m.resetFilters();
        m.invertRefresh();
    });
    tabs->addWidget(m_reset);
    column->addWidget(tabRow);
    column->addWidget(new VDHorizontalDividerWidget(this));

    m_bodies = new QStackedWidget(this);
    auto *quotesTab = new QWidget(m_bodies);
    auto *quotesColumn = new QVBoxLayout(quotesTab);
    quotesColumn->setContentsMargins(0, 0, 0, 0);
    quotesColumn->setSpacing(0);
    m_chipRegion = new QWidget(quotesTab);
    auto *chipColumn = new QVBoxLayout(m_chipRegion);
    chipColumn->setContentsMargins(0, 0, 0, 0);
    auto *chipScroll = new QScrollArea(m_chipRegion);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *chips = new QWidget(chipScroll);
    m_chipRow = new QHBoxLayout(chips);
    m_chipRow->setContentsMargins(24, 8, 24, 8);
    m_chipRow->setSpacing(10);
    chipScroll->setWidget(chips);
    chipScroll->setFixedHeight(56);
    chipColumn->addWidget(chipScroll);
    chipColumn->addWidget(new VDHorizontalDividerWidget(m_chipRegion));
    quotesColumn->addWidget(m_chipRegion);
    m_quotes = new QuoteMatrixQuotesPage(quotesTab);
    quotesColumn->addWidget(m_quotes, 1);
    m_bodies->addWidget(quotesTab);
    for (const QString &tab : {QStringLiteral("product"), QStringLiteral("company"), QStringLiteral("country"),
                               QStringLiteral("am")}) {
        auto *holder = new QStackedWidget(m_bodies);
        holder->addWidget(new QuoteMatrixOtherDataPage(tab, holder));
        NoResultFoundWidget::Options hidden;
        hidden.message = QuoteMatrixTexts::notInPresentationMode();
        holder->addWidget(new NoResultFoundWidget(hidden, holder));
        m_aggregateHolders.append(holder);
        m_bodies->addWidget(holder);
    }
    column->addWidget(m_bodies, 1);

    connect(m_quotes->listView()->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int offset) { onListScrolled(offset); });

    const auto shortcut = [this](QKeySequence keys, std::function<void()> action) {
        auto *s = new QShortcut(keys, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, std::move(action));
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { handlePageReload(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_K), [this] { m_focusSignal = !m_focusSignal.value(); });
    shortcut(QKeySequence(Qt::Key_Escape), [this] { handleEscapePressed(); });
    const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5};
    for (int i = 0; i < 5; ++i)
        shortcut(QKeySequence(Qt::CTRL | digits[i]), [this, i] { setTab(i); });

    (new CoalescedChangeWatch(this, [this] {
        rebuildChips();
        updateReset();
    }))->watch(matrix.bindableRefresh());
    (new CoalescedChangeWatch(this, [this] { updatePresentation(); }))
        ->watch(QBindable<bool>(&SettingsController::instance().presentationMode))
        .watch(AuthController::instance().bindableAccessLevel());
    rebuildChips();
    updateReset();
    updatePresentation();
    setFocusPolicy(Qt::StrongFocus);
    // Only customers chosen from now on open a panel.
    m_panels = new CustomerAnalysisPanelsHost(this, CustomerAnalysisPanelsHost::quotesPanel);
}

QWidget *QuoteMatrixPage::resetButton() const
{
    return m_reset;
}

void QuoteMatrixPage::setTab(int index)
{
    if (index < 0 || index >= m_bodies->count())
        return;
    m_tabIndex = index;
    m_tabController->setIndex(index);
    m_bodies->setCurrentIndex(index);
}

void QuoteMatrixPage::handlePageReload()
{
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    const QString tab = QuoteMatrixController::tabValues().value(m_tabIndex.value());
    if (tab == QLatin1String("all") || tab.isEmpty()) {
        matrix.setAllQuotes(std::nullopt);
        matrix.setFilteredQuotesData(std::nullopt);
    } else {
        matrix.setOtherTabData(tab, std::nullopt);
        matrix.setFilteredOtherTabData(tab, std::nullopt);
    }
    // An open customer panel closes through its subject.
    QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
    quotes.setCustomerAnalysisParams(std::nullopt);
    quotes.setSelectedQuote(std::nullopt);
    quotes.clearCustomerQuotesAnalysis();
    matrix.invertRefresh();
}

void QuoteMatrixPage::handleEscapePressed()
{
    if (m_hideFilters)
        m_hideFilters();
    launchDetached(m_panels->hideAll(), QStringLiteral("QuoteMatrixPage"), QStringLiteral("the customer panel"));
}

void QuoteMatrixPage::rebuildChips()
{
    while (QLayoutItem *item = m_chipRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    const std::optional<QString> selected = matrix.selectedStatus();
    for (const QuoteMatrixSubTabEntity &chip : QuoteMatrixController::getSubTabList(AppLocalizations::current())) {
        const auto onTap = [chip] {
            QuoteMatrixController &m = QuoteMatrixController::instance();
            m.setSelectedSubTab(chip);
            m.setFilteredQuotesData(std::nullopt);
            m.invertRefresh();
        };
        m_chipRow->addWidget(new VDChipWidget(chip.value == selected, onTap, chip.title, m_chipRow->parentWidget()));
    }
    m_chipRow->addStretch(1);
}

void QuoteMatrixPage::updateReset()
{
    const QuoteMatrixController &matrix = QuoteMatrixController::instance();
    const bool active = matrix.filters().isFiltering() || matrix.filters().isFilteringDates() || matrix.selectedStatus();
    m_reset->setVisible(active);
}

void QuoteMatrixPage::updatePresentation()
{
    const bool presentation = SettingsController::instance().presentationMode.value();
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    m_chipRegion->setVisible(!presentation && (access.isAdmin || access.quoteTool) && m_chipsShown);
    for (QStackedWidget *holder : m_aggregateHolders)
        holder->setCurrentIndex(presentation ? 1 : 0);
}

void QuoteMatrixPage::onListScrolled(int offset)
{
    QScrollBar *bar = m_quotes->listView()->verticalScrollBar();
    bool shown = m_chipsShown;
    if (SettingsController::instance().presentationMode.value() || bar->maximum() <= window()->height() + 100)
        shown = true;
    else if (offset > m_lastOffset)
        shown = false;
    else if (offset < m_lastOffset)
        shown = true;
    m_lastOffset = offset;
    if (shown != m_chipsShown) {
        m_chipsShown = shown;
        updatePresentation();
    }
}
