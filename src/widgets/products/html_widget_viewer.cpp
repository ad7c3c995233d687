#include "html_widget_viewer.h"

#include "core/app_workers.h"
#include "platform/desktop_launcher.h"
#include "constants/app_styles.h"
#include "constants/guide_colors.h"
#include "functions/file_operations.h"
#include "widgets/products/guide_workers.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QThread>

#include <QCoroFuture>
#include <QCoroTimer>

#include <chrono>

namespace {

constexpr int scrollMs = 300;
constexpr qreal hitAlignment = 0.3;
// The layout done between two frames, and the interval of the document layout's own steps (the
// timer it lays out on). The layout goes on in pieces of its own, about 2000 pixels of the
// document each (a few milliseconds with tables), and a block's rectangle lays out the piece it
// ends in: a slice ends with the first piece laid out, or after this time without one.
constexpr qint64 layoutSliceNs = 1'000'000;
// After each slice (and after taking a document, which lays out its first piece) the thread is
// left as long to input, painting and its other timers before the next slice: at a fixed short
// interval the next slice fell due with the paint that followed a slice, and two pieces with a
// paint between kept the thread from a frame for two pieces' time.
constexpr std::chrono::milliseconds leastLayoutRest{1};
// A block's rectangle taking this long has laid out a piece.
constexpr qint64 layoutPieceNs = 250'000;
constexpr qint64 layoutStepIntervalMs = 10;
// The whole section is shown this long after the view takes it, on the next turn of the event
// loop: taking a long document and painting it each take a part of a frame.
constexpr std::chrono::milliseconds wholeShownAfter{1};

// A document goes to another thread to be freed unless the view's cursors or this thread's font
// engines are still in it: it is then freed here.
void releaseDocument(GuideTextDocument *document)
{
    if (document && !document->mayBeFreedElsewhere() && document->thread() == QThread::currentThread()) {
        delete document;
        return;
    }
    GuideWorkers::release(document);
}

} // namespace

HtmlWidgetViewer::HtmlWidgetViewer(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HtmlWidgetViewer"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByMouse);
    connect(this, &QTextBrowser::anchorClicked, this, &HtmlWidgetViewer::followLink);
    QFont base = font();
    base.setPixelSize(int(GuideMarkup::baseFontSize));
    document()->setDefaultFont(base);
    QPalette p = palette();
    p.setColor(QPalette::Text, styles().colors().textColor);
    p.setColor(QPalette::Base, styles().colors().backgroundColor);
    setPalette(p);
    m_slicer = new QTimer(this);
    // Each slice starts it anew, with the slice's own length as the rest before the next.
    m_slicer->setTimerType(Qt::PreciseTimer);
    m_slicer->setSingleShot(true);
    connect(m_slicer, &QTimer::timeout, this, &HtmlWidgetViewer::layoutSlice);
    // One replaced document freed a turn of the event loop, after the slices.
    m_releaser = new QTimer(this);
    m_releaser->setTimerType(Qt::PreciseTimer);
    m_releaser->setInterval(1);
    connect(m_releaser, &QTimer::timeout, this, &HtmlWidgetViewer::releaseOneReplaced);
}

HtmlWidgetViewer::~HtmlWidgetViewer()
{
    stopSlicing();
    m_wholeComing = false;
    m_releaser->stop();
    for (const std::shared_ptr<GuideTextDocument> &replaced : m_replaced)
        replaced->laidOut()->documentLayout()->removeEventFilter(this);
    m_replaced.clear();
    // The view lets go of the shown document before the document is released.
    if (m_document)
        setDocument(nullptr);
}

QCoro::Task<void> HtmlWidgetViewer::showMarkup(QString html, bool withHits)
{
    const QColor idle = GuideColors::hitColor();
    auto preparation = [html = std::move(html), withHits, idle, settings = documentSettings()] {
        return prepare(GuideMarkup::renderable(html, withHits, idle), settings, HitColour{});
    };
    return showPrepared(AppWorkers::runOn(GuideWorkers::pool(), std::move(preparation)));
}

