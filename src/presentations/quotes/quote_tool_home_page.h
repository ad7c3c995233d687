#pragma once

#include "data/models/entities/quote_tool/quote_entity.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class CustomerAnalysisPanelsHost;
class QuoteToolBodyWidget;
class QuoteToolController;

// The quote tool's one screen: the title bar (date, New Quote, export), the body and the page's
// key bindings. Opening it reloads the customer and sender-company lists; closing it drops a
// working quote that has a quote number or no lines, and clears the number.
class QuoteToolHomePage final : public QWidget {
    Q_OBJECT
public:
    explicit QuoteToolHomePage(QWidget *parent = nullptr);
    ~QuoteToolHomePage() override;

    // "New Quote" and Ctrl+N: asks first while a reopened quote has unsaved changes.
    static void requestNewQuote(QWidget *context);
    // Runs `proceed` at once, or after the user agreed to discard the changes of a reopened
    // quote (the dialog names the quote).
    static void confirmDiscardReopenedQuote(QWidget *context, std::function<void()> proceed);
    // Whether the working quote was reopened (it has a number) and changed since it was loaded.
    [[nodiscard]] static bool hasUnsavedReopenedQuote();
    // Marks the working quote as it is now as the loaded state of the reopened quote.
    static void rememberLoadedQuote();

    void handlePageReload();
    void handleEscapePressed();
    [[nodiscard]] QuoteToolBodyWidget *body() const { return m_body; }
    // The customer's orders and quotes panels and the product's order analysis, opened from
    // the price history.
    [[nodiscard]] CustomerAnalysisPanelsHost *panels() const { return m_panels; }

private:
    void openRules();

    QPointer<QuoteToolController> m_quote;
    QuoteToolBodyWidget *m_body = nullptr;
    CustomerAnalysisPanelsHost *m_panels = nullptr;
};
