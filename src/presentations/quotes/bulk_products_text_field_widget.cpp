#include "bulk_products_text_field_widget.h"

#include "constants/app_styles.h"
#include "controllers/products_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/reactive.h"
#include "data/models/general/notification_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/show_notification.h"
#include "presentations/quotes/bulk_text_field_toolbar_widget.h"
#include "presentations/quotes/quote_tool_texts.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/textfields/styleable_text_field_controller.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPropertyNotifier>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

constexpr int kBulkEvalDelayMs = 500;

// The editor's text field: typed characters upper-cased, pastes handed to the owner.
class BulkProductsPlainTextEdit final : public QPlainTextEdit {
public:
    explicit BulkProductsPlainTextEdit(QWidget *parent) : QPlainTextEdit(parent) {}
    std::function<void()> onPaste;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Paste)) {
            if (onPaste)
                onPaste();
            return;
        }
        const QString text = event->text();
        if (!text.isEmpty() && text.at(0).isLetter() && text != text.toUpper() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            insertPlainText(text.toUpper());
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void insertFromMimeData(const QMimeData *) override
    {
        if (onPaste)
            onPaste();
    }
};

} // namespace

BulkProductsTextFieldWidget::BulkProductsTextFieldWidget(QWidget *parent)
    : QWidget(parent), m_quote(&QuoteToolController::instance())
{
    const AppColors &colors = styles().colors();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *edit = new BulkProductsPlainTextEdit(this);
    edit->onPaste = [this] { handlePasteIntent(); };
    m_edit = edit;
    m_edit->setObjectName(QStringLiteral("bulkProductsEditor"));
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_edit->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 2px solid %1; background: %2; color: %3; }"
                                         " QPlainTextEdit:focus { border-color: %4; }")
                              .arg(AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.075)),
                                   AppColors::toCss(colors.backgroundColor), AppColors::toCss(colors.errorColor),
                                   AppColors::toCss(colors.accentColor)));
    const AppLocalizations *l10n = AppLocalizations::current();
    m_edit->setPlaceholderText((l10n ? l10n->constantEnter() : QStringLiteral("Enter")) + QLatin1Char(' ') +
                               QuoteToolTexts::productCode() + QLatin1Char(' ') +
                               (l10n ? l10n->constantAnd() : QStringLiteral("and")) + QLatin1Char(' ') +
                               QuoteToolTexts::quantity());
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    m_toolbar = new BulkTextFieldToolbarWidget(this, this);
    layout->insertWidget(0, m_toolbar);
    layout->insertWidget(1, new VDHorizontalDividerWidget(this));
    m_styles = new StyleableTextFieldController(m_edit->document(), {});
    rebuildStyles();

    m_evalTimer.setSingleShot(true);
    m_evalTimer.setInterval(kBulkEvalDelayMs);
    connect(&m_evalTimer, &QTimer::timeout, this, [this] { evalTimerFn(false); });

    m_rewriting = true;
    m_edit->setPlainText(QuoteBulkEntry::lineText(m_quote->products()));
    m_edit->moveCursor(QTextCursor::End);
    m_rewriting = false;
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] { eval(); });

    Reactive::watch<bool>(
        this, [] { return QuoteToolManagerController::instance().productsEditorRefresh(); },
        [this](const bool &) { rewriteFromLines(); }, false);
    QPointer<QuoteToolController> quote = m_quote;
    Reactive::watch<std::optional<CustomerRemoteModel>>(
        this, [quote] { return quote ? quote->customer() : std::nullopt; },
        [this](const std::optional<CustomerRemoteModel> &) {
            m_lastEvaluatedText.reset();
            m_evalTimer.stop();
            eval();
        },
        false);
    Reactive::watch<std::optional<QTFocusNodesEnum>>(
        this, [quote] { return quote ? quote->focusTarget() : std::nullopt; },
        [this](const std::optional<QTFocusNodesEnum> &target) {
            if (target != QTFocusNodesEnum::productsEditorFocusNode || !m_quote)
                return;
            m_edit->setFocus(Qt::OtherFocusReason);
            // The page drops the request once every owner has seen it.
        },
        false);
    Reactive::watch<qsizetype>(
        this, [] { return ProductsController::instance().products.value().size(); },
        [this](const qsizetype &) {
            m_index.reset();
            rebuildStyles();
        },
        false);
    QPointer<BulkProductsTextFieldWidget> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->m_quote && self->text().isEmpty())
            self->m_quote->setFocusTarget(QTFocusNodesEnum::productsEditorFocusNode);
    });
    eval();
}

