#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVariantAnimation;

// A category or series card of the catalog home and card pages, in grid form: the page's image
// on top, the title centred under it and the subtitle when there is one; it lifts while the
// pointer is over it.
class ProductsCardGridTile final : public QWidget {
    Q_OBJECT
public:
    ProductsCardGridTile(QWidget *image, const QString &title, const std::optional<QString> &subtitle,
                         std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] static int heightFor(const QString &title, const std::optional<QString> &subtitle, int width);
    [[nodiscard]] qreal lift() const { return m_lift; }
    [[nodiscard]] QLabel *subtitleLabel() const { return m_subtitle; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
    QLabel *m_subtitle = nullptr;
    QVariantAnimation *m_hover;
    qreal m_lift = 0;
};