QCoro::Task<void> HtmlWidgetViewer::showRenderable(GuideMarkup::Renderable shown, GuideMarkup::Renderable firstScreen)
{
    const DocumentSettings settings = documentSettings();
    if (firstScreen.html.isEmpty()) {
        auto preparation = [shown = std::move(shown), settings]() mutable {
            return prepare(std::move(shown), settings, HitColour{});
        };
        return showPrepared(AppWorkers::runOn(GuideWorkers::pool(), std::move(preparation)));
    }
    // Both come with the first hit current, as the page makes it once the first screen is shown:
    // the colouring lays the document out again from the hit, which is done here and not on the
    // view's turn that takes the document.
    const QColor current = styles().colors().highlightColor;
    auto beginning = [firstScreen = std::move(firstScreen), settings, current]() mutable {
        return prepare(std::move(firstScreen), settings, HitColour{0, current});
    };
    auto preparation = [shown = std::move(shown), settings, current]() mutable {
        return prepare(std::move(shown), settings, HitColour{0, current});
    };
    QFuture<Prepared> early = AppWorkers::runOn(GuideWorkers::pool(), std::move(beginning));
    return showPrepared(std::move(early), AppWorkers::runOn(GuideWorkers::pool(), std::move(preparation)));
}

QCoro::Task<void> HtmlWidgetViewer::showPrepared(QFuture<Prepared> preparing, std::optional<QFuture<Prepared>> whole)
{
    const quint64 request = ++m_request;
    QPointer self(this);
    Prepared prepared = co_await preparing;
    if (!self || request != m_request)
        co_return;
    take(std::move(prepared));
    if (!whole)
        co_return;
    m_wholeComing = true;
    Prepared complete = co_await *whole;
    if (!self || request != m_request)
        co_return;
    takeWhole(std::move(complete));
    // Done once the whole is shown: what follows the search then runs on a turn of its own too.
    co_await QCoro::sleepFor(wholeShownAfter);
}

HtmlWidgetViewer::DocumentSettings HtmlWidgetViewer::documentSettings() const
{
    const QTextDocument *shown = document();
    // A font of its own for the worker: copies share their data, which drawing here changes.
    QFont font = shown->defaultFont();
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize());
    else
        font.setPointSizeF(font.pointSizeF());
    return {m_resourceFolder,
            font,
            shown->defaultStyleSheet(),
            shown->defaultTextOption(),
            shown->documentMargin(),
            shown->indentWidth(),
            shown->useDesignMetrics(),
            viewport()->width(),
            thread()};
}

GuideTextDocument *HtmlWidgetViewer::build(const QString &html, const DocumentSettings &settings)
{
    auto *built = new GuideTextDocument(settings.resourceFolder);
    built->setUndoRedoEnabled(false);
    built->setDefaultFont(settings.font);
    built->setDefaultStyleSheet(settings.styleSheet);
    built->setDefaultTextOption(settings.textOption);
    built->setDocumentMargin(settings.margin);
    built->setIndentWidth(settings.indentWidth);
    built->setUseDesignMetrics(settings.designMetrics);
    built->setHtml(html);
    return built;
}

HtmlWidgetViewer::Prepared HtmlWidgetViewer::prepare(GuideMarkup::Renderable shown, const DocumentSettings &settings,
                                                     HitColour current)
{
    // Laid out here in full, as a twin that the view draws in the document's place: the view
    // lays nothing out as it takes the document. Made here: a layout's first making reads every
    // block's formats.
    std::shared_ptr<GuideTextDocument> built(build(shown.html, settings), releaseDocument);
    built->setLaidOutTwin(build(shown.html, settings));
    QList<HitRange> hits = collectHits(*built, shown.hitTexts);
    int coloured = -1;
    if (current.index >= 0 && current.index < hits.size()) {
        paintRange(*built, hits[current.index], current.background);
        coloured = current.index;
    }
    // At the width the view lays its document out at, which then lays out nothing itself.
    built->layOutTwin(settings.textWidth);
    built->moveToThread(settings.viewThread);
    return {std::move(built), std::move(hits), std::move(shown.hits), std::move(shown.hitTexts), coloured};
}

