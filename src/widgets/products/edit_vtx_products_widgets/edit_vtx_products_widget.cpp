/*
 * Runs the product editor: makes rows from the selected products, shows them in tabs, sends the
 * edits and closes. initAccessLevel fills m_rows, which the tables edit in place, and m_builtRows,
 * the rows as first built; both share one index. rebuild makes the widgets anew from this state.
 * onUpdate commits an open input, runs the calls of the four kinds side by side, puts the answers
 * into the products, stores them and emits closeRequested. While m_isLoading is set, neither a
 * second update nor closing starts.
 */
#include "edit_vtx_products_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/price_list/price_list_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/reactive.h"
#include "core/shared_task.h"
#include "data/models/general/notification_model.h"
#include "controllers/edit_products_data_controller.h"
#include "edit_product_settings_dialog_widget.h"
#include "edit_product_tab_columns.h"
#include "edit_product_tab_view.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "models/edit_product_price_rounding.h"
#include "models/edit_product_update_rows.h"
#include "widgets/base/app_loading_screen.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/confirmation_dialog_type_enum.h"
#include "widgets/base/show_confirmation_dialog.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/vd_secondary_tabbar_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/shared/card_ground.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// What the four calls of one Update gave: the answers of each kind, or its failure.
struct EditProductUpdateOutcome {
    // A list is filled only when its own call succeeded. A failed call leaves its list empty and
    // adds an entry to failures, which is how onUpdate tells "no answer" from "went wrong".
    QList<PriceListUpdatedStockResponseRemoteModel> stock;
    QList<PriceListUpdatedPriceResponseRemoteModel> price;
    QList<PriceListUpdatedCartonResponseRemoteModel> carton;
    QList<PriceListUpdatedStockColorResponseRemoteModel> stockColor;
    QList<QPair<EditProductUpdateKind, std::exception_ptr>> failures;
};

// One update call of the kind into its answers in `out`, or its failure.
template<class Row, class Answer>
QCoro::Task<void> editorCall(QList<Row> rows, QString token, std::shared_ptr<EditProductUpdateOutcome> out,
                             QList<Answer> EditProductUpdateOutcome::*answers, EditProductUpdateKind kind)
{
    // The failure is caught and noted here, so one failing call does not stop the others or the
    // coroutine waiting for them. The parameters come by value, since a suspended coroutine can
    // outlive the caller's references.
    try {
        (*out).*answers = co_await PriceListController::instance().updateProducts(std::move(rows), std::move(token));
    } catch (...) {
        out->failures.append({kind, std::current_exception()});
    }
}

QString editorTabLabel(EditProductViewTabEnum tab)
{
    switch (tab) {
    case EditProductViewTabEnum::stock: return Tr::constantStocks();
    case EditProductViewTabEnum::price: return Tr::constantPrices();
    case EditProductViewTabEnum::carton: return Tr::constantCarton();
    case EditProductViewTabEnum::stockColor: return Tr::constantStockColor();
    }
    return {};
}

QString editorKindLabel(EditProductUpdateKind kind)
{
    // Borrows the tab labels, so that a line of the error message names the tab where the user
    // finds the data.
    switch (kind) {
    case EditProductUpdateKind::stock: return editorTabLabel(EditProductViewTabEnum::stock);
    case EditProductUpdateKind::price: return editorTabLabel(EditProductViewTabEnum::price);
    case EditProductUpdateKind::carton: return editorTabLabel(EditProductViewTabEnum::carton);
    case EditProductUpdateKind::stockColor: return editorTabLabel(EditProductViewTabEnum::stockColor);
    }
    return {};
}

// The shown message of a failure; anything outside the AppException family also goes to the
// global error handler.
QString editorFailureText(const std::exception_ptr &error)
{
    // An exception_ptr does not show its type; rethrowing it is the way to sort it by catch
    // clauses.
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        return e.message();
    } catch (...) {
        reportUnexpectedError(std::current_exception(), QStringLiteral("edit_vtx_products_widget"),
                              QStringLiteral("update"));
    }
    return Tr::messageBannerSomethingWentWrong();
}

