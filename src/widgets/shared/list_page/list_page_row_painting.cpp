#include "list_page_row_painting.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "l10n/app_date_format.h"
#include "widgets/base/banded_fill.h"
#include "widgets/base/highlighted_text_painter.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QHelpEvent>
#include <QPixmapCache>
#include <QStyle>
#include <QToolTip>
#include <QWidget>

#include <array>

namespace {

const QString kRowPaintDash = QStringLiteral("\u2013");
constexpr QSizeF kRowPaintFlagSize(28, 18);
constexpr qreal kRowPaintFlagGap = 8;

// Where the country cell puts its flag: at the start edge when wide, centred otherwise.
QRectF rowPaintFlagBox(const QRectF &cell, bool wide, bool rightToLeft)
{
    const qreal top = cell.center().y() - kRowPaintFlagSize.height() / 2;
    if (!wide)
        return {QPointF(cell.center().x() - kRowPaintFlagSize.width() / 2, top), kRowPaintFlagSize};
    const qreal left = rightToLeft ? cell.right() - kRowPaintFlagSize.width() : cell.left();
    return {QPointF(left, top), kRowPaintFlagSize};
}

// The room beside the flag of a wide country cell.
QRectF rowPaintCountryText(const QRectF &cell, bool rightToLeft)
{
    const qreal taken = kRowPaintFlagSize.width() + kRowPaintFlagGap;
    return rightToLeft ? cell.adjusted(0, 0, -taken, 0) : cell.adjusted(taken, 0, 0, 0);
}

// The flag of a country name from the shared countries list; a grey block when it has none.
void rowPaintFlag(QPainter *painter, const QRectF &box, const std::optional<QString> &country)
{
    std::optional<QString> path;
    if (country) {
        const QString name = country->trimmed();
        for (const auto &entry : VDCountriesSource::shared().list())
            if (entry.countryName == name) {
                path = VDCountryFlagViewerWidget::flagAssetPath(entry.iso2);
                break;
            }
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(box, 4, 4);
    painter->setClipPath(clip);
    QPixmap flag;
    if (path && !QPixmapCache::find(*path, &flag)) {
        flag.load(*path);
        if (!flag.isNull())
            QPixmapCache::insert(*path, flag);
    }
    if (!flag.isNull())
        painter->drawPixmap(box, flag, QRectF(flag.rect()));
    else
        painter->fillRect(box, AppColors::withOpacity(styles().colors().mutedTextColor, 0.3));
    painter->restore();
}

QString rowPaintDay(const QDateTime &at)
{
    return AppDateFormat::format(at, QStringLiteral("dd MMM, yyyy"));
}

QString rowPaintWeekday(const QDateTime &at)
{
    // The weekday is English in every language.
    return QLatin1Char('(') + AppDateFormat::formatEnUs(at.date(), QStringLiteral("ddd")) + QLatin1Char(')');
}

class ListPageStickyHead final : public QWidget {
public:
    ListPageStickyHead(QWidget *parent, std::function<void(QPainter *, const QRectF &, int)> paint,
                       std::function<void(int, const QPointF &)> onClicked,
                       std::function<QString(int, const QPointF &)> toolTip)
        : QWidget(parent), m_paint(std::move(paint)), m_onClicked(std::move(onClicked)), m_toolTip(std::move(toolTip))
    {
        setCursor(Qt::PointingHandCursor);
    }
    int row = -1;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (row < 0)
            return;
        QPainter painter(this);
        m_paint(&painter, QRectF(rect()), row);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_onClicked)
            m_onClicked(row, event->position());
    }
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QWidget::event(event);
        auto *help = static_cast<QHelpEvent *>(event);
        const QString tip = m_toolTip && row >= 0 ? m_toolTip(row, QPointF(help->pos())) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            PlainLabel::showToolTip(help->globalPos(), tip, this);
        return true;
    }

private:
    std::function<void(QPainter *, const QRectF &, int)> m_paint;
    std::function<void(int, const QPointF &)> m_onClicked;
    std::function<QString(int, const QPointF &)> m_toolTip;
};

