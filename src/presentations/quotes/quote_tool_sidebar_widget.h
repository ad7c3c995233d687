#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QVBoxLayout;
class QComboBox;
class QuoteToolController;
class VDSwitchWidget;
class VDTabController;

// The quote-wide settings column: quote type, ex works, currency, price format and level,
// discount (title, percent or amount), tax and the local-currency column, and shipping. Every
// control writes into the working quote; its four text fields answer the focus requests.
class QuoteToolSidebarWidget final : public QWidget {
    Q_OBJECT
public:
    explicit QuoteToolSidebarWidget(bool twoColumns, QWidget *parent = nullptr);

    // Two columns in the narrow page, one in the wide page's left column.
    void setTwoColumns(bool twoColumns);
    [[nodiscard]] bool isTwoColumns() const { return m_twoColumns; }
    [[nodiscard]] QLineEdit *discountTitleField() const { return m_title; }
    [[nodiscard]] QLineEdit *shippingField() const { return m_shipping; }
    // Fills the four text fields from the working quote.
    void updateData();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QWidget *buildTypeBlock();
    QWidget *buildDiscountBlock();
    QWidget *buildTaxBlock();
    QWidget *buildShippingBlock();
    void rebuildPriceBlock();
    void arrange();

    QPointer<QuoteToolController> m_quote;
    bool m_twoColumns = false;
    QWidget *m_typeBlock = nullptr;
    QWidget *m_priceBlock = nullptr;
    QWidget *m_discountBlock = nullptr;
    QWidget *m_taxBlock = nullptr;
    QWidget *m_shippingBlock = nullptr;
    QPointer<QWidget> m_frame;
    VDTabController *m_quoteTypeTabs = nullptr;
    VDTabController *m_exworksTabs = nullptr;
    VDTabController *m_currencyTabs = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_percent = nullptr;
    QLineEdit *m_amount = nullptr;
    QLineEdit *m_shipping = nullptr;
    QComboBox *m_tax = nullptr;
    VDSwitchWidget *m_taxSwitch = nullptr;
    VDSwitchWidget *m_localCurrency = nullptr;
};
