/*
 * Turns typed text into quote lines and back. Every text change restarts a timer; when it runs out
 * the text is evaluated against the catalog and the current lines, and the result is handed to the
 * quote one event loop turn later. In the other direction a refresh request rewrites the text from
 * the quote's lines. The last evaluated text is remembered so that such a rewrite is not evaluated
 * again, and so that line menus open only while text and quote agree. The catalog also feeds the
 * highlighting rules and the suggestion list, which float over the window and are removed by the
 * destructor.
 */
#include "bulk_products_text_field_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/bulk_editor_colors.h"
#include "constants/app_type_scale.h"
#include "controllers/app_controller.h"
#include "controllers/products_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/reactive.h"
#include "data/models/general/notification_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/quote_tool/quote_bulk_suggestions.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "presentations/quotes/bulk_products_suggestions_widget.h"
#include "presentations/quotes/bulk_text_field_toolbar_widget.h"
#include "presentations/quotes/qt_product_action_drop_down_widget.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/textfields/styleable_text_field_controller.h"
#include "presentations/quotes/quote_tool_style.h"
#include "presentations/quotes/quote_focus_requests.h"
#include "widgets/base/shared/vd_value.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QPropertyNotifier>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// The first is the pause in typing before the text is evaluated, the second the quiet time after a
// catalog change before the highlighting rules are built again.
constexpr int kBulkEvalDelayMs = 500;
constexpr int kBulkCodesRefreshDelayMs = 3000;

// The editor's text field: typed characters upper-cased, pastes handed to the owner, and the
// line-number column at its line-start side.
class BulkProductsPlainTextEdit final : public QPlainTextEdit {
public:
    explicit BulkProductsPlainTextEdit(QWidget *parent) : QPlainTextEdit(parent)
    {
        m_numbers = new BulkLineNumberColumn(this);
        // The column is a separate widget beside the viewport, so it has to be repainted whenever
        // the text scrolls or changes.
        connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &, int) { m_numbers->update(); });
        // The column's width depends on whether there is text, so the first character typed and
        // the last one deleted both move the margin.
        connect(this, &QPlainTextEdit::textChanged, this, [this] { placeNumbers(); });
        placeNumbers();
    }
    std::function<void()> onPaste;
    // The owner's keys first (the suggestion list); true: used.
    std::function<bool(QKeyEvent *)> onKey;
    std::function<void()> onFocusOut;
    // The caption of the shortcut into the editor, in the bottom corner.
    QLabel *hint = nullptr;
    // The quote line of each text line (-1: none), and the opening of a line's menu.
    std::function<QList<int>()> owners;
    std::function<void(int position, QPoint at)> openMenu;

    // The text line at a height of the number column, or -1.
    [[nodiscard]] int lineAt(int y) const
    {
        // Walks from the first visible block, so the cost depends on what is on screen and not on
        // the length of the text. The heights are viewport coordinates, which the column shares
        // because placeNumbers() puts it at the same top. Below the last line the result is -1.
        for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
            const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
            if (box.top() > height())
                break;
            if (y >= box.top() && y < box.bottom())
                return block.blockNumber();
        }
        return -1;
    }
    [[nodiscard]] QWidget *numberColumn() const { return m_numbers; }

