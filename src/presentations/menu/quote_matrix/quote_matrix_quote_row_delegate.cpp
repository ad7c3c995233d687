#include "quote_matrix_quote_row_delegate.h"

#include "widgets/base/highlighted_text_painter.h"

#include "quote_matrix_quotes_list_model.h"
#include "quote_matrix_texts.h"

#include "constants/app_styles.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "functions/quote_matrix/quote_matrix_quote_search.h"
#include "functions/status_colors.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kQuoteColumnGap = 10;
constexpr qreal kQuoteRowIndent = 14;
const QString kQuoteRowDash = QStringLiteral("\u2013");

QString quoteCaptionDate(const QDateTime &at)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(at, QStringLiteral("dd MMM, yyyy"));
}

QString quoteCaptionWeekday(const QDateTime &at)
{
    return QLatin1Char('(') + QLocale(QLocale::English, QLocale::UnitedStates).toString(at, QStringLiteral("ddd"))
           + QLatin1Char(')');
}

void quoteRowText(QPainter *painter, const QRectF &cell, const QString &text, const AppTextStyle &style,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, const QString &query = QString())
{
    if (cell.isEmpty())
        return;
    if (!query.isEmpty()) {
        paintHighlightedText(painter, cell.toRect(), text, query, style, align);
        return;
    }
    painter->setFont(style.font());
    painter->setPen(style.color);
    painter->drawText(cell, int(align), painter->fontMetrics().elidedText(text, Qt::ElideRight, int(cell.width())));
}

} // namespace

void QuoteMatrixQuoteRowDelegate::setSearchText(const QString &text)
{
    m_searchText = QuoteMatrixQuoteSearch::highlightQuery(text);
}

QuoteMatrixQuoteRowDelegate::Columns QuoteMatrixQuoteRowDelegate::columns(const QRectF &row, const Layout &layout)
{
    struct Spec {
        qreal fixed = 0;
        qreal share = 0;
        bool shown = true;
    };
    const bool money = !layout.presentationMode;
    std::array<Spec, columnCount> specs{};
    specs[serial] = {60, 0, true};
    specs[company] = {0, layout.wide ? 8.0 : 6.0, true};
    specs[country] = layout.wide ? Spec{0, 5, true} : Spec{80, 0, true};
    specs[manager] = {0, 4, true};
    specs[status] = {0, layout.wide ? 2.0 : 3.0, money && layout.showStatus};
    specs[quantity] = {0, 2, money};
    specs[total] = {0, 3, money};
    specs[date] = {107.5, 0, true};
    qreal fixed = 0, shares = 0;
    int shownCount = 0;
    for (const Spec &s : specs) {
        if (!s.shown)
            continue;
        fixed += s.fixed;
        shares += s.share;
        ++shownCount;
    }
    const qreal inner = row.width() - 2 * kQuoteRowIndent;
    const qreal flexible = std::max<qreal>(0, inner - fixed - kQuoteColumnGap * (shownCount - 1));
    Columns out{};
    qreal x = row.left() + kQuoteRowIndent;
    for (int c = 0; c < columnCount; ++c) {
        if (!specs[c].shown)
            continue;
        const qreal w = specs[c].fixed > 0 ? specs[c].fixed : flexible * specs[c].share / shares;
        out[c] = layout.rightToLeft ? QRectF(row.left() + row.right() - x - w, row.top(), w, row.height())
                                    : QRectF(x, row.top(), w, row.height());
        x += w + kQuoteColumnGap;
    }
    return out;
}

