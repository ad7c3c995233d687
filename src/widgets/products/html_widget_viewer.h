#pragma once

#include "functions/guide_markup.h"

#include <QPointer>
#include <QTextBrowser>

#include <QCoroTask>

class QPropertyAnimation;

// The markup of one guide section in the guide viewer. While a search runs, each mark element is
// one hit: drawn on a grey ground in the size and weight of the headings and strong text around
// it, the current one on the highlight colour, and scrolled to 30 % of the visible height. Only
// embedded (data address) images are drawn; a click on an image reports it.
class HtmlWidgetViewer final : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlWidgetViewer(QWidget *parent = nullptr);
    ~HtmlWidgetViewer() override;

    // Shows `html`; with hits, its marks become hits. The preparation runs in a worker; a newer
    // call makes an older one stale. `built` follows once the markup is shown.
    QCoro::Task<void> showMarkup(QString html, bool withHits);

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
    static constexpr qint64 kMaxImageBytes = qint64(8) * 1024 * 1024;
    // The folder whose pictures the markup may show (a relative source is read inside it); none:
    // embedded pictures only. Nothing outside it, no link leading out of it, no special file and
    // no network address is ever read.
    void setResourceFolder(const QString &folder) { m_resourceFolder = folder; }
    // What the markup's document gets for a resource: a picture for an embedded one or a file
    // inside the folder, an empty value of the resource's kind for anything else, so the
    // document never opens the address itself.
    [[nodiscard]] QVariant resourceFor(int type, const QUrl &name) const;

Q_SIGNALS:
    void built();
    void imageTapped(const QString &source, qreal width, qreal height);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_resourceFolder;
    struct HitRange {
        int start = 0;
        int end = 0;
    };
    void collectHits();
    void paintHit(int index, const QColor &background);

    QList<HitRange> m_hits;
    QList<GuideMarkup::HitStyle> m_styles;
    QStringList m_texts;
    int m_current = -1;
    quint64 m_request = 0;
    QPoint m_pressPos;
    QPointer<QPropertyAnimation> m_scroll;
};