private:
    // One number per text line; under the pointer a line that made a quote line shows its menu
    // button instead.
    class BulkLineNumberColumn final : public QWidget {
    public:
        explicit BulkLineNumberColumn(BulkProductsPlainTextEdit *edit) : QWidget(edit), m_edit(edit)
        {
            setMouseTracking(true);
        }
        int hovered = -1;
        // While the menu is open the hovered line is frozen, so the button stays on the line the
        // menu belongs to even when the pointer moves into the menu.
        bool menuOpen = false;

    protected:
        void paintEvent(QPaintEvent *) override
        {
            const AppColors &colors = styles().colors();
            QPainter painter(this);
            painter.fillRect(rect(), AppColors::withOpacity(colors.mutedTextColor, underMouse() ? 0.1175 : 0.075));
            if (m_edit->document()->isEmpty())
                return;
            // Fetched once per paint, since the owner works the list out from the whole text on
            // each call.
            const QList<int> owners = m_edit->owners ? m_edit->owners() : QList<int>();
            QFont font = painter.font();
            font.setPixelSize(AppTypeScale::body);
            font.setLetterSpacing(QFont::AbsoluteSpacing, QuoteToolStyle::defaults().bulkOwnerLetterSpacing);
            painter.setFont(font);
            painter.setPen(colors.mutedTextColor);
            for (QTextBlock block = m_edit->firstVisibleBlock(); block.isValid(); block = block.next()) {
                const QRectF box = m_edit->blockBoundingGeometry(block).translated(m_edit->contentOffset());
                if (box.top() > height())
                    break;
                const int line = block.blockNumber();
                const QRect row(0, int(box.top()), width(), int(box.height()));
                // A line missing from the list counts as -1, so with an empty list every line
                // shows its number.
                if (line == hovered && owners.value(line, -1) >= 0) {
                    const QPixmap more = styles().icons().moreMenu.icon(16, colors.mutedTextColor).pixmap(16, 16);
                    painter.drawPixmap(row.center() - QPoint(8, 8), more);
                    continue;
                }
                painter.drawText(row.adjusted(QuoteToolStyle::defaults().bulkLineNumberInset, 0, 0, 0),
                                 int(Qt::AlignLeading | Qt::AlignVCenter), QString::number(line + 1));
            }
        }
        void mouseMoveEvent(QMouseEvent *event) override
        {
            const int line = m_edit->lineAt(int(event->position().y()));
            if (line != hovered && !menuOpen) {
                hovered = line;
                update();
            }
        }
        void leaveEvent(QEvent *) override
        {
            if (!menuOpen) {
                hovered = -1;
                update();
            }
        }
        void mousePressEvent(QMouseEvent *event) override
        {
            const int line = m_edit->lineAt(int(event->position().y()));
            // A press below the last line gives line -1, for which value() returns the default -1,
            // so nothing opens. What is passed on is the position of the quote line, which can
            // differ from the text line's number.
            const int owner = m_edit->owners ? m_edit->owners().value(line, -1) : -1;
            if (owner >= 0 && m_edit->openMenu)
                m_edit->openMenu(owner, mapToGlobal(QPoint(0, int(event->position().y()))));
        }

    private:
        BulkProductsPlainTextEdit *m_edit;
    };

    void placeNumbers()
    {
        // An empty editor has no numbers to show and keeps just a narrow strip.
        const int width = document()->isEmpty() ? 8 : 30;
        setViewportMargins(layoutDirection() == Qt::RightToLeft ? 0 : width, 0,
                           layoutDirection() == Qt::RightToLeft ? width : 0, 0);
        const QRect area = contentsRect();
        // QRect::right() is the last pixel inside, hence the + 1: an area from 0 to 299 with a
        // width of 30 starts the column at 270 and ends it at 299.
        m_numbers->setGeometry(layoutDirection() == Qt::RightToLeft ? area.right() - width + 1 : area.left(),
                               area.top(), width, area.height());
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QPlainTextEdit::resizeEvent(event);
        placeNumbers();
        placeHint();
    }

public:
    void placeHint()
    {
        // The first resize can come before the owner has set the hint.
        if (!hint)
            return;
        hint->adjustSize();
        const QRect area = contentsRect();
        const int x = layoutDirection() == Qt::RightToLeft ? area.left() + 8 : area.right() - 8 - hint->width();
        hint->move(x, area.bottom() - 8 - hint->height());
        hint->raise();
    }

protected:
    bool event(QEvent *event) override
    {
        // Escape closes the suggestions before the page's own binding sees it.
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            // Accepting the override makes Qt deliver Escape to this widget as an ordinary key
            // press, which then reaches onKey.
            event->accept();
            return true;
        }
        return QPlainTextEdit::event(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QPlainTextEdit::focusOutEvent(event);
        if (onFocusOut)
            onFocusOut();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // The order matters: the suggestion list must get Enter and the arrows before they edit
        // the text or move the caret, and the paste key must be caught before the base class
        // inserts the clipboard as it is.
        if (onKey && onKey(event))
            return;
        if (event->matches(QKeySequence::Paste)) {
            if (onPaste)
                onPaste();
            return;
        }
        const QString text = event->text();
        // Typing "a" inserts "A" in place of any selection. Digits, signs and letters already in
        // upper case differ in nothing from their upper-case form and go to the base class, as do
        // key combinations such as Ctrl+C.
        if (!text.isEmpty() && text.at(0).isLetter() && text != text.toUpper()
            && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            insertPlainText(text.toUpper());
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    // Reached by pastes that do not come from the key, such as the context menu's. The data is
    // left alone here, because the owner reads the clipboard itself and decides how the text is
    // merged.
    void insertFromMimeData(const QMimeData *) override
    {
        if (onPaste)
            onPaste();
    }

private:
    BulkLineNumberColumn *m_numbers = nullptr;

public:
    // Closing also forgets the hovered line, since the pointer may have left the column while the
    // menu was open; the next mouse move sets it again.
    void setMenuOpen(bool open)
    {
        m_numbers->menuOpen = open;
        if (!open)
            m_numbers->hovered = -1;
        m_numbers->update();
    }
};

} // namespace