QString capitalisedFirst(const QString &text)
{
    // The rest of the text is lowered too: "DISCARD Changes?" becomes "Discard changes?".
    const QString lower = text.toLower();
    return lower.isEmpty() ? lower : lower.left(1).toUpper() + lower.mid(1);
}

QToolButton *editorIconButton(const AppIcon &icon, const QString &tooltip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(icon.icon(24, styles().colors().textColor));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(PlainLabel::toolTip(tooltip));
    return button;
}

} // namespace

EditVTXProductsWidget::EditVTXProductsWidget(OnDone onDone, std::optional<EditProductViewTabEnum> initialTab,
                                             QWidget *parent)
    : QWidget(parent), m_onDone(std::move(onDone)), m_initialTab(initialTab)
{
    setObjectName(QStringLiteral("EditVTXProductsWidget"));
    setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Has to come first, because the start tab is chosen from the m_tabs it fills. There are no
    // edits yet to carry over. The first tab it puts into m_currentTab is overwritten below.
    initAccessLevel(false);
    const EditProductViewTabEnum wanted = initialTab.value_or(EditProductViewTabEnum::price);
    // The wanted tab is price unless the opener names another. If it is not offered the first tab
    // opens, and without tabs there is no current tab.
    m_currentTab = m_tabs.contains(wanted) ? std::optional(wanted)
                   : m_tabs.isEmpty()      ? std::nullopt
                                           : std::optional(m_tabs.first());
    rebuild();
    // Changed rights give new rows, tabs and columns while the editor is open, and typed texts are
    // carried over. The rows come before the widgets, because rebuild reads what initAccessLevel
    // sets.
    Reactive::watch<AppAccessLevelEntity>(
        this, [] { return AuthController::instance().accessLevel(); },
        [this](const AppAccessLevelEntity &) {
            initAccessLevel(true);
            rebuild();
        },
        false);
    // Put off to the next turn of the event loop, with the root controller as context, so the call
    // does not depend on this widget still existing.
    QTimer::singleShot(0, &RootController::instance(),
                       [] { RootController::instance().updateRootView(RootViews::editProduct); });
}

EditVTXProductsWidget::~EditVTXProductsWidget()
{
    // A cell still being edited hands its text over now, while the rows it writes to still exist.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // Uses no member of the editor, because it runs when the editor is already gone.
    QTimer::singleShot(0, &RootController::instance(),
                       [] { RootController::instance().updateRootView(RootViews::home); });
}

// Builds the rows afresh from the selected products and, with keepEdits, carries the typed texts
// over. It also sets the tabs and the current tab but touches no widget, so a rebuild has to
// follow once the editor is on screen.
void EditVTXProductsWidget::initAccessLevel(bool keepEdits)
{
    m_accessLevel = AuthController::instance().accessLevel();
    QHash<QString, qsizetype> previous;
    // Maps each product to its place in the old lists. One index is used for both lists, so the
    // loop ends at the shorter one. Without keepEdits the map stays empty and the fresh rows are
    // taken as they are.
    for (qsizetype i = 0; keepEdits && i < m_rows.size() && i < m_builtRows.size(); ++i)
        previous.insert(m_rows.at(i).modelId, i);
    QList<ProductDataUpdateModel> rows;
    QList<ProductDataUpdateModel> built;
    for (const ProductLocalModelV2 &product : ProductsController::instance().selectedProductsForEdit()) {
        ProductDataUpdateModel row = EditProductUpdateRows::getProductDataUpdateModel(product, m_accessLevel);
        built.append(row);
        // The row as edited and the row as built are both handed over, since only the two together
        // tell a typed text from an untouched one. A product new to the selection has no entry and
        // keeps its fresh row.
        if (const auto found = previous.constFind(product.modelId); found != previous.constEnd())
            row = EditProductUpdateRows::keepEdits(row, m_rows.at(*found), m_builtRows.at(*found));
        rows.append(row);
    }
    // Assigned after the loop, because the loop still reads the old lists. The member itself stays
    // at its address, so the pointer the tables hold remains valid.
    m_rows = rows;
    m_builtRows = built;
    m_tabs = EditProductTabColumns::tabsFor(m_accessLevel);
    m_dataList = m_accessLevel.getAccessLevelDataList();
    // The shown tab may be gone under the new rights, and then the first offered one takes its
    // place. If there was no tab before, the next step picks the first.
    if (m_currentTab && !m_tabs.contains(*m_currentTab))
        m_currentTab = m_tabs.isEmpty() ? std::nullopt : std::optional(m_tabs.first());
    if (!m_currentTab && !m_tabs.isEmpty())
        m_currentTab = m_tabs.first();
}

