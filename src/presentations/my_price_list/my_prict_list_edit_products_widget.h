#pragma once

#include "my_price_list_edit_update.h"

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QPointer>

#include <functional>

class AppLoadingScreen;
class QLayout;
class QLineEdit;
class VDPrimaryTextButton;

// The partner price-list edit dialog over the whole window: one row per ticked product with its
// stock and price cells. "Update" sends one request per changed value, keeps the values that
// went through, stores the products and reports the ones that failed; "Cancel" or a tap outside
// asks first when something was changed. Nothing dismisses it while an update runs.
class MyPrictListEditProductsWidget final : public QDialog {
    Q_OBJECT
public:
    MyPrictListEditProductsWidget(QWidget *context, std::function<void()> onUpdated);
    ~MyPrictListEditProductsWidget() override;

    // Opens it for MyPriceListController's selection; returns at once.
    static MyPrictListEditProductsWidget *open(QWidget *context, std::function<void()> onUpdated = {});

    [[nodiscard]] const QList<MyPriceListEditRow> &rows() const { return m_rows; }
    [[nodiscard]] QLineEdit *stockField(int row) const { return m_stockFields.value(row); }
    [[nodiscard]] QLineEdit *priceField(int row) const { return m_priceFields.value(row); }
    [[nodiscard]] VDPrimaryTextButton *updateButton() const { return m_update; }
    [[nodiscard]] bool isUpdating() const { return m_updating; }
    [[nodiscard]] bool hasChanges() const;
    // "Update" is offered: the user may edit, nothing runs and no changed cell is empty.
    [[nodiscard]] bool canUpdate() const;

    void onUpdatePressed();
    // "Cancel" and a tap outside: closes at once without changes, else asks first.
    void onCancelPressed();
    // Seam for tests: the question before discarding changes; the default asks the user.
    static void setDiscardQuestion(std::function<void(QWidget *context, std::function<void()> discard)> ask);

protected:
    void reject() override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The panel's parts: the title over Cancel and Update; the table of codes with a stock and a
    // price field each; one of those fields, writing into the row as it is typed.
    [[nodiscard]] QLayout *buildHeader();
    [[nodiscard]] QWidget *buildTable(bool stockEditable, bool priceEditable);
    [[nodiscard]] QLineEdit *cellField(int i, bool isPrice, bool editable, QWidget *table);

    QCoro::Task<void> update();
    void refreshUpdateButton();
    void closeIfShown();

    std::function<void()> m_onUpdated;
    QList<MyPriceListEditRow> m_rows;
    QList<QLineEdit *> m_stockFields;
    QList<QLineEdit *> m_priceFields;
    QPixmap m_backdrop;
    QWidget *m_panel = nullptr;
    VDPrimaryTextButton *m_update = nullptr;
    AppLoadingScreen *m_loading = nullptr;
    bool m_mayEdit = true;
    bool m_updating = false;
};
