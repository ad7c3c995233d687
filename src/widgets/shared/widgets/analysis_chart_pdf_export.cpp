/*
 * Composes a one-page A4 document from a chart and its analysis data, saves it and offers to open
 * it. The chart enters as a picture taken by captureChart, while the customer header, the table
 * and the date line are built as unshown widgets. writePdf first sends each of these through
 * renderOffScreen, which lays it out and measures it, then draws the same widget on the page from
 * top to bottom. The bytes go to save, and announce takes the path of the saved file. Failures on
 * the way to the bytes are thrown as AppUnknownException.
 */
#include "analysis_chart_pdf_export.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_layout_items.h"

#include "widgets/base/plain_label.h"
#include "constants/app_logo.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "controllers/analysis/analysis_controller.h"
#include "core/app_exception.h"
#include "core/failure_report.h"
#include "functions/analysis/analysis_figures.h"
#include "functions/file_operations.h"
#include "functions/show_notification.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/shared/card_ground.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QVBoxLayout>

namespace {

// Image pixels per widget unit, so that pictures stay sharp when printed: a chart of 600 × 300 is
// captured as 1800 × 900.
constexpr qreal kPdfChartRatio = 3.0;
constexpr qreal kPdfPartRatio = 4.0;
// The customer's country flag beside its name.
constexpr QSize kPdfFlagSize(24, 16);
constexpr qreal kPdfFlagRadius = 2.5;
constexpr qreal kPdfFlagOpacity = 0.85;
constexpr int kPdfFlagGap = 6;

QLabel *pdfPartLabel(const QString &text, const QColor &color, qreal pixelSize, int weight = 400, qreal spacing = 0)
{
    auto *label = PlainLabel::make(text);
    QFont font = label->font();
    // Pixel sizes are whole numbers in QFont, so the 12.5 asked for by the table is set as 13.
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    label->setFont(font);
    VDKitPalette::setTextColor(label, color);
    return label;
}

// The flag of the first country of the shared list with that name, 24 × 16 with round corners
// at 85 %; none while the list is not loaded or when no country matches.
QPixmap pdfCountryFlag(const QString &countryName)
{
    VDCountriesSource &source = VDCountriesSource::shared();
    if (source.state() != VDCountriesSource::State::loaded)
        return {};
    std::optional<QString> path;
    // The name must match exactly, including case; a customer's country written in another way
    // simply gets no flag.
    for (const auto &entry : source.list())
        if (entry.countryName == countryName) {
            path = VDCountryFlagViewerWidget::flagAssetPath(entry.iso2);
            break;
        }
    QImage image;
    if (!path || !image.load(*path))
        return {};
    // The pixmap holds 96 × 64 pixels but, with the device pixel ratio set, is painted and laid
    // out as 24 × 16.
    QPixmap flag(kPdfFlagSize * kPdfPartRatio);
    flag.setDevicePixelRatio(kPdfPartRatio);
    flag.fill(Qt::transparent);
    QPainter painter(&flag);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(kPdfFlagOpacity);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(kPdfFlagSize)), kPdfFlagRadius, kPdfFlagRadius);
    // The clip has to be set before the image is drawn; it cuts the corners, and the transparent
    // fill shows there.
    painter.setClipPath(clip);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(kPdfFlagSize)), image);
    return flag;
}

// Gives a part an opaque ground and a fixed width. The height stays open until renderOffScreen
// adjusts it to the content. The frame takes over the content and has no parent itself, so the
// caller must delete it.
QWidget *pdfPartFrame(QWidget *content, int width)
{
    auto *frame = new QWidget();
    CardGround::fill(frame, styles().colors().backgroundColor);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    frame->setFixedWidth(width);
    return frame;
}