BulkProductsTextFieldWidget::BulkProductsTextFieldWidget(QWidget *parent)
    : QWidget(parent), m_quote(&QuoteToolController::instance())
{
    buildEditor();
    buildHighlighting();

    m_evalTimer.setSingleShot(true);
    m_evalTimer.setInterval(kBulkEvalDelayMs);
    connect(&m_evalTimer, &QTimer::timeout, this, [this] { evalTimerFn(false); });

    m_rewriting = true;
    m_edit->setPlainText(QuoteBulkEntry::lineText(m_quote->products()));
    m_edit->moveCursor(QTextCursor::End);
    m_rewriting = false;
    // Connected after the text has been filled in, so the filling itself sets off nothing. eval()
    // has to run before updateSuggestions(): it switches the suggestions back on after Escape, and
    // the same keystroke can then show the list.
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        eval();
        updateSuggestions();
    });
    connect(m_edit, &QPlainTextEdit::cursorPositionChanged, this, [this] { updateSuggestions(); });

    watchQuote();
    watchCatalog();
    // Put off until the event loop runs, when construction is over. An editor that opens with text
    // does not ask for the focus.
    QTimer::singleShot(0, this, [this] {
        if (m_quote && text().isEmpty())
            m_quote->setFocusTarget(QTFocusNodesEnum::productsEditorFocusNode);
    });
    eval();
}

void BulkProductsTextFieldWidget::buildEditor()
{
    const AppColors &colors = styles().colors();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *edit = new BulkProductsPlainTextEdit(this);
    edit->onPaste = [this] { handlePasteIntent(); };
    edit->onKey = [this](QKeyEvent *event) { return handleKey(event); };
    edit->onFocusOut = [this] {
        // A press on a row keeps the focus here; a press anywhere else ends the list.
        hideSuggestions();
    };
    edit->owners = [this] { return lineOwners(); };
    m_menuController = new VDDropDownController(this);
    m_lineMenu = new QTProductActionDropDownWidget(nullptr, m_menuController, this);
    // Takes no room in the editor: it only carries the menu, which openLineMenu() shows at the
    // point that was pressed.
    m_lineMenu->setFixedSize(0, 0);
    m_lineMenu->dropdown()->setContext(edit);
    connect(m_lineMenu, &QTProductActionDropDownWidget::visibilityChanged, this,
            [edit](bool visible, bool) { edit->setMenuOpen(visible); });
    edit->openMenu = [this](int position, QPoint at) { openLineMenu(position, at); };
    m_edit = edit;
    m_edit->setObjectName(QStringLiteral("bulkProductsEditor"));
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_edit->setStyleSheet(QStringLiteral("QPlainTextEdit { border: %4px solid %1; background: %2; }"
                                         " QPlainTextEdit:focus { border-color: %3; }")
                              .arg(AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.075)),
                                   AppColors::toCss(colors.backgroundColor), AppColors::toCss(colors.accentColor),
                                   QString::number(QuoteToolStyle::defaults().editBorder)));
    // The text's colour through the palette, so that the placeholder keeps the muted colour of
    // its own role (a style sheet's colour would tint it too).
    QPalette editPalette = m_edit->palette();
    editPalette.setColor(QPalette::Text, colors.errorColor);
    editPalette.setColor(QPalette::PlaceholderText, colors.mutedTextColor);
    m_edit->setPalette(editPalette);
    // Up to four real codes from the catalog serve as examples in the placeholder; products with a
    // blank code are passed over.
    QStringList exampleCodes;
    for (const ProductLocalModelV2 &product : ProductsController::instance().products().values()) {
        if (!product.partcode.trimmed().isEmpty())
            exampleCodes.append(product.partcode.trimmed());
        if (exampleCodes.size() == 4)
            break;
    }
    m_edit->setPlaceholderText(placeholderFor(exampleCodes));
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    m_toolbar = new BulkTextFieldToolbarWidget(this, this);
    // The editor is already in the layout, so inserting at 0 and 1 gives toolbar, divider, editor
    // from top to bottom.
    layout->insertWidget(0, m_toolbar);
    layout->insertWidget(1, new VDHorizontalDividerWidget(this));
    edit->hint = PlainLabel::make(styles().shortcuts().generateShortcut(QStringLiteral("l"), false, true), edit);
    edit->hint->setObjectName(QStringLiteral("bulkProductsShortcutHint"));
    {
        VDKitPalette::setPixelSize(edit->hint, AppTypeScale::bodyLarge);
        edit->hint->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                      .arg(AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.75))));
        // The caption lies over the text area; presses on it must still reach the text below.
        edit->hint->setAttribute(Qt::WA_TransparentForMouseEvents);
        edit->placeHint();
    }
}