// The page comes without a parent, as the stack in rebuild takes it over. For the price tab it is
// a stack of two tables, and m_priceStack and m_volumeView are set on the way.
QWidget *EditVTXProductsWidget::buildTabView(EditProductViewTabEnum tab)
{
    switch (tab) {
    case EditProductViewTabEnum::stock:
        return new EditProductTabView(&m_rows, EditProductTabColumns::stockColumns(m_accessLevel));
    case EditProductViewTabEnum::carton: return new EditProductTabView(&m_rows, EditProductTabColumns::cartonColumns());
    case EditProductViewTabEnum::stockColor:
        return new EditProductTabView(&m_rows, EditProductTabColumns::stockColorColumns());
    case EditProductViewTabEnum::price: {
        // Both layouts are built at once, level at index 0 and volume at 1. rebuild takes
        // widget(0) for the level view, so this order must stay.
        m_priceStack = new QStackedWidget;
        auto *level = new EditProductTabView(&m_rows, EditProductTabColumns::levelPriceColumns(m_dataList));
        m_volumeView = new EditProductTabView(&m_rows, EditProductTabColumns::volumePriceColumns());
        m_priceStack->addWidget(level);
        m_priceStack->addWidget(m_volumeView);
        m_priceStack->setCurrentIndex(m_priceType == EditProductPriceTypeEnum::level ? 0 : 1);
        return m_priceStack;
    }
    }
    return new QWidget;
}

QWidget *EditVTXProductsWidget::buildPriceFormatControl()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("priceFormatControl"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(PlainLabel::make(Tr::constantPriceFormat(), box));
    auto *button = new QToolButton(box);
    button->setObjectName(QStringLiteral("priceFormatButton"));
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QString levelText = Tr::constantLevel();
    const QString volumeText = Tr::constantVolume();
    // The text is set once, for the type in force. Choosing the other type goes through
    // setPriceType, which builds this control again with the rest.
    button->setText(m_priceType == EditProductPriceTypeEnum::level ? levelText : volumeText);
    auto *menu = new QMenu(button);
    for (const auto &[type, text] : {std::pair{EditProductPriceTypeEnum::level, levelText},
                                     std::pair{EditProductPriceTypeEnum::volume, volumeText}}) {
        QAction *action = menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(type == m_priceType);
        const EditProductPriceTypeEnum chosen = type;
        connect(action, &QAction::triggered, this, [this, chosen] { setPriceType(chosen); });
    }
    button->setMenu(menu);
    column->addWidget(button);
    return box;
}

