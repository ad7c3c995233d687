/*
 * Builds the order matrix screen from top to bottom: title bar with refresh and search, status
 * tabs, order list. The page holds no orders itself; tab changes and reloads go to the shared
 * controller. The tab chosen there earlier decides which one is selected at the start. The search
 * field is focused through a boolean property that the page flips and the field is bound to.
 */
#include "my_order_matrix_page.h"

#include "my_order_matrix_style.h"
#include "widgets/base/plain_label.h"
#include "constants/app_type_scale.h"
#include "my_order_matrix_orders_page.h"
#include "widgets/my_order_matrix_search_field_widget.h"

#include "constants/app_styles.h"
#include "controllers/my_order_matrix/my_order_matrix_controller.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/order_matrix_preloads.h"
#include "widgets/base/app_tab_bar_widget.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/base/widget_shortcut.h"
#include "widgets/shared/shortcut_caption.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QStringList MyOrderMatrixPage::tabCaptions()
{
    // The order has to match the controller's statusTabs(), because chooseTab() uses a caption's
    // position as the index of its key.
    return {QStringLiteral("All"), Tr::constantOpen(), Tr::constantPartial(), Tr::constantCompleted(),
            Tr::constantCancelled()};
}

MyOrderMatrixPage::MyOrderMatrixPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MyOrderMatrixPage"));
    // Lets the page itself take the keyboard focus, which mousePressEvent() relies on.
    setFocusPolicy(Qt::StrongFocus);
    const AppColors &colors = styles().colors();
    MyOrderMatrixController &controller = MyOrderMatrixController::instance();
    startPreloads();

    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    const MyOrderMatrixStyle &style = MyOrderMatrixStyle::defaults();
    auto *bar = new QWidget(this);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(style.barInsetStart, style.barInsetTop, style.barInsetEnd, style.barInsetBottom);
    barRow->setSpacing(style.barGap);
    auto *title = PlainLabel::make(Tr::constantMyOrderMatrix(), bar);
    title->setObjectName(QStringLiteral("myOrderMatrixTitle"));
    title->setFont(AppTextStyle{colors.textColor, 600, AppTypeScale::heroTitle}.font());
    barRow->addWidget(title);
    auto *refresh = new VDTertiaryTextButton(QString(), bar);
    refresh->setObjectName(QStringLiteral("myOrderMatrixRefresh"));
    refresh->setIconGlyph(styles().icons().refresh.glyph());
    refresh->setIconButtonSize(style.refresh);
    refresh->setColor(colors.mutedTextColor);
    // Returns the same muted colour for each button state. The colour is copied into the callback,
    // so it does not depend on the local reference.
    refresh->setColorProperty([c = QColor(colors.mutedTextColor)](const VDButtonState &) { return c; });
    refresh->setTooltipText(ShortcutCaption::of(Tr::constantRefresh(), QStringLiteral("r")));
    refresh->setOnPressed([this] { handlePageReload(); });
    m_refresh = refresh;
    barRow->addWidget(refresh);
    barRow->addStretch(1);
    // The field gets a bindable view of the page's property, not a copy of its value, so later
    // flips can reach it.
    m_search = new MyOrderMatrixSearchFieldWidget(this, QBindable<bool>(&m_focusSearchfieldSignal), bar);
    barRow->addWidget(m_search);
    column->addWidget(bar);

    // indexOf() gives -1 for a status that is not among the tabs; max() turns that into 0, the
    // first tab.
    const int tab = std::max(0, int(MyOrderMatrixController::statusTabs().indexOf(controller.statusTab())));
    m_tabs = new VDTabController(int(MyOrderMatrixController::statusTabs().size()), tab, this);
    auto *tabRow = new QWidget(this);
    tabRow->setFixedHeight(style.tabRowHeight);
    auto *tabs = new QHBoxLayout(tabRow);
    tabs->setContentsMargins(style.tabRowInsetStart, 0, style.tabRowInsetEnd, 0);
    tabs->addWidget(new AppTabBarWidget(
                        m_tabs, [this](int i) { chooseTab(i); }, tabCaptions(), {}, tabRow),
                    1);
    column->addWidget(tabRow);

    m_orders = new MyOrderMatrixOrdersPage(this);
    // The stretch gives the list the height that the bar and the fixed tab row leave over.
    column->addWidget(m_orders, 1);

    WidgetShortcut::add(this, QKeySequence(Qt::CTRL | Qt::Key_R), [this] { handlePageReload(); });
    // The change is the signal, not the value. Setting a QProperty to the value it already has
    // notifies nobody, so always writing true would work only once; flipping goes false, true,
    // false and notifies on each press.
    WidgetShortcut::add(this, QKeySequence(Qt::CTRL | Qt::Key_K),
                        [this] { m_focusSearchfieldSignal = !m_focusSearchfieldSignal.value(); });
}

void MyOrderMatrixPage::startPreloads()
{
    OrderMatrixPreloads::countriesAndPartners(QStringLiteral("MyOrderMatrixPage"));
}

void MyOrderMatrixPage::chooseTab(int index)
{
    const QStringList &keys = MyOrderMatrixController::statusTabs();
    // An index outside the list changes nothing: with five keys, 4 is accepted while -1 and 5 are
    // ignored.
    if (index < 0 || index >= keys.size())
        return;
    // Keeps the tab bar in step when the call does not come from a click on it.
    m_tabs->setIndex(index);
    MyOrderMatrixController &controller = MyOrderMatrixController::instance();
    // The new status is stored and the old tab's grouping dropped before the refresh is signalled,
    // so that whatever reacts to the signal finds the new state.
    controller.setStatusTab(keys.at(index));
    controller.setGroupedOrdersFuture(std::nullopt);
    controller.invertRefresh();
}

void MyOrderMatrixPage::handlePageReload()
{
    // The refresh button and Ctrl+R both end here.
    MyOrderMatrixController::instance().rebuild();
}

void MyOrderMatrixPage::mousePressEvent(QMouseEvent *event)
{
    // A press that reaches the page itself takes the keyboard focus away from the search field.
    setFocus();
    QWidget::mousePressEvent(event);
}
