#pragma once

#include "data/models/entities/quote_tool/quote_tool_enumerations.h"

#include <QWidget>

class VDDropdownWidget;
class VDSecondaryTextButton;

// The table switch of the products header: one button naming the current table ("Price Table")
// that opens a menu of the tables the user may see, the current one ticked. Shown only while at
// least two tables are allowed and the quote has lines.
class QTProductsTableToggleWidget final : public QWidget {
    Q_OBJECT
public:
    explicit QTProductsTableToggleWidget(QWidget *parent = nullptr);

    [[nodiscard]] VDSecondaryTextButton *button() const { return m_button; }
    [[nodiscard]] VDDropdownWidget *menu() const { return m_menu; }
    [[nodiscard]] static QString tableName(QTProductDataTableEnum table);
    // The current table and the allowed ones; the menu and the button follow.
    void refresh(QTProductDataTableEnum current, const QList<QTProductDataTableEnum> &allowed, bool hasLines);
    void choose(QTProductDataTableEnum table);

private:
    VDSecondaryTextButton *m_button = nullptr;
    VDDropdownWidget *m_menu = nullptr;
    QList<QTProductDataTableEnum> m_allowed;
};
