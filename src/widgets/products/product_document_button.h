#pragma once

#include "widgets/base/buttons/vd_button_base.h"

#include <QList>

struct ProductLocalModelV2;

// A pill-shaped document button of the documents section (Data Sheet, CLI Guide, GUI Guide):
// icon and label in the muted colour inside a muted outline that turns to the accent while
// hovered, pressed or focused. The grid tile's form also fills with the accent and draws its
// icon and label in the page colour while hovered or pressed; the compact form of the list row
// shows only the icon, its label as the tooltip.
class ProductDocumentButton final : public VDButtonBase {
    Q_OBJECT
public:
    enum class Kind { datasheet, cliGuide, guiGuide };
    enum class Form { tile, row, compactRow };

    ProductDocumentButton(Kind kind, Form form, QWidget *parent = nullptr);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] Form form() const { return m_form; }
    [[nodiscard]] QString label() const;
    [[nodiscard]] QSize sizeHint() const override;

    // The product's buttons in order (datasheet, CLI, GUI), each only with its document; a press
    // opens that document through its opener.
    [[nodiscard]] static QList<ProductDocumentButton *> buttonsFor(const ProductLocalModelV2 &product, Form form,
                                                                   QWidget *parent);
    // The height of the wrapped buttons of a tile at that width (0 without documents).
    [[nodiscard]] static int tileRowsHeight(const ProductLocalModelV2 &product, int width);

    static constexpr int buttonHeight = 40;
    static constexpr int spacing = 14;

protected:
    [[nodiscard]] VDButtonLook resolveLook(const VDButtonState &state) const override;
    void paintContent(QPainter &painter, const QRect &rect, const VDButtonLook &look) override;

private:
    Kind m_kind;
    Form m_form;
};
