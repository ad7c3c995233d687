#pragma once

#include "data/models/entities/quote_tool/quote_entity.h"
#include "data/models/remote/customer/customer_remote_model.h"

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

    // Milliseconds after the page's start from which changed analysis subjects open panels.
    static constexpr int panelsAfterMs = 100;

    void handlePageReload();
    void handleEscapePressed();
    // Ctrl+G: the quote's customer becomes the subject of the current analysis kind.
    void openCustomerAnalysis();
    [[nodiscard]] QuoteToolBodyWidget *body() const { return m_body; }
    // The customer panels, once the page follows the subjects (none before).
    [[nodiscard]] CustomerAnalysisPanelsHost *panels() const { return m_panels; }

private:
    void openRules();
    void setOpeningSubject();
    void followCustomer();

    QPointer<QuoteToolController> m_quote;
    QuoteToolBodyWidget *m_body = nullptr;
    CustomerAnalysisPanelsHost *m_panels = nullptr; // a child of the page
    // The customer the subjects were last set for (by id and type), to follow a change.
    std::optional<CustomerRemoteModel> m_followedCustomer;
};