// The raster engine hands the pixels of a thin line to its worker threads once it has gathered
// more than about a hundred of them: for a row-wide divider that costs more than the drawing
// (threads woken, and on a loaded machine waited for), on every row of every paint. Drawn in
// pieces of at most 64 device pixels whose flat ends meet, the line lights the same pixels with
// the same coverage and stays on this thread. That holds where the engine draws it as a one-pixel
// line: aliased, at most one device pixel thin, under a translation or an even scale; any other
// line is drawn whole.
void paintHorizontalHairline(QPainter *painter, const QPen &pen, const QLineF &line)
{
    constexpr int kPiecePixels = 64;
    const QTransform device = painter->deviceTransform();
    const qreal scale = device.m11();
    const bool inPieces = !painter->testRenderHint(QPainter::Antialiasing) && device.type() <= QTransform::TxScale
                          && scale > 0 && device.m22() == scale && pen.widthF() > 0 && pen.widthF() * scale <= 1
                          && !pen.isCosmetic() && pen.style() == Qt::SolidLine && pen.capStyle() == Qt::SquareCap
                          && line.y1() == line.y2() && line.x1() < line.x2();
    if (!inPieces) {
        painter->setPen(pen);
        painter->drawLine(line);
        return;
    }
    // The pixels the square-ended line covers, in the engine's own steps (1/64 pixel, cut towards
    // zero): from the one its start is in through the one its end is in.
    const int first = int(device.map(line.p1()).x() * 64.) >> 6;
    const int end = (int(device.map(line.p2()).x() * 64.) + 64) >> 6;
    QPen flat = pen;
    flat.setCapStyle(Qt::FlatCap);
    painter->setPen(flat);
    std::array<QLineF, 32> pieces;
    int count = 0;
    for (int from = first; from < end; from += kPiecePixels) {
        const int to = std::min(from + kPiecePixels, end);
        pieces[count++] = QLineF((from - device.dx()) / scale, line.y1(), (to - device.dx()) / scale, line.y1());
        if (count == int(pieces.size())) {
            painter->drawLines(pieces.data(), count);
            count = 0;
        }
    }
    if (count > 0)
        painter->drawLines(pieces.data(), count);
}

// An antialiased fill goes the same way once its outline gives more than about a hundred runs
// of pixels, as a placeholder bar's rounded ends do: it is filled band by band.
void fillRoundedBar(QPainter *painter, const QRectF &bar, qreal radius)
{
    fillInBands(painter, bar, [painter, &bar, radius] { painter->drawRoundedRect(bar, radius, radius); });
}

} // namespace

