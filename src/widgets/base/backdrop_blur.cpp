#include "backdrop_blur.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::vector<float> gaussianKernel(double sigma)
{
    const int radius = std::max(1, static_cast<int>(std::ceil(sigma * 3.0)));
    std::vector<float> kernel(static_cast<size_t>(radius * 2 + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const double v = std::exp(-(i * i) / (2.0 * sigma * sigma));
        kernel[static_cast<size_t>(i + radius)] = static_cast<float>(v);
        sum += v;
    }
    for (float &v : kernel)
        v = static_cast<float>(v / sum);
    return kernel;
}

// One pass along rows (horizontal) or columns, reading `in` and writing `out`.
void blurPass(const QImage &in, QImage &out, const std::vector<float> &kernel, bool horizontal)
{
    const int radius = static_cast<int>(kernel.size() / 2);
    const int w = in.width();
    const int h = in.height();
    for (int y = 0; y < h; ++y) {
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int sx = horizontal ? std::clamp(x + k, 0, w - 1) : x;
                const int sy = horizontal ? y : std::clamp(y + k, 0, h - 1);
                const QRgb p = reinterpret_cast<const QRgb *>(in.constScanLine(sy))[sx];
                const float f = kernel[static_cast<size_t>(k + radius)];
                a += f * qAlpha(p);
                r += f * qRed(p);
                g += f * qGreen(p);
                b += f * qBlue(p);
            }
            dst[x] = qRgba(qRound(r), qRound(g), qRound(b), qRound(a));
        }
    }
}

} // namespace

QImage BackdropBlur::blurred(const QImage &source, double sigma)
{
    if (source.isNull() || sigma <= 0)
        return source;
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
    const bool wasVisible = exclude && exclude->isVisible();
    if (wasVisible)
        exclude->hide();
    const QPixmap grabbed = target->grab();
    if (wasVisible)
        exclude->show();
    return QPixmap::fromImage(blurred(grabbed.toImage(), sigma));
}