QString pdfOptionCaption(AnalysisGraphDataOptionTypeEnum option)
{
    const QString value = Tr::constantValue();
    const QString volume = Tr::constantVolume();
    switch (option) {
    case AnalysisGraphDataOptionTypeEnum::valueNum: return value;
    case AnalysisGraphDataOptionTypeEnum::volumeNum: return volume;
    case AnalysisGraphDataOptionTypeEnum::valuePer: return value + QStringLiteral(" %");
    case AnalysisGraphDataOptionTypeEnum::volumePer: return volume + QStringLiteral(" %");
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can point out an option added later.
    return value;
}

QString pdfFigureText(const GraphAnalysisSingleObjectDataModel &row, AnalysisGraphDataOptionTypeEnum option)
{
    const std::optional<double> figure = AnalysisFigures::figure(row, option);
    switch (option) {
    case AnalysisGraphDataOptionTypeEnum::valueNum: return AnalysisFigures::valueText(figure);
    case AnalysisGraphDataOptionTypeEnum::volumeNum: return AnalysisFigures::volumeText(figure);
    // Both percentage options, by value and by volume, are written as shares.
    default: return AnalysisFigures::shareText(figure);
    }
}

// Draws a laid-out part into `target` on the document's painter: texts stay texts.
void drawPdfPart(QPainter &painter, QWidget *part, const QSizeF &logical, const QRectF &target)
{
    // A part that was left out arrives as null with an empty size; returning here also avoids a
    // division by zero in the scale.
    if (!part || logical.isEmpty())
        return;
    painter.save();
    // Moving before scaling keeps the target's corner in page units. Width and height scale
    // separately, so a target of other proportions stretches the part: 520 wide into 442 is a
    // factor of 0.85.
    painter.translate(target.topLeft());
    painter.scale(target.width() / logical.width(), target.height() / logical.height());
    part->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.restore();
}

} // namespace

