#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// The quote tool page's 24 key bindings, active while the focus is inside the page. A binding
// whose condition does not hold (price rights, a customer, lines) does nothing.
class QuoteToolShortcutsWidget final : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void()> escape;
        std::function<void()> reload;
        std::function<void()> newQuote;
        // Ctrl+G: the customer panel of the current analysis kind for the quote's customer.
        std::function<void()> openCustomerAnalysis;
    };

    QuoteToolShortcutsWidget(QWidget *page, Handlers handlers);

    // The bindings' effects on the working quote.
    static void handleQuoteTypeShortcut();
    static void handleExworksShortcut();
    static void handleCurrencyShortcut();
    static void handleQTGlobalLevelPriceShortcut();
    static void handleProductPriceFormatShortcut();

    // The window got the focus back: the field that held it inside the page takes it again, or
    // the page itself when none did.
    void onWindowFocus();
    [[nodiscard]] QWidget *lastFocus() const { return m_lastFocus; }

private:
    void bind(int key, Qt::KeyboardModifiers modifiers, std::function<bool()> condition, std::function<void()> action);

    QWidget *m_page = nullptr;
    Handlers m_handlers;
    QPointer<QWidget> m_lastFocus;
};
