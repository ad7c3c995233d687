/*
 * Shows one product's past orders and quotes for the quote tool's current customer side by side in
 * a floating panel, with the helpers that turn its raw values into text. The constructor sets up
 * the frame and then watches the controller's history and the presentation mode, and each change
 * goes to rebuild(). That picks one of the states empty, loading, failed or history, and stores
 * the matched entries and the row count in members before the table is built, because cells and
 * presses look their entry up there by row and side. Open panels share one static list, so
 * dismissAll() can close them together.
 */
#include "build_product_history_tooltip.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "functions/format_text.h"
#include "functions/status_colors.h"
#include "functions/text_conversions.h"
#include "l10n/text_accessors.h"
#include "presentations/quotes/quote_tool_style.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/vd_full_date_time_viewer_widget.h"
#include "widgets/base/vd_hover_flag.h"
#include "widgets/base/vd_shown_loop.h"
#include "widgets/custom/vd_selection_area.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

// Stands for a value that is missing or unreadable within an existing entry. A cell with no entry
// at all stays blank instead.
const QString kHistoryDash = QStringLiteral("–");
// The stretch of a side's quantity, price and date columns.
constexpr std::array<int, 3> kHistoryStretches{3, 4, 4};
constexpr int kHistoryShimmerMs = 1500;

// A function-local static is created on the first call, so it does not depend on the order in
// which globals are initialised. The constructor appends each panel and the destructor takes it
// out.
QList<QPointer<BuildProductHistoryTooltip>> &shownHistoryTooltips()
{
    static QList<QPointer<BuildProductHistoryTooltip>> shown;
    return shown;
}

// setPixelSize() takes whole pixels, so a fractional size is rounded rather than cut: 11.5 becomes
// 12, not 11.
QFont historyFont(double pixelSize, int weight)
{
    QFont font = QFont(QStringLiteral("VtxSans"));
    font.setPixelSize(int(std::lround(pixelSize)));
    font.setWeight(QFont::Weight(weight));
    return font;
}

QLabel *historyLabel(const QString &text, double size, int weight, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setFont(historyFont(size, weight));
    // At the reading start of the panel even for a text in another script (a Latin description
    // in Arabic): the panel's own direction decides, which the window's language sets.
    const bool rtl = parent ? parent->layoutDirection() == Qt::RightToLeft : SettingsController::instance().isRtl();
    // AlignAbsolute stops Qt from mirroring left and right once more, so the side chosen from
    // `rtl` is the side shown.
    label->setAlignment(Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(AppColors::toCss(styles().colors().textColor)));
    return label;
}

// One cell of an entry: its text elided, a hover tint, and a press that opens the entry.
class ProductHistoryEntryCell final : public QLabel {
public:
    // An empty `onPress` gives an inert cell, with no hand cursor, no tint and no reaction to a
    // press. The table uses such cells where one side has fewer entries than the other.
    ProductHistoryEntryCell(const QString &text, std::function<void()> onPress, QWidget *parent)
        : QLabel(parent), m_full(text), m_onPress(std::move(onPress))
    {
        PlainLabel::keepPlain(this);
        setFont(historyFont(AppTypeScale::tooltip, 400));
        setAlignment(Qt::AlignCenter);
        // A minimum set by hand takes precedence over the label's own minimum size hint, so the
        // layout may make the cell narrower than a long text, which is then elided.
        setMinimumWidth(QuoteToolStyle::defaults().historyCellWidth);
        setFixedHeight(QuoteToolStyle::defaults().historyRowHeight);
        setText(text);
        setToolTip(QString());
        if (m_onPress)
            setCursor(Qt::PointingHandCursor);
        // Called once without hover because this style sheet also carries the text colour, not
        // just the tint.
        paintTint(false);
        new VDHoverFlag(this, [this](bool on) { paintTint(on); });
    }

protected:
    // The press counts on release, with the left button and the pointer still inside, so dragging
    // off the cell cancels it. The callback comes last because it can end in dismissAll(), which
    // disposes of the panel holding this cell.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onPress)
            m_onPress();
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        // The cut starts from `m_full` each time, not from the text on show, so letters come back
        // when the cell widens. Four pixels stay free, and the lower bound keeps the width from
        // going negative: a cell 3 pixels wide asks for 0.
        setText(fontMetrics().elidedText(m_full, Qt::ElideRight, std::max(0, width() - 4)));
    }

