#pragma once

#include <QWidget>

class BulkProductsTextFieldWidget;
class QLabel;
class ProductActionIconButton;

// The strip above the bulk editor: the count of its text lines, "Bulk Addition" and "Clear"
// (shown while the editor holds text).
class BulkTextFieldToolbarWidget final : public QWidget {
    Q_OBJECT
public:
    explicit BulkTextFieldToolbarWidget(BulkProductsTextFieldWidget *editor, QWidget *parent = nullptr);

    [[nodiscard]] QString countText() const;
    [[nodiscard]] ProductActionIconButton *bulkAdditionButton() const { return m_bulkAddition; }
    [[nodiscard]] ProductActionIconButton *clearButton() const { return m_clear; }

private:
    void recount();

    BulkProductsTextFieldWidget *m_editor = nullptr;
    QLabel *m_count = nullptr;
    ProductActionIconButton *m_bulkAddition = nullptr;
    ProductActionIconButton *m_clear = nullptr;
};
