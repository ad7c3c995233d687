/*
 * Turns key presses inside the quote page into changes of the working quote, requests to the
 * manager or calls of the page's handlers. The constructor builds one table of bindings, each with
 * a condition that is asked at the key press, not when it is bound. Focus keys only store a target
 * in QuoteToolController; the widget owning that field moves the focus. Because the bindings need
 * the focus inside the page, the class also remembers the last focused widget there and gives it
 * back when the window is activated again.
 */
#include "quote_tool_shortcuts_widget.h"

#include "controllers/auth_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "data/models/entities/quote_tool/quote_tool_fixed_tables.h"
#include "functions/status_colors.h"
#include "presentations/quotes/export_quote_button.h"

#include <QApplication>
#include <QKeySequence>
#include <QTimer>
#include <QWindow>
#include <QShortcut>
#include <QWidget>

namespace {

// Steps to the entry after `current` and wraps at the end; a value missing from the list starts at
// the first entry. With three entries, index 2 gives 3 >= 3 and so 0, and a missing value has
// index -1 and also gives 0. The list must not be empty, since at(0) needs an entry.
template<class T>
T shortcutNextOf(const QList<T> &list, const T &current)
{
    const qsizetype at = list.indexOf(current);
    return list.at(at < 0 || at + 1 >= list.size() ? 0 : at + 1);
}

// The general price right alone is not enough: one of the three level rights must come with it.
bool shortcutHasPriceLevels()
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    return access.priceView && (access.showL1price || access.showL2price || access.showL3price);
}

bool shortcutHasEndCustomer()
{
    const std::optional<CustomerRemoteModel> customer = QuoteToolController::instance().customer();
    return customer && StatusColors::isQuoteToolCustomer(customer->type);
}

} // namespace

QuoteToolShortcutsWidget::QuoteToolShortcutsWidget(QWidget *page, Handlers handlers)
    : QObject(page), m_page(page), m_handlers(std::move(handlers))
{
    // `old` tells two cases apart: it is null when the window is activated, and set when the focus
    // moves between widgets. Only the second may forget the remembered field.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (!now || !m_page)
            return; // the window lost the focus: remember where it was
        const bool inPage = now == m_page || m_page->isAncestorOf(now);
        if (inPage)
            m_lastFocus = now;
        else if (old && now->window() == m_page->window())
            m_lastFocus = nullptr; // moved elsewhere in the window (not the window's activation)
    });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (!window || !m_page || m_page->window()->windowHandle() != window)
            return;
        // After the toolkit's own restoring of the window's focus.
        QTimer::singleShot(0, this, [this] { onWindowFocus(); });
    });
    const auto always = [] { return true; };
    const auto quote = [] { return &QuoteToolController::instance(); };
    const auto manager = [] { return &QuoteToolManagerController::instance(); };
    const auto focus = [quote](QTFocusNodesEnum target) {
        return [quote, target] { quote()->setFocusTarget(target); };
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;

    bind(Qt::Key_Escape, Qt::NoModifier, always, [this] {
        if (m_handlers.escape)
            m_handlers.escape();
    });
    bind(Qt::Key_N, ctrl, always, [this] {
        if (m_handlers.newQuote)
            m_handlers.newQuote();
    });
    bind(Qt::Key_R, ctrl, always, [this] {
        if (m_handlers.reload)
            m_handlers.reload();
    });
    bind(Qt::Key_1, ctrl, always, &handleQuoteTypeShortcut);
    bind(Qt::Key_2, ctrl, always, &handleExworksShortcut);
    bind(Qt::Key_3, ctrl, always, &handleCurrencyShortcut);
    bind(Qt::Key_4, ctrl, &shortcutHasPriceLevels, &handleQTGlobalLevelPriceShortcut);
    // Same rule as the sidebar's second price row: with one level, or in volume format, there is
    // nothing to step through.
    bind(
        Qt::Key_5, ctrl,
        [quote] {
            return shortcutHasPriceLevels() && quote()->globalPriceFormat() == QTGlobalPriceFormatEnum::level
                   && quote()->getLevelPriceList().size() >= 2;
        },
        &handleProductPriceFormatShortcut);
    bind(Qt::Key_6, ctrl, always, focus(QTFocusNodesEnum::discountNameFocusNode));
    bind(Qt::Key_7, ctrl, always, focus(QTFocusNodesEnum::percentDiscountFocusNode));
    bind(Qt::Key_8, ctrl, always, focus(QTFocusNodesEnum::amountDiscountFocusNode));
    bind(Qt::Key_9, ctrl, always, focus(QTFocusNodesEnum::shippingAmountFocusNode));
    bind(Qt::Key_K, ctrl, always, focus(QTFocusNodesEnum::customerFocusNode));
    bind(
        Qt::Key_G, ctrl, [quote] { return bool(quote()->customer()); },
        [this] {
            if (m_handlers.openCustomerAnalysis)
                m_handlers.openCustomerAnalysis();
        });
    bind(Qt::Key_I, ctrl, &shortcutHasEndCustomer, focus(QTFocusNodesEnum::customerUserFocusNode));
    bind(Qt::Key_J, ctrl, always, focus(QTFocusNodesEnum::fromCompanyFocusNode));
    bind(Qt::Key_L, ctrl, always, focus(QTFocusNodesEnum::productsEditorFocusNode));
    bind(Qt::Key_Y, ctrl, always, [manager] { manager()->setOpenAddCustomerForm(true); });
    bind(Qt::Key_B, ctrl, always, [manager] { manager()->setOpenAddBulkCustomersForm(true); });
    bind(Qt::Key_U, ctrl, &shortcutHasEndCustomer, [manager] { manager()->setOpenEditCustomerForm(true); });
    bind(Qt::Key_O, ctrl, &shortcutHasEndCustomer, [manager] { manager()->setOpenCustomerUsersMoreActions(true); });
    const auto hasLines = [quote] { return !quote()->products().isEmpty(); };
    bind(Qt::Key_E, ctrl | Qt::AltModifier, hasLines,
         [this] { ExportQuoteButton::exportNow(m_page, ExportQuoteType::excel); });
    bind(Qt::Key_P, ctrl | Qt::AltModifier, hasLines,
         [this] { ExportQuoteButton::exportNow(m_page, ExportQuoteType::pdf); });
}