private:
    void paintTint(bool hovered)
    {
        const AppColors &colors = styles().colors();
        const QColor fill =
            hovered && m_onPress ? AppColors::withOpacity(colors.mutedTextColor, 0.10) : QColor(Qt::transparent);
        setStyleSheet(QStringLiteral("color: %1; background: %2;")
                          .arg(AppColors::toCss(colors.textColor), AppColors::toCss(fill)));
    }

    QString m_full;
    std::function<void()> m_onPress;
};

// The loading placeholder: the panel's shape in rounded bars, with a light band sweeping over
// all of them in reading direction while it shows.
class ProductHistoryLoadingShape final : public QWidget {
public:
    // The height is the one rebuild() also gives the failed box and the box without entries, so
    // the panel's content keeps its height when loading ends in either of them.
    explicit ProductHistoryLoadingShape(QWidget *parent)
        : QWidget(parent), m_sweep(new VDShownLoop(this, kHistoryShimmerMs))
    {
        setFixedHeight(QuoteToolStyle::defaults().historyBoxHeight);
        setObjectName(QStringLiteral("productHistoryLoading"));
    }

    [[nodiscard]] bool isSweeping() const { return m_sweep->isRunning(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &colors = styles().colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const qreal w = width();
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The band starts beyond the leading edge and leaves beyond the trailing one.
        const qreal travel = -w * 0.5 + m_sweep->phase() * w * 2.0;
        // With w = 400 the travel runs from -200 at phase 0 through 200 at 0.5 to 600 at phase 1.
        // The band reaches 120 pixels to each side, so it covers -320 to -80 at the start and 480
        // to 720 at the end, outside the panel both times. Right-to-left mirrors the centre, from
        // 600 down to -200.
        const qreal centre = rtl ? w - travel : travel;
        QLinearGradient band(centre - w * 0.3, 0, centre + w * 0.3, 0);
        const QColor dim = AppColors::withOpacity(colors.mutedTextColor, 0.40);
        // Beyond its two ends a linear gradient goes on in its end colours, so both ends are dim
        // and bars the band has not reached stay evenly dim.
        band.setColorAt(0, dim);
        band.setColorAt(0.5, AppColors::withOpacity(colors.mutedTextColor, 0.85));
        band.setColorAt(1, dim);
        const QuoteToolStyle &sizes = QuoteToolStyle::defaults();
        const qreal radius = sizes.historyLoaderBarRadius;
        // Boxes are given in left-to-right coordinates and mirrored here: with w = 400, a box from
        // 10 to 100 moves to 300 to 390. All bars are filled from the one gradient, which is laid
        // over the widget and not over each bar, so the light crosses them as a single band.
        const auto bar = [&painter, &band, rtl, w, radius](QRectF box) {
            if (rtl)
                box.moveLeft(w - box.right());
            QPainterPath path;
            path.addRoundedRect(box, radius, radius);
            painter.fillPath(path, band);
        };
        // The header with its bar, then the two caption rows and five rows, each a bar per side.
        const int inset = sizes.historyLoaderInset;
        const int barHeight = sizes.historyLoaderBar;
        bar(QRectF(inset, sizes.historyLoaderHeaderTop, sizes.historyLoaderHeaderWidth - 2 * inset, barHeight));
        const int top = sizes.historyLoaderTop;
        // Three insets are taken off: before, between and after the two bars. With w = 400 and an
        // inset of 10, each half is 185, giving bars from 10 to 195 and from 205 to 390.
        const qreal half = (w - 3 * inset) / 2.0;
        for (int row = 0; row < 7; ++row) {
            // The step is the row height of the real table, so the bars have the same spacing as
            // the cells that replace them.
            const qreal y = top + row * sizes.historyRowHeight;
            bar(QRectF(inset, y, half, barHeight));
            bar(QRectF(2 * inset + half, y, half, barHeight));
        }
    }

private:
    VDShownLoop *m_sweep;
};

} // namespace