QImage AnalysisChartPdfExport::captureChart(QWidget *chartView)
{
    if (!chartView || chartView->size().isEmpty())
        throw AppUnknownException(QStringLiteral("The chart could not be captured"), 404, QString());
    QImage image(chartView->size() * kPdfChartRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kPdfChartRatio);
    // The render below leaves out the window background, so the image needs this ground first;
    // unfilled image memory is undefined.
    image.fill(styles().colors().backgroundColor);
    chartView->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Lays a part out without showing it and returns its picture and its size in widget units. It must
// run before drawPdfPart, which relies on the geometry set here. A null part gives an empty
// capture, while a part without any size is an error.
AnalysisChartPdfExport::Capture AnalysisChartPdfExport::renderOffScreen(QWidget *part)
{
    if (!part)
        return {};
    part->setAttribute(Qt::WA_DontShowOnScreen);
    part->ensurePolished();
    // Layouts normally wait for the event loop. This first pass makes the size hint current for
    // adjustSize; the second one places the children within the final size.
    if (QLayout *layout = part->layout())
        layout->activate();
    part->adjustSize();
    if (QLayout *layout = part->layout())
        layout->activate();
    const QSize size = part->size();
    if (size.isEmpty())
        throw AppUnknownException(QStringLiteral("A part of the chart document could not be drawn"), 404, QString());
    QImage image(size * kPdfPartRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kPdfPartRatio);
    image.fill(Qt::transparent);
    part->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return {image, QSizeF(size)};
}

// Builds a header row and up to ten data rows in three columns: position, title with the colour
// swatch, and figure. The title column stretches to take what the other two leave of the 520.
QWidget *AnalysisChartPdfExport::buildTable(const Inputs &inputs)
{
    const AppColors &colors = styles().colors();
    auto *grid = new QWidget();
    auto *layout = VDLayoutItems::tight(new QGridLayout(grid));
    layout->setColumnMinimumWidth(0, 50);
    layout->setColumnStretch(1, 1);
    layout->setColumnMinimumWidth(2, 150);
    const QColor border = AppColors::withOpacity(colors.textColor, 0.55);
    // Wraps the content in a bordered box and puts it into the grid. Without a tint the box paints
    // no ground, so that of the surrounding frame shows through.
    const auto cell = [&](QWidget *content, int row, int column, std::optional<QColor> tint) {
        auto *frame = new QFrame();
        frame->setFrameShape(QFrame::Box);
        frame->setLineWidth(1);
        QPalette palette = frame->palette();
        // A plain box frame draws its line in the WindowText colour; the labels are given their
        // own text colour in pdfPartLabel.
        palette.setColor(QPalette::WindowText, border);
        if (tint) {
            frame->setAutoFillBackground(true);
            palette.setColor(QPalette::Window, *tint);
        }
        frame->setPalette(palette);
        // The fixed height makes the table predictable: a header and ten rows come to 11 × 35 =
        // 385.
        frame->setFixedHeight(35);
        auto *inner = new QHBoxLayout(frame);
        inner->setContentsMargins(6, 0, 6, 0);
        inner->addWidget(content);
        layout->addWidget(frame, row, column);
    };
    const std::optional<QColor> headTint = AppColors::withOpacity(colors.mutedTextColor, 0.025);
    auto *number = pdfPartLabel(QStringLiteral("#"), colors.mutedTextColor, 12.5, 400, 0.1);
    number->setAlignment(Qt::AlignCenter);
    cell(number, 0, 0, headTint);
    cell(pdfPartLabel(inputs.dimension.tableHeaderTitle, colors.mutedTextColor, 12.5, 400, 0.1), 0, 1, headTint);
    auto *caption = pdfPartLabel(pdfOptionCaption(inputs.option), colors.mutedTextColor, 12.5, 400, 0.1);
    caption->setAlignment(Qt::AlignCenter);
    cell(caption, 0, 2, headTint);

    // Only the first ten rows of the data are handed on; mid copes with shorter or empty data,
    // which leaves the header row alone.
    const QList<AnalysisGraphDataEntity> points =
        AnalysisFigures::chartPoints(inputs.dimension.data.mid(0, 10), inputs.option);
    for (int i = 0; i < points.size(); ++i) {
        // Tints every second data row, starting with the one numbered 2.
        const std::optional<QColor> tint =
            i % 2 == 1 ? std::optional(AppColors::withOpacity(colors.mutedTextColor, 0.05)) : std::nullopt;
        auto *position = pdfPartLabel(CaptionWordOrder::rowNumber(i + 1), colors.textColor, 12.5, 400, 0.1);
        position->setAlignment(Qt::AlignCenter);
        cell(position, i + 1, 0, tint);
        auto *titleRow = new QWidget();
        auto *titleLayout = new QHBoxLayout(titleRow);
        titleLayout->setContentsMargins(0, 0, 0, 0);
        titleLayout->addWidget(pdfPartLabel(points.at(i).row.title, colors.textColor, 12.5, 400, 0.1), 1);
        auto *swatch = new QWidget();
        swatch->setFixedSize(25, 12);
        // Colours are matched by position, so they must be in the order of the points for the
        // swatches to agree with the chart. A position without a colour gets the muted one.
        CardGround::fill(swatch, inputs.colors.value(i, colors.mutedTextColor));
        titleLayout->addWidget(swatch);
        cell(titleRow, i + 1, 1, tint);
        auto *figure = pdfPartLabel(pdfFigureText(points.at(i).row, inputs.option), colors.textColor, 12.5, 400, 0.1);
        figure->setAlignment(Qt::AlignCenter);
        cell(figure, i + 1, 2, tint);
    }
    return pdfPartFrame(grid, 520);
}

QWidget *AnalysisChartPdfExport::buildCustomerHeader(const Inputs &inputs)
{
    const AppColors &colors = styles().colors();
    auto *row = new QWidget();
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto *logo = PlainLabel::make();
    logo->setFixedSize(46, 46);
    logo->setPixmap(QPixmap::fromImage(AppLogo::image(QSize(46, 46), kPdfPartRatio)));
    layout->addWidget(logo);
    auto *names = new QVBoxLayout();
    names->setSpacing(2);
    auto *name = pdfPartLabel(inputs.customerName, colors.textColor, 20, 500, 1);
    name->setAlignment(Qt::AlignCenter);
    names->addWidget(name);
    if (inputs.customerCountry) {
        auto *countryRow = new QHBoxLayout();
        countryRow->setSpacing(kPdfFlagGap);
        // The stretches on both sides keep flag and name together in the middle, also when there
        // is no flag.
        countryRow->addStretch(1);
        const QPixmap flag = pdfCountryFlag(*inputs.customerCountry);
        if (!flag.isNull()) {
            auto *flagLabel = PlainLabel::make();
            flagLabel->setObjectName(QStringLiteral("pdfCustomerFlag"));
            flagLabel->setFixedSize(kPdfFlagSize);
            flagLabel->setPixmap(flag);
            countryRow->addWidget(flagLabel);
        }
        auto *country = pdfPartLabel(*inputs.customerCountry, colors.textColor, 12);
        country->setAlignment(Qt::AlignCenter);
        countryRow->addWidget(country);
        countryRow->addStretch(1);
        names->addLayout(countryRow);
    }
    layout->addLayout(names, 1);
    // Balances the logo's width on the other side, so that the names stand near the middle of the
    // header rather than of the space beside the logo.
    layout->addSpacing(46);
    return pdfPartFrame(row, 500);
}

QWidget *AnalysisChartPdfExport::buildDateRangeLine(const Inputs &inputs)
{
    // Null means no date line; renderOffScreen and drawPdfPart both accept it.
    if (!inputs.dateRangeText || inputs.dateRangeText->isEmpty())
        return nullptr;
    auto *line = pdfPartLabel(*inputs.dateRangeText, styles().colors().textColor, 12.5, 500, -0.15);
    line->setAlignment(Qt::AlignCenter);
    return pdfPartFrame(line, 500);
}

QByteArray AnalysisChartPdfExport::writePdf(const Inputs &inputs, const QImage &chart)
{
    // The parts have no parent, so they are owned here. They must live until the page is drawn,
    // because the widgets themselves are rendered again then, and they are freed too when
    // something throws.
    std::unique_ptr<QWidget> header(buildCustomerHeader(inputs));
    std::unique_ptr<QWidget> table(buildTable(inputs));
    std::unique_ptr<QWidget> dateLine(buildDateRangeLine(inputs));
    const Capture headerImage = renderOffScreen(header.get());
    const Capture tableImage = renderOffScreen(table.get());
    const Capture dateImage = renderOffScreen(dateLine.get());

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the painter and then the writer before the bytes are returned, so the
        // document is complete by then. The painter is declared after the writer because it must
        // be destroyed first.
        QPdfWriter writer(&buffer);
        writer.setResolution(72); // one unit is one point
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 20, 10, 20),
                                         QPageLayout::Point));
        writer.setTitle(inputs.dimension.title);
        QPainter painter;
        if (!painter.begin(&writer))
            throw AppUnknownException(QStringLiteral("The chart document could not be written"), 404, QString());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The area inside the margins: A4 is 595 × 842 points, which leaves 575 × 802. The
        // painter's origin is the corner of this area, so only its width and height are used.
        const QRectF page = writer.pageLayout().paintRect(QPageLayout::Point);
        const qreal W = page.width();
        const qreal H = page.height();
        // The left edge that centres a part of this width: a header 500 wide starts at (575 - 500)
        // / 2 = 37.5.
        const auto centred = [W](qreal width) { return (W - width) / 2; };

        const QSizeF headerSize = headerImage.logicalSize.isEmpty() ? QSizeF(W, 40) : headerImage.logicalSize;
        drawPdfPart(painter, header.get(), headerImage.logicalSize,
                    QRectF(centred(headerSize.width()), 0, headerSize.width(), headerSize.height()));

        QFont titleFont(QStringLiteral("DejaVu Sans"));
        titleFont.setBold(true);
        titleFont.setPointSizeF(AppTypeScale::sectionTitle);
        painter.setFont(titleFont);
        painter.setPen(styles().colors().textColor);
        // Measured against the writer, not the screen, so the title's height is in page units.
        const QFontMetricsF metrics(titleFont, &writer);
        const qreal titleTop = headerSize.height() + 16;
        const QRectF titleRect(0, titleTop, W, metrics.height());
        painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop, inputs.dimension.title);

        const qreal dateTop = titleRect.bottom() + 8;
        if (!dateImage.image.isNull()) {
            const qreal width = 0.9 * dateImage.logicalSize.width();
            drawPdfPart(painter, dateLine.get(), dateImage.logicalSize,
                        QRectF((W - dateImage.logicalSize.width()) / 2, dateTop, width, 16.15));
        }
        // The 17 points for the date line are kept also when there is none, so the chart does not
        // move up.
        const qreal chartTop = dateTop + 17;
        // On the 575 wide page a bar chart takes 460 × 244.375 and other charts 575 × 287.5. The
        // captured picture is stretched to this area whatever its own proportions.
        const QSizeF chartSize = inputs.barChart ? QSizeF(0.8 * W, 0.85 * W / 2) : QSizeF(W, W / 2);
        painter.drawImage(QRectF(centred(chartSize.width()), chartTop, chartSize.width(), chartSize.height()), chart);

        const qreal tableTop = chartTop + chartSize.height();
        const QSizeF tableSize =
            tableImage.logicalSize.isEmpty() ? QSizeF(W, H - chartSize.height()) : tableImage.logicalSize;
        // Drawn at 85 % of its width, slightly flatter in height: 520 × 385 becomes 442 × about
        // 319, starting at 66.5 from the left.
        drawPdfPart(painter, table.get(), tableImage.logicalSize,
                    QRectF(centred(tableSize.width() * 0.85), tableTop, tableSize.width() * 0.85,
                           0.975 * tableSize.height() * 0.85));
        painter.end();
    }
    return bytes;
}

QString AnalysisChartPdfExport::save(const QByteArray &pdf, const QString &fileName)
{
    // The ending is added in any case, so the name must come without it.
    return FileOperations::saveFile(pdf, fileName + QStringLiteral(".pdf"));
}

void AnalysisChartPdfExport::announce(const QString &path)
{
    // The path is captured by value because the action can run after this function has returned. A
    // failure to open the file is reported there and does not escape into the notification's code.
    showDownloadComplete([path] {
        try {
            FileOperations::open({path});
        } catch (...) {
            reportUnexpectedError(std::current_exception(), QStringLiteral("analysis"),
                                  QStringLiteral("opening the chart document"));
        }
    });
}