void BulkProductsTextFieldWidget::buildHighlighting()
{
    // The order of the steps matters: the highlighter must exist before it gets a base format, and
    // rebuildStyles() fills in the rules that exempt known parts of the text from that format.
    m_styles = new StyleableTextFieldController(m_edit->document(), {});
    m_styles->trackHover(m_edit);
    // Text that no rule claims (a code the catalog does not know, a stray word) is underlined in red.
    QTextCharFormat unknown;
    unknown.setForeground(styles().colors().textColor);
    unknown.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    unknown.setUnderlineColor(styles().colors().errorColor);
    m_styles->setBaseFormat(unknown);
    // After the highlighter's: the pointer is known before a part's enter runs.
    m_textViewport = m_edit->viewport();
    m_edit->viewport()->installEventFilter(this);
    rebuildStyles();
}

void BulkProductsTextFieldWidget::watchQuote()
{
    // The refresh flag is a signal and its value is ignored: each change means that the text
    // should be taken again from the quote's lines.
    Reactive::watch<bool>(
        this, [] { return QuoteToolManagerController::instance().productsEditorRefresh(); },
        [this](const bool &) { rewriteFromLines(); }, false);
    QPointer<QuoteToolController> quote = m_quote;
    Reactive::watch<std::optional<CustomerRemoteModel>>(
        this, [quote] { return quote ? quote->customer() : std::nullopt; },
        [this](const std::optional<CustomerRemoteModel> &) {
            // The text has not changed, so eval() would skip it as already evaluated. Forgetting
            // the last text forces a new evaluation, with the quote's pricing read again when the
            // timer runs out.
            m_lastEvaluatedText.reset();
            m_evalTimer.stop();
            eval();
        },
        false);
    QuoteFocusRequests::follow(this, quote, [this](QTFocusNodesEnum target) {
        // The page drops the request once every owner has seen it.
        if (target == QTFocusNodesEnum::productsEditorFocusNode && m_quote)
            m_edit->setFocus(Qt::OtherFocusReason);
    });
}

void BulkProductsTextFieldWidget::watchCatalog()
{
    // Every change of the catalog: the lines read it at once, the highlighting and the
    // suggestions 3 s after the last change (once the first synchronisation is done).
    m_codesRefreshTimer.setSingleShot(true);
    m_codesRefreshTimer.setInterval(kBulkCodesRefreshDelayMs);
    connect(&m_codesRefreshTimer, &QTimer::timeout, this,
            [this] { QTimer::singleShot(0, this, [this] { rebuildStyles(); }); });
    // The notifiers are kept in members because a QPropertyNotifier ends its subscription when it
    // is destroyed.
    m_catalogNotifier = ProductsController::instance().bindableProducts().addNotifier([this] { catalogChanged(); });
    // A catalog that changed while the first synchronisation ran is taken once it is done.
    m_firstSyncNotifier = AppController::instance().bindableIsFirstSyncDone().addNotifier([this] {
        if (m_catalogChangedBeforeSync && AppController::instance().isFirstSyncDone()) {
            m_catalogChangedBeforeSync = false;
            m_codesRefreshTimer.start();
        }
    });
}

BulkProductsTextFieldWidget::~BulkProductsTextFieldWidget()
{
    // The bubble and the list are children of the window, not of this widget, so they would stay
    // on screen if they were not deleted here. The flush comes while the text field still exists:
    // child widgets are destroyed later, by the QWidget destructor.
    hideDeprecationBubble();
    if (m_suggestions)
        delete m_suggestions.data();
    // What was typed just before the editor closed still reaches the quote.
    flushEvaluation();
}