BuildProductHistoryTooltip::BuildProductHistoryTooltip(QuoteSingleProductModel line, QWidget *parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint), m_line(std::move(line))
{
    setObjectName(QStringLiteral("productHistoryTooltip"));
    // Showing the panel must not activate it, or the window being worked in would lose the
    // keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    new VDHoverFlag(this, [this](bool on) {
        if (on)
            Q_EMIT pointerEntered();
        else
            Q_EMIT pointerLeft();
    });
    const AppColors &colors = styles().colors();
    // The id selector keeps background, border and radius on the frame itself. Without it the rule
    // would pass down to every child widget.
    setStyleSheet(
        QStringLiteral("#productHistoryTooltip { background: %1; border: 1px solid %2; border-radius: %3px; }")
            .arg(AppColors::toCss(colors.backgroundColor),
                 AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.20)),
                 QString::number(QuoteToolStyle::defaults().historyRadius)));
    setMaximumSize(QuoteToolStyle::defaults().historyMaxWidth, QuoteToolStyle::defaults().historyMaxHeight);
    // Fixes the width at its maximum and leaves the height free up to the cap set just before.
    // buildHistory() sizes its scroll area to stay within that cap.
    setFixedWidth(QuoteToolStyle::defaults().historyMaxWidth);
    auto *layout = new QVBoxLayout(this);
    // The margin keeps the content from painting over the frame's border.
    layout->setContentsMargins(AppSpacing::hairline, AppSpacing::hairline, AppSpacing::hairline, AppSpacing::hairline);
    layout->setSpacing(0);
    // showNear(), historyLabel() and historyCaptions() read the direction from the widgets, so it
    // has to be set before any content is built.
    if (SettingsController::instance().isRtl())
        setLayoutDirection(Qt::RightToLeft);
    // The texts can be selected and copied; the content below is rebuilt inside.
    m_contentHost = new QWidget;
    VDLayoutItems::tight(new QVBoxLayout(m_contentHost));
    m_selection = new VDSelectionArea(m_contentHost, this);
    layout->addWidget(m_selection);
    // The tooltip never takes the keyboard: the copy key is taken from whichever window has it
    // while this tooltip holds a selection.
    qApp->installEventFilter(this);
    shownHistoryTooltips().append(this);

    QPointer<QuoteToolController> quote(&QuoteToolController::instance());
    // Set up last, since rebuild() needs `m_contentHost` and `m_selection`. The first callback
    // reads its values only so that they are watched, and throws the results away. The controller
    // is held by a QPointer, so the callback can still run after the controller is gone.
    Reactive::onChange(
        this,
        [quote] {
            if (quote)
                (void)quote->productsHistory();
            (void)SettingsController::instance().presentationMode();
        },
        [this] { rebuild(); });
}

BuildProductHistoryTooltip::~BuildProductHistoryTooltip()
{
    // The QPointer entries are still set at this point, as Qt clears them only in the base class
    // destructors, so comparing with `this` finds the entry.
    shownHistoryTooltips().removeAll(this);
}

QString BuildProductHistoryTooltip::selectedText() const
{
    return m_selection->selectedText();
}

bool BuildProductHistoryTooltip::isLoadingAnimated() const
{
    const auto *shape = m_body ? m_body->findChild<ProductHistoryLoadingShape *>() : nullptr;
    return shape && shape->isSweeping();
}

