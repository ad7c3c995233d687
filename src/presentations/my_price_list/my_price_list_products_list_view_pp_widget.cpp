#include "my_price_list_products_list_view_pp_widget.h"

#include "my_price_list_page.h"
#include "my_price_list_texts.h"

#include "constants/app_enumerations.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/my_price_list_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "functions/format_text.h"
#include "functions/stock_figures.h"
#include "functions/text_conversions.h"
#include "presentations/navigation/vd_navigator.h"
#include "widgets/shared/product_actions.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kMyPriceListRowHeight = 46;

int myPriceListColumnWidth(MyPriceListTableModel::Column column)
{
    using C = MyPriceListTableModel::Column;
    switch (column) {
    case C::actions: return 60;
    case C::partcode: return 290;
    case C::description: return 940;
    default: return 160;
    }
}

bool myPriceListSelected(const QString &modelId)
{
    const QList<PartnerProductLocalModel> selected = MyPriceListController::instance().selectedProducts.value();
    return std::any_of(selected.begin(), selected.end(), [&](const auto &p) { return p.modelId == modelId; });
}

} // namespace

MyPriceListTableModel::MyPriceListTableModel(QList<PartnerProductLocalModel> products,
                                             QList<PartnerProductLocalModel> pinned, bool showStock, bool showPrice,
                                             bool editMode, QObject *parent)
    : QAbstractTableModel(parent), m_editMode(editMode)
{
    m_columns = {Column::actions, Column::partcode, Column::description, Column::series};
    if (showStock)
        m_columns.append(Column::stock);
    if (showPrice)
        m_columns.append(Column::price);
    if (!pinned.isEmpty()) {
        m_rows.append({Row::Kind::pinnedLabel, 0, {}});
        for (int i = 0; i < pinned.size(); ++i)
            m_rows.append({Row::Kind::pinned, i, pinned.at(i)});
        if (!products.isEmpty())
            m_rows.append({Row::Kind::productsLabel, 0, {}});
    }
    for (int i = 0; i < products.size(); ++i)
        m_rows.append({Row::Kind::product, i, products.at(i)});
}

int MyPriceListTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MyPriceListTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString MyPriceListTableModel::priceText(const PartnerProductLocalModel &product)
{
    const std::optional<double> value = StockFigures::getPrice(product.price);
    if (!value)
        return QStringLiteral("–");
    QString symbol;
    if (product.symbol && !product.symbol->isEmpty()) {
        symbol = *product.symbol;
    } else if (product.currency) {
        switch (TextConversions::getCurrencyEnum(product.currency)) {
        case VDCurrencyEnum::usd: symbol = QStringLiteral("$"); break;
        case VDCurrencyEnum::rmb: symbol = QStringLiteral("¥"); break;
        case VDCurrencyEnum::inr: symbol = QStringLiteral("₹"); break;
        case VDCurrencyEnum::aed: break;
        }
    }
    const QString twoDecimals = QString::number(*value, 'f', 2);
    return symbol + formatText(twoDecimals, {.decimalRange = TextConversions::getDecimalRange(twoDecimals)});
}

QString MyPriceListTableModel::stockText(const PartnerProductLocalModel &product)
{
    const double value = StockFigures::getStock(product.stock).value_or(0);
    return formatText(QString::number(std::llround(value)), {.isQuantity = true});
}

QString MyPriceListTableModel::cellText(int row, Column column) const
{
    if (row < 0 || row >= m_rows.size())
        return QString();
    const Row &r = m_rows.at(row);
    if (r.kind == Row::Kind::pinnedLabel || r.kind == Row::Kind::productsLabel) {
        // A label row is one cell spanning the row.
        if (column != Column::actions)
            return QString();
        return r.kind == Row::Kind::pinnedLabel ? MyPriceListTexts::pinned() : MyPriceListTexts::products();
    }
    const PartnerProductLocalModel &p = r.product;
    switch (column) {
    case Column::actions: return QString::number(r.index + 1);
    case Column::partcode: return p.partcode;
    case Column::description: return p.onelineDescription.value_or(QStringLiteral("–"));
    case Column::series: return p.series && !p.series->isEmpty() ? *p.series : QStringLiteral("–");
    case Column::stock: return stockText(p);
    case Column::price: return priceText(p);
    }
    return QString();
}

QVariant MyPriceListTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Column column = m_columns.at(index.column());
    const Row &r = m_rows.at(index.row());
    const bool label = r.kind == Row::Kind::pinnedLabel || r.kind == Row::Kind::productsLabel;
    if (role == Qt::DisplayRole) {
        QString text = cellText(index.row(), column);
        // A left-to-right mark before a text that does not start in a right-to-left script: in
        // a right-to-left table "24-port switch" keeps its order instead of "port switch-24".
        if (!text.isEmpty() && !text.isRightToLeft())
            text.prepend(QChar(0x200E));
        return text;
    }
    if (role == Qt::TextAlignmentRole) {
        const bool centred = column == Column::series || column == Column::stock || column == Column::price
                             || column == Column::actions;
        return QVariant::fromValue(Qt::AlignVCenter | (centred && !label ? Qt::AlignHCenter : Qt::AlignLeading));
    }
    if (role == Qt::CheckStateRole && m_editMode && column == Column::actions && !label)
        return myPriceListSelected(r.product.modelId) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::BackgroundRole && !label && index.row() % 2 == 1)
        return AppColors::withOpacity(styles().colors().textColor, 0.025);
    return {};
}

