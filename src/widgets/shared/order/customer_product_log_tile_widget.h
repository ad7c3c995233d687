#pragma once

#include "functions/analysis/customer_product_logs.h"

#include <QFrame>

class QVariantAnimation;
class VDTertiaryTextButton;

// One product of the Logs tab: its code (the search highlighted), Expand or Collapse when it was
// ordered more than once, and a row per order: quantity, unit price and date, newest first. Only
// the newest row shows while collapsed.
class CustomerProductLogTileWidget final : public QFrame {
    Q_OBJECT
public:
    CustomerProductLogTileWidget(QString productCode, CustomerProductLogs::OrderGroup group, const QString &search,
                                 QWidget *parent = nullptr);

    [[nodiscard]] QString productCode() const { return m_code; }
    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    [[nodiscard]] VDTertiaryTextButton *expandButton() const { return m_button; }
    [[nodiscard]] int rowCount() const { return int(m_group.data.size()); }
    [[nodiscard]] QStringList rowTexts(int row) const;
    // As the button does.
    void toggle();

private:
    QString m_code;
    CustomerProductLogs::OrderGroup m_group;
    bool m_expanded = false;
    VDTertiaryTextButton *m_button = nullptr;
    QWidget *m_more = nullptr;
    QVariantAnimation *m_animation = nullptr;
};
