#pragma once

#include <QPointer>
#include <QPropertyNotifier>
#include <QWidget>

class DownloaderController;
class ProductActionIconButton;
class QTimer;
class QVariantAnimation;

// The downloads page's progress and cancel icon: hidden while the "Software Downloader" queue is
// idle, growing in over 300 ms when a run starts and shrinking away when it ends; a ring in the
// accent colour (turning while the run waits, filled to the total progress after) around a close
// icon that cancels the run, its tooltip the percentage and the files left.
class SoftwareDownloadsIcon final : public QWidget {
    Q_OBJECT
public:
    explicit SoftwareDownloadsIcon(QWidget *parent = nullptr);

    [[nodiscard]] ProductActionIconButton *cancelButton() const { return m_cancel; }
    // The share shown, 0 (hidden) to 1 (fully shown).
    [[nodiscard]] double shown() const { return m_shown; }
    // "40% • 1 left".
    [[nodiscard]] static QString tooltipFor(double totalProgress, int filesLeft);
    [[nodiscard]] QSize sizeHint() const override;

    static constexpr int ringSide = 40;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();
    void setShown(double shown);

    QPointer<DownloaderController> m_queue;
    ProductActionIconButton *m_cancel;
    QVariantAnimation *m_animation;
    double m_shown = 0;
    bool m_visibleTarget = false;
    int m_spin = 0;
    QTimer *m_spinTimer;
    QPropertyNotifier m_downloading;
    QPropertyNotifier m_loading;
    QPropertyNotifier m_progress;
    QPropertyNotifier m_files;
};