QString BulkProductsTextFieldWidget::text() const
{
    return m_edit->toPlainText();
}

QString BulkProductsTextFieldWidget::placeholderFor(const QStringList &codes)
{
    QString text = Tr::constantEnter() + QLatin1Char(' ') + Tr::constantProductCode() + QLatin1Char(' ')
                   + Tr::constantAnd() + QLatin1Char(' ') + Tr::constantQuantity();
    if (codes.isEmpty())
        return text;
    // Wraps round when there are fewer than four codes: with A and B the example lines read A 2, B
    // 50, 100 A and 10 B. They show that the quantity may stand on either side of the code.
    const auto code = [&codes](int i) { return codes.at(i % codes.size()); };
    const QString gap = QStringLiteral("    ");
    text += QStringLiteral("\n\n") + code(0) + gap + QStringLiteral("2\n") + code(1) + gap + QStringLiteral("50\n")
            + QStringLiteral("100") + gap + code(2) + QLatin1Char('\n') + QStringLiteral("10") + gap + code(3);
    return text;
}

void BulkProductsTextFieldWidget::catalogChanged()
{
    // Dropped at once, even during the first synchronisation, so the next evaluation already reads
    // the new catalog. Just the costlier rebuild of the highlighting waits.
    m_index.reset();
    if (!AppController::instance().isFirstSyncDone()) {
        m_catalogChangedBeforeSync = true;
        return;
    }
    m_codesRefreshTimer.start();
}

// Built on first use after a catalog change and kept until the next one. The reference must not be
// held across a return to the event loop, because catalogChanged() destroys the index it points
// to.
const QuoteBulkCodeIndex &BulkProductsTextFieldWidget::codeIndex()
{
    if (!m_index)
        m_index.emplace(ProductsController::instance().products().values());
    return *m_index;
}

// Builds the highlighting rules and, in the same pass, the upper-case codes that
// updateSuggestions() searches. Until it runs again, both keep the state of the catalog at the
// last call.
void BulkProductsTextFieldWidget::rebuildStyles()
{
    const AppColors &colors = styles().colors();
    const QList<ProductLocalModelV2> &catalog = ProductsController::instance().products().values();
    QStringList codes;
    QList<TextPartStyleDefinition> rules;
    m_partcodes.clear();
    // The hover callbacks are stored with the rules, so they hold a guarded pointer and do nothing
    // once this widget is gone.
    QPointer<BulkProductsTextFieldWidget> self(this);
    for (const ProductLocalModelV2 &product : catalog) {
        if (!product.partcode.trimmed().isEmpty()) {
            codes.append(QRegularExpression::escape(product.partcode));
            m_partcodes.append(product.partcode.toUpper());
        }
        if (product.productHistory) {
            for (const QString &former : *product.productHistory) {
                if (former.isEmpty())
                    continue;
                const QString current = product.partcode;
                // The look-arounds demand a whole word in which a hyphen counts as a letter: the
                // former code AB is found in "AB 2" but not in "AB-1" or "XAB".
                rules.append(
                    {QStringLiteral("(?<![\\w-])") + QRegularExpression::escape(former) + QStringLiteral("(?![\\w-])"),
                     colors.textColor, std::nullopt, std::nullopt,
                     [self, former, current] {
                         if (self)
                             self->showDeprecationBubble(former, current, self->m_lastPointer);
                     },
                     [self] {
                         if (self)
                             self->hideDeprecationBubble();
                     },
                     BulkEditorColors::formerCodeColor()});
            }
        }
    }
    // Longest first, because an alternation takes the first branch that fits. With AB before AB/1,
    // the text "AB/1" would match as AB, since a slash ends a word here, and leave "/1" marked as
    // unknown.
    std::sort(codes.begin(), codes.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    if (!codes.isEmpty())
        rules.append({QStringLiteral("(?<![\\w-])(") + codes.join(QLatin1Char('|')) + QStringLiteral(")(?![\\w-])"),
                      colors.textColor,
                      std::nullopt,
                      std::nullopt,
                      {},
                      {}});
    // Whole numbers and decimals with an optional sign: 12, -3 and 2.5 match, while 12A and 1.2.3
    // do not and keep the underline unless another rule claims them.
    rules.append({QStringLiteral("(?<![\\w.])[+-]?\\d+(\\.\\d+)?(?![\\w.])"),
                  colors.textColor,
                  std::nullopt,
                  std::nullopt,
                  {},
                  {}});
    // Without a rule for white space the gaps between codes and quantities would carry the wavy
    // underline too.
    rules.append({QStringLiteral("\\s+"), colors.textColor, std::nullopt, std::nullopt, {}, {}});
    m_styles->updateStylesPattern(TextPartStyleDefinitions(rules));
}

void BulkProductsTextFieldWidget::eval()
{
    const QString current = text();
    const bool shown = !current.isEmpty();
    if (VDValue::replaced(m_viewClearButton, shown))
        Q_EMIT viewClearButtonChanged(shown);
    // Text equal to the last evaluated one needs no work, which is what stops a rewrite from the
    // quote's lines from being evaluated again. Empty text is let through even when it was the
    // last one evaluated.
    if (!current.isEmpty() && m_lastEvaluatedText == current)
        return;
    m_suggestionsEnabled = true;
    // Starting a running timer begins its 500 ms again, so evaluation waits for a pause in typing.
    m_evalTimer.start();
}

// Evaluates the text as it is now, with the quote's present lines and pricing as input. Normally
// the result waits one event loop turn and is handed over if the editor is visible by then;
// otherwise it stays stored for flushEvaluation(). With publishNow it is handed over before the
// call returns, which the destructor needs because a queued call would no longer run.
void BulkProductsTextFieldWidget::evalTimerFn(bool publishNow)
{
    if (!m_quote)
        return;
    const QString current = text();
    m_lastEvaluatedText = current;
    const QuoteBulkPricing pricing{m_quote->currency().code, m_quote->exwork().code, m_quote->priceFormat(),
                                   m_quote->priceAccess()};
    const QList<QuoteSingleProductModel> lines =
        QuoteBulkEntry::evaluate(current, m_quote->products(), codeIndex(), pricing);
    m_unpublishedLines = lines;
    if (publishNow) {
        publishEvaluatedLines();
        return;
    }
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            publishEvaluatedLines();
    });
}