// Throws the content away and builds it again from the rights, the tabs, the current tab and the
// price type. Typed texts survive because they live in m_rows and not in the widgets; setPriceType
// therefore commits an open input before it calls this.
void EditVTXProductsWidget::rebuild()
{
    // Deleted later and not at once, because the call can come from inside the old content, for
    // example from an entry of its price format menu.
    if (m_content)
        m_content->deleteLater();
    // These lead into the old content, and other methods test them before use. The two price
    // pointers are set again by buildTabView when the price tab is offered.
    m_views.clear();
    m_priceStack = nullptr;
    m_volumeView = nullptr;
    m_bottomBar = nullptr;
    m_priceFormat = nullptr;
    m_settingsButton = nullptr;
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("editProductsContent"));
    CardGround::fill(m_content, styles().colors().backgroundColor);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(AppSpacing::blockGap, AppSpacing::sectionGap, AppSpacing::blockGap,
                               AppSpacing::sectionGap);

    column->addLayout(buildTitleBar());

    if (m_tabs.isEmpty()) {
        NoResultFoundWidget::Options options;
        options.message = Tr::constantYouDontHavePermissionToEditAnyDataOfTheProducts().replace(QStringLiteral("''"),
                                                                                                QStringLiteral("'"));
        // The full stop is added only if the translation does not bring one.
        if (!options.message->endsWith(QLatin1Char('.')))
            options.message = *options.message + QLatin1Char('.');
        column->addWidget(new NoResultFoundWidget(options, m_content), 1, Qt::AlignCenter);
        layout()->addWidget(m_content);
        // Without tabs there is no stack, no bottom bar and no loading screen to build; the title
        // bar with its close button is what remains.
        return;
    }

    // initAccessLevel, the constructor and selectTab keep m_currentTab among m_tabs, so indexOf
    // finds it.
    const int current = m_currentTab ? int(m_tabs.indexOf(*m_currentTab)) : 0;
    if (m_tabs.size() >= 2)
        column->addWidget(buildTabStrip(current));

    m_stack = new QStackedWidget(m_content);
    for (EditProductViewTabEnum tab : std::as_const(m_tabs)) {
        QWidget *view = buildTabView(tab);
        // m_views gets one entry per tab at the tab's own index, which table() relies on. The
        // price page is a stack and fails the cast, so its level view is entered; the volume view
        // stays outside the list.
        if (auto *tabView = qobject_cast<EditProductTabView *>(view))
            m_views.append(tabView);
        else if (m_priceStack)
            m_views.append(qobject_cast<EditProductTabView *>(m_priceStack->widget(0)));
        m_stack->addWidget(view);
    }
    m_stack->setCurrentIndex(current);
    column->addWidget(m_stack, 1);

    // Every body, one tab included, ends with the bottom bar.
    column->addWidget(buildBottomBar());

    // Lies over the content without being in its layout, so its geometry is set by hand here and
    // in resizeEvent. Taking the visibility from m_isLoading keeps it shown when changed rights
    // cause a rebuild during an update.
    m_loading = new AppLoadingScreen(m_content);
    m_loading->setVisible(m_isLoading);
    m_loading->setGeometry(m_content->rect());
    layout()->addWidget(m_content);
}

// The title, the price settings where the price tab is offered, and close.
QHBoxLayout *EditVTXProductsWidget::buildTitleBar()
{
    auto *titleBar = new QHBoxLayout;
    auto *title = PlainLabel::make(Tr::constantEditProducts(), m_content);
    VDKitPalette::setPixelFont(title, AppTypeScale::panelTitle, QFont::Medium);
    titleBar->addWidget(title);
    titleBar->addStretch(1);
    if (m_tabs.contains(EditProductViewTabEnum::price)) {
        m_settingsButton = editorIconButton(styles().icons().settings, Tr::sidebarTileSettings(), m_content);
        m_settingsButton->setObjectName(QStringLiteral("editProductsSettings"));
        connect(m_settingsButton, &QToolButton::clicked, this, &EditVTXProductsWidget::openSettings);
        titleBar->addWidget(m_settingsButton);
    }
    auto *close = editorIconButton(styles().icons().close, Tr::buttonTooltipCloseWithEsc(), m_content);
    close->setObjectName(QStringLiteral("editProductsClose"));
    connect(close, &QToolButton::clicked, this, &EditVTXProductsWidget::requestClose);
    titleBar->addWidget(close);
    return titleBar;
}

