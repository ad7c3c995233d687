#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QWidget>

#include <functional>

class QLabel;

// The selection bar above the gallery's tabs, shown while images are selected: "Clear All",
// the count, and Copy, Share and Download of every selected image. Several images download
// into a folder stamped with the moment of the press.
class DownloadButtonTile final : public QWidget {
    Q_OBJECT
public:
    explicit DownloadButtonTile(QWidget *parent = nullptr);

    void onCopy();
    void onShare();
    void onDownload();
    [[nodiscard]] QString countText() const;

    // The moment a download takes its folder name from (tests set their own).
    static void setClock(std::function<QDateTime()> clock);

private:
    QCoro::Task<void> runDownload();
    QLabel *m_count = nullptr;
};

// The title bar's indicator of the gallery's downloads: a ring with their progress while the
// gallery's queue runs (its tooltip "40% • 3 left"), and a close mark that cancels them.
class GalleryDownloadsIcon final : public QWidget {
    Q_OBJECT
public:
    explicit GalleryDownloadsIcon(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    // The tooltip for a progress and the files left.
    [[nodiscard]] static QString tooltipFor(double progress, int filesLeft);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qreal m_spin = 0;
};