void HtmlWidgetViewer::take(Prepared prepared)
{
    QElapsedTimer busy;
    busy.start();
    GuideWorkers::receive(*prepared.document);
    if (m_scroll)
        m_scroll->stop();
    m_styles = std::move(prepared.styles);
    m_texts = std::move(prepared.texts);
    m_hits = std::move(prepared.hits);
    // The hit the worker coloured is current until the view's owner makes another one (or none)
    // current once the document is built.
    m_current = prepared.coloured;
    m_currentChosen = false;
    m_wholeComing = false;
    stopSlicing();
    viewport()->setUpdatesEnabled(true);
    replaceDocument(std::move(prepared.document));
    sliceLayout(busy.nsecsElapsed());
    Q_EMIT built();
    if (!m_currentChosen && m_current >= 0) {
        paintHit(*document(), m_current, GuideColors::hitColor());
        m_current = -1;
    }
    if (!hitFontsReady())
        QTimer::singleShot(0, this, &HtmlWidgetViewer::prepareHitFonts);
}

void HtmlWidgetViewer::takeWhole(Prepared prepared)
{
    QElapsedTimer busy;
    busy.start();
    GuideWorkers::receive(*prepared.document);
    const int scrolled = verticalScrollBar()->value();
    const int bottomPosition = cursorForPosition(QPoint(0, viewport()->height())).position();
    const int current = m_current;
    m_wholeComing = false;
    stopSlicing();
    m_styles = std::move(prepared.styles);
    m_texts = std::move(prepared.texts);
    m_hits = std::move(prepared.hits);
    // The current hit is coloured before the view takes the document: a change to a shown
    // document lays it out again from the change. The worker coloured the first hit; another
    // current one (or none) is coloured here.
    m_current = current;
    if (prepared.coloured != m_current) {
        paintHit(*prepared.document, prepared.coloured, GuideColors::hitColor());
        paintHit(*prepared.document, m_current, styles().colors().highlightColor);
    }
    // The view shows the whole from a later turn of the event loop, with input handled between.
    viewport()->setUpdatesEnabled(false);
    replaceDocument(std::move(prepared.document));
    // The beginning is laid out alike in the whole: lay the whole out as far, and return to the
    // same place once the view has taken the new size.
    (void)document()->documentLayout()->blockBoundingRect(document()->findBlock(bottomPosition));
    QTimer::singleShot(wholeShownAfter, Qt::PreciseTimer, this, [this, scrolled, request = m_request] {
        if (request == m_request)
            verticalScrollBar()->setValue(scrolled);
        viewport()->setUpdatesEnabled(true);
    });
    sliceLayout(busy.nsecsElapsed());
}

void HtmlWidgetViewer::replaceDocument(std::shared_ptr<GuideTextDocument> next)
{
    std::shared_ptr<GuideTextDocument> previous = std::exchange(m_document, std::move(next));
    if (m_document)
        m_document->setShown();
    setDocument(m_document.get());
    if (!previous)
        return;
    // Kept, without laying out, until the new one is laid out (a first screen: until the whole
    // that follows it is), and freed here then, while this thread is idle.
    previous->laidOut()->documentLayout()->installEventFilter(this);
    m_replaced.push_back(std::move(previous));
}

void HtmlWidgetViewer::releaseReplaced()
{
    if (!m_wholeComing && !m_replaced.empty())
        m_releaser->start();
}

void HtmlWidgetViewer::releaseOneReplaced()
{
    if (m_wholeComing || m_replaced.empty()) {
        m_releaser->stop();
        return;
    }
    // The layouts are let go of here a slice a turn; what is left of the document is freed on
    // another thread.
    const std::shared_ptr<GuideTextDocument> replaced = m_replaced.front();
    if (!replaced->isHeldByCursors() && !replaced->letGoOfLayouts(layoutSliceNs))
        return;
    m_replaced.erase(m_replaced.begin());
    replaced->laidOut()->documentLayout()->removeEventFilter(this);
    if (m_replaced.empty())
        m_releaser->stop();
}

