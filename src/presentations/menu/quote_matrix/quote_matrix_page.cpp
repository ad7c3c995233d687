/*
 * Assembles the quote matrix from a quotes list in the first tab and four aggregate tabs, on top
 * of a shared base page that receives its title, captions and callbacks through a Config. Each
 * aggregate tab sits in a small stack beside a "not available" message, and updatePresentation
 * flips these stacks when presentation mode changes. Data stays in the controllers, so reloading a
 * tab means dropping its results there.
 */
#include "quote_matrix_page.h"

#include "l10n/text_accessors.h"
#include "quote_matrix_other_data_page.h"
#include "quote_matrix_quotes_page.h"
#include "quote_matrix_texts.h"

#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"

#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QuoteOrderMatrixPageBase::Config quoteMatrixPageConfig()
{
    QuoteOrderMatrixPageBase::Config config;
    config.section = SideBarEnum::quoteMatrix;
    config.title = Tr::sidebarTileQuoteMatrix();
    // The first caption belongs to the quotes list; the other four have to stay in the order in
    // which the constructor adds the aggregate tabs.
    config.tabCaptions = {Tr::constantQuotes(), Tr::sidebarTileProducts(), Tr::constantCompany(), Tr::constantCountry(),
                          QStringLiteral("AM")};
    config.chips = [] { return QuoteMatrixController::getSubTabList(); };
    config.dropChipList = [] { QuoteMatrixController::instance().setFilteredQuotesData(std::nullopt); };
    return config;
}

} // namespace

QuoteMatrixPage::QuoteMatrixPage(QWidget *parent)
    : QuoteOrderMatrixPageBase(QuoteMatrixController::instance(), quoteMatrixPageConfig(), parent)
{
    m_quotes = new QuoteMatrixQuotesPage(firstTab());
    firstTabColumn()->addWidget(m_quotes, 1);
    for (const QString &tab :
         {QStringLiteral("product"), QStringLiteral("company"), QStringLiteral("country"), QStringLiteral("am")}) {
        auto *holder = new QStackedWidget(tabBodies());
        // The order of adding fixes the indexes that updatePresentation uses: 0 is the data page,
        // 1 the message.
        holder->addWidget(new QuoteMatrixOtherDataPage(tab, holder));
        NoResultFoundWidget::Options hidden;
        hidden.message = Tr::constantDataNotAvailableInPresentationMode();
        holder->addWidget(new NoResultFoundWidget(hidden, holder));
        m_aggregateHolders.append(holder);
        tabBodies()->addWidget(holder);
    }
    // Called last, once the tabs and the holders that updatePresentation walks exist.
    start(m_quotes->listView()->verticalScrollBar(), CustomerAnalysisPanelsHost::quotesPanel);
}

void QuoteMatrixPage::reloadTab(int index)
{
    QuoteMatrixController::dropTabResults(index);
    // The quotes analysis is cleared whichever tab is reloaded.
    QuotesAnalysisController::instance().clearForReload();
}

bool QuoteMatrixPage::chipsAllowed() const
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    // Presentation mode hides the chips even from an admin.
    return !SettingsController::instance().presentationMode() && (access.isAdmin || access.quoteTool);
}

void QuoteMatrixPage::updatePresentation()
{
    QuoteOrderMatrixPageBase::updatePresentation();
    const bool presentation = SettingsController::instance().presentationMode();
    for (QStackedWidget *holder : m_aggregateHolders)
        holder->setCurrentIndex(presentation ? 1 : 0);
}
