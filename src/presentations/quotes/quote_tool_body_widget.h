#pragma once

#include <QPointer>
#include <QWidget>

class BulkProductsTextFieldWidget;
class CustomerDetailsAndSelectorWidget;
class QuoteProductsTableWidget;
class QuoteToolSidebarWidget;
class QuoteToolViewGrandTotalDetailsWidget;
class QScrollArea;

// The quote tool page's body. From a window width of 1,300 on: a 290-wide column (bulk editor,
// customer block, settings) beside the products table; narrower: a 340-high band of settings,
// editor and customer block above the table. The grand total stays below the table.
class QuoteToolBodyWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 1300;

    explicit QuoteToolBodyWidget(QWidget *parent = nullptr);

    [[nodiscard]] bool isWide() const { return m_wide; }
    [[nodiscard]] BulkProductsTextFieldWidget *bulkEditor() const { return m_bulk; }
    [[nodiscard]] CustomerDetailsAndSelectorWidget *customerBlock() const { return m_customer; }
    [[nodiscard]] QuoteToolSidebarWidget *settingsColumn() const { return m_settings; }
    [[nodiscard]] QuoteProductsTableWidget *productsTable() const { return m_table; }
    [[nodiscard]] QuoteToolViewGrandTotalDetailsWidget *grandTotal() const { return m_total; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(bool wide);
    void revealInColumn(QWidget *field);

    bool m_wide = false;
    bool m_arranged = false;
    BulkProductsTextFieldWidget *m_bulk = nullptr;
    CustomerDetailsAndSelectorWidget *m_customer = nullptr;
    QuoteToolSidebarWidget *m_settings = nullptr;
    QuoteProductsTableWidget *m_table = nullptr;
    QuoteToolViewGrandTotalDetailsWidget *m_total = nullptr;
    QPointer<QWidget> m_frame;
    QPointer<QScrollArea> m_column; // the wide arrangement's scrolling column
};