void QuoteMatrixQuoteRowDelegate::paintStatusChip(QPainter *painter, const QRectF &cell,
                                                  const std::optional<QString> &status,
                                                  const std::optional<QColor> &colour)
{
    const AppColors &colors = styles().colors();
    if (cell.isEmpty())
        return;
    if (!status || !colour) {
        quoteRowText(painter, cell, status.value_or(kQuoteRowDash), AppTextStyle{colors.textColor, 400, 14});
        return;
    }
    const QFont font = AppTextStyle{colors.textColor, 500, 12.5}.font();
    const QFontMetricsF metrics(font);
    const qreal width = std::min(cell.width(), metrics.horizontalAdvance(*status) + 20);
    const QRectF pill(cell.left(), cell.center().y() - 12, width, 24);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor fill = *colour;
    fill.setAlpha(51);
    painter->setBrush(fill);
    painter->setPen(QPen(*colour, 0.55));
    painter->drawRoundedRect(pill, 8, 8);
    painter->setFont(font);
    painter->setPen(colors.textColor);
    painter->drawText(pill.adjusted(8, 0, -8, 0), Qt::AlignCenter,
                      QFontMetrics(font).elidedText(*status, Qt::ElideRight, int(pill.width() - 16)));
    painter->restore();
}

void QuoteMatrixQuoteRowDelegate::paintHeader(QPainter *painter, const QRectF &rect, int rowIndex,
                                              const QAbstractItemModel *model) const
{
    const auto *rows = qobject_cast<const QuoteMatrixQuotesListModel *>(model);
    if (!rows)
        return;
    const AppColors &colors = styles().colors();
    painter->fillRect(rect, colors.backgroundColor);
    const auto &row = rows->row(rowIndex);
    QRectF captions = rect;
    if (row.range) {
        const QRectF line(rect.left() + kQuoteRowIndent, rect.top(), rect.width(), dateCaptionHeight);
        const AppTextStyle dateStyle{colors.accentColor, 500, 15};
        const AppTextStyle dayStyle{colors.mutedTextColor, 400, 14};
        qreal x = line.left();
        const auto drawPart = [&](const QString &text, const AppTextStyle &style, qreal after) {
            painter->setFont(style.font());
            painter->setPen(style.color);
            const qreal w = QFontMetricsF(style.font()).horizontalAdvance(text);
            painter->drawText(QRectF(x, line.top(), w + 1, line.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
            x += w + after;
        };
        const auto drawDay = [&](const std::optional<QDateTime> &at) {
            if (!at) {
                drawPart(kQuoteRowDash, dateStyle, 8);
                return;
            }
            drawPart(quoteCaptionDate(*at), dateStyle, 8);
            drawPart(quoteCaptionWeekday(*at), dayStyle, 0);
        };
        drawDay(row.range->startDate);
        if (row.range->startDate != row.range->endDate) {
            x += 10;
            drawPart(kQuoteRowDash, AppTextStyle{colors.mutedTextColor, 400, 15}, 10);
            drawDay(row.range->endDate);
        }
        captions.setTop(rect.top() + dateCaptionHeight);
    }
    const Columns cells = columns(captions, m_layout);
    const AppTextStyle style{colors.mutedTextColor, 400, 15};
    quoteRowText(painter, cells[serial], QStringLiteral("#"), style);
    quoteRowText(painter, cells[company], QuoteMatrixTexts::companyName(), style);
    quoteRowText(painter, cells[country], QuoteMatrixTexts::country(), style,
                 m_layout.wide ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    quoteRowText(painter, cells[manager], QStringLiteral("AM"), style);
    quoteRowText(painter, cells[status], QuoteMatrixTexts::status(), style);
    quoteRowText(painter, cells[quantity], QuoteMatrixTexts::quantity(), style);
    quoteRowText(painter, cells[total], QuoteMatrixTexts::price(), style);
    quoteRowText(painter, cells[date], QuoteMatrixTexts::quoteDate(), style);
    painter->setPen(QPen(AppColors::withOpacity(colors.mutedTextColor, 0.75), 0.325));
    painter->drawLine(QLineF(rect.bottomLeft(), rect.bottomRight()));
}

void QuoteMatrixQuoteRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const auto *rows = qobject_cast<const QuoteMatrixQuotesListModel *>(index.model());
    if (!rows)
        return;
    const AppColors &colors = styles().colors();
    const QRectF rect = option.rect;
    const auto &row = rows->row(index.row());
    painter->save();
    if (row.kind == QuoteMatrixQuotesListModel::Kind::header) {
        paintHeader(painter, rect, index.row(), rows);
        painter->restore();
        return;
    }
    const Columns cells = columns(rect, m_layout);
    if (row.kind == QuoteMatrixQuotesListModel::Kind::loader) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(AppColors::withOpacity(colors.mutedTextColor, 0.4));
        for (int c = company; c < columnCount; ++c) {
            if (cells[c].isEmpty())
                continue;
            const QRectF bar(cells[c].left(), cells[c].center().y() - 13, cells[c].width() * (c == date ? 1.0 : 0.8), 26);
            painter->drawRoundedRect(bar, 13, 13);
        }
        painter->restore();
        return;
    }
    if (index.row() == m_hoveredRow && m_menuOpen)
        painter->fillRect(rect, AppColors::withOpacity(colors.mutedTextColor, 0.15));
    const QuoteMatrixQuoteRemoteModel &quote = *row.quote;
    const AppTextStyle plain{colors.textColor, 400, 14};
    quoteRowText(painter, cells[serial], QString::number(row.number + 1) + QLatin1Char('.'), plain);
    QRectF companyCell = cells[company];
    const std::optional<QString> type = quote.customer ? quote.customer->type : std::nullopt;
    if (type && !type->isEmpty() && !StatusColors::isQuoteToolCustomer(type)) {
        const QPixmap badge = styles().icons().partnerBadge.pixmap(16, colors.accentColor, painter->device()->devicePixelRatioF());
        const QString name = quote.customer->name.value_or(kQuoteRowDash);
        const qreal textWidth = std::min(companyCell.width() - 22, QFontMetricsF(plain.font()).horizontalAdvance(name) + 2);
        const bool rtl = m_layout.rightToLeft;
        const qreal textLeft = rtl ? companyCell.right() - textWidth : companyCell.left();
        quoteRowText(painter, QRectF(textLeft, companyCell.top(), textWidth, companyCell.height()), name, plain,
                     Qt::AlignLeft | Qt::AlignVCenter, m_searchText);
        const qreal badgeLeft = rtl ? textLeft - 22 : companyCell.left() + textWidth + 6;
        painter->drawPixmap(QPointF(badgeLeft, companyCell.center().y() - 8), badge);
    } else {
        quoteRowText(painter, companyCell, quote.customer && quote.customer->name ? *quote.customer->name : kQuoteRowDash,
                     plain, Qt::AlignLeft | Qt::AlignVCenter, m_searchText);
    }
    quoteRowText(painter, cells[country], quote.country.value_or(kQuoteRowDash), plain,
                 m_layout.wide ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter, m_searchText);
    quoteRowText(painter, cells[manager], quote.am && quote.am->name ? *quote.am->name : kQuoteRowDash, plain,
                 Qt::AlignLeft | Qt::AlignVCenter, m_searchText);
    if (!cells[status].isEmpty())
        paintStatusChip(painter, cells[status], quote.status, QuoteMatrixController::getQuoteStatusColor(quote.status));
    const Qt::Alignment leading = Qt::AlignLeft | Qt::AlignVCenter;
    quoteRowText(painter, cells[quantity], QuoteMatrixQuoteSearch::quantityText(quote.totalQuantity), plain, leading,
                 m_searchText);
    quoteRowText(painter, cells[total], QuoteMatrixQuoteSearch::totalText(quote), AppTextStyle{colors.textColor, 700, 14},
                 leading, m_searchText);
    quoteRowText(painter, cells[date], QuoteMatrixQuoteSearch::dateText(quote), plain, leading, m_searchText);
    painter->setPen(QPen(AppColors::withOpacity(colors.mutedTextColor, 0.75), 0.325));
    painter->drawLine(QLineF(rect.bottomLeft(), rect.bottomRight()));
    painter->restore();
}

QSize QuoteMatrixQuoteRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *rows = qobject_cast<const QuoteMatrixQuotesListModel *>(index.model());
    int height = quoteRowHeight;
    if (rows && rows->row(index.row()).kind == QuoteMatrixQuotesListModel::Kind::header)
        height = captionRowHeight + (rows->row(index.row()).range ? dateCaptionHeight : 0);
    return QSize(option.rect.width(), height);
}