void QuoteToolShortcutsWidget::bind(int key, Qt::KeyboardModifiers modifiers, std::function<bool()> condition,
                                    std::function<void()> action)
{
    auto *shortcut = new QShortcut(QKeySequence(QKeyCombination(modifiers, Qt::Key(key))), m_page);
    // The page or one of its children must hold the focus; a focus elsewhere in the window leaves
    // these keys to others.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // A failing condition drops the action, but the shortcut has still taken the key.
    connect(shortcut, &QShortcut::activated, this, [condition = std::move(condition), action = std::move(action)] {
        if (condition())
            action();
    });
}

void QuoteToolShortcutsWidget::handleQuoteTypeShortcut()
{
    QuoteToolController &quote = QuoteToolController::instance();
    quote.setQuoteType(shortcutNextOf(QuoteToolFixedTables::quoteTypeList(), quote.quoteType()));
}

// The sender company follows the exworks entry, so both calls belong together, as in the sidebar's
// exworks tabs.
void QuoteToolShortcutsWidget::handleExworksShortcut()
{
    QuoteToolController &quote = QuoteToolController::instance();
    const QTExworkEntity next = shortcutNextOf(QuoteToolFixedTables::exworksList(), quote.exwork());
    quote.setExwork(next);
    quote.updateFromCompanyWithExworks(next);
}

void QuoteToolShortcutsWidget::handleCurrencyShortcut()
{
    QuoteToolController &quote = QuoteToolController::instance();
    quote.setCurrency(shortcutNextOf(QuoteToolFixedTables::currenciesList(), quote.currency()));
}

// Here 0 stands for level and 1 for volume, the order of the sidebar's format tabs, so the call
// switches between the two.
void QuoteToolShortcutsWidget::handleQTGlobalLevelPriceShortcut()
{
    QuoteToolController &quote = QuoteToolController::instance();
    quote.updateGlobalPriceFormat(quote.globalPriceFormat() == QTGlobalPriceFormatEnum::level ? 1 : 0);
}

void QuoteToolShortcutsWidget::handleProductPriceFormatShortcut()
{
    QuoteToolController &quote = QuoteToolController::instance();
    const QList<ProductPriceFormatEnum> levels = quote.getLevelPriceList();
    if (levels.isEmpty())
        return;
    // Worked out as an index, as updateProductPriceFormat takes a position in this list: with two
    // levels, 1 goes back to 0.
    const qsizetype at = levels.indexOf(quote.levelPriceFormat());
    quote.updateProductPriceFormat(int(at < 0 || at + 1 >= levels.size() ? 0 : at + 1));
}

void QuoteToolShortcutsWidget::onWindowFocus()
{
    // This runs from a zero timer, so the page may be hidden or the window inactive by now.
    if (!m_page || !m_page->isVisible() || !m_page->window()->isActiveWindow())
        return;
    QWidget *current = QApplication::focusWidget();
    if (current && (current == m_page || m_page->isAncestorOf(current)))
        return; // the focus is back where it was
    // When the remembered field is gone, hidden or disabled, the page itself takes the focus only
    // if no other widget has it.
    if (m_lastFocus && m_lastFocus->isVisible() && m_lastFocus->isEnabled())
        m_lastFocus->setFocus(Qt::ActiveWindowFocusReason);
    else if (!current)
        m_page->setFocus(Qt::ActiveWindowFocusReason);
}
