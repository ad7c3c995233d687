/*
 * Blurs images with two one-dimensional Gaussian passes, and uses that to give overlays a blurred
 * picture of a widget. snapshot() grabs the widget and hands the image to blurred(), which runs
 * blurPass() along the rows into a scratch image and then down the columns back into the first.
 * paint() blurs nothing itself, so the costly work is done once per snapshot and not at each
 * paint.
 */
#include "backdrop_blur.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::vector<float> gaussianKernel(double sigma)
{
    // Three sigmas on each side hold nearly all of the curve. Sigma 1.0 gives radius 3 and 7 taps;
    // sigma 0.2 gives radius 1 and 3 taps.
    const int radius = std::max(1, static_cast<int>(std::ceil(sigma * 3.0)));
    std::vector<float> kernel(static_cast<size_t>(radius * 2 + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const double v = std::exp(-(i * i) / (2.0 * sigma * sigma));
        kernel[static_cast<size_t>(i + radius)] = static_cast<float>(v);
        sum += v;
    }
    // Weights that add up to 1 keep the brightness of flat areas unchanged.
    for (float &v : kernel)
        v = static_cast<float>(v / sum);
    return kernel;
}

// One pass along rows (horizontal) or columns, reading `in` and writing `out`, in 16-bit fixed
// point. A window-sized backdrop has millions of taps: rows are looked up once per pass and the
// edge clamp is paid only near the edges.
void blurPass(const QImage &in, QImage &out, const std::vector<float> &kernel, bool horizontal)
{
    const int radius = static_cast<int>(kernel.size() / 2);
    const int w = in.width();
    const int h = in.height();
    std::vector<quint32> weights(kernel.size());
    for (size_t i = 0; i < kernel.size(); ++i)
        weights[i] = static_cast<quint32>(std::lround(kernel[i] * 65536.0f));
    std::vector<const QRgb *> rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        rows[static_cast<size_t>(y)] = reinterpret_cast<const QRgb *>(in.constScanLine(y));
    std::vector<QRgb *> outRows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        outRows[static_cast<size_t>(y)] = reinterpret_cast<QRgb *>(out.scanLine(y));
    const int length = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    std::vector<QRgb> line(static_cast<size_t>(length + 2 * radius));
    for (int l = 0; l < lines; ++l) {
        // The line with `radius` repeated edge pixels on both sides.
        for (int i = -radius; i < length + radius; ++i) {
            const int at = std::clamp(i, 0, length - 1);
            line[static_cast<size_t>(i + radius)] =
                horizontal ? rows[static_cast<size_t>(l)][at] : rows[static_cast<size_t>(at)][l];
        }
        for (int i = 0; i < length; ++i) {
            // Starting at 0x8000, one half in this fixed point, makes the later shift by 16 round
            // to nearest. The sums fit 32 bits, as 255 * 65536 is under 17 million; the clamp to
            // 255 catches weights whose rounding adds up to slightly over 65536.
            quint32 a = 0x8000, r = 0x8000, g = 0x8000, b = 0x8000;
            // The padding shifts the line by `radius`, so taps[0] is pixel i - radius and the
            // middle tap is pixel i.
            const QRgb *taps = line.data() + i;
            for (size_t k = 0; k < weights.size(); ++k) {
                const QRgb p = taps[k];
                const quint32 f = weights[k];
                a += f * qAlpha(p);
                r += f * qRed(p);
                g += f * qGreen(p);
                b += f * qBlue(p);
            }
            const QRgb blurredPixel = qRgba(std::min<quint32>(r >> 16, 255), std::min<quint32>(g >> 16, 255),
                                            std::min<quint32>(b >> 16, 255), std::min<quint32>(a >> 16, 255));
            if (horizontal)
                outRows[static_cast<size_t>(l)][i] = blurredPixel;
            else
                outRows[static_cast<size_t>(i)][l] = blurredPixel;
        }
    }
}

} // namespace

QImage BackdropBlur::blurred(const QImage &source, double sigma)
{
    if (source.isNull() || sigma <= 0)
        return source;
    // With premultiplied alpha, transparent pixels add no colour of their own to their neighbours.
    // If the source already has this format its pixels are shared, and scanLine() in the second
    // pass detaches them before writing.
    QImage in = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage tmp(in.size(), in.format());
    const auto kernel = gaussianKernel(sigma);
    blurPass(in, tmp, kernel, true);
    blurPass(tmp, in, kernel, false);
    in.setDevicePixelRatio(source.devicePixelRatio());
    return in;
}

QPixmap BackdropBlur::snapshot(QWidget *target, double sigma, QWidget *exclude)
{
    if (!target)
        return {};
    // Only an overlay that was visible is shown again. hide() and show() deliver their events at
    // once, so a showEvent of `exclude` that takes a snapshot needs a guard against re-entry.
    const bool wasVisible = exclude && exclude->isVisible();
    if (wasVisible)
        exclude->hide();
    const QPixmap grabbed = target->grab();
    if (wasVisible)
        exclude->show();
    if (sigma <= 0)
        return grabbed;
    return QPixmap::fromImage(blurred(grabbed.toImage(), sigma));
}

void BackdropBlur::paint(QPainter &painter, const QRect &rect, const QPixmap &backdrop, const QColor &tint,
                         const QBrush &fallback)
{
    if (!backdrop.isNull())
        painter.drawPixmap(rect, backdrop);
    else if (fallback.style() != Qt::NoBrush)
        painter.fillRect(rect, fallback);
    painter.fillRect(rect, tint);
}
