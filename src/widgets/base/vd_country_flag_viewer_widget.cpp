/*
 * Shows a country's flag from the app's resources, found either by its two-letter code or, when
 * that is blank, by looking the name up in the shared countries list. refresh asks for the list
 * and then calls showCurrent, which decides between loader, flag and fallback; showPath stores the
 * outcome for paintEvent. When a load settles, only a widget that goes by name looks again, since
 * a code needs no list. Taps count only for a flag found by name.
 */
#include "vd_country_flag_viewer_widget.h"

#include "constants/app_styles.h"
#include "widgets/base/vd_countries_source.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

VDCountryFlagViewerStyle VDCountryFlagViewerStyle::defaults()
{
    VDCountryFlagViewerStyle s;
    s.fallbackColor = styles().colors().mutedTextColor;
    s.loaderColor = AppColors::withOpacity(styles().colors().mutedTextColor, 0.4);
    return s;
}

std::optional<QString> VDCountryFlagViewerWidget::flagAssetPath(const QString &code)
{
    const QString lower = code.toLower();
    // Only two letters from a to z get through, so "GB" becomes ":/assets/flags/gb.png" while "g/"
    // or "GBR" gives no path.
    if (lower.size() != 2)
        return std::nullopt;
    for (const QChar c : lower) {
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return std::nullopt;
    }
    const QString path = QStringLiteral(":/assets/flags/%1.png").arg(lower);
    if (!QFile::exists(path))
        return std::nullopt;
    return path;
}

VDCountryFlagViewerWidget::VDCountryFlagViewerWidget(VDCountryFlagViewerParams params, QWidget *parent,
                                                     VDCountryFlagViewerStyle style)
    : QWidget(parent), m_params(std::move(params)), m_style(std::move(style))
{
    setFixedSize(m_params.size.width, m_params.size.height);
    auto &countries = VDCountriesSource::shared();
    connect(&countries, &VDCountriesSource::settled, this, [this] {
        if (m_byName)
            showCurrent(); // not refresh(): a failed load must not start the next one by itself
    });
    refresh();
}

void VDCountryFlagViewerWidget::refresh()
{
    // The load is asked for first, so that a source which is already loading when this returns
    // shows the loader and not the fallback.
    VDCountriesSource::shared().ensureLoaded();
    showCurrent();
}

void VDCountryFlagViewerWidget::showCurrent()
{
    auto &countries = VDCountriesSource::shared();
    // A code that is not blank wins over the name, even when it has no flag; the name is not tried
    // after it.
    m_byName = m_params.countryIso2.trimmed().isEmpty();
    if (!m_byName) {
        showPath(flagAssetPath(m_params.countryIso2), m_style.codeFallbackRadius);
        return;
    }
    // The old flag is dropped while the list loads, and the settled signal brings the widget back
    // here.
    if (countries.state() == VDCountriesSource::State::loading) {
        m_shown = Shown::loading;
        m_pixmap = {};
        m_path.clear();
        update();
        return;
    }
    const QString name = m_params.country.trimmed();
    std::optional<QString> path;
    if (!name.isEmpty()) {
        for (const auto &country : countries.list()) {
            // The match is exact, including case, and the first country with the name decides. An
            // unknown name leaves the path unset and ends in the fallback.
            if (country.countryName == name) {
                path = flagAssetPath(country.iso2);
                break;
            }
        }
    }
    showPath(path, m_params.size.radius);
}

void VDCountryFlagViewerWidget::showPath(const std::optional<QString> &path, int fallbackRadius)
{
    m_fallbackRadius = fallbackRadius;
    // A file that exists but cannot be decoded gives a null pixmap, and so ends in the fallback
    // like a missing path.
    m_pixmap = path ? QPixmap(*path) : QPixmap();
    if (m_pixmap.isNull()) {
        m_shown = Shown::fallback;
        m_path.clear();
    } else {
        m_shown = Shown::flag;
        m_path = *path;
    }
    // This condition mirrors the one in mouseReleaseEvent, so the hand appears just where a tap
    // does something; keep the two in step.
    setCursor(m_shown == Shown::flag && m_byName && m_params.onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void VDCountryFlagViewerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    if (m_shown != Shown::flag) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_shown == Shown::loading ? m_style.loaderColor : m_style.fallbackColor);
        // The loader takes the normal corner radius, while the fallback takes the one showPath was
        // given, which differs between code and name.
        const int radius = m_shown == Shown::loading ? m_params.size.radius : m_fallbackRadius;
        painter.drawRoundedRect(box, radius, radius);
        return;
    }
    QPainterPath clip;
    clip.addRoundedRect(box, m_params.size.radius, m_params.size.radius);
    painter.setClipPath(clip);
    // Scaled to the height, centred, and cut to the box.
    const QPixmap scaled =
        m_pixmap.scaledToHeight(qRound(box.height() * devicePixelRatioF()), Qt::SmoothTransformation);
    // Scaling is done in device pixels and drawing in logical ones. At ratio 2 a box 24 by 20
    // scales the flag to 40 pixels high; if that makes it 60 wide, it is drawn 30 wide from x =
    // -3, and the clip cuts 3 from each side.
    const qreal drawnWidth = scaled.width() / devicePixelRatioF();
    painter.drawPixmap(QRectF((box.width() - drawnWidth) / 2.0, 0, drawnWidth, box.height()), scaled,
                       QRectF(scaled.rect()));
}

void VDCountryFlagViewerWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_byName
        && m_shown == Shown::flag && m_params.onTap) {
        m_params.onTap();
        return;
    }
    // Releases that are not a tap on a flag go on to the default handling.
    QWidget::mouseReleaseEvent(event);
}