// The tabs, when there are two or more: a tap on the shown tab scrolls its views to the top.
QWidget *EditVTXProductsWidget::buildTabStrip(int current)
{
    QStringList labels;
    for (EditProductViewTabEnum tab : std::as_const(m_tabs))
        labels.append(editorTabLabel(tab));
    // Starts at the same index as the stack, so that strip and page agree from the beginning.
    m_tabController = new VDTabController(int(m_tabs.size()), current, m_content);
    auto *strip = new VDSecondaryTabbarWidget(
        labels, m_tabController,
        [this](int index) {
            if (index < 0 || index >= m_tabs.size())
                return;
            if (m_tabs.at(index) == m_currentTab) {
                for (const auto &view : std::as_const(m_views))
                    if (view)
                        view->scrollToTop();
                if (m_volumeView)
                    m_volumeView->scrollToTop();
                return;
            }
            selectTab(m_tabs.at(index));
        },
        m_content);
    strip->setObjectName(QStringLiteral("editProductsTabs"));
    return strip;
}

// The price format (on the price tab), Cancel and Update.
QWidget *EditVTXProductsWidget::buildBottomBar()
{
    m_bottomBar = new QWidget(m_content);
    m_bottomBar->setObjectName(QStringLiteral("editProductsBottomBar"));
    auto *bar = new QHBoxLayout(m_bottomBar);
    bar->setContentsMargins(0, AppSpacing::controlPadding, 0, 0);
    m_priceFormat = buildPriceFormatControl();
    m_priceFormat->setParent(m_bottomBar);
    // Built whatever the tab is and merely hidden, because selectTab switches its visibility
    // without a rebuild.
    m_priceFormat->setVisible(m_currentTab == EditProductViewTabEnum::price);
    bar->addWidget(m_priceFormat);
    bar->addStretch(1);
    auto *cancel = new VDSecondaryTextButton(Tr::buttonCancel(), m_bottomBar);
    cancel->setObjectName(QStringLiteral("editProductsCancel"));
    cancel->setOnPressed([this] { requestClose(); });
    bar->addWidget(cancel);
    auto *update = new VDPrimaryTextButton(Tr::constantUpdate(), m_bottomBar);
    update->setObjectName(QStringLiteral("editProductsUpdate"));
    // onUpdate is a coroutine and a press handler cannot await it, so it is started detached.
    update->setOnPressed(
        [this] { launchDetached(onUpdate(), QStringLiteral("edit_vtx_products_widget"), QStringLiteral("update")); });
    bar->addWidget(update);
    return m_bottomBar;
}

void EditVTXProductsWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_loading && m_content)
        m_loading->setGeometry(m_content->rect());
}

void EditVTXProductsWidget::selectTab(EditProductViewTabEnum tab)
{
    // A tab that is not offered is ignored, which keeps m_currentTab among m_tabs.
    const qsizetype index = m_tabs.indexOf(tab);
    if (index < 0)
        return;
    // Comes before the page changes: the refresh below resets the tables, and an input still open
    // would lose its text.
    commitOpenEditor();
    m_currentTab = tab;
    if (m_stack)
        m_stack->setCurrentIndex(int(index));
    // Brings the strip along when the tab is chosen by code and not by a tap.
    if (m_tabController)
        m_tabController->setIndex(int(index));
    if (m_priceFormat)
        m_priceFormat->setVisible(tab == EditProductViewTabEnum::price);
    // A tab shows the rows' current values.
    for (const auto &view : std::as_const(m_views))
        if (view)
            view->rowsReplaced();
    if (m_volumeView)
        m_volumeView->rowsReplaced();
}

void EditVTXProductsWidget::setPriceType(EditProductPriceTypeEnum type)
{
    // Choosing the type in force again would only rebuild the same widgets.
    if (type == m_priceType)
        return;
    // The rebuild replaces the tables together with their inputs, so the open text has to be in
    // its row before.
    commitOpenEditor();
    m_priceType = type;
    rebuild();
}

