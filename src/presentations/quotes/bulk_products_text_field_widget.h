#pragma once

#include "functions/quote_tool/quote_bulk_entry.h"

#include <QPoint>
#include <QPointer>
#include <QPropertyNotifier>
#include <QTimer>
#include <QWidget>

#include <optional>

class QKeyEvent;

class BulkProductsSuggestionsWidget;
class BulkTextFieldToolbarWidget;
class QLabel;
class QTProductActionDropDownWidget;
class VDDropDownController;
class QPlainTextEdit;
class QuoteToolController;
class StyleableTextFieldController;

// The bulk editor of the quote tool page: one product code and quantity per line. 500 ms after
// the last change its text becomes the working quote's lines; a change of the lines elsewhere
// (the refresh flag) rewrites the text from the lines. A pending evaluation still runs when the
// editor closes.
class BulkProductsTextFieldWidget final : public QWidget {
    Q_OBJECT
public:
    explicit BulkProductsTextFieldWidget(QWidget *parent = nullptr);
    ~BulkProductsTextFieldWidget() override;

    [[nodiscard]] QPlainTextEdit *editor() const { return m_edit; }
    [[nodiscard]] QString text() const;
    [[nodiscard]] BulkTextFieldToolbarWidget *toolbar() const { return m_toolbar; }
    [[nodiscard]] bool isEvaluationPending() const { return m_evalTimer.isActive(); }
    // The paste of Ctrl+V from the clipboard's plain text ("No Text Copied" without text).
    void handlePasteIntent();
    // For every text line, the quote line whose menu its number opens (-1: none).
    [[nodiscard]] QList<int> lineOwners();
    // The line menu of the quote line at the position, opened at `at`.
    void openLineMenu(int position, QPoint at);
    [[nodiscard]] QTProductActionDropDownWidget *lineMenu() const { return m_lineMenu; }
    // Runs a pending evaluation now and publishes its lines at once.
    void flushEvaluation();
    // The empty editor's text: "Enter Product Code and Qty", a blank line and four examples made
    // of catalog codes (code and 2, code and 50, 100 and code, 10 and code); without codes the
    // first line alone.
    [[nodiscard]] static QString placeholderFor(const QStringList &codes);

    // The list of codes under the caret while suggestions are on (every change of the text,
    // Ctrl+Space) and the caret's word matches a code; Escape turns them off until the next
    // change. Up, Down and Enter work the list while it shows.
    [[nodiscard]] BulkProductsSuggestionsWidget *suggestions() const;
    void showSuggestions();
    void hideSuggestions();
    // Writes the chosen code into the caret's line.
    void chooseSuggestion(const QString &code);
    // The bubble naming the current code while the pointer is over a former one.
    [[nodiscard]] QLabel *deprecationBubble() const;
    void showDeprecationBubble(const QString &former, const QString &current, QPoint globalPointer);
    void hideDeprecationBubble();
    // The highlighting and the suggestions take a changed catalog 3 s after its last change
    // (a change during the first synchronisation 3 s after it ends); the lines read the
    // catalog as it is.
    [[nodiscard]] bool isCodesRefreshPending() const { return m_codesRefreshTimer.isActive(); }
    [[nodiscard]] StyleableTextFieldController *styleController() const { return m_styles; }

Q_SIGNALS:
    void viewClearButtonChanged(bool shown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The construction's parts: the editor under its toolbar with the line menu and the shortcut
    // hint; the highlighting of its codes; the quote's and the catalog's changes it follows.
    void buildEditor();
    void buildHighlighting();
    void watchQuote();
    void watchCatalog();

    void eval();
    void evalTimerFn(bool publishNow);
    void publishEvaluatedLines();
    void rewriteFromLines();
    void rebuildStyles();
    void catalogChanged();
    void updateSuggestions();
    bool handleKey(QKeyEvent *event);
    [[nodiscard]] const QuoteBulkCodeIndex &codeIndex();

    QPointer<QuoteToolController> m_quote;
    QPlainTextEdit *m_edit = nullptr;
    BulkTextFieldToolbarWidget *m_toolbar = nullptr;
    VDDropDownController *m_menuController = nullptr;
    QTProductActionDropDownWidget *m_lineMenu = nullptr;
    StyleableTextFieldController *m_styles = nullptr;
    QTimer m_evalTimer;
    QTimer m_codesRefreshTimer;
    QPropertyNotifier m_catalogNotifier;
    QPropertyNotifier m_firstSyncNotifier;
    bool m_catalogChangedBeforeSync = false;
    std::optional<QString> m_lastEvaluatedText;
    // The last evaluation's lines until they reach the quote.
    std::optional<QList<QuoteSingleProductModel>> m_unpublishedLines;
    bool m_viewClearButton = false;
    bool m_suggestionsEnabled = false;
    bool m_rewriting = false;
    std::optional<QuoteBulkCodeIndex> m_index;
    // The catalog's current codes, upper case, in catalog order.
    QStringList m_partcodes;
    QPointer<BulkProductsSuggestionsWidget> m_suggestions;
    QPointer<QLabel> m_bubble;
    bool m_choosing = false;
    // Where the pointer was last over the text (global), for the bubble of a former code.
    QPoint m_lastPointer;
    const QObject *m_textViewport = nullptr; // compared only
};