QVariant MyPriceListTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    // The header style's colour, not the theme's accent button text (a palette set on the header
    // would not survive the window's style sheet).
    if (role == Qt::ForegroundRole && m_headerColor.isValid())
        return m_headerColor;
    if (role != Qt::DisplayRole)
        return {};
    switch (m_columns.at(section)) {
    case Column::actions: return QStringLiteral("#");
    case Column::partcode: return MyPriceListTexts::productCode();
    case Column::description: return MyPriceListTexts::description();
    case Column::series: return MyPriceListTexts::series();
    case Column::stock: return MyPriceListTexts::stock();
    case Column::price: return MyPriceListTexts::price();
    }
    return {};
}

void MyPriceListTableModel::selectionChanged()
{
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0), {Qt::CheckStateRole});
}

MyPriceListProductsListViewPPWidget::MyPriceListProductsListViewPPWidget(Params params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params))
{
    build();
}

void MyPriceListProductsListViewPPWidget::build()
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    m_model = new MyPriceListTableModel(m_params.products, m_params.pinnedProducts, access.myStockView,
                                        access.myPriceView, m_params.editMode, this);
    m_model->setHeaderColor(m_params.headerTextStyle.color);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 20, 24);
    m_view = new QTableView(this);
    m_view->setModel(m_model);
    m_view->setFont(m_params.valueTextStyle.font());
    m_view->horizontalHeader()->setFont(m_params.headerTextStyle.font());
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(kMyPriceListRowHeight);
    m_view->horizontalHeader()->setFixedHeight(kMyPriceListRowHeight);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->setCursor(m_params.editMode ? Qt::ArrowCursor : Qt::PointingHandCursor);
    for (int c = 0; c < m_model->columns().size(); ++c)
        m_view->setColumnWidth(c, myPriceListColumnWidth(m_model->columns().at(c)));
    for (int r = 0; r < m_model->rows().size(); ++r) {
        const auto kind = m_model->rows().at(r).kind;
        if (kind == MyPriceListTableModel::Row::Kind::pinnedLabel || kind == MyPriceListTableModel::Row::Kind::productsLabel) {
            m_view->setRowHeight(r, 60);
            m_view->setSpan(r, 0, 1, int(m_model->columns().size()));
        }
    }
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex &index) { activateRow(index.row()); });
    connect(m_view, &QTableView::customContextMenuRequested, this, &MyPriceListProductsListViewPPWidget::showRowMenu);
    column->addWidget(m_view);
    (new CoalescedChangeWatch(this, [this] { m_model->selectionChanged(); }))
        ->watch(MyPriceListController::instance().selectedProducts);
}

void MyPriceListProductsListViewPPWidget::activateRow(int row)
{
    if (row < 0 || row >= m_model->rows().size())
        return;
    const MyPriceListTableModel::Row &r = m_model->rows().at(row);
    if (r.kind != MyPriceListTableModel::Row::Kind::pinned && r.kind != MyPriceListTableModel::Row::Kind::product)
        return;
    if (m_params.editMode) {
        MyPriceListController &controller = MyPriceListController::instance();
        QList<PartnerProductLocalModel> selected = controller.selectedProducts.value();
        const qsizetype removed = selected.removeIf([&](const auto &p) { return p.modelId == r.product.modelId; });
        if (removed == 0)
            selected.append(r.product);
        controller.selectedProducts = selected;
        m_model->selectionChanged();
        return;
    }
    if (VDNavigator *navigator = MyPriceListPage::myPricelistNavigator().navigator())
        navigator->pushNamed(QString::fromLatin1(MyPriceListPage::highlightRoute), QVariant::fromValue(r.product));
}

void MyPriceListProductsListViewPPWidget::togglePin(int row)
{
    if (row < 0 || row >= m_model->rows().size() || !m_params.onPinnedProductsChanged)
        return;
    const MyPriceListTableModel::Row &r = m_model->rows().at(row);
    QList<PartnerProductLocalModel> pins = m_params.pinnedProducts;
    if (r.kind == MyPriceListTableModel::Row::Kind::pinned)
        pins.removeIf([&](const auto &p) { return p.modelId == r.product.modelId; });
    else if (r.kind == MyPriceListTableModel::Row::Kind::product)
        pins.append(r.product);
    else
        return;
    QTimer::singleShot(0, this, [this, pins] { m_params.onPinnedProductsChanged(pins); });
}

void MyPriceListProductsListViewPPWidget::copyRow(int row)
{
    if (row < 0 || row >= m_model->rows().size())
        return;
    const PartnerProductLocalModel &p = m_model->rows().at(row).product;
    launchDetached(onProductCopyIconPress(AppLocalizations::current(), p.partcode, p.onelineDescription.value_or(QString())),
                   QStringLiteral("my price list"), QStringLiteral("copy"));
}

void MyPriceListProductsListViewPPWidget::showRowMenu(const QPoint &at)
{
    const int row = m_view->indexAt(at).row();
    if (row < 0)
        return;
    const auto kind = m_model->rows().at(row).kind;
    if (kind != MyPriceListTableModel::Row::Kind::pinned && kind != MyPriceListTableModel::Row::Kind::product)
        return;
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(kind == MyPriceListTableModel::Row::Kind::pinned ? MyPriceListTexts::unpin() : MyPriceListTexts::pin(),
                    this, [this, row] { togglePin(row); });
    menu->addAction(MyPriceListTexts::copy(), this, [this, row] { copyRow(row); });
    menu->popup(m_view->viewport()->mapToGlobal(at));
}
