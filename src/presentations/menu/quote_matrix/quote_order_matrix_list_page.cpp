/*
 * Runs a list whose rows are painted by a delegate, with two widgets laid over its viewport: the
 * pinned section header and the actions button. Pointer events choose the button's row, a subclass
 * fills the menu, and scrolling or resizing places both widgets again. The loading flag and the
 * actions row are the shared state: loading suppresses the header and the button, and a row of -1
 * means the button has no place. The result stack switches between the rows, the failure and the
 * empty view.
 */
#include "quote_order_matrix_list_page.h"

#include "quote_order_matrix_result_stack.h"
#include "quote_order_matrix_row_delegate.h"
#include "quote_order_matrix_row_painting.h"
#include "quote_order_matrix_rows_model.h"

#include "constants/app_styles.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"

#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr QSize kMatrixActionsButtonSize(50, 40);

} // namespace

QuoteOrderMatrixListPage::QuoteOrderMatrixListPage(QuoteOrderMatrixRowsModelBase *model, QuoteOrderMatrixRowDelegate *delegate,
                                                   Config config, QWidget *parent)
    : QWidget(parent), m_rows(model)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_result = new QuoteOrderMatrixResultStack(config.failureMessage, config.retryCaption, config.onRetry, this);
    column->addWidget(m_result);

    // The view takes no ownership of its model or delegate, so the page becomes the parent of
    // both.
    model->setParent(this);
    delegate->setParent(this);
    m_list = new QListView(m_result);
    m_list->setModel(model);
    m_list->setItemDelegate(delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    // Without tracking, the entered signal would come only while a mouse button is held down.
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Mouse events of an item view arrive at its viewport, so the filter has to sit there and not
    // on the list.
    m_list->viewport()->installEventFilter(this);
    m_result->setContent(m_list);

    m_pinned = QuoteOrderMatrixRowPainting::makePinnedHeader(
        m_list->viewport(),
        [delegate, model](QPainter *painter, const QRectF &rect, int row) { delegate->paintHeader(painter, rect, row, model); },
        [this, model](int row) { m_list->scrollTo(model->index(row, 0), QAbstractItemView::PositionAtTop); });

    m_actionsButton = new VDTertiaryTextButton(QString());
    m_actionsButton->setIconGlyph(styles().icons().moreMenu.glyph());
    m_actionsButton->setIconSize(config.actionsIconSize);
    m_actionsButton->setFixedSize(kMatrixActionsButtonSize);
    // The menu opens on the click; the callback keeps the button enabled (a disabled one takes
    // no click and shows faded).
    m_actionsButton->setOnPressed([] {});
    m_actions = new VDDropdownWidget(m_actionsButton, m_list->viewport());
    m_actions->hide();
    // The row stays marked as hovered while its menu is open, even when the pointer has moved onto
    // the menu.
    connect(m_actions, &VDDropdownWidget::visibilityChanged, this, [this, delegate](bool visible, bool) {
        delegate->setHoveredRow(m_actionsRow, visible);
        m_list->viewport()->update();
        // Once closed the button waits for the pointer to come back to a row.
        if (!visible && !m_list->viewport()->underMouse())
            showActionsFor(-1);
    });

    // Both overlays keep their place when the content scrolls beneath them, so each scroll step
    // has to position them anew.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        updatePinnedHeader();
        placeActionsButton();
    });
    connect(m_list, &QListView::entered, this, [this](const QModelIndex &index) { showActionsFor(index.row()); });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { openCustomerOf(index.row()); });
}

bool QuoteOrderMatrixListPage::isShowingFailure() const
{
    return m_result->isShowingFailure();
}

QWidget *QuoteOrderMatrixListPage::retryButton() const
{
    return m_result->retryButton();
}

QWidget *QuoteOrderMatrixListPage::actionsButton() const
{
    return m_actionsButton;
}

