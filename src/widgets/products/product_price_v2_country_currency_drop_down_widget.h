#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QProperty>

#include <functional>

#include <QMenu>
struct ProductPriceV2ColumnFilterDataEntity;

// The price-column chooser: a pill button with the chosen country's flag and "(symbol)", opening
// the allowed countries, and for a country with several currencies a currency sub-menu. It keeps
// its own pair of indexes, started from the given ones, and reports every change of either index
// to onChanged (a choice that changes both reports twice). Shows nothing when there is nothing to
// choose (no allowed column, or one country with one currency).
class ProductPriceV2CountryCurrencyDropDownWidget final : public QAbstractButton {
    Q_OBJECT
public:
    using OnChanged = std::function<void(int countryIndex, int currencyIndex)>;

    ProductPriceV2CountryCurrencyDropDownWidget(int countryIndex, int currencyIndex, OnChanged onChanged,
                                                QWidget *parent = nullptr);
    ~ProductPriceV2CountryCurrencyDropDownWidget() override;

    [[nodiscard]] int countryIndex() const { return m_countryIdx.value(); }
    [[nodiscard]] int currencyIndex() const { return m_currencyIdx.value(); }
    [[nodiscard]] bool isOpened() const { return m_isOpened; }
    // The caption after the flag: "(" + symbol, or the code as stored without one, + ")".
    [[nodiscard]] QString label() const;
    [[nodiscard]] QString flagIso2() const;
    void setOnChanged(OnChanged onChanged) { m_onChanged = std::move(onChanged); }

    // The menu's choices, as a tap makes them: a one-currency country sets the currency to 0 and
    // then the country; a currency of the sub-menu sets the country and then the currency.
    void chooseCountry(int countryIndex);
    void chooseCurrency(int countryIndex, int currencyIndex);
    // Opens the country menu at the button (non-blocking); the menu while open.
    void showCountryMenu();
    [[nodiscard]] QMenu *countryMenu() const { return m_menu; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    [[nodiscard]] QList<ProductPriceV2ColumnFilterDataEntity> allowed() const;
    QMenu *buildMenu();

    OnChanged m_onChanged;
    QProperty<int> m_countryIdx;
    QProperty<int> m_currencyIdx;
    QPropertyNotifier m_countryNotifier;
    QPropertyNotifier m_currencyNotifier;
    QPointer<QMenu> m_menu;
    bool m_isOpened = false;
};
