#pragma once

#include "functions/guide_markup.h"
#include "widgets/products/guide_text_document.h"

#include <QFuture>
#include <QFont>
#include <QTextOption>
#include <QTimer>

#include <QPointer>
#include <QTextBrowser>

#include <memory>
#include <vector>

#include <QCoroTask>

class QPropertyAnimation;

// The markup of one guide section in the guide viewer. While a search runs, each mark element is
// one hit: drawn on a grey ground in the size and weight of the headings and strong text around
// it, the current one on the highlight colour, and scrolled to 30 % of the visible height. Only
// embedded (data address) images are drawn; a click on an image reports it. A markup's document is
// built, its hits found and a twin of it laid out in full in a worker (GuideLaidOutLayout); the
// view only takes the finished document and draws it through the twin, laying it out again itself
// (a slice a turn) only at a new width; one it no longer shows is let go of once the next one is
// laid out: its layouts here, a slice a turn, and the rest on another thread.
class HtmlWidgetViewer final : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlWidgetViewer(QWidget *parent = nullptr);
    ~HtmlWidgetViewer() override;

    // Shows `html`; with hits, its marks become hits. The preparation runs in a worker; a newer
    // call makes an older one stale. `built` follows once the markup is shown.
    QCoro::Task<void> showMarkup(QString html, bool withHits);
    // Shows markup already prepared for the view (GuideMarkup::renderable or searchAndRender).
    // With the beginning of it (`firstScreen`, from searchAndRender), that beginning is shown as
    // soon as it is ready (`built` follows then), and the whole takes its place, at the same
    // scroll position and current hit, once it is.
    QCoro::Task<void> showRenderable(GuideMarkup::Renderable shown, GuideMarkup::Renderable firstScreen = {});

    // Whether the view is still laying its document out between frames (after a new width).
    [[nodiscard]] bool isLayingOut() const { return m_layingOut; }
    [[nodiscard]] int hitCount() const { return int(m_hits.size()); }
    [[nodiscard]] const QList<GuideMarkup::HitStyle> &hitStyles() const { return m_styles; }
    [[nodiscard]] const QStringList &hitTexts() const { return m_texts; }
    [[nodiscard]] int currentHit() const { return m_current; }
    // Colours hit `index` as the current one (the others grey).
    void setCurrentHit(int index);
    // Scrolls hit `index` to 30 % down the visible area, at once or in 300 ms; an unknown hit
    // changes nothing.
    void jumpToHit(int index, bool animated);
    // The hit's rectangle in viewport coordinates (empty for an unknown hit).
    [[nodiscard]] QRect hitRect(int index) const;
    // Scrolls to the top in 300 ms.
    void scrollToTop();
    // The image under a viewport point: its source and its size hints (0 when unknown).
    struct ImageAt {
        QString source;
        qreal width = 0;
        qreal height = 0;
    };
    [[nodiscard]] std::optional<ImageAt> imageAt(const QPoint &viewportPoint) const;

    // The largest picture drawn, embedded or read from the folder.
    static constexpr qint64 kMaxImageBytes = GuideTextDocument::kMaxImageBytes;
    // The folder whose pictures the markup may show (a relative source is read inside it); none:
    // embedded pictures only. Nothing outside it, no link leading out of it, no special file and
    // no network address is ever read.
    void setResourceFolder(const QString &folder) { m_resourceFolder = folder; }
    // What the markup's document gets for a resource: a picture for an embedded one or a file
    // inside the folder, an empty value of the resource's kind for anything else, so the
    // document never opens the address itself.
    [[nodiscard]] QVariant resourceFor(int type, const QUrl &name) const;
    // A click on a link: a web address (http or https) opens in the browser, a place inside the
    // section ("#name") scrolls there; anything else opens nothing.
    void followLink(const QUrl &link);