// Installed on the application, this sees the events of all its objects, so it must let everything
// pass except a copy key it really handles. With nothing selected here, the key goes on to the
// focused widget and its own copy works as usual.
bool BuildProductHistoryTooltip::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The type is tested before the cast, because only key events may be treated as a QKeyEvent.
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && isVisible()
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        const QString text = m_selection->selectedText();
        if (!text.isEmpty()) {
            // A copy key first arrives as ShortcutOverride. Accepting that claims the key, so Qt
            // delivers it as a KeyPress instead of triggering a shortcut. The clipboard is written
            // only on the KeyPress, once for each.
            if (type == QEvent::KeyPress)
                QApplication::clipboard()->setText(text);
            event->accept();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// A history that is still loading or has failed counts too, as it is already set. The user must
// also have the right to see prices, and the presentation mode must be off.
bool BuildProductHistoryTooltip::isRich()
{
    const QuoteToolController *quote = QuoteToolController::current();
    return quote && quote->productsHistory() && !SettingsController::instance().presentationMode()
           && AuthController::instance().accessLevel().priceView;
}

void BuildProductHistoryTooltip::dismissAll()
{
    // Works on a copy, because a panel destroyed while the loop runs would remove itself from the
    // shared list and upset the iteration. Deletion is deferred, so a handler inside one of the
    // panels can call this and still return.
    const QList<QPointer<BuildProductHistoryTooltip>> shown = shownHistoryTooltips();
    for (const QPointer<BuildProductHistoryTooltip> &tooltip : shown) {
        if (tooltip) {
            VDLayoutItems::hideThenDeleteLater(tooltip);
        }
    }
}

void BuildProductHistoryTooltip::showNear(const QRect &anchor)
{
    // The position below depends on width() and height(), so the panel takes its final size first.
    adjustSize();
    // Starts 18 pixels below the anchor. For an anchor with top 700 and bottom 729, y is 747. A
    // panel 300 high would end at 1047, so on a screen whose area ends at 1039 it flips above the
    // anchor, to 700 - 18 - 300 = 382.
    QPoint at(anchor.left(), anchor.bottom() + 18);
    if (layoutDirection() == Qt::RightToLeft)
        at.setX(anchor.right() - width());
    // There is no screen when the anchor's centre lies outside all of them. The position then
    // stays as computed, without flipping or clamping.
    if (const QScreen *screen = QGuiApplication::screenAt(anchor.center())) {
        const QRect area = screen->availableGeometry();
        if (at.y() + height() > area.bottom())
            at.setY(anchor.top() - 18 - height());
        // std::clamp needs a lower bound no greater than the upper one. The inner maximum ensures
        // that for a panel wider than the screen, which then starts at the left edge.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
    }
    move(at);
    show();
}

// Gives the dash for a missing, blank or unreadable quantity. The parsing follows the C locale, so
// "1,200" with its group separator counts as unreadable.
QString BuildProductHistoryTooltip::quantityText(const std::optional<QString> &qty)
{
    if (!qty)
        return kHistoryDash;
    bool ok = false;
    const double value = qty->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return kHistoryDash;
    // A whole value drops its written decimals: "12.00" is passed on as "12", while "2.50" takes
    // the path below with its text unchanged.
    if (value == std::trunc(value)) {
        FormatTextOptions options;
        options.isQuantity = true;
        return formatText(QString::number(qint64(value)), options);
    }
    // Not whole: the quantity keeps the decimals it was written with.
    const QString text = qty->trimmed();
    FormatTextOptions options;
    options.decimalRange = TextConversions::getDecimalRange(text);
    return formatText(text, options);
}

// The amount keeps the decimals it was written with, whole or not, unlike a quantity. What goes
// before it depends on the currency: nothing when it is missing or blank, the symbol for "usd",
// and the code with a space for "EUR".
QString BuildProductHistoryTooltip::priceText(const std::optional<QString> &currency,
                                              const std::optional<QString> &unitPrice)
{
    if (!unitPrice)
        return kHistoryDash;
    const QString text = unitPrice->trimmed();
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return kHistoryDash;
    FormatTextOptions options;
    options.decimalRange = TextConversions::getDecimalRange(text);
    const QString amount = formatText(text, options);
    const QString code = currency.value_or(QString()).trimmed();
    if (code.isEmpty())
        return amount;
    // A currency the app does not know is named by its code rather than passed off as dollars.
    const QString lower = code.toLower();
    // The list is in lower case because the code is lowered before the comparison, so "USD" and
    // "usd" both match. The code shown for an unknown currency keeps its own case.
    static const QStringList known{QStringLiteral("usd"), QStringLiteral("$"),   QStringLiteral("rmb"),
                                   QStringLiteral("¥"),   QStringLiteral("inr"), QStringLiteral("₹"),
                                   QStringLiteral("aed")};
    if (!known.contains(lower))
        return code + QLatin1Char(' ') + amount;
    return TextConversions::currencySymbol(TextConversions::getCurrencyEnum(code)) + amount;
}

// An unset date and an invalid one both give the dash. The relative text is worked out while the
// rows are built, so it stays as it is until the next rebuild().
QString BuildProductHistoryTooltip::dateText(const std::optional<QDateTime> &date)
{
    return date && date->isValid() ? TextConversions::timeAgo(*date) : kHistoryDash;
}

// Null when that side has no history or its list is shorter than `row`: with 3 orders and 5
// quotes, rows 3 and 4 have no order. The pointer leads into `m_ordered` or `m_quoted` and must
// not be kept past the next rebuild(), which resets both.
const CustomerProductHistoryDataEntity *BuildProductHistoryTooltip::entryAt(int row, Side side) const
{
    const std::optional<CustomerProductHistoryEntity> &history = side == Side::ordered ? m_ordered : m_quoted;
    if (!history || row < 0 || row >= history->entries.size())
        return nullptr;
    return &history->entries.at(row);
}

// No entry gives an empty text, while an entry with a missing value gives the dash.
QString BuildProductHistoryTooltip::cellText(int row, Side side, Cell cell) const
{
    const CustomerProductHistoryDataEntity *entry = entryAt(row, side);
    if (!entry)
        return {};
    switch (cell) {
    case Cell::qty: return quantityText(entry->qty);
    case Cell::price: return priceText(entry->currency, entry->unitPrice);
    case Cell::date: return dateText(entry->date);
    }
    return {};
}

// The part code serves as both id and name of the analysed product. The history is reset before
// the entry is added, so nothing from an earlier analysis stays in front of it. Unlike
// pressEntry(), this does not call dismissAll().
void BuildProductHistoryTooltip::pressCode()
{
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    orders.resetHistory();
    OrderOtherAnalysisTabParamsEntity entry;
    entry.id = m_line.partcode;
    entry.name = m_line.partcode;
    entry.type = QStringLiteral("product");
    orders.updateHistory(entry, false);
    orders.setOtherTabAnalysisParams(entry);
}

// Does nothing, and leaves the panel open, when the row has no entry on that side or no customer
// is chosen.
void BuildProductHistoryTooltip::pressEntry(int row, Side side)
{
    const CustomerProductHistoryDataEntity *entry = entryAt(row, side);
    const QuoteToolController *quote = QuoteToolController::current();
    const std::optional<CustomerRemoteModel> customer = quote ? quote->customer() : std::nullopt;
    if (!entry || !customer)
        return;
    const CustomerAnalysisParamsEntity subject{customer->id, customer->companyName,
                                               StatusColors::getCustomerType(customer->type), customer->country};
    // A copy, because `entry` points into a member that a rebuild() set off by the calls below
    // would reset.
    const CustomerProductHistoryDataEntity chosen = *entry;
    if (side == Side::ordered) {
        OrdersAnalysisController &orders = OrdersAnalysisController::instance();
        orders.setCustomerAnalysisParams(subject);
        // The source is a variant. When it holds another kind than this side expects, only the
        // customer is passed on and no order is selected; the quote branch works the same way.
        if (const auto *order = std::get_if<QJsonObject>(&chosen.source))
            orders.setSelectedOrder(*order);
    } else {
        QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
        quotes.setCustomerAnalysisParams(subject);
        if (const auto *source = std::get_if<CustomerAnalysisQuoteSource>(&chosen.source))
            quotes.setSelectedQuote(*source);
    }
    dismissAll();
}

void BuildProductHistoryTooltip::pressRetry()
{
    // The load runs detached and nothing here waits for it. Its outcome shows when the
    // controller's history changes and the watch from the constructor calls rebuild().
    if (QuoteToolController *quote = QuoteToolController::current())
        launchDetached(quote->loadProductsHistory(quote->customer()), QStringLiteral("quote tool"),
                       QStringLiteral("price history"));
}

void BuildProductHistoryTooltip::rebuild()
{
    // The old content goes after the current event: Retry rebuilds from inside its own press.
    if (m_body) {
        // Taken out of the layout at once, so the old body takes up no room beside the new one
        // while it waits for deletion.
        m_contentHost->layout()->removeWidget(m_body);
        VDLayoutItems::hideThenDeleteLater(m_body);
    }
    // The selection belongs to labels that are going away. Left in place, the copy key could still
    // put their text on the clipboard.
    m_selection->clearSelection();
    m_body = new QWidget(m_contentHost);
    m_contentHost->layout()->addWidget(m_body);
    auto *column = VDLayoutItems::tight(new QVBoxLayout(m_body));
    // Cleared before the branches below, so each early return leaves no rows, and entryAt() finds
    // nothing from the previous content.
    m_rows = 0;
    m_ordered.reset();
    m_quoted.reset();

    const QuoteToolController *quote = QuoteToolController::current();
    const std::optional<CustomerProductsHistoryEntity> history = quote ? quote->productsHistory() : std::nullopt;
    if (!history || SettingsController::instance().presentationMode()) {
        // Shown plain by the table; this panel only names the product.
        m_content = Content::empty;
        column->addWidget(historyLabel(m_line.title.value_or(QString()), AppTypeScale::note, 400, m_body));
        return;
    }
    // Loading is tested before the error, so a history that carries both shows the placeholder and
    // not the failure.
    if (history->isLoading) {
        m_content = Content::loading;
        column->addWidget(new ProductHistoryLoadingShape(m_body));
        return;
    }
    if (history->error) {
        m_content = Content::failed;
        auto *box = new QWidget(m_body);
        box->setFixedHeight(QuoteToolStyle::defaults().historyBoxHeight);
        auto *inner = new QVBoxLayout(box);
        // This stretch and the matching one after the button centre the image and the button in
        // the fixed height.
        inner->addStretch(1);
        NoResultFoundWidget::Options options;
        options.imageSize = QuoteToolStyle::defaults().historyStateImage;
        options.message = Tr::messageBannerSomethingWentWrong();
        inner->addWidget(new NoResultFoundWidget(options, box));
        inner->addSpacing(QuoteToolStyle::defaults().historyRetryGap);
        auto *retry = new VDPrimaryTextButton(Tr::constantRetry(), box);
        retry->setObjectName(QStringLiteral("productHistoryRetry"));
        retry->setOnPressed([this] { pressRetry(); });
        inner->addWidget(retry, 0, Qt::AlignHCenter);
        inner->addStretch(1);
        column->addWidget(box);
        return;
    }
    // Both searches return pointers into the local `history`, which ends with this function. The
    // matches are therefore copied into members that cells and presses can read later.
    const CustomerProductHistoryEntity *quoted =
        CustomerProductsHistoryEntity::find(history->quotedProducts, m_line.modelId, m_line.partcode);
    const CustomerProductHistoryEntity *ordered =
        CustomerProductsHistoryEntity::find(history->poProducts, m_line.modelId, m_line.partcode);
    if (quoted)
        m_quoted = *quoted;
    if (ordered)
        m_ordered = *ordered;
    // The longer side decides: 3 orders and 5 quotes give 5 rows. Zero means neither side has an
    // entry, whether the product was not found or its lists are empty.
    m_rows = int(std::max(quoted ? quoted->entries.size() : 0, ordered ? ordered->entries.size() : 0));
    if (m_rows == 0) {
        m_content = Content::empty;
        auto *box = new QWidget(m_body);
        box->setFixedHeight(QuoteToolStyle::defaults().historyBoxHeight);
        auto *inner = new QVBoxLayout(box);
        NoResultFoundWidget::Options options;
        options.imageSize = QuoteToolStyle::defaults().historyStateImage;
        options.message = Tr::noResultFoundNoDataAvailable();
        inner->addWidget(new NoResultFoundWidget(options, box), 1);
        column->addWidget(box);
        return;
    }
    m_content = Content::history;
    buildHistory(column, ordered, quoted);
}

void BuildProductHistoryTooltip::buildHistory(QVBoxLayout *column, const CustomerProductHistoryEntity *,
                                              const CustomerProductHistoryEntity *)
{
    // The header is built first because its height goes into the space left for the rows.
    QWidget *header = historyHeader();
    column->addWidget(header);
    column->addWidget(historyCaptions());
    QWidget *rows = historyRows();
    auto *scroll = BareScrollArea::make(m_body, BareScrollArea::Trait::noSideways);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // The scroll area takes ownership of `rows`, which was created without a parent. The grid is
    // already in place by then, as QScrollArea expects.
    scroll->setWidget(rows);
    rows->setStyleSheet(QStringLiteral("background: %1;").arg(AppColors::toCss(styles().colors().backgroundColor)));
    // The frame's two hairlines, above and below.
    const int frame = 2 * AppSpacing::hairline;
    const int fixedPart = header->sizeHint().height() + 2 * QuoteToolStyle::defaults().historyRowHeight + frame;
    // As high as the rows need, but no higher than the panel's limit allows, and never below one
    // row. With a row height of 28, a hairline of 1, a header of 60 and a limit of 400, the fixed
    // part is 60 + 56 + 2 = 118. Five rows then get 142, while twenty would need 562, get 282 and
    // scroll.
    scroll->setFixedHeight(std::min(m_rows * QuoteToolStyle::defaults().historyRowHeight + frame,
                                    std::max(QuoteToolStyle::defaults().historyRowHeight,
                                             QuoteToolStyle::defaults().historyMaxHeight - fixedPart)));
    column->addWidget(scroll);
}

QWidget *BuildProductHistoryTooltip::historyHeader()
{
    const AppColors &colors = styles().colors();
    const QColor border = AppColors::withOpacity(colors.textColor, 0.20);

    // Header: the code as a link to the product's order analysis, and the description.
    auto *header = new QWidget(m_body);
    header->setObjectName(QStringLiteral("productHistoryHeader"));
    // Lets a plain QWidget paint what its style sheet sets, here the line along the bottom.
    header->setAttribute(Qt::WA_StyledBackground);
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(QuoteToolStyle::defaults().historyHeaderPadding);
    headerColumn->setSpacing(QuoteToolStyle::defaults().historyHeaderGap);
    auto *code = new QToolButton(header);
    code->setObjectName(QStringLiteral("productHistoryCode"));
    code->setText(m_line.partcode);
    code->setAutoRaise(true);
    code->setCursor(Qt::PointingHandCursor);
    code->setFont(historyFont(AppTypeScale::subtitle, 500));
    code->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: 0; background: transparent; padding: 0; }"
                                       " QToolButton:hover { color: %2; }")
                            .arg(AppColors::toCss(colors.textColor), AppColors::toCss(colors.accentColor)));
    connect(code, &QToolButton::clicked, this, [this] { pressCode(); });
    headerColumn->addWidget(code, 0, Qt::AlignLeading);
    const QString description = m_line.title.value_or(QString()).trimmed();
    // A missing or blank title adds no label, so the header has no empty line or extra gap under
    // the code.
    if (!description.isEmpty()) {
        QLabel *text = historyLabel(description, AppTypeScale::note, 400, header);
        text->setObjectName(QStringLiteral("productHistoryDescription"));
        text->setWordWrap(true);
        headerColumn->addWidget(text);
    }
    header->setStyleSheet(
        QStringLiteral("#productHistoryHeader { border-bottom: 1px solid %1; }").arg(AppColors::toCss(border)));
    return header;
}