// Gives the table in use for the tab, on the price tab the one of the layout in force. The result
// is null for a tab that is not offered and for a view that shows the permission message.
QTableView *EditVTXProductsWidget::table(EditProductViewTabEnum tab) const
{
    const qsizetype index = m_tabs.indexOf(tab);
    if (index < 0 || index >= m_views.size())
        return nullptr;
    if (tab == EditProductViewTabEnum::price && m_priceType == EditProductPriceTypeEnum::volume)
        return m_volumeView ? m_volumeView->table() : nullptr;
    return m_views.at(index) ? m_views.at(index)->table() : nullptr;
}

void EditVTXProductsWidget::commitOpenEditor()
{
    // An input still open hands its text to the row as it loses the focus.
    QWidget *focused = QApplication::focusWidget();
    // The input is known by its object name, so the name given where it is created must match.
    // Focus elsewhere in the editor, such as on a button, is left alone.
    if (focused && isAncestorOf(focused) && focused->objectName() == QLatin1String("editProductCellEditor")) {
        setFocus(Qt::OtherFocusReason);
        // Runs what the change of focus has queued, so that the row holds the text when the caller
        // goes on. User input is held back so that no further click gets in between.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void EditVTXProductsWidget::setLoading(bool loading)
{
    m_isLoading = loading;
    if (m_loading) {
        m_loading->setVisible(loading);
        m_loading->raise();
    }
    Q_EMIT loadingChanged(loading);
}

namespace {

// Starts the update calls the request holds, stock, price, carton and stock colour, each into
// `outcome`.
QList<std::shared_ptr<SharedTask>> startEditorCalls(const EditProductUpdateRequest &request, const QString &token,
                                                    const std::shared_ptr<EditProductUpdateOutcome> &outcome)
{
    QList<std::shared_ptr<SharedTask>> running;
    // Rows, token and outcome are captured by value: the task can go on after this function has
    // returned, and the shared pointer keeps the place for its answers alive.
    const auto start = [&](const auto &rows, auto answers, EditProductUpdateKind kind) {
        // A kind without rows starts no call, so the returned list can be empty. onUpdate counts
        // that as success.
        if (!rows.isEmpty())
            running.append(SharedTask::start(
                [rows, token, outcome, answers, kind] { return editorCall(rows, token, outcome, answers, kind); }));
    };
    // The member says where the answers go, the kind how a failure is named; the two must match in
    // each line.
    start(request.stockRows, &EditProductUpdateOutcome::stock, EditProductUpdateKind::stock);
    start(request.priceRows, &EditProductUpdateOutcome::price, EditProductUpdateKind::price);
    start(request.cartonRows, &EditProductUpdateOutcome::carton, EditProductUpdateKind::carton);
    start(request.stockColorRows, &EditProductUpdateOutcome::stockColor, EditProductUpdateKind::stockColor);
    return running;
}

// The answers of one kind by the product they are for; of two for one product, the later counts.
template<class Answer>
QHash<QString, Answer> answersByProduct(const QList<Answer> &answers)
{
    QHash<QString, Answer> byProduct;
    for (const Answer &answer : answers)
        byProduct.insert(answer.modelId, answer);
    return byProduct;
}

// Each product takes the answers its succeeded calls gave for it.
void applyEditorAnswers(QList<ProductLocalModelV2> &selected, const EditProductUpdateOutcome &outcome)
{
    const auto stock = answersByProduct(outcome.stock);
    const auto price = answersByProduct(outcome.price);
    const auto carton = answersByProduct(outcome.carton);
    const auto colour = answersByProduct(outcome.stockColor);
    // A product without an answer, because the call failed or was not made, keeps the values it
    // has.
    const auto take = [](ProductLocalModelV2 &product, const auto &answers, auto apply) {
        if (const auto it = answers.constFind(product.modelId); it != answers.constEnd())
            apply(product, *it);
    };
    for (ProductLocalModelV2 &product : selected) {
        take(product, stock, EditProductUpdateRows::applyStockAnswer);
        take(product, price, EditProductUpdateRows::applyPriceAnswer);
        take(product, carton, EditProductUpdateRows::applyCartonAnswer);
        take(product, colour, EditProductUpdateRows::applyStockColorAnswer);
    }
}

// Stores the updated products; false when the store failed, which is shown, and the catalog in
// memory follows the store again.
QCoro::Task<bool> storeEditedProducts(QList<ProductLocalModelV2> products)
{
    ProductsController &catalog = ProductsController::instance();
    // The failure is noted in a flag because co_await is not allowed inside a catch block, and the
    // reload below has to be awaited.
    bool storeFailed = false;
    try {
        co_await catalog.updateProductsData(products);
    } catch (...) {
        storeFailed = true;
        reportUnexpectedError(std::current_exception(), QStringLiteral("edit_vtx_products_widget"),
                              QStringLiteral("store"));
    }
    if (storeFailed) {
        // The back-end has the new data at this point and only the local store failed, which is
        // why this case has a message of its own.
        showNotification(
            NotificationModel(NotificationType::error, {.body = Tr::constantProductsUpdatedButNotStored()}));
        // The catalog in memory follows the store again.
        std::exception_ptr reloadFailure;
        try {
            co_await catalog.loadProducts();
        } catch (...) {
            reloadFailure = std::current_exception();
        }
        // A failed reload is reported but not shown, as the user has just been told that storing
        // went wrong.
        if (reloadFailure)
            reportUnexpectedError(reloadFailure, QStringLiteral("edit_vtx_products_widget"), QStringLiteral("reload"));
        co_return false;
    }
    co_return true;
}

} // namespace

// Works in a fixed order: commit, collect, call, apply, store, hand over. A failed call or a
// failed store ends it before closeRequested, so the editor stays open with its rows. Calls that
// succeeded are stored even when others failed.
QCoro::Task<void> EditVTXProductsWidget::onUpdate()
{
    if (m_isLoading)
        co_return;
    QPointer<EditVTXProductsWidget> self(this);
    commitOpenEditor();
    setLoading(true);
    // Ends the loading state at each co_return and on an exception. Once the editor is deleted the
    // pointer is null and nothing happens.
    struct LoadingReset {
        QPointer<EditVTXProductsWidget> widget;
        ~LoadingReset()
        {
            if (widget)
                widget->setLoading(false);
        }
    } loadingReset{self};

    ProductsController &catalog = ProductsController::instance();
    QList<ProductLocalModelV2> selected = catalog.selectedProductsForEdit();
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    // Points into record, which lives as long as the coroutine. Without a login both the user id
    // and the token are empty texts.
    const LoginProfileGeneralLocalModel *general = record ? record->general() : nullptr;
    // Still sent as the back-end expects it; the back-end takes the editor from the token.
    const QString userId = general ? general->userId.value_or(QString()) : QString();
    const QString token = record ? record->token.value_or(QString()) : QString();
    // Collected before the first await, so the calls carry the rows as they stand now.
    const EditProductUpdateRequest request = EditProductUpdateRows::collect(selected, m_rows, userId);

    auto outcome = std::make_shared<EditProductUpdateOutcome>();
    const QList<std::shared_ptr<SharedTask>> running = startEditorCalls(request, token, outcome);
    // The tasks have been started already, so waiting for them in turn takes about as long as the
    // slowest one, and the order in which they finish does not matter.
    for (const auto &task : std::as_const(running))
        co_await SharedTask::wait(task);
    // The answers still go into the catalog when the editor is gone meanwhile; nothing of the
    // editor is touched after an await without checking that it still exists.

    // The answers of the calls that succeeded go into the products.
    applyEditorAnswers(selected, *outcome);

    // With three calls and one failure 1 < 3 holds and the two answers are stored; with three
    // failures nothing is. No call at all counts as success, so an update with nothing to send
    // still reaches the store and closes the editor.
    const bool anySucceeded = outcome->failures.size() < running.size() || running.isEmpty();
    if (anySucceeded) {
        // A failed store has already been shown to the user, so there is nothing more to say here.
        if (!co_await storeEditedProducts(selected))
            co_return;
        if (!self)
            co_return;
        // The selection takes the stored products even when another kind failed, so a second
        // Update collects from products that hold the answers already received.
        catalog.setSelectedProductsForEdit(selected);
    }
    if (!self)
        co_return;

    // One message with a line for each failed kind. The typed texts stay in the rows, so Update
    // can be pressed again.
    if (!outcome->failures.isEmpty()) {
        QStringList lines;
        for (const auto &[kind, error] : std::as_const(outcome->failures))
            lines.append(editorKindLabel(kind) + QStringLiteral(": ") + editorFailureText(error));
        showNotification(NotificationModel(NotificationType::error, {.body = lines.join(QLatin1Char('\n'))}));
        co_return;
    }

    // The receiver gets the products with the answers applied, before the selection is emptied.
    if (m_onDone)
        m_onDone(selected);
    // The callback is the opener's code and may have deleted the editor, so the pointer is tested
    // once more.
    if (!self)
        co_return;
    showNotification(NotificationModel(NotificationType::success, {.body = Tr::constantProductsDataUpdated()}));
    // Emptied only after full success, or on discarding in requestClose; after a failure the open
    // editor still works from the selection.
    catalog.setSelectedProductsForEdit(QList<ProductLocalModelV2>{});
    Q_EMIT closeRequested();
}

void EditVTXProductsWidget::requestClose()
{
    // A running update is waited for: it closes the editor itself when it succeeds.
    if (m_isLoading)
        return;
    // The question comes even when nothing was typed, as no comparison with the built rows is
    // made.
    const QString title = capitalisedFirst(Tr::constantDiscardChanges() + QLatin1Char('?'));
    const QString message = Tr::constantAreYouSureWantToDiscardTheChanges() + QStringLiteral("?. ")
                            + Tr::constantAllTheChangesThatYouHaveDoneWillBeLost() + QLatin1Char('.');
    ConfirmationDialogOptions options;
    options.cancelButtonTitle = capitalisedFirst(Tr::constantGoBack());
    options.confirmButtonTitle = Tr::constantDiscard();
    QPointer<EditVTXProductsWidget> self(this);
    // Holds the guarded pointer and not this, because the editor can be gone by the time the user
    // answers. The selection is emptied in either case.
    const auto confirm = [self] {
        ProductsController::instance().setSelectedProductsForEdit(QList<ProductLocalModelV2>{});
        if (self)
            Q_EMIT self->closeRequested();
    };
    launchDetached(showConfirmationDialog(this, title, message, ConfirmationDialogTypeEnum::delete_, confirm, options),
                   QStringLiteral("edit_vtx_products_widget"), QStringLiteral("close"));
}

void EditVTXProductsWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        requestClose(); // asks, like Close
        // Accepted so that the key does not travel on to the dialog, whose own Escape handling
        // would ask a second time.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void EditVTXProductsWidget::openSettings()
{
    // The rounding works on m_rows, so a text still being typed has to be in its row first.
    commitOpenEditor();
    QPointer<EditVTXProductsWidget> self(this);
    // The callback comes after this function has returned, and the editor may be deleted by then.
    EditProductSettingsDialogWidget::open(this, [self] {
        if (self)
            self->updateDataAsPerSettings();
    });
}

void EditVTXProductsWidget::updateDataAsPerSettings()
{
    // Changes the prices in m_rows in place. m_builtRows is left alone, so a rounded price differs
    // from the built one just as a typed one does.
    EditProductPriceRounding::updateDataAsPerSettings(m_rows,
                                                      EditProductsDataController::instance().roundPriceColumns());
    // The tables read the same rows but do not notice the change, so they have to be told. The
    // volume view is not in m_views and is told on its own.
    for (const auto &view : std::as_const(m_views))
        if (view)
            view->rowsReplaced();
    if (m_volumeView)
        m_volumeView->rowsReplaced();
}