void BulkProductsTextFieldWidget::publishEvaluatedLines()
{
    if (!m_quote || !m_unpublishedLines)
        return;
    // The stored lines are taken out before setProducts() runs, so a call that arrives during it,
    // or a turn queued earlier, finds nothing and does not hand the same lines over twice.
    const QList<QuoteSingleProductModel> lines = std::move(*m_unpublishedLines);
    m_unpublishedLines.reset();
    m_quote->setProducts(lines);
}

void BulkProductsTextFieldWidget::flushEvaluation()
{
    // Lines evaluated but not handed over yet (the editor was hidden before their turn came)
    // are handed over too, so nothing typed is lost when the editor closes.
    if (m_evalTimer.isActive()) {
        m_evalTimer.stop();
        evalTimerFn(true);
        return;
    }
    publishEvaluatedLines();
}

void BulkProductsTextFieldWidget::rewriteFromLines()
{
    if (!m_quote)
        return;
    const QString lineText = QuoteBulkEntry::lineText(m_quote->products());
    // Has to be set before the text: setPlainText() emits textChanged, and eval() then finds
    // non-empty text already evaluated and leaves the quote alone.
    m_lastEvaluatedText = lineText;
    m_rewriting = true;
    m_edit->setPlainText(lineText);
    m_edit->moveCursor(QTextCursor::End);
    m_rewriting = false;
    if (lineText.trimmed().isEmpty() && isVisible())
        m_quote->setFocusTarget(QTFocusNodesEnum::productsEditorFocusNode);
}

QList<int> BulkProductsTextFieldWidget::lineOwners()
{
    // A text line's menu belongs to the quote line it made: only once the quote holds the lines
    // of this very text.
    const QString current = text();
    if (!m_quote || m_lastEvaluatedText != current || isEvaluationPending())
        return {};
    // The entries are positions in the quote's product list. One at or past its end becomes -1:
    // with 3 products, 3 turns into -1 while 2 stays.
    QList<int> owners = QuoteBulkEntry::lineOwners(current, codeIndex());
    const qsizetype lines = m_quote->products().size();
    for (int &owner : owners)
        if (owner >= lines)
            owner = -1;
    return owners;
}