Q_SIGNALS:
    void built();
    void imageTapped(const QString &source, qreal width, qreal height);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QString m_resourceFolder;
    struct HitRange {
        int start = 0;
        int end = 0;
    };
    // What a worker needs to build a document like the shown one.
    struct DocumentSettings {
        QString resourceFolder;
        QFont font;
        QString styleSheet;
        QTextOption textOption;
        qreal margin = 0;
        qreal indentWidth = 0;
        bool designMetrics = false;
        // The width the view lays its document out at.
        int textWidth = 0;
        QThread *viewThread = nullptr;
    };
    // A hit coloured as the current one while the document is prepared.
    struct HitColour {
        int index = -1;
        QColor background;
    };
    struct Prepared {
        std::shared_ptr<GuideTextDocument> document;
        QList<HitRange> hits;
        QList<GuideMarkup::HitStyle> styles;
        QStringList texts;
        // The hit coloured as the current one (-1: none).
        int coloured = -1;
    };
    [[nodiscard]] DocumentSettings documentSettings() const;
    [[nodiscard]] static GuideTextDocument *build(const QString &html, const DocumentSettings &settings);
    // The document with its twin laid out in full (GuideLaidOutLayout), its hits found, and the
    // current hit coloured.
    [[nodiscard]] static Prepared prepare(GuideMarkup::Renderable shown, const DocumentSettings &settings,
                                          HitColour current);
    // The shown document's laid out twin, or the shown document where it has none.
    [[nodiscard]] QTextDocument *laidOut() const;
    [[nodiscard]] static QList<HitRange> collectHits(const QTextDocument &document, const QStringList &texts);
    // Shows the document once prepared; with `whole`, the whole document after it when that is
    // prepared too (the first is then its first screen).
    QCoro::Task<void> showPrepared(QFuture<Prepared> preparing, std::optional<QFuture<Prepared>> whole = std::nullopt);
    void take(Prepared prepared);
    // Shows `next`; the document shown before is released once `next` is laid out.
    void replaceDocument(std::shared_ptr<GuideTextDocument> next);
    // Releases the replaced documents, one after the other, a slice of each a turn of the event
    // loop.
    void releaseReplaced();
    void releaseOneReplaced();
    // Takes the whole of the shown beginning, keeping the scroll position and the current hit.
    void takeWhole(Prepared prepared);
    // Lays the document out a few blocks at a time between frames, in place of the document
    // layout's own steps (which grow to hundreds of thousands of characters at once); the first
    // slice follows the `busyNs` of work just done here after as long a rest.
    void sliceLayout(qint64 busyNs);
    void layoutSlice();
    // Starts the next slice after a rest as long as the `busyNs` just spent here.
    void restBeforeSlice(qint64 busyNs);
    void stopSlicing();
    // Whether this thread has loaded the fonts hits are drawn in (prepareHitFonts).
    [[nodiscard]] static bool &hitFontsReady();
    void prepareHitFonts();
    void paintHit(QTextDocument &document, int index, const QColor &background) const;
    static void paintRange(QTextDocument &document, HitRange range, const QColor &background);

    QList<HitRange> m_hits;
    QList<GuideMarkup::HitStyle> m_styles;
    QStringList m_texts;
    int m_current = -1;
    // The owner made a hit current (or none) since the view took its document.
    bool m_currentChosen = false;
    quint64 m_request = 0;
    QPoint m_pressPos;
    QPointer<QPropertyAnimation> m_scroll;
    // The shown document, built by a worker (none until the first markup is shown).
    std::shared_ptr<GuideTextDocument> m_document;
    // Documents the view stopped showing, their layouts held still, until the shown one is laid out.
    std::vector<std::shared_ptr<GuideTextDocument>> m_replaced;
    // A first screen is shown and its whole is being prepared.
    bool m_wholeComing = false;
    QTimer *m_slicer = nullptr;
    QTimer *m_releaser = nullptr;
    QPointer<QObject> m_slicedLayout;
    int m_layoutStepTimer = 0;
    // Laying the shown document out in slices (the documents waiting to be freed wait for it).
    bool m_layingOut = false;
    int m_nextBlock = 0;
};