QWidget *BuildProductHistoryTooltip::historyCaptions()
{
    const AppColors &colors = styles().colors();
    // The column captions stay above the rows while they scroll.
    const QString headerFill = AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.10));
    auto *captions = new QWidget(m_body);
    captions->setObjectName(QStringLiteral("productHistoryCaptions"));
    captions->setStyleSheet(QStringLiteral("#productHistoryCaptions { background: %1; }").arg(headerFill));
    auto *captionGrid = VDLayoutItems::tight(new QGridLayout(captions));
    // These lists are indexed by the same numbers that historyRows() casts to Side and Cell, so
    // their order must stay in step with those enums.
    const QStringList cellCaptions{Tr::constantQty(), Tr::constantPrice(), Tr::constantDate()};
    const QStringList sideCaptions{Tr::constantPo(), Tr::constantQuoted()};
    for (int side = 0; side < 2; ++side) {
        QLabel *title = historyLabel(sideCaptions.at(side), AppTypeScale::chipCount, 700, captions);
        // Spaced letters would break the joined letters of right-to-left scripts.
        if (layoutDirection() == Qt::LeftToRight) {
            QFont font = title->font();
            font.setLetterSpacing(QFont::AbsoluteSpacing, QuoteToolStyle::defaults().historySideTitleLetterSpacing);
            title->setFont(font);
        }
        title->setAlignment(Qt::AlignCenter);
        title->setFixedHeight(QuoteToolStyle::defaults().historyRowHeight);
        // Each side takes three of the six columns, so the second title starts at column 3. The
        // captions below use the same sum, which puts the second side's price in column 4.
        captionGrid->addWidget(title, 0, side * 3, 1, 3);
        for (int cell = 0; cell < 3; ++cell) {
            QLabel *caption = historyLabel(cellCaptions.at(cell), AppTypeScale::chipCount, 500, captions);
            caption->setAlignment(Qt::AlignCenter);
            caption->setFixedHeight(QuoteToolStyle::defaults().historyRowHeight);
            captionGrid->addWidget(caption, 1, side * 3 + cell);
        }
    }
    // Captions and rows are separate grids and line up only because both use these stretches, 3,
    // 4, 4 for each side. At 440 pixels that comes to 60, 80 and 80 per side, as long as the
    // minimum widths fit.
    for (int c = 0; c < 6; ++c)
        captionGrid->setColumnStretch(c, kHistoryStretches.at(c % 3));
    return captions;
}