void BulkProductsTextFieldWidget::openLineMenu(int position, QPoint at)
{
    if (!m_quote || position < 0 || position >= m_quote->products().size())
        return;
    // A menu open for another line is closed before the position changes, and the new one is shown
    // once the position is set.
    m_menuController->hide();
    m_lineMenu->setPosition(position);
    m_menuController->show(nullptr, at);
}

void BulkProductsTextFieldWidget::handlePasteIntent()
{
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    if (!mime || !mime->hasText() || mime->text().isEmpty()) {
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::messageBannerNoTextCopied()}));
        return;
    }
    const QTextCursor cursor = m_edit->textCursor();
    const QuoteBulkEntry::Pasted pasted =
        QuoteBulkEntry::paste(text(), cursor.selectionStart(), cursor.selectionEnd(), mime->text());
    // Replacing the whole text puts the caret at the start and clears the undo history, so the
    // caret is set again from the merged result. The change also starts an evaluation through
    // textChanged.
    m_edit->setPlainText(pasted.text);
    QTextCursor caret = m_edit->textCursor();
    caret.setPosition(std::min(pasted.caret, int(pasted.text.size())));
    m_edit->setTextCursor(caret);
    m_edit->verticalScrollBar()->setValue(m_edit->verticalScrollBar()->maximum());
}

// Null while the list is hidden, although the widget is kept for the next time.
BulkProductsSuggestionsWidget *BulkProductsTextFieldWidget::suggestions() const
{
    return m_suggestions && m_suggestions->isVisible() ? m_suggestions.data() : nullptr;
}

void BulkProductsTextFieldWidget::showSuggestions()
{
    m_suggestionsEnabled = true;
    updateSuggestions();
}

void BulkProductsTextFieldWidget::hideSuggestions()
{
    if (!m_suggestions || !m_suggestions->isVisible())
        return;
    m_suggestions->hide();
    // Asks for the focus back only if the window is active and no widget at all has it. If the
    // user moved on to another field, that field keeps it.
    if (isVisible() && !m_edit->hasFocus() && m_edit->window()->isActiveWindow() && m_quote
        && QApplication::focusWidget() == nullptr)
        m_quote->setFocusTarget(QTFocusNodesEnum::productsEditorFocusNode);
}

void BulkProductsTextFieldWidget::updateSuggestions()
{
    if (!m_suggestionsEnabled || m_choosing)
        return;
    const QString current = text();
    const QTextCursor caret = m_edit->textCursor();
    // On a fresh last line there is no word to complete: in "ABC 2" followed by a line break, a
    // caret at the very end hides the list.
    const bool atEndOfEmptyLine = caret.position() >= current.size() && current.endsWith(QLatin1Char('\n'));
    if (current.isEmpty() || atEndOfEmptyLine || caret.hasSelection() || !m_edit->isVisible()) {
        hideSuggestions();
        return;
    }
    const QString filter = QuoteBulkSuggestions::filterAt(current, caret.position());
    QStringList rows = QuoteBulkSuggestions::matching(m_partcodes, filter);
    if (rows.isEmpty()) {
        hideSuggestions();
        return;
    }
    QWidget *overlay = window();
    if (!m_suggestions) {
        QPointer<BulkProductsTextFieldWidget> self(this);
        m_suggestions = new BulkProductsSuggestionsWidget(
            [self](const QString &code) {
                if (self)
                    self->chooseSuggestion(code);
            },
            overlay);
    }
    // Rows come before the placing, because they decide the height that is used below.
    m_suggestions->setRows(std::move(rows), filter);
    // Under the caret: 14 in from the caret's side, 5 below its line.
    const QRect at = m_edit->cursorRect();
    const QPoint below = m_edit->viewport()->mapTo(overlay, at.bottomLeft() + QPoint(0, 5));
    int x = below.x() + 14;
    if (layoutDirection() == Qt::RightToLeft)
        x = below.x() - 14 - m_suggestions->width();
    // Keeps the list inside the window sideways; the inner max covers a window narrower than the
    // list, where x becomes 0.
    x = std::clamp(x, 0, std::max(0, overlay->width() - m_suggestions->width()));
    int y = below.y();
    // Without room below, the list goes above the caret's line. In a window 600 high, a list of
    // 200 at y 500 would end at 700; if the line's top is at 480 it moves to 480 - 5 - 200 = 275,
    // and it does not go above 0.
    if (y + m_suggestions->height() > overlay->height())
        y = std::max(0, m_edit->viewport()->mapTo(overlay, at.topLeft()).y() - 5 - m_suggestions->height());
    m_suggestions->move(x, y);
    m_suggestions->show();
    m_suggestions->raise();
}