void HtmlWidgetViewer::sliceLayout(qint64 busyNs)
{
    stopSlicing();
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    QObject *layout = laidOut()->documentLayout();
    if (!dispatcher || !layout) {
        releaseReplaced();
        return;
    }
    for (const QAbstractEventDispatcher::TimerInfo &timer : dispatcher->registeredTimers(layout)) {
        if (timer.interval == layoutStepIntervalMs)
            m_layoutStepTimer = timer.timerId;
    }
    if (!m_layoutStepTimer) {
        releaseReplaced();
        return;
    }
    m_slicedLayout = layout;
    layout->installEventFilter(this);
    m_layingOut = true;
    GuideWorkers::viewLayingOut(true);
    m_nextBlock = 0;
    restBeforeSlice(busyNs);
}

void HtmlWidgetViewer::layoutSlice()
{
    QTextDocument *laid = laidOut();
    QAbstractTextDocumentLayout *layout = laid->documentLayout();
    if (layout != m_slicedLayout) {
        stopSlicing();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    QTextBlock block = laid->findBlockByNumber(m_nextBlock);
    while (block.isValid()) {
        const qint64 before = clock.nsecsElapsed();
        (void)layout->blockBoundingRect(block);
        block = block.next();
        ++m_nextBlock;
        const qint64 after = clock.nsecsElapsed();
        if (after >= layoutSliceNs || after - before >= layoutPieceNs)
            break;
    }
    if (!block.isValid()) {
        stopSlicing();
        releaseReplaced();
        return;
    }
    restBeforeSlice(clock.nsecsElapsed());
}

void HtmlWidgetViewer::restBeforeSlice(qint64 busyNs)
{
    const auto busy = std::chrono::ceil<std::chrono::milliseconds>(std::chrono::nanoseconds(busyNs));
    m_slicer->start(std::max(busy, leastLayoutRest));
}

void HtmlWidgetViewer::stopSlicing()
{
    m_slicer->stop();
    if (m_slicedLayout)
        m_slicedLayout->removeEventFilter(this);
    m_slicedLayout = nullptr;
    m_layoutStepTimer = 0;
    if (std::exchange(m_layingOut, false))
        GuideWorkers::viewLayingOut(false);
}

bool HtmlWidgetViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Timer) {
        if (watched == m_slicedLayout && static_cast<QTimerEvent *>(event)->timerId() == m_layoutStepTimer)
            return true;
        for (const std::shared_ptr<GuideTextDocument> &replaced : m_replaced) {
            if (watched == replaced->laidOut()->documentLayout())
                return true;
        }
    }
    return QTextBrowser::eventFilter(watched, event);
}

void HtmlWidgetViewer::resizeEvent(QResizeEvent *event)
{
    QElapsedTimer busy;
    busy.start();
    QTextBrowser::resizeEvent(event);
    // A new width lays the whole document out again.
    sliceLayout(busy.nsecsElapsed());
}

// Hits are numbered in document order: each hit anchor name met is the next hit.
QList<HtmlWidgetViewer::HitRange> HtmlWidgetViewer::collectHits(const QTextDocument &document, const QStringList &texts)
{
    QList<HitRange> hits(texts.size(), HitRange{-1, -1});
    const QString prefix = GuideMarkup::hitAnchorPrefix();
    qsizetype next = 0;
    for (QTextBlock block = document.begin(); block.isValid() && next < hits.size(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isAnchor())
                continue;
            for (const QString &anchor : format.anchorNames()) {
                if (!anchor.startsWith(prefix) || next >= hits.size())
                    continue;
                hits[next++] = HitRange{fragment.position(), fragment.position() + fragment.length()};
            }
        }
    }
    // A hit whose anchor the document dropped (an empty mark) keeps its number but no place.
    for (HitRange &range : hits) {
        if (range.start < 0)
            range = {0, 0};
    }
    // The anchor names sit on the first fragment only: extend each hit to its own text.
    for (qsizetype i = 0; i < hits.size(); ++i) {
        HitRange &range = hits[i];
        if (range.end <= range.start)
            continue;
        range.end = std::max(range.end, range.start + int(texts.value(i).size()));
    }
    return hits;
}

