/*
 * Formats three stored figures of a product and shows them as a table of headings over values.
 * rebuild() reads the weight unit from the settings, columns() turns product and unit into text,
 * and the resulting table replaces the previous one. The chosen unit is registered in the
 * constructor, so a change of it leads back to rebuild().
 */
#include "product_carton_widget.h"

#include "controllers/settings/settings_controller.h"
#include "functions/format_text.h"
#include "functions/stock_figures.h"
#include "functions/utils_texts.h"
#include "l10n/text_accessors.h"
#include "product_panel_table.h"

#include <cmath>

ProductCartonWidget::ProductCartonWidget(ProductLocalModelV2 product, QWidget *parent)
    : ProductPanelWidget(std::move(product), QStringLiteral("ProductCartonWidget"), parent)
{
    rebuildOn<ProductWeightEntity>([] { return SettingsController::instance().productWeightType(); });
}

QString ProductCartonWidget::amountText(const std::optional<QString> &stored, double factor)
{
    const std::optional<double> value = StockFigures::getStoredFigure(stored);
    if (!value)
        return QString::fromUtf8(UtilsTexts::enDash);
    // The decimals are chosen from the value after conversion and rounding, not from the stored
    // text: a stored 1.234 with factor 2 becomes "2.47" before formatting.
    const QString twoDecimals = QString::number(*value * factor, 'f', 2);
    FormatTextOptions options;
    options.decimalRange = SettingsController::getDecimalRange(twoDecimals);
    return formatText(twoDecimals, options);
}

QList<ProductCartonWidget::Column> ProductCartonWidget::columns(const ProductLocalModelV2 &p,
                                                                const ProductWeightEntity &unit)
{
    const QString suffix = QStringLiteral(" (") + unit.label + QLatin1Char(')');
    QString quantity = QString::fromUtf8(UtilsTexts::enDash);
    if (const std::optional<double> qty = StockFigures::getStoredFigure(p.cartonQty)) {
        // Quantities are shown as whole numbers, halves rounding away from zero: 12.5 becomes
        // "13". An unreadable quantity keeps the dash.
        FormatTextOptions options;
        options.isQuantity = true;
        quantity = formatText(QString::number(std::round(*qty), 'f', 0), options);
    }
    return {
        {Tr::constantProductWeight() + suffix, amountText(p.productWeight, unit.factor)},
        {Tr::constantCartonQuantity(), quantity},
        {Tr::constantCartonWeight() + suffix, amountText(p.cartonWeight, unit.factor)},
    };
}

void ProductCartonWidget::rebuild()
{
    const ProductWeightEntity unit = SettingsController::instance().productWeightType();
    // A unit with an empty label counts as not set and falls back to the first listed unit, so
    // that list must not be empty.
    m_columns = columns(product(), unit.label.isEmpty() ? SettingsController::productWeightTypeList().first() : unit);
    // The old table is deleted once control returns to the event loop; m_content is pointed at its
    // successor below.
    if (m_content)
        m_content->deleteLater();
    QList<QWidget *> headings;
    QList<QWidget *> values;
    for (const Column &column : std::as_const(m_columns)) {
        headings.append(ProductPanelTable::textCell(column.heading, true));
        values.append(ProductPanelTable::textCell(column.value, false));
    }
    m_content = ProductPanelTable::build(headings, values, columnWidth, this);
    layout()->addWidget(m_content);
    layout()->setAlignment(m_content, Qt::AlignLeading);
}
