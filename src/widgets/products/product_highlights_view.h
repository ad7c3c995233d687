#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"
#include "widgets/products/product_highlights_text.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;
#include "widgets/base/shared/vd_popup_box.h"
class VDPrimaryTextButton;

// A product's hardware highlights as bullet lines.
class HardwareHighlightWidget final : public QWidget {
    Q_OBJECT
public:
    explicit HardwareHighlightWidget(const ProductLocalModelV2 &product, QWidget *parent = nullptr);
};

// A product's software highlights after the first entry: headings and bullet lists; a list
// whose text is not a list of texts shows nothing.
class SoftwareHighlightWidget final : public QWidget {
    Q_OBJECT
public:
    explicit SoftwareHighlightWidget(const ProductLocalModelV2 &product, QWidget *parent = nullptr);
};

// The hardware and software highlights under a header that stays at the top of the host's
// scroll view while they scroll beneath it, with Copy for both sections and, when both exist, a
// menu to copy one of them.
class ProductHighlightsView final : public QWidget {
    Q_OBJECT
public:
    ProductHighlightsView(const ProductLocalModelV2 &product, QScrollArea *host, QWidget *parent = nullptr);

    [[nodiscard]] int sectionCount() const { return m_sections; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] VDPrimaryTextButton *copyButton() const { return m_copy; }
    [[nodiscard]] const QString &copyTooltip() const { return m_copyTooltip; }
    [[nodiscard]] QWidget *menuButton() const { return m_menuButton; }
    [[nodiscard]] QWidget *header() const { return m_header; }
    [[nodiscard]] VDPopupBox *sectionMenu() const { return m_menu; }

    // The full copy; "Failed to Copy" when it cannot be made or written.
    void onCopyPrimaryPressed();
    void copyHighlight(ProductHighlightsEnum section);
    void openSectionMenu();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void pinHeader();
    void putOnClipboard(const std::optional<QString> &text, const QString &done);

    ProductLocalModelV2 m_product;
    QPointer<QScrollArea> m_host;
    bool m_hardware;
    bool m_software;
    int m_sections;
    QWidget *m_header = nullptr;
    QLabel *m_title = nullptr;
    VDPrimaryTextButton *m_copy = nullptr;
    QWidget *m_menuButton = nullptr;
    QPointer<VDPopupBox> m_menu;
    QString m_copyTooltip;
};
