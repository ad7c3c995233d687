#pragma once

#include "data/models/entities/app_access_level_entity.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "edit_product_view_tab_enum.h"
#include "models/product_data_update_model.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class EditProductTabView;
class QLabel;
class QStackedWidget;
class QToolButton;
class VDPrimaryTextButton;
class VDSecondaryTextButton;
class VDTabController;

// The multi-product editor: the stock, prices, cartons and stock colours of the products selected
// for editing in the catalog controller, one row per product, in the tabs the edit rights show.
// Update sends the changed kinds at once, writes the answers into the catalog and stores it.
// Close and Escape ask before discarding. The opener shows it in a dialog (EditVTXProductsDialog).
class EditVTXProductsWidget final : public QWidget {
    Q_OBJECT
public:
    using OnDone = std::function<void(const QList<ProductLocalModelV2> &products)>;

    explicit EditVTXProductsWidget(OnDone onDone = {}, std::optional<EditProductViewTabEnum> initialTab = {},
                                   QWidget *parent = nullptr);
    ~EditVTXProductsWidget() override;

    [[nodiscard]] QList<EditProductViewTabEnum> tabs() const { return m_tabs; }
    [[nodiscard]] std::optional<EditProductViewTabEnum> currentTab() const { return m_currentTab; }
    void selectTab(EditProductViewTabEnum tab);
    [[nodiscard]] EditProductPriceTypeEnum priceType() const { return m_priceType; }
    void setPriceType(EditProductPriceTypeEnum type);
    [[nodiscard]] const QList<ProductDataUpdateModel> &rows() const { return m_rows; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    // The table of a shown tab (the level or volume table of the price tab, as chosen); none for a
    // tab without editable columns.
    [[nodiscard]] class QTableView *table(EditProductViewTabEnum tab) const;
    [[nodiscard]] QWidget *bottomBar() const { return m_bottomBar; }
    [[nodiscard]] QWidget *priceFormatControl() const { return m_priceFormat; }
    [[nodiscard]] QToolButton *settingsButton() const { return m_settingsButton; }

    // Sends the changed rows; completes when the update has ended (closed on success).
    QCoro::Task<void> onUpdate();
    // Asks whether to discard the changes; confirming closes and empties the selection.
    void requestClose();
    // Opens the rounding settings; a saved change rounds the rows.
    void openSettings();
    // Rounds every row by the editor's rounded price columns and shows the rows again.
    void updateDataAsPerSettings();

Q_SIGNALS:
    // The editor is done (updated or discarded); its dialog closes.
    void closeRequested();
    void loadingChanged(bool loading);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initAccessLevel(bool keepEdits);
    void rebuild();
    [[nodiscard]] QHBoxLayout *buildTitleBar();
    [[nodiscard]] QWidget *buildTabStrip(int current);
    [[nodiscard]] QWidget *buildBottomBar();
    void commitOpenEditor();
    void setLoading(bool loading);
    [[nodiscard]] QWidget *buildPriceFormatControl();
    [[nodiscard]] QWidget *buildTabView(EditProductViewTabEnum tab);

    OnDone m_onDone;
    std::optional<EditProductViewTabEnum> m_initialTab;
    AppAccessLevelEntity m_accessLevel;
    QList<ProductDataUpdateModel> m_rows;
    // The rows as built, to tell typed values from built ones when the rights change.
    QList<ProductDataUpdateModel> m_builtRows;
    QList<ProductPriceV2ColumnFilterDataEntity> m_dataList;
    QList<EditProductViewTabEnum> m_tabs;
    std::optional<EditProductViewTabEnum> m_currentTab;
    EditProductPriceTypeEnum m_priceType = EditProductPriceTypeEnum::level;
    bool m_isLoading = false;

    QWidget *m_content = nullptr;
    QStackedWidget *m_stack = nullptr;
    QList<QPointer<EditProductTabView>> m_views; // per shown tab; the price tab's level view
    QPointer<EditProductTabView> m_volumeView;
    QStackedWidget *m_priceStack = nullptr;
    VDTabController *m_tabController = nullptr;
    QWidget *m_bottomBar = nullptr;
    QWidget *m_priceFormat = nullptr;
    QToolButton *m_settingsButton = nullptr;
    QWidget *m_loading = nullptr;
};
