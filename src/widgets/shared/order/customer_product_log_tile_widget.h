#pragma once

#include "functions/analysis/customer_product_logs.h"

#include <QFrame>
#include <QHash>

class QVariantAnimation;
class VDTertiaryTextButton;

// One product of a Logs tab: its code (the search highlighted), Expand or Collapse when it was
// ordered or quoted more than once, and a row per order or quote, newest first. Only the newest
// row shows while collapsed; whether it is open is kept in the tab's map under the tile's key.
class CustomerProductLogTileWidget final : public QFrame {
    Q_OBJECT
public:
    CustomerProductLogTileWidget(CustomerProductLogs::Tile tile, const QList<CustomerProductLogs::Column> &columns,
                                 QHash<QString, bool> *expanded, const QString &search, QWidget *parent = nullptr);

    [[nodiscard]] QString productCode() const { return m_tile.code; }
    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    [[nodiscard]] VDTertiaryTextButton *expandButton() const { return m_button; }
    [[nodiscard]] int rowCount() const { return int(m_tile.rows.size()); }
    [[nodiscard]] QStringList rowTexts(int row) const { return m_tile.rows.value(row); }
    // As the button does.
    void toggle();

private:
    CustomerProductLogs::Tile m_tile;
    QHash<QString, bool> *m_expandedMap;
    bool m_expanded = false;
    VDTertiaryTextButton *m_button = nullptr;
    QWidget *m_more = nullptr;
    QVariantAnimation *m_animation = nullptr;
};