void QuoteOrderMatrixListPage::showActionsFor(int row)
{
    // An open menu belongs to its row; moving the button now would put it on a different one.
    if (m_actions->isOpen())
        return;
    // The range is tested first, so kindOf is asked only about existing rows; headers and
    // placeholders then fail the kind test.
    const bool record = row >= 0 && row < m_rows->rowCount() && m_rows->kindOf(row) == QuoteOrderMatrixRowsModelBase::Kind::record;
    if (!menuAllowed() || m_loading || !record) {
        m_actionsRow = -1;
        m_actions->hide();
        return;
    }
    // The row is stored before the button is placed, because placeActionsButton reads it and hides
    // the button when it is negative.
    m_actionsRow = row;
    setMenuFor(row);
    placeActionsButton();
}

bool QuoteOrderMatrixListPage::openMenuAt(int row)
{
    showActionsFor(row);
    // Success is read from the stored row: a refusal leaves -1 there, and an already open menu
    // keeps its old row. Asking for -1 would match a refusal's -1, so negative rows are excluded
    // separately.
    if (m_actionsRow != row || row < 0)
        return false;
    m_actions->open();
    return true;
}

void QuoteOrderMatrixListPage::showLoading(int rows)
{
    // Set first, so that the header and the button stay away while the placeholders are shown.
    m_loading = true;
    m_rows->setLoaders(rows);
    m_result->showContent();
    QuoteOrderMatrixRowPainting::setPinnedHeaderRow(m_pinned, -1, 0, 0);
    showActionsFor(-1);
}

void QuoteOrderMatrixListPage::showFailure()
{
    m_loading = false;
    m_result->showFailure();
}

void QuoteOrderMatrixListPage::showRows()
{
    // The loading flag is not cleared here. It must be false before this call, or
    // updatePinnedHeader hides the header.
    m_result->showContent();
    m_list->scrollToTop();
    updatePinnedHeader();
}

void QuoteOrderMatrixListPage::showEmpty(const QString &message, const std::optional<QString> &searchText)
{
    m_result->showEmpty(message, searchText);
}

void QuoteOrderMatrixListPage::updatePinnedHeader()
{
    // Probes just inside the viewport's top left corner for the row under the top edge.
    const QModelIndex top = m_loading || m_rows->rowCount() == 0 ? QModelIndex() : m_list->indexAt(QPoint(2, 1));
    if (!top.isValid()) {
        QuoteOrderMatrixRowPainting::setPinnedHeaderRow(m_pinned, -1, 0, 0);
        return;
    }
    const int header = m_rows->headerRowOf(top.row());
    const QRect headerRect = m_list->visualRect(m_rows->index(header, 0));
    // The section's own header is pinned only once it has started to leave the view: with its top
    // at 0 nothing is pinned, at -10 the copy appears.
    QuoteOrderMatrixRowPainting::setPinnedHeaderRow(m_pinned, headerRect.top() >= 0 ? -1 : header, m_list->viewport()->width(),
                                                    headerRect.height());
}

void QuoteOrderMatrixListPage::placeActionsButton()
{
    if (m_actionsRow < 0) {
        m_actions->hide();
        return;
    }
    const QRect rowRect = m_list->visualRect(m_rows->index(m_actionsRow, 0));
    const QRectF cell = actionsCell(QRectF(rowRect));
    const QSize size = kMatrixActionsButtonSize;
    // The button takes the cell's trailing end: with a right edge of 400 and a width of 50 it
    // starts at 350. In right-to-left layouts it starts at the cell's left edge.
    const int x = layoutDirection() == Qt::RightToLeft ? int(cell.left()) : int(cell.right()) - size.width();
    // Centres the button on the row: a row from y 100 with height 46 has its centre at 122, so the
    // 40 pixel button starts at 102.
    m_actions->setGeometry(QRect(QPoint(x, rowRect.center().y() - size.height() / 2), size));
    m_actions->show();
    m_actions->raise();
}

void QuoteOrderMatrixListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The layout flags go first, since the cell the button is placed in may depend on them.
    updateLayoutFlags();
    updatePinnedHeader();
    placeActionsButton();
}

bool QuoteOrderMatrixListPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport()) {
        // Moving onto an open menu may leave the viewport, so the button is kept until the menu
        // closes.
        if (event->type() == QEvent::Leave && !m_actions->isOpen())
            showActionsFor(-1);
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                const QModelIndex index = m_list->indexAt(mouse->position().toPoint());
                // The press is consumed only when a menu opened; otherwise it goes on to the list
                // as usual.
                if (index.isValid() && openMenuAt(index.row()))
                    return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