QWidget *BuildProductHistoryTooltip::historyRows()
{
    const AppColors &colors = styles().colors();
    // The rows: the i-th order on the left, the i-th quote on the right.
    auto *rows = new QWidget();
    auto *grid = VDLayoutItems::tight(new QGridLayout(rows));
    const QString oddFill = AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.075));
    for (int row = 0; row < m_rows; ++row) {
        // Every second row gets a background across all six columns. It is created before the
        // row's cells and so lies beneath them, showing through as long as their own fill is
        // transparent.
        if (row % 2) {
            auto *fill = new QWidget(rows);
            fill->setStyleSheet(QStringLiteral("background: %1;").arg(oddFill));
            grid->addWidget(fill, row, 0, 1, 6);
        }
        for (int side = 0; side < 2; ++side) {
            const Side which = Side(side);
            const CustomerProductHistoryDataEntity *entry = entryAt(row, which);
            for (int cell = 0; cell < 3; ++cell) {
                // Stays empty when this side has no entry in the row, which makes the cell inert.
                // Otherwise it captures the row and side rather than the entry pointer, and
                // pressEntry() looks the entry up again when pressed.
                std::function<void()> press;
                if (entry)
                    press = [this, row, which] { pressEntry(row, which); };
                auto *label =
                    new ProductHistoryEntryCell(entry ? cellText(row, which, Cell(cell)) : QString(), press, rows);
                // Row, side and column make the name unique within the table:
                // "productHistoryCell_0_1_2" is the date of the first quote.
                label->setObjectName(QStringLiteral("productHistoryCell_%1_%2_%3").arg(row).arg(side).arg(cell));
                if (Cell(cell) == Cell::date && entry && entry->date) {
                    // A date cell with a date set is handed to the viewer, which goes into the
                    // grid in its place. Without a date the label itself is added.
                    auto *viewer = new VDFullDateTimeViewerWidget(entry->date, label, rows);
                    grid->addWidget(viewer, row, side * 3 + cell);
                } else {
                    grid->addWidget(label, row, side * 3 + cell);
                }
            }
        }
    }
    // Must match the stretches in historyCaptions(), or the values would drift away from their
    // captions.
    for (int c = 0; c < 6; ++c)
        grid->setColumnStretch(c, kHistoryStretches.at(c % 3));
    return rows;
}