BulkProductsTextFieldWidget::~BulkProductsTextFieldWidget()
{
    // What was typed just before the editor closed still reaches the quote.
    flushEvaluation();
}

QString BulkProductsTextFieldWidget::text() const
{
    return m_edit->toPlainText();
}

const QuoteBulkCodeIndex &BulkProductsTextFieldWidget::codeIndex()
{
    if (!m_index)
        m_index.emplace(ProductsController::instance().products.value().values());
    return *m_index;
}

void BulkProductsTextFieldWidget::rebuildStyles()
{
    const AppColors &colors = styles().colors();
    const QList<ProductLocalModelV2> &catalog = ProductsController::instance().products.value().values();
    QStringList codes;
    QList<TextPartStyleDefinition> rules;
    for (const ProductLocalModelV2 &product : catalog) {
        if (!product.partcode.isEmpty())
            codes.append(QRegularExpression::escape(product.partcode));
        if (product.productHistory) {
            for (const QString &former : *product.productHistory) {
                if (!former.isEmpty())
                    rules.append({QStringLiteral("(?<![\\w-])") + QRegularExpression::escape(former) + QStringLiteral("(?![\\w-])"),
                                  colors.warningColor, std::nullopt, std::nullopt, {}, {}});
            }
        }
    }
    std::sort(codes.begin(), codes.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    if (!codes.isEmpty())
        rules.append({QStringLiteral("(?<![\\w-])(") + codes.join(QLatin1Char('|')) + QStringLiteral(")(?![\\w-])"),
                      colors.textColor, std::nullopt, std::nullopt, {}, {}});
    rules.append({QStringLiteral("(?<![\\w.])[+-]?\\d+(\\.\\d+)?(?![\\w.])"), colors.textColor, std::nullopt, std::nullopt, {}, {}});
    m_styles->updateStylesPattern(TextPartStyleDefinitions(rules));
}

void BulkProductsTextFieldWidget::eval()
{
    const QString current = text();
    const bool shown = !current.isEmpty();
    if (shown != m_viewClearButton) {
        m_viewClearButton = shown;
        Q_EMIT viewClearButtonChanged(shown);
    }
    if (!current.isEmpty() && m_lastEvaluatedText == current)
        return;
    m_suggestionsEnabled = true;
    m_evalTimer.start();
}

void BulkProductsTextFieldWidget::evalTimerFn(bool publishNow)
{
    if (!m_quote)
        return;
    const QString current = text();
    m_lastEvaluatedText = current;
    const QuoteBulkPricing pricing{m_quote->currency().code, m_quote->exwork().code, m_quote->priceFormat(),
                                   m_quote->priceAccess()};
    const QList<QuoteSingleProductModel> lines = QuoteBulkEntry::evaluate(current, m_quote->products(), codeIndex(), pricing);
    if (publishNow) {
        m_quote->setProducts(lines);
        return;
    }
    QPointer<BulkProductsTextFieldWidget> self(this);
    QTimer::singleShot(0, this, [self, lines] {
        if (self && self->m_quote && self->isVisible())
            self->m_quote->setProducts(lines);
    });
}

void BulkProductsTextFieldWidget::flushEvaluation()
{
    if (!m_evalTimer.isActive())
        return;
    m_evalTimer.stop();
    evalTimerFn(true);
}

void BulkProductsTextFieldWidget::rewriteFromLines()
{
    if (!m_quote)
        return;
    const QString lineText = QuoteBulkEntry::lineText(m_quote->products());
    m_lastEvaluatedText = lineText;
    m_rewriting = true;
    m_edit->setPlainText(lineText);
    m_edit->moveCursor(QTextCursor::End);
    m_rewriting = false;
    if (lineText.trimmed().isEmpty() && isVisible())
        m_quote->setFocusTarget(QTFocusNodesEnum::productsEditorFocusNode);
}

void BulkProductsTextFieldWidget::handlePasteIntent()
{
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    if (!mime || !mime->hasText() || mime->text().isEmpty()) {
        showNotification(NotificationModel(NotificationType::error, {.body = QuoteToolTexts::noTextCopied()}));
        return;
    }
    const QTextCursor cursor = m_edit->textCursor();
    const QuoteBulkEntry::Pasted pasted =
        QuoteBulkEntry::paste(text(), cursor.selectionStart(), cursor.selectionEnd(), mime->text());
    m_edit->setPlainText(pasted.text);
    QTextCursor caret = m_edit->textCursor();
    caret.setPosition(std::min(pasted.caret, int(pasted.text.size())));
    m_edit->setTextCursor(caret);
    m_edit->verticalScrollBar()->setValue(m_edit->verticalScrollBar()->maximum());
}