// Returns true for a key that is used up here. Ctrl+Space and Escape are taken whether or not a
// list is shown; the arrows and Enter are taken only with a list, and otherwise they move the
// caret or break the line as usual.
bool BulkProductsTextFieldWidget::handleKey(QKeyEvent *event)
{
    const bool listed = suggestions() && !m_suggestions->codes().isEmpty();
    if (event->key() == Qt::Key_Space && (event->modifiers() & Qt::ControlModifier)) {
        showSuggestions();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        // Keeps the list closed while the caret moves; the next edit that eval() accepts, or
        // Ctrl+Space, switches it on again.
        m_suggestionsEnabled = false;
        hideSuggestions();
        return true;
    }
    if (!listed)
        return false;
    switch (event->key()) {
    case Qt::Key_Down: m_suggestions->moveFocus(1); return true;
    case Qt::Key_Up: m_suggestions->moveFocus(-1); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: m_suggestions->chooseFocused(); return true;
    default: return false;
    }
}

void BulkProductsTextFieldWidget::chooseSuggestion(const QString &code)
{
    const QuoteBulkSuggestions::Written written =
        QuoteBulkSuggestions::write(text(), m_edit->textCursor().position(), code);
    // Both setPlainText() and setTextCursor() send signals that would refresh the list for a caret
    // halfway through the change. The flag holds those back, and the list is settled once below.
    m_choosing = true;
    if (written.text != text())
        m_edit->setPlainText(written.text);
    QTextCursor caret = m_edit->textCursor();
    caret.setPosition(std::clamp(written.caret, 0, int(written.text.size())));
    m_edit->setTextCursor(caret);
    m_choosing = false;
    if (written.closes) {
        hideSuggestions();
        // Schedules an evaluation even when the chosen code was already written out and the text
        // stayed the same.
        m_lastEvaluatedText.reset();
        eval();
    } else {
        updateSuggestions();
    }
}

void BulkProductsTextFieldWidget::showDeprecationBubble(const QString &former, const QString &current,
                                                        QPoint globalPointer)
{
    // One bubble at a time; the one shown keeps its text and place until hideDeprecationBubble()
    // removes it.
    if (m_bubble)
        return;
    QWidget *overlay = window();
    const AppColors &colors = styles().colors();
    m_bubble = PlainLabel::make(QuoteBulkSuggestions::deprecationMessage(current, former), overlay);
    m_bubble->setObjectName(QStringLiteral("bulkProductsDeprecation"));
    VDKitPalette::setPixelSize(m_bubble, AppTypeScale::body);
    m_bubble->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border-radius: %3px; padding: %4px %5px; }")
            .arg(AppColors::toCss(colors.backgroundColor), AppColors::toCss(colors.themeTooltipColor),
                 QString::number(QuoteToolStyle::defaults().bubbleRadius),
                 QString::number(QuoteToolStyle::defaults().bubblePaddingV),
                 QString::number(QuoteToolStyle::defaults().bubblePaddingH)));
    // If the bubble took the mouse, the pointer would leave the code under it and the hover that
    // shows the bubble would end.
    m_bubble->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bubble->adjustSize();
    const QPoint at = overlay->mapFromGlobal(globalPointer) + QPoint(-200, 20);
    // In a window 1000 wide with a bubble of 300, a pointer at x 100 gives -100 and so 0, and one
    // at 950 gives 750 and so 700.
    m_bubble->move(std::clamp(at.x(), 0, std::max(0, overlay->width() - m_bubble->width())), at.y());
    m_bubble->show();
    m_bubble->raise();
}

QLabel *BulkProductsTextFieldWidget::deprecationBubble() const
{
    return m_bubble.data();
}

// Deleting clears the guarded pointer by itself, so the next former code under the pointer gets a
// new bubble.
void BulkProductsTextFieldWidget::hideDeprecationBubble()
{
    if (m_bubble)
        delete m_bubble.data();
}

bool BulkProductsTextFieldWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Just records where the pointer is, for the bubble's place. The event is passed on, so the
    // text field and the highlighter's hover tracking still receive it.
    if (watched == m_textViewport && event->type() == QEvent::MouseMove)
        m_lastPointer = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
    return QWidget::eventFilter(watched, event);
}
