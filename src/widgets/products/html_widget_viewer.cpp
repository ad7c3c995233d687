#include "html_widget_viewer.h"

#include "constants/app_styles.h"
#include "constants/guide_colors.h"
#include "functions/file_operations.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

namespace {

constexpr int scrollMs = 300;
constexpr qreal hitAlignment = 0.3;

} // namespace

HtmlWidgetViewer::HtmlWidgetViewer(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HtmlWidgetViewer"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont base = font();
    base.setPixelSize(int(GuideMarkup::baseFontSize));
    document()->setDefaultFont(base);
    QPalette p = palette();
    p.setColor(QPalette::Text, styles().colors().textColor);
    p.setColor(QPalette::Base, styles().colors().backgroundColor);
    setPalette(p);
}

HtmlWidgetViewer::~HtmlWidgetViewer() = default;

QCoro::Task<void> HtmlWidgetViewer::showMarkup(QString html, bool withHits)
{
    const quint64 request = ++m_request;
    QPointer self(this);
    const QColor idle = GuideColors::hitColor();
    QFuture<GuideMarkup::Renderable> preparing = QtConcurrent::run(
        [html = std::move(html), withHits, idle] { return GuideMarkup::renderable(html, withHits, idle); });
    const GuideMarkup::Renderable renderable = co_await preparing;
    if (!self || request != m_request)
        co_return;
    if (m_scroll)
        m_scroll->stop();
    m_styles = renderable.hits;
    m_texts = renderable.hitTexts;
    m_current = -1;
    setHtml(renderable.html);
    collectHits();
    Q_EMIT built();
}

void HtmlWidgetViewer::collectHits()
{
    m_hits = QList<HitRange>(m_styles.size(), HitRange{-1, -1});
    const QString prefix = GuideMarkup::hitAnchorName(0).chopped(1);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            for (const QString &anchor : fragment.charFormat().anchorNames()) {
                if (!anchor.startsWith(prefix))
                    continue;
                bool ok = false;
                const int index = anchor.mid(prefix.size()).toInt(&ok);
                if (!ok || index < 0 || index >= m_hits.size())
                    continue;
                HitRange &range = m_hits[index];
                if (range.start < 0)
                    range.start = fragment.position();
                range.end = std::max(range.end, fragment.position() + fragment.length());
            }
        }
    }
    // A hit whose anchor the document dropped (an empty mark) keeps its number but no place.
    for (HitRange &range : m_hits) {
        if (range.start < 0)
            range = {0, 0};
    }
    // The anchor names sit on the first fragment only: extend each hit to its own text.
    for (qsizetype i = 0; i < m_hits.size(); ++i) {
        HitRange &range = m_hits[i];
        if (range.end <= range.start)
            continue;
        range.end = std::max(range.end, range.start + int(m_texts.value(i).size()));
    }
}