void HtmlWidgetViewer::paintHit(QTextDocument &document, int index, const QColor &background) const
{
    if (index >= 0 && index < m_hits.size())
        paintRange(document, m_hits[index], background);
}

void HtmlWidgetViewer::paintRange(QTextDocument &document, HitRange range, const QColor &background)
{
    if (range.end <= range.start)
        return;
    QTextCharFormat format;
    format.setBackground(background);
    // The document laid out in its place takes the colour too.
    const auto *guide = qobject_cast<GuideTextDocument *>(&document);
    for (QTextDocument *painted : {&document, guide ? static_cast<QTextDocument *>(guide->laidOutTwin()) : nullptr}) {
        if (!painted)
            continue;
        QTextCursor cursor(painted);
        cursor.setPosition(range.start);
        cursor.setPosition(range.end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
}

QTextDocument *HtmlWidgetViewer::laidOut() const
{
    // The view lets go of its document before the document itself goes (on its way out).
    if (m_document && document() == m_document.get())
        return m_document->laidOut();
    return document();
}

void HtmlWidgetViewer::setCurrentHit(int index)
{
    m_currentChosen = true;
    if (index == m_current)
        return;
    paintHit(*document(), m_current, GuideColors::hitColor());
    m_current = index;
    paintHit(*document(), m_current, styles().colors().highlightColor);
}

bool &HtmlWidgetViewer::hitFontsReady()
{
    static bool ready = false;
    return ready;
}

void HtmlWidgetViewer::prepareHitFonts()
{
    if (std::exchange(hitFontsReady(), true))
        return;
    // A hit is drawn in the size and weight of the headings and strong text around it, fonts the
    // section itself need not use: laying out one hit of each style loads them here, on an idle
    // turn, and not on the turn that shows the first search result.
    QString markup;
    for (const char *inside : {"h1", "h2", "h3", "h4", "h5", "h6", "strong", "p"})
        markup += QStringLiteral("<%1><mark>Aa</mark><strong><mark>Aa</mark></strong></%1>").arg(QLatin1String(inside));
    const GuideMarkup::Renderable styled = GuideMarkup::renderable(markup, true, GuideColors::hitColor());
    const DocumentSettings settings = documentSettings();
    QTextDocument sample;
    sample.setUndoRedoEnabled(false);
    sample.setDefaultFont(settings.font);
    sample.setDefaultStyleSheet(settings.styleSheet);
    sample.setDefaultTextOption(settings.textOption);
    sample.setUseDesignMetrics(settings.designMetrics);
    sample.setHtml(styled.html);
    sample.setTextWidth(viewport()->width());
    (void)sample.documentLayout()->documentSize();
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
    const int target = std::clamp(bar->value() + rect.top() - int(viewport()->height() * hitAlignment), bar->minimum(),
                                  bar->maximum());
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
    return GuideTextDocument::resourceIn(m_resourceFolder, type, name);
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

// The text control keeps the word of a double click and the block of a triple click, and the
// browser the link last reached with the keyboard, as cursors into the shown document past a
// change of document, and lets go of them or reads them on a later click: that document must not
// be freed on another thread.
void HtmlWidgetViewer::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_document)
        m_document->setHeldByCursors();
    QTextBrowser::mouseDoubleClickEvent(event);
}

bool HtmlWidgetViewer::focusNextPrevChild(bool next)
{
    if (m_document)
        m_document->setHeldByCursors();
    return QTextBrowser::focusNextPrevChild(next);
}

void HtmlWidgetViewer::mousePressEvent(QMouseEvent *event)
{
    m_pressPos = event->position().toPoint();
    QTextBrowser::mousePressEvent(event);
}

void HtmlWidgetViewer::followLink(const QUrl &link)
{
    const QString scheme = link.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !link.host().isEmpty()) {
        DesktopLauncher::launch(link);
        return;
    }
    // A place inside the section ("#ports"); any other address (a file, another scheme) opens nothing.
    if (link.scheme().isEmpty() && link.host().isEmpty() && link.path().isEmpty() && link.hasFragment())
        scrollToAnchor(link.fragment());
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
