#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QPropertyNotifier>
#include <QWidget>

#include <QCoroTask>

class DownloaderController;
class ProductActionIconButton;

// The product page's datasheet download: a download icon at rest; while the product's queue
// downloads, a progress ring and a cancel icon. The saved PDF is announced with "Open".
class ProductDatasheetDownloadButton final : public QWidget {
    Q_OBJECT
public:
    explicit ProductDatasheetDownloadButton(const ProductLocalModelV2 &product, QWidget *parent = nullptr);

    // The download tag: the part code in lower case.
    [[nodiscard]] static QString tagOf(const QString &partcode) { return partcode.toLower(); }
    [[nodiscard]] ProductActionIconButton *button() const { return m_button; }
    [[nodiscard]] bool showsCancel() const { return m_downloading; }

    // The download flow; its notifications tell how it ended.
    static QCoro::Task<void> onTapDatasheetDownload(ProductLocalModelV2 product);
    // How long after a finished download the idle queue is dropped.
    [[nodiscard]] static std::chrono::milliseconds &releaseDelay();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void attach();
    void follow();

    ProductLocalModelV2 m_product;
    DownloaderController *m_controller = nullptr;
    ProductActionIconButton *m_button;
    bool m_downloading = false;
    bool m_loading = false;
    double m_progress = 0;
    QPropertyNotifier m_downloadingNotifier;
    QPropertyNotifier m_loadingNotifier;
    QPropertyNotifier m_progressNotifier;
};
