#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <optional>

struct ProductLocalModelV2;
class QVariantAnimation;

enum class ProductImageFit { cover, fitWidth, fitHeight, scaleDown };

struct ProductImageParams {
    qreal width = 100;
    std::optional<qreal> height{}; // none: the height follows the picture
    qreal cornerRadius = 6;
    ProductImageFit fit = ProductImageFit::fitWidth;
    std::optional<qreal> errorImageSize{};
    std::optional<qreal> errorTextSize{};
    bool onlyImage = false;
};

// The picture of one stored product: the file the catalog sync saved, else the product's web
// picture through the image cache; the app logo while it loads; the "no image" placeholder
// when there is nothing to show or every source failed.
class ProductImageWidget final : public QWidget {
    Q_OBJECT
public:
    enum class Shown { loading, localFile, network, placeholder };

    ProductImageWidget(const ProductLocalModelV2 &product, ProductImageParams params, QWidget *parent = nullptr);

    [[nodiscard]] Shown shown() const { return m_shown; }
    // The placeholder's tooltip ("Image Not Found"); empty while none is shown with it.
    [[nodiscard]] QString placeholderTooltip() const;
    [[nodiscard]] QWidget *placeholder() const { return m_placeholder; }
    [[nodiscard]] const QImage &picture() const { return m_picture; }
    // The rectangle the picture is drawn into, for the given fit, in the box.
    [[nodiscard]] static QRectF pictureRect(const QSizeF &picture, const QSizeF &box, ProductImageFit fit);

    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    // The last source has answered: a picture or the placeholder is shown.
    void settled();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QCoro::Task<void> load();
    void showPicture(const QImage &picture, Shown source);
    void showPlaceholder(bool withTooltip);
    [[nodiscard]] qreal boxHeight() const;

    QString m_savedPath;
    QString m_webImageUrl;
    ProductImageParams m_params;
    Shown m_shown = Shown::loading;
    QImage m_picture;
    QImage m_logo;
    QPointer<QWidget> m_placeholder;
    bool m_tooltip = false;
    qreal m_fade = 1;
    QVariantAnimation *m_fadeIn;
};