namespace ListPageRowPainting {

QList<QRectF> layoutColumns(const QRectF &row, const QList<Column> &columns, bool rightToLeft)
{
    qreal fixed = 0, shares = 0;
    int shownCount = 0;
    for (const Column &c : columns) {
        if (!c.shown)
            continue;
        fixed += c.fixed;
        shares += c.share;
        ++shownCount;
    }
    const qreal inner = row.width() - 2 * rowIndent;
    const qreal flexible = std::max<qreal>(0, inner - fixed - columnGap * (shownCount - 1));
    QList<QRectF> out(columns.size());
    qreal x = row.left() + rowIndent;
    for (int i = 0; i < columns.size(); ++i) {
        const Column &c = columns.at(i);
        if (!c.shown)
            continue;
        const qreal w = c.fixed > 0 ? c.fixed : (shares > 0 ? flexible * c.share / shares : 0);
        out[i] = rightToLeft ? QRectF(row.left() + row.right() - x - w, row.top(), w, row.height())
                             : QRectF(x, row.top(), w, row.height());
        x += w + columnGap;
    }
    return out;
}

void paintDateCaption(QPainter *painter, const QRectF &line, const DateRange &range, qreal dashSize)
{
    const AppColors &colors = styles().colors();
    const AppTextStyle dateStyle{colors.accentColor, 500, 15};
    const AppTextStyle dayStyle{colors.mutedTextColor, 400, 14};
    struct Part {
        QString text;
        AppTextStyle style;
        qreal after = 0;
    };
    QList<Part> parts;
    const auto addDay = [&](const std::optional<QDateTime> &at) {
        if (!at) {
            parts.append({kRowPaintDash, dateStyle, 8});
            return;
        }
        parts.append({rowPaintDay(*at), dateStyle, 8});
        parts.append({rowPaintWeekday(*at), dayStyle, 0});
    };
    addDay(range.startDate);
    if (range.startDate != range.endDate) {
        parts.last().after += 10;
        parts.append({kRowPaintDash, AppTextStyle{colors.mutedTextColor, 400, dashSize}, 10});
        addDay(range.endDate);
    }
    qreal total = 0;
    for (const Part &part : parts)
        total += QFontMetricsF(part.style.font()).horizontalAdvance(part.text) + part.after;
    // The dates read left to right in every language; right-to-left puts them at the line's end.
    const bool rtl = painter->layoutDirection() == Qt::RightToLeft;
    painter->save();
    painter->setLayoutDirection(Qt::LeftToRight);
    qreal x = rtl ? line.right() - total : line.left();
    for (const Part &part : parts) {
        painter->setFont(part.style.font());
        painter->setPen(part.style.color);
        const qreal w = QFontMetricsF(part.style.font()).horizontalAdvance(part.text);
        painter->drawText(QRectF(x, line.top(), w + 1, line.height()),
                          Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter, part.text);
        x += w + part.after;
    }
    painter->restore();
}

void paintStatusChip(QPainter *painter, const QRectF &cell, const std::optional<QString> &status,
                     const std::optional<QColor> &colour)
{
    const AppColors &colors = styles().colors();
    if (cell.isEmpty())
        return;
    if (!status || !colour) {
        paintHighlightedText(painter, cell, status.value_or(kRowPaintDash), QString(),
                             AppTextStyle{colors.textColor, 400, AppTypeScale::body}, Qt::AlignLeft | Qt::AlignVCenter,
                             HighlightedTextDirection::painter);
        return;
    }
    const QFont font = AppTextStyle{colors.textColor, 500, AppTypeScale::chipCount}.font();
    const QFontMetricsF metrics(font);
    const qreal width = std::min(cell.width(), metrics.horizontalAdvance(*status) + 20);
    const bool rtl = painter->layoutDirection() == Qt::RightToLeft;
    const QRectF pill(rtl ? cell.right() - width : cell.left(), cell.center().y() - 12, width, 24);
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

void paintCountryCell(QPainter *painter, const QRectF &cell, const std::optional<QString> &country,
                      const QString &query, const AppTextStyle &style, bool wide, bool rightToLeft)
{
    if (cell.isEmpty())
        return;
    rowPaintFlag(painter, rowPaintFlagBox(cell, wide, rightToLeft), country);
    if (wide)
        paintHighlightedText(painter, rowPaintCountryText(cell, rightToLeft), country.value_or(kRowPaintDash), query,
                             style, Qt::AlignLeading | Qt::AlignVCenter, HighlightedTextDirection::painter);
}

QString countryCellToolTip(const QRectF &cell, const std::optional<QString> &country, const AppTextStyle &style,
                           bool wide, bool rightToLeft, const QPointF &pos)
{
    if (!country || country->trimmed().isEmpty() || !cell.contains(pos))
        return {};
    if (!wide)
        return rowPaintFlagBox(cell, wide, rightToLeft).contains(pos) ? *country : QString();
    const qreal room = rowPaintCountryText(cell, rightToLeft).width();
    return QFontMetricsF(style.font()).horizontalAdvance(*country) > room ? *country : QString();
}

void paintLoaderBars(QPainter *painter, const QList<QRectF> &cells, int firstCell)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(AppColors::withOpacity(styles().colors().mutedTextColor, 0.4));
    for (int c = firstCell; c < cells.size(); ++c) {
        const QRectF &cell = cells.at(c);
        if (cell.isEmpty())
            continue;
        const qreal w = std::max<qreal>(8, cell.width() - 20);
        const bool rtl = painter->layoutDirection() == Qt::RightToLeft;
        fillRoundedBar(painter, QRectF(rtl ? cell.right() - w : cell.left(), cell.center().y() - 13, w, 26), 13);
    }
    painter->restore();
}

void paintRowDivider(QPainter *painter, const QRectF &row)
{
    // On the row's own last line of pixels: a line on its bottom edge would fall on the next
    // row's first line, which that row's repaint (the pointer over it) fills again without it.
    const qreal y = row.bottom() - 1;
    paintHorizontalHairline(painter, QPen(AppColors::withOpacity(styles().colors().mutedTextColor, 0.75), 0.325),
                            QLineF(row.left(), y, row.right(), y));
}

QWidget *makePinnedHeader(QWidget *viewport, std::function<void(QPainter *, const QRectF &, int)> paint,
                          std::function<void(int, const QPointF &)> onClicked,
                          std::function<QString(int, const QPointF &)> toolTip)
{
    auto *header = new ListPageStickyHead(viewport, std::move(paint), std::move(onClicked), std::move(toolTip));
    header->hide();
    return header;
}

void setPinnedHeaderRow(QWidget *header, int headerRow, int width, int height)
{
    auto *pinned = static_cast<ListPageStickyHead *>(header);
    if (headerRow < 0) {
        pinned->hide();
        return;
    }
    pinned->row = headerRow;
    pinned->setGeometry(0, 0, width, height);
    pinned->show();
    pinned->raise();
    pinned->update();
}

} // namespace ListPageRowPainting
