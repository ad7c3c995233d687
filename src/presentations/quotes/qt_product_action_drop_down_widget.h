#pragma once

#include "data/models/entities/quote_tool/quote_single_product_model.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"

#include <QPointer>
#include <QWidget>

class VDDropDownController;
class VDDropdownWidget;

// The line menu of one quote line (the tables' rows and the bulk editor's numbered lines): Copy,
// Edit, the price level, Highlights, Reset and Remove. The menu is built for the line at its
// position when it opens; Remove, Reset and the levels address that position.
class QTProductActionDropDownWidget final : public QWidget {
    Q_OBJECT
public:
    // `child` is the anchor (none: this widget); `controller` opens and closes the menu.
    QTProductActionDropDownWidget(QWidget *child, VDDropDownController *controller, QWidget *parent = nullptr);

    // Builds the entries for the line now at the position (none outside the quote's lines).
    void setPosition(int position);
    [[nodiscard]] int position() const { return m_position; }
    [[nodiscard]] VDDropdownWidget *dropdown() const { return m_dropdown; }

    // The entries for the line at the position; `host` is the screen the dialogs open over.
    [[nodiscard]] static VDDropDownEntries entriesFor(int position, const QuoteSingleProductModel &line, QWidget *host);

    // The actions, as the entries run them (Copy, Edit, Reset and Remove after the menu closed).
    static void copyLine(const QuoteSingleProductModel &line);
    static void editLine(const QuoteSingleProductModel &line, QPointer<QWidget> host);
    static void applyLevel(int position, ProductPriceFormatEnum level);
    static void showHighlights(const QuoteSingleProductModel &line, QWidget *host);
    static void resetLine(int position);
    static void removeLine(int position);
    // The refresh of the lines after the product editor saved the records.
    static void refreshLinesAfterEdit(const QList<struct ProductLocalModelV2> &edited);

Q_SIGNALS:
    void visibilityChanged(bool visible, bool bySecondaryClick);

private:
    VDDropdownWidget *m_dropdown = nullptr;
    int m_position = -1;
};
