#pragma once

#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

class ProductActionIconButton;
class ProductDatasheetDownloadButton;
class ProductHighlightsView;
class ProductRelatedVideosRowWidget;
class QBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class VDTextButton;

// The page of one product: a catalog product or a product of the partner's own price list. An
// app bar with Back and the product's actions, a header with the picture, part code,
// description and the document and showcase buttons, the data panel for signed-in users, the
// related videos and the highlights. Escape or Back leaves it.
class ProductHighlightPage final : public QWidget {
    Q_OBJECT
public:
    explicit ProductHighlightPage(const QVariant &argument, QWidget *parent = nullptr);
    ~ProductHighlightPage() override;

    [[nodiscard]] bool isCatalogProduct() const { return m_product.has_value(); }
    [[nodiscard]] bool isPartnerProduct() const { return m_partner.has_value(); }
    [[nodiscard]] const QString &partcode() const { return m_partcode; }
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }
    [[nodiscard]] bool hasScrollAboveAppbar() const { return m_scrolledPast; }
    // The app-bar actions now shown, by tooltip, in order.
    [[nodiscard]] QStringList appBarActions() const;
    [[nodiscard]] QWidget *headerButton(const QString &caption) const;
    [[nodiscard]] ProductDatasheetDownloadButton *downloadButton() const { return m_download; }
    [[nodiscard]] ProductHighlightsView *highlights() const { return m_highlights; }
    [[nodiscard]] QWidget *dataPanel() const { return m_panel; }
    [[nodiscard]] ProductRelatedVideosRowWidget *relatedVideos() const { return m_videos; }
    // Pops the page from its navigator when it can.
    void maybePop();
    // The header's Gallery button.
    void openGallery();

    static constexpr int appBarScrollThreshold = 460;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *appBar();
    QWidget *header();
    // The header's parts: the picture (Tap: the image viewer), the documents' buttons and the
    // showcase's buttons under the part code.
    [[nodiscard]] QWidget *headerImage(QWidget *box);
    void addDocumentButtons(QVBoxLayout *textColumn, QWidget *box);
    void addShowcaseButtons(QVBoxLayout *textColumn, QWidget *box);
    VDTextButton *headerButtonFor(const QString &glyph, const QString &caption, std::function<void()> onPressed,
                                  QWidget *parent);
    void onScrolled();
    void updateActions();

    std::optional<ProductLocalModelV2> m_product;
    std::optional<PartnerProductLocalModel> m_partner;
    QString m_modelId;
    QString m_partcode;
    std::optional<QString> m_subtitle;
    std::optional<QString> m_videosKey;
    QString m_downloadTag;
    bool m_scrolledPast = false;

    QScrollArea *m_scroll = nullptr;
    QBoxLayout *m_headerLayout = nullptr;
    QList<QPair<QString, QWidget *>> m_headerButtons;
    QList<ProductActionIconButton *> m_scrolledActions;
    ProductActionIconButton *m_copy = nullptr;
    ProductActionIconButton *m_quote = nullptr;
    ProductActionIconButton *m_like = nullptr;
    ProductDatasheetDownloadButton *m_download = nullptr;
    ProductHighlightsView *m_highlights = nullptr;
    QWidget *m_panel = nullptr;
    ProductRelatedVideosRowWidget *m_videos = nullptr;
    QPushButton *m_toTop = nullptr;
};