void HtmlWidgetViewer::paintHit(int index, const QColor &background)
{
    if (index < 0 || index >= m_hits.size() || m_hits[index].end <= m_hits[index].start)
        return;
    QTextCursor cursor(document());
    cursor.setPosition(m_hits[index].start);
    cursor.setPosition(m_hits[index].end, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setBackground(background);
    cursor.mergeCharFormat(format);
}

void HtmlWidgetViewer::setCurrentHit(int index)
{
    if (index == m_current)
        return;
    paintHit(m_current, GuideColors::hitColor());
    m_current = index;
    paintHit(m_current, styles().colors().highlightColor);
}

QRect HtmlWidgetViewer::hitRect(int index) const
{
    if (index < 0 || index >= m_hits.size() || m_hits[index].end <= m_hits[index].start)
        return {};
    QTextCursor start(document());
    start.setPosition(m_hits[index].start);
    QTextCursor end(document());
    end.setPosition(m_hits[index].end);
    return cursorRect(start).united(cursorRect(end));
}

void HtmlWidgetViewer::jumpToHit(int index, bool animated)
{
    const QRect rect = hitRect(index);
    if (rect.isNull())
        return;
    QScrollBar *bar = verticalScrollBar();
    const int target = std::clamp(bar->value() + rect.top() - int(viewport()->height() * hitAlignment),
                                  bar->minimum(), bar->maximum());
    if (m_scroll)
        m_scroll->stop();
    if (!animated) {
        bar->setValue(target);
        return;
    }
    m_scroll = new QPropertyAnimation(bar, "value", this);
    m_scroll->setDuration(scrollMs);
    m_scroll->setEasingCurve(QEasingCurve::InCubic);
    m_scroll->setEndValue(target);
    m_scroll->start(QAbstractAnimation::DeleteWhenStopped);
}

void HtmlWidgetViewer::scrollToTop()
{
    if (m_scroll)
        m_scroll->stop();
    m_scroll = new QPropertyAnimation(verticalScrollBar(), "value", this);
    m_scroll->setDuration(scrollMs);
    m_scroll->setEndValue(0);
    m_scroll->start(QAbstractAnimation::DeleteWhenStopped);
}

QVariant HtmlWidgetViewer::loadResource(int type, const QUrl &name)
{
    return resourceFor(type, name);
}

QVariant HtmlWidgetViewer::resourceFor(int type, const QUrl &name) const
{
    // An empty value would let the document open the address itself (a local file, a FIFO, a
    // share on another host): anything refused gets a blank of its kind instead.
    const auto refused = [type]() -> QVariant {
        if (type == QTextDocument::ImageResource) {
            QImage blank(1, 1, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            return blank;
        }
        if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource)
            return QString(QLatin1String(" "));
        return QByteArray(" ");
    };
    if (type != QTextDocument::ImageResource)
        return refused();
    QByteArray bytes;
    if (name.scheme() == QLatin1String("data")) {
        // Base64 takes four characters for three bytes.
        const QString address = name.toString();
        if (address.size() > kMaxImageBytes / 3 * 4 + 256)
            return refused();
        bytes = FileOperations::decodeDataAddress(address);
    } else if (!m_resourceFolder.isEmpty() && name.scheme().isEmpty() && name.host().isEmpty()
               && !name.path().startsWith(QLatin1Char('/'))) {
        const QString root = QFileInfo(m_resourceFolder).canonicalFilePath();
        const QFileInfo info(QDir(m_resourceFolder).filePath(name.path()));
        const QString canonical = info.canonicalFilePath();
        if (root.isEmpty() || canonical.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')))
            return refused();
        const QFileInfo target(canonical);
        if (!target.isFile() || target.size() > kMaxImageBytes)
            return refused();
        QFile file(canonical);
        if (!file.open(QIODevice::ReadOnly))
            return refused();
        bytes = file.read(kMaxImageBytes + 1);
    } else {
        return refused();
    }
    if (bytes.size() > kMaxImageBytes)
        return refused();
    const QImage image = QImage::fromData(bytes);
    return image.isNull() ? refused() : QVariant(image);
}

std::optional<HtmlWidgetViewer::ImageAt> HtmlWidgetViewer::imageAt(const QPoint &viewportPoint) const
{
    const QPointF documentPoint = viewportPoint + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int position = document()->documentLayout()->hitTest(documentPoint, Qt::ExactHit);
    if (position < 0)
        return std::nullopt;
    for (const int at : {position, position + 1}) {
        QTextCursor cursor(document());
        cursor.setPosition(at);
        const QTextCharFormat format = cursor.charFormat();
        if (format.isImageFormat()) {
            const QTextImageFormat image = format.toImageFormat();
            return ImageAt{image.name(), image.width(), image.height()};
        }
    }
    return std::nullopt;
}

void HtmlWidgetViewer::mousePressEvent(QMouseEvent *event)
{
    m_pressPos = event->position().toPoint();
    QTextBrowser::mousePressEvent(event);
}

void HtmlWidgetViewer::mouseReleaseEvent(QMouseEvent *event)
{
    QTextBrowser::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton || (at - m_pressPos).manhattanLength() > 4)
        return;
    if (const auto image = imageAt(at))
        Q_EMIT imageTapped(image->source, image->width, image->height);
}
