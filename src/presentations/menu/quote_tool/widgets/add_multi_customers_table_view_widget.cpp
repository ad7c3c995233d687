/*
 * Shows the imported customers as an editable table, checks them here and on the server, and saves
 * them on Submit. A new row list enters through rowsChanged(), which resets the model, measures
 * the column widths on a worker behind a placeholder and queues a check; leaving certain cells
 * starts a check after a pause. Submit waits for the latest check and saves when it passed. The
 * state behind this is the shared import controller's row list, the latest check, the latest
 * server answer and a counter that marks width measurements stale. Work that waits holds a guarded
 * pointer to the widget and tests it after waiting, because the widget may be destroyed meanwhile.
 */
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_view_widget.h"

#include "widgets/base/plain_label.h"
#include "functions/failure_notification.h"
#include "constants/app_colors.h"
#include "constants/app_type_scale.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/session.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/quote_tool/widgets/add_edit_customer_widget.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_cell_delegate.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_phone_cells.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_style.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_model.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_widths.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_textfield_widget.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_widget_controller.h"
#include "presentations/menu/quote_tool/widgets/customer_form_parts.h"
#include "presentations/menu/quote_tool/widgets/customer_form_texts.h"
#include "widgets/base/shared/shell_modal_dialog.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/confirmation_dialog_type_enum.h"
#include "widgets/base/show_confirmation_dialog.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/vd_circular_progress_indicator.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/shared/customer_validation_card.h"

#include <QCoroFuture>
#include "widgets/shared/hover_tooltip.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/shared/card_ground.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QHeaderView>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QTimer>
#include <QLabel>
#include <QHBoxLayout>

namespace {
constexpr int kBulkTitleSize = AppTypeScale::pageTitle;
constexpr int kBulkScrollMs = 200;
// Used twice: for the tooltip's own delay and for the timer that runs when the pointer changes
// cells.
constexpr int kBulkCardDelayMs = 200;
// The pause between the end of the customer form and the question whether to drop the edited row.
constexpr int kBulkAskAfterEditMs = 500;
// The placeholder table: rows of six bars, one row per row pitch of the dialog's height, four
// fewer.
constexpr int kBulkShimmerBars = 6;
constexpr int kBulkShimmerRowsLess = 4;

AddMultiCustomersTableViewWidget::Hooks &bulkCustomersTableHooks()
{
    // One set of hooks for all tables, built on first use. An empty opener in it means the real
    // customer form.
    static AddMultiCustomersTableViewWidget::Hooks hooks;
    return hooks;
}

QCoro::Task<void> bulkOpenCustomerForm(QWidget *context, AddMultiCustomersTableViewWidget::CustomerFormRequest request)
{
    // The request is taken by value, so the coroutine owns it and its callback while the form is
    // open.
    AddEditCustomerWidget::Params params;
    params.customerId = request.customerId;
    params.onDone = [onDone = std::move(request.onDone)](const CustomerRemoteModel &) {
        if (onDone)
            onDone();
    };
    (void)co_await AddEditCustomerWidget::open(context, std::move(params));
}

// Resets the dialog's busy flag on every way out of Submit.
struct BulkSubmitLoadingGuard {
    std::function<void(bool)> set;
    explicit BulkSubmitLoadingGuard(std::function<void(bool)> s) : set(std::move(s))
    {
        // The callback is a copy held by the guard. Submit's coroutine can outlive the widget, and
        // the reset on its way out touches no member of the widget.
        if (set)
            set(true);
    }
    ~BulkSubmitLoadingGuard()
    {
        if (set)
            set(false);
    }
};

// The pinned "#" column: the row numbers, and the remove icon on the row under the pointer.
class BulkRowNumberHeader final : public QHeaderView {
public:
    explicit BulkRowNumberHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
    {
        // Without tracking, moves arrive only while a button is down. A header made by hand is not
        // clickable by default either, and without that sectionClicked, which removes rows, would
        // not be sent.
        setMouseTracking(true);
        setSectionsClickable(true);
    }
    [[nodiscard]] int hoveredRow() const { return m_hovered; }

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // Below the last row the index is -1, the same value as for no hovered row, so the icon
        // goes there too.
        setHovered(logicalIndexAt(event->position().toPoint()));
        QHeaderView::mouseMoveEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        setHovered(-1);
        QHeaderView::leaveEvent(event);
    }
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        if (logicalIndex != m_hovered)
            return;
        painter->save();
        // The base class has drawn the number and the borders; the fill covers the number and
        // stops one pixel short of the edges to keep the borders.
        painter->fillRect(rect.adjusted(1, 1, -1, -1), styles().colors().backgroundColor);
        const QPixmap icon = styles().icons().deleteIcon.pixmap(AddMultiCustomersStyle::defaults().removeIconSize,
                                                                styles().colors().errorColor, devicePixelRatioF());
        const QSize size(AddMultiCustomersStyle::defaults().removeIconSize,
                         AddMultiCustomersStyle::defaults().removeIconSize);
        painter->drawPixmap(QRect(rect.center() - QPoint(size.width() / 2, size.height() / 2), size), icon);
        painter->restore();
    }

private:
    void setHovered(int row)
    {
        // Mouse moves within one row end here and cost no repaint. On a change the whole header is
        // repainted, as both the old and the new row look different.
        if (row == m_hovered)
            return;
        m_hovered = row;
        viewport()->update();
    }
    int m_hovered = -1;
};

} // namespace

AddMultiCustomersTableViewWidget::AddMultiCustomersTableViewWidget(Params params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params)), m_controller(&AddMultiCustomersWidgetController::instance())
{
    setObjectName(QStringLiteral("bulkTableView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppSpacing::sectionGap, AppSpacing::sectionGap, AppSpacing::sectionGap,
                               AppSpacing::sectionGap);
    column->setSpacing(AppSpacing::gap);

    // Comes first: the stack, the account card and the phone cells below all use the table or its
    // model.
    buildTable();
    m_tableStack = new QStackedLayout;
    m_tableStack->addWidget(m_table);
    m_placeholder = new QWidget(this);
    m_placeholder->setObjectName(QStringLiteral("bulkTablePlaceholder"));
    fillPlaceholder();
    m_tableStack->addWidget(m_placeholder);
    column->addLayout(m_tableStack, 1);

    buildAccountCardTooltip();

    column->addLayout(buildActionBar());

    // Starting a running single-shot timer begins its wait anew, so edits in quick succession lead
    // to one check. That check asks the server and scrolls to the first error, but shows no
    // notification.
    m_recheckTimer = new QTimer(this);
    m_recheckTimer->setSingleShot(true);
    m_recheckTimer->setInterval(recheckDelayMs);
    connect(m_recheckTimer, &QTimer::timeout, this, [this] { startValidation(true, true, false); });
    // Used after Format: the new widths are applied a moment after they are measured. Other
    // measurements apply theirs at once.
    m_formatTimer = new QTimer(this);
    m_formatTimer->setSingleShot(true);
    m_formatTimer->setInterval(200);
    connect(m_formatTimer, &QTimer::timeout, this, &AddMultiCustomersTableViewWidget::applyWidths);

    // The phone cells' placeholder and Retry; Retry gives the row list back to the controller,
    // so the table is rebuilt with everything that follows a new row list.
    QPointer<AddMultiCustomersWidgetController> controller = m_controller;
    m_phoneCells = new AddMultiCustomersPhoneCells(
        m_table, m_model,
        [controller] {
            if (controller)
                controller->setCustomers(controller->customers());
        },
        this);
    VDCountriesSource &countries = VDCountriesSource::shared();
    // Connected before the load is asked for, so that no change of state is missed.
    connect(&countries, &VDCountriesSource::settled, this, &AddMultiCustomersTableViewWidget::followCountries);
    connect(&countries, &VDCountriesSource::loadStarted, this, &AddMultiCustomersTableViewWidget::followCountries);
    countries.ensureLoaded();
    // If the list was loaded earlier there may be no signal to wait for, so the present state is
    // taken over once by hand.
    followCountries();

    m_lastRowCount = m_controller ? m_controller->customers().size() : 0;
    computeWidths();
    // Put off to the next turn of the event loop, so the check starts on a finished widget and its
    // creator can connect to the signals first.
    QTimer::singleShot(0, this, [this] { startValidation(true, true, true); });
}

// The table of rows: the row numbers remove a row when clicked, the cells edit in place.
void AddMultiCustomersTableViewWidget::buildTable()
{
    m_model = new AddMultiCustomersTableModel(m_controller, this);
    m_delegate = new AddMultiCustomersCellDelegate(this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("bulkTable"));
    m_table->setModel(m_model);
    m_table->setItemDelegate(m_delegate);
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // With these triggers a cell opens its editor as soon as it becomes the current one, so there
    // is often an open editor when Submit is pressed; onSubmitPressed() commits it.
    m_table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // autoScrollToTile() sets the scroll bars in pixels. With scrolling per item the same values
    // would mean rows and columns.
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->setWordWrap(false);
    // The header is replaced before it is set up; settings made earlier would go to the table's
    // default header and be lost with it.
    m_table->setVerticalHeader(new BulkRowNumberHeader(m_table));
    // Equal, fixed heights let autoScrollToTile() find a row by multiplying.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_table->verticalHeader()->setFixedWidth(numberColumnWidth);
    m_table->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_table->verticalHeader()->setToolTip(Tr::constantRemove());
    m_table->horizontalHeader()->setFixedHeight(rowHeight);
    m_table->horizontalHeader()->setDefaultSectionSize(AddMultiCustomersStyle::defaults().tableMinWidth);
    // Lets the user drag the columns and also lets applyWidths() resize them from code.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->verticalHeader()->setHighlightSections(false);
    const auto &colors = styles().colors();
    // %1 stands in two places, the grid lines and the header's border, and both take the same
    // colour.
    m_table->setStyleSheet(
        QStringLiteral(
            "QTableView#bulkTable { gridline-color: %1; color: %2; alternate-background-color: %3; background: %4; }"
            "QHeaderView::section { background: %5; color: %6; border: %7px solid %1; }")
            .arg(AppColors::toCss(colors.mutedTextColor), AppColors::toCss(colors.textColor),
                 AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.075)),
                 AppColors::toCss(colors.backgroundColor),
                 AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.035)),
                 AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.85)),
                 QString::number(AddMultiCustomersStyle::defaults().headerLine)));
    // The section index is the row's index, as rows are neither sorted nor moved in this view.
    connect(m_table->verticalHeader(), &QHeaderView::sectionClicked, this,
            &AddMultiCustomersTableViewWidget::askRemoveRow);
    connect(m_delegate, &AddMultiCustomersCellDelegate::editorFocusChanged, this,
            &AddMultiCustomersTableViewWidget::onEditorFocusChanged);
}

// The shimmer rows shown in place of the table while it is made, as many as the height holds.
void AddMultiCustomersTableViewWidget::fillPlaceholder()
{
    auto *rows = new QVBoxLayout(m_placeholder);
    rows->setContentsMargins(0, 0, 0, 0);
    // Bar and gap together make one row pitch: with the default sizes 46 - 32 leaves a gap of 14.
    rows->setSpacing(AddMultiCustomersStyle::defaults().shimmerRowPitch
                     - AddMultiCustomersStyle::defaults().shimmerBarHeight);
    // Whole rows only: a height of 700 at a pitch of 46 gives 15, less 4 makes 11. A low dialog
    // would go below zero, hence the lower bound.
    const int count =
        std::max(0, m_params.height / AddMultiCustomersStyle::defaults().shimmerRowPitch - kBulkShimmerRowsLess);
    for (int r = 0; r < count; ++r) {
        auto *line = new QHBoxLayout;
        line->setSpacing(AppSpacing::groupGap);
        for (int b = 0; b < kBulkShimmerBars; ++b) {
            auto *bar = new VDShimmerBox(AppSpacing::itemGap, m_placeholder);
            bar->setFixedHeight(AddMultiCustomersStyle::defaults().shimmerBarHeight);
            line->addWidget(bar, 1);
        }
        rows->addLayout(line);
    }
    // Takes up the rest of the height, so the bars stay together at the top.
    rows->addStretch(1);
}

// The account card of a hovered cell, shown after a pause.
void AddMultiCustomersTableViewWidget::buildAccountCardTooltip()
{
    // The card is built when it is to be shown, from the cell hovered at that moment; with no such
    // cell there is none.
    m_accountCard = new HoverTooltip(
        m_table->viewport(),
        [this](QWidget *parent) -> QWidget * {
            return m_hoveredCell.isValid() ? buildAccountCard(m_hoveredCell.row(), parent) : nullptr;
        },
        kBulkCardDelayMs, AppSpacing::inlineGap);
    // The card has an edit action, so the pointer must be able to move onto it.
    m_accountCard->setInteractive(true);
    // The same viewport shows the plain tool tips of cells with other errors, which must still
    // appear.
    m_accountCard->setBlocksPlainTooltip(false);
    // All cells share one viewport, so going from cell to cell brings no enter or leave event.
    // This timer gives the pause per cell; hoverCell() starts and stops it.
    m_cardDelay = new QTimer(this);
    m_cardDelay->setSingleShot(true);
    m_cardDelay->setInterval(kBulkCardDelayMs);
    connect(m_cardDelay, &QTimer::timeout, this, [this] {
        if (m_hoveredCell.isValid())
            m_accountCard->showNow();
    });
    // Needed for mouse moves without a pressed button, which the event filter turns into hovered
    // cells.
    m_table->viewport()->setMouseTracking(true);
    m_table->viewport()->installEventFilter(this);
}

// Add More, Clear All and Format (with their shimmers), the validating indicator, and Submit.
QHBoxLayout *AddMultiCustomersTableViewWidget::buildActionBar()
{
    const auto &colors = styles().colors();
    QPointer<AddMultiCustomersTableViewWidget> self(this);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(AppSpacing::groupGap);
    auto *addMore = new VDPrimaryTextButton(Tr::constantAddMore(), this);
    addMore->setObjectName(QStringLiteral("bulkAddMoreButton"));
    addMore->setOnPressed([self] {
        if (self)
            self->onAddMorePressed();
    });
    bar->addWidget(addMore);
    // These buttons are hidden while the placeholder is shown; Submit is not among them and stays
    // in sight.
    m_leftButtons = {addMore};
    // The outlined ones, each in its own text colour.
    const struct {
        QString text;
        QString name;
        QColor foreground;
        void (AddMultiCustomersTableViewWidget::*pressed)();
    } outlined[] = {
        {Tr::buttonClearAll(), QStringLiteral("bulkClearAllButton"), colors.errorColor,
         &AddMultiCustomersTableViewWidget::onClearAllPressed},
        {Tr::constantFormat(), QStringLiteral("bulkFormatButton"), colors.textColor,
         &AddMultiCustomersTableViewWidget::evalAgain},
    };
    for (const auto &entry : outlined) {
        auto *button = new VDSecondaryTextButton(entry.text, this);
        button->setObjectName(entry.name);
        VDSecondaryTextButtonStyle look = VDSecondaryTextButtonStyle::defaults();
        look.foreground = entry.foreground;
        button->setStyle(look);
        // The member pointer is copied into the callback, because the array it comes from is gone
        // once the bar is built.
        button->setOnPressed([self, pressed = entry.pressed] {
            if (self)
                (self.data()->*pressed)();
        });
        bar->addWidget(button);
        m_leftButtons.append(button);
    }
    // One shimmer for each button on the left, hidden at first. setPlaceholderShown() shows either
    // the buttons or the shimmers, so the bar keeps its shape.
    for (int i = 0; i < m_leftButtons.size(); ++i) {
        auto *shimmer = new VDShimmerBox(AddMultiCustomersStyle::defaults().shimmerButtonHeight / 2.0, this);
        shimmer->setObjectName(QStringLiteral("bulkButtonShimmer"));
        shimmer->setFixedSize(AddMultiCustomersStyle::defaults().shimmerButtonWidth,
                              AddMultiCustomersStyle::defaults().shimmerButtonHeight);
        shimmer->hide();
        bar->addWidget(shimmer);
        m_leftButtonShimmers.append(shimmer);
    }
    bar->addStretch(1);
    bar->addWidget(validatingIndicator());
    bar->addSpacing(AppSpacing::sectionGap);
    // The press runs onSubmitPressed() as a task; the two names label that task.
    auto *submit = CustomerFormParts::taskButton(
        Tr::constantSubmit(), QStringLiteral("bulkSubmitButton"), this, [this] { return onSubmitPressed(); },
        QStringLiteral("bulk_customers"), QStringLiteral("submit"));
    submit->setStyle(VDPrimaryTextButtonStyle::success());
    bar->addWidget(submit);
    return bar;
}

// The spinner and "Validating..." while the rows are checked.
QWidget *AddMultiCustomersTableViewWidget::validatingIndicator()
{
    const auto &colors = styles().colors();
    m_indicator = new QWidget(this);
    m_indicator->setObjectName(QStringLiteral("bulkValidating"));
    auto *indicatorRow = new QHBoxLayout(m_indicator);
    indicatorRow->setContentsMargins(0, 0, 0, 0);
    indicatorRow->setSpacing(AppSpacing::itemGap);
    indicatorRow->addWidget(new VDCircularProgressIndicator(AddMultiCustomersStyle::defaults().indicatorSize,
                                                            AddMultiCustomersStyle::defaults().indicatorStroke,
                                                            colors.accentColor, m_indicator));
    auto *validating = PlainLabel::make(Tr::constantValidating() + QStringLiteral("..."), m_indicator);
    validating->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.mutedTextColor)));
    indicatorRow->addWidget(validating);
    // Hidden until updateIndicator() finds a check running.
    m_indicator->hide();
    return m_indicator;
}

AddMultiCustomersTableViewWidget::~AddMultiCustomersTableViewWidget() = default;

void AddMultiCustomersTableViewWidget::followCountries()
{
    const VDCountriesSource &countries = VDCountriesSource::shared();
    // The model gets the new list and state before the phone cells refresh, as they were given
    // that model to work with.
    m_model->setCountries(countries.list(), countries.state());
    m_phoneCells->refresh();
}

void AddMultiCustomersTableViewWidget::setHooks(Hooks hooks)
{
    // Replaces the hooks for all tables, those already open included; they are read when a form is
    // opened.
    bulkCustomersTableHooks() = std::move(hooks);
}

bool AddMultiCustomersTableViewWidget::isShowingPlaceholder() const
{
    return m_tableStack->currentWidget() == m_placeholder;
}

void AddMultiCustomersTableViewWidget::hidePlaceholderAfter(int run)
{
    // On the next turn: a result that was ready at once still shows the placeholder for a frame,
    // and a newer computation keeps it.
    QTimer::singleShot(0, this, [this, run] {
        // The counter has moved on if another measurement began in between; that one then hides
        // the placeholder itself.
        if (run == m_widthsRun)
            setPlaceholderShown(false);
    });
}

void AddMultiCustomersTableViewWidget::setPlaceholderShown(bool shown)
{
    // The table goes out of sight, and the card of one of its cells must go with it.
    if (shown && m_accountCard)
        m_accountCard->hide();
    m_tableStack->setCurrentWidget(shown ? m_placeholder : static_cast<QWidget *>(m_table));
    for (QWidget *button : std::as_const(m_leftButtons))
        button->setVisible(!shown);
    for (QWidget *shimmer : std::as_const(m_leftButtonShimmers))
        shimmer->setVisible(shown);
}

QWidget *AddMultiCustomersTableViewWidget::buildAccountCard(int row, QWidget *parent)
{
    const auto entry = AddMultiCustomersChecks::firstOf(m_model->entries(), row, CustomerColumnEnum::primaryEmail);
    // The entries may have been replaced since the cell was hovered, so the conditions for a card
    // are tested again. Null means no card.
    if (!entry || entry->value != CustomerDataErrorEnum::primaryEmailAlreadyExists || !entry->customer)
        return nullptr;
    const std::optional<LoginLocalModel> login = AuthController::instance().loginModel();
    // Points into the local login above, so it is valid only within this call.
    const LoginProfileLocalModel *profile = login && login->profile ? &*login->profile : nullptr;
    QPointer<AddMultiCustomersTableViewWidget> self(this);
    // Copied out of the entry, because a new check can replace the entries while the card is open.
    const QString id = entry->customer->id.value_or(QString());
    return CustomerValidationCard::buildCustomerValidationTooltip(
        entry->customer, AddMultiCustomersChecks::message(*entry), isRightToLeft(),
        [self, row, id] {
            if (!self)
                return;
            self->m_accountCard->hide();
            self->onEditPressed(row, id);
        },
        profile, parent);
}

void AddMultiCustomersTableViewWidget::hoverCell(const QModelIndex &index)
{
    const bool hasCard = index.isValid() && index.data(AddMultiCustomersTableModel::hasExistingAccountRole).toBool();
    // Cells without a card all count as no cell, so moves among them change nothing.
    const QModelIndex shown = hasCard ? index : QModelIndex();
    // Further moves within the same cell must not restart the pause or hide its card.
    if (QPersistentModelIndex(shown) == m_hoveredCell)
        return;
    // The old cell's pause and card end before the new cell is stored, so the card cannot be built
    // for the wrong one.
    m_cardDelay->stop();
    m_accountCard->hide();
    m_hoveredCell = shown;
    if (hasCard)
        m_cardDelay->start();
}

bool AddMultiCustomersTableViewWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove:
            hoverCell(m_table->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()));
            break;
        case QEvent::Leave:
            // The card itself decides when it goes (the pointer may be on its way into it).
            m_cardDelay->stop();
            // With no card up the cell is forgotten. Otherwise coming back to it would look like
            // no change to hoverCell(), and its card would not appear again.
            if (!m_accountCard->popup())
                m_hoveredCell = QPersistentModelIndex();
            break;
        default: break;
        }
    }
    // The events are watched, not taken: the table still gets them for its own handling.
    return QWidget::eventFilter(watched, event);
}

void AddMultiCustomersTableViewWidget::onEditPressed(int row, const QString &customerId)
{
    // Without an id there is no account to open, so nothing happens.
    if (customerId.isEmpty())
        return;
    QPointer<AddMultiCustomersTableViewWidget> self(this);
    CustomerFormRequest request;
    request.customerId = customerId;
    request.onDone = [self, row] {
        if (!self)
            return;
        // The widget is the timer's context, so the call is dropped if the widget is destroyed
        // during the pause; that makes the plain pointer usable inside. A table that is hidden by
        // then asks nothing.
        QTimer::singleShot(kBulkAskAfterEditMs, self.data(), [table = self.data(), row] {
            if (table->isVisible())
                table->askRemoveAfterEdit(row);
        });
    };
    // An opener set through the hooks takes the place of the real form and gets the same request.
    const CustomerFormOpener &opener = bulkCustomersTableHooks().openCustomerForm;
    launchDetached(opener ? opener(this, std::move(request)) : bulkOpenCustomerForm(this, std::move(request)),
                   QStringLiteral("bulk_customers"), QStringLiteral("edit existing account"));
}

void AddMultiCustomersTableViewWidget::askRemoveAfterEdit(int row)
{
    // The row was noted before the form opened, and the list may have become shorter since.
    if (!m_controller || row < 0 || row >= m_controller->customers().size())
        return;
    QPointer<AddMultiCustomersWidgetController> controller = m_controller;
    const QString title = Tr::constantAreYouSure() + QLatin1Char('?');
    const QString message = Tr::constantDoYouWantToRemoveThisCustomerRowFromTheBulkAddList() + QStringLiteral("?.<br>");
    ConfirmationDialogOptions options;
    options.confirmButtonTitle = Tr::constantRemove();
    options.cancelButtonTitle = Tr::constantKeep();
    // The dialog's answer comes later, so the callback holds the controller rather than this
    // widget.
    launchDetached(showConfirmationDialog(
                       this, title, message, ConfirmationDialogTypeEnum::delete_,
                       [controller, row] {
                           // Tested again on confirmation, because rows can go while the question
                           // is open.
                           if (controller && row < controller->customers().size())
                               controller->removeCustomer(row);
                       },
                       options),
                   QStringLiteral("bulk_customers"), QStringLiteral("remove edited row"));
}

const QList<CustomerDataErrorEntry> &AddMultiCustomersTableViewWidget::signalForReq() const
{
    // A reference to the entries of the last check that got as far as storing them; the next check
    // replaces its content.
    return m_model->entries();
}

bool AddMultiCustomersTableViewWidget::isValidating() const
{
    // Refers to the newest check. An older one that is still running no longer counts.
    return m_validation && !m_validation->isFinished();
}

bool AddMultiCustomersTableViewWidget::isRecheckPending() const
{
    return m_recheckTimer->isActive();
}

QList<qreal> AddMultiCustomersTableViewWidget::columnWidths() const
{
    // Read from the header, so widths the user has dragged are included.
    QList<qreal> widths;
    for (int i = 0; i < kCustomerColumnCount; ++i)
        widths.append(m_table->horizontalHeader()->sectionSize(i));
    return widths;
}

void AddMultiCustomersTableViewWidget::rowsChanged()
{
    const qsizetype count = m_controller ? m_controller->customers().size() : 0;
    // Nothing is done when the list was empty and still is. An equal count above zero goes on,
    // since the rows themselves may be different.
    if (count == 0 && count == m_lastRowCount)
        return;
    m_lastRowCount = count;
    // The model is reset first, so the widths and the check that follow meet the new rows.
    m_model->reload();
    computeWidths();
    QTimer::singleShot(0, this, [this] { startValidation(true, true, true); });
}

void AddMultiCustomersTableViewWidget::computeWidths()
{
    // The widths are applied as soon as they are measured, unlike Format, which waits for the
    // timer.
    launchDetached(measureWidths(false), QStringLiteral("bulk_customers"), QStringLiteral("widths"));
}

// The columns' widths measured on a worker; a newer measurement makes this one stale. A failed
// measurement leaves every column at the least width until the next one.
QCoro::Task<void> AddMultiCustomersTableViewWidget::measureWidths(bool reformatAfter)
{
    // Takes a new number for this run. With two runs under way, 4 and 5, run 4 finds the counter
    // at 5 when it comes back and leaves without touching anything.
    const int run = ++m_widthsRun;
    setPlaceholderShown(true);
    // The worker gets its own copy of the rows, so edits made during the measurement do not reach
    // it.
    const QList<CustomerInfoEntity> rows = m_controller ? m_controller->customers() : QList<CustomerInfoEntity>{};
    QFuture<QList<qreal>> measuring = AddMultiCustomersTableWidths::evalTableInWorker(
        rows, AddMultiCustomersTableWidths::headers(), AddMultiCustomersTableWidths::valueFont());
    QPointer<AddMultiCustomersTableViewWidget> self(this);
    std::optional<QList<qreal>> widths;
    try {
        widths = co_await measuring;
    } catch (const std::exception &) {
        widths.reset();
    }
    // From here on members are reached through self, as the widget may have been destroyed during
    // the wait. A stale run also leaves the placeholder alone, because the newer run still needs
    // it.
    if (!self || run != self->m_widthsRun)
        co_return;
    self->m_widths = std::move(widths);
    // Queued, so the widths below are set before the table comes back, except after Format, where
    // they follow with the timer.
    self->hidePlaceholderAfter(run);
    if (reformatAfter)
        self->m_formatTimer->start();
    else
        self->applyWidths();
}

void AddMultiCustomersTableViewWidget::applyWidths()
{
    for (int i = 0; i < kCustomerColumnCount; ++i) {
        // Columns without a measured width, and all of them after a failed measurement, take the
        // least width.
        const qreal width =
            m_widths && i < m_widths->size() ? m_widths->at(i) : AddMultiCustomersStyle::defaults().tableMinWidth;
        m_table->horizontalHeader()->resizeSection(i, qRound(width));
    }
    // Sent for both ways here, directly after a measurement or through the timer.
    emit widthsApplied();
}

void AddMultiCustomersTableViewWidget::evalAgain()
{
    // Measures again and puts back widths the user has dragged, after the format timer's short
    // wait.
    launchDetached(measureWidths(true), QStringLiteral("bulk_customers"), QStringLiteral("widths"));
}

void AddMultiCustomersTableViewWidget::autoScrollToTile(int row, CustomerColumnEnum column)
{
    // The enum's value is the column's position, so the widths before it add up to its left edge:
    // with columns of 200, 250 and 320, the fourth starts at 770.
    const int position = static_cast<int>(column);
    int x = 0;
    for (int i = 0; i < position; ++i)
        x += m_table->horizontalHeader()->sectionSize(i);
    // Both axes together, 200 ms, easing in.
    if (m_scrollAnimation)
        m_scrollAnimation->stop();
    auto *both = new QParallelAnimationGroup(this);
    // The usual ease-in curve, a slow start and a full-speed end, written as one Bezier segment
    // from (0, 0) to (1, 1).
    QEasingCurve easeIn(QEasingCurve::BezierSpline);
    easeIn.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
    const auto axis = [&](QScrollBar *bar, int target) {
        auto *move = new QPropertyAnimation(bar, "value", both);
        move->setDuration(kBulkScrollMs);
        move->setEasingCurve(easeIn);
        move->setStartValue(bar->value());
        // Cells near the right or lower end cannot reach the top left corner; the target is then
        // the end of the bar's range.
        move->setEndValue(std::clamp(target, bar->minimum(), bar->maximum()));
        both->addAnimation(move);
    };
    axis(m_table->horizontalScrollBar(), x);
    axis(m_table->verticalScrollBar(), row * rowHeight);
    m_scrollAnimation = both;
    // The group deletes itself when it ends or is stopped, and its two animations go with it as
    // children.
    both->start(QAbstractAnimation::DeleteWhenStopped);
}

void AddMultiCustomersTableViewWidget::startServerCheck()
{
    // The request is made from the rows as they are now; later edits need a new check to reach the
    // server.
    const QuoteToolMultiCustomersValidationParamsModel request = AddMultiCustomersChecks::validationRequest(
        m_controller ? m_controller->customers() : QList<CustomerInfoEntity>{});
    using Answer = QList<QuoteToolSingleCustomerValidationRemoteModel>;
    // The result is kept, so later checks can use the same answer without asking again. Starting a
    // new one replaces it.
    m_remoteValidation = SharedResult<Answer>::start([request]() -> QCoro::Task<Answer> {
        auto answer = co_await QuoteToolManagerController::instance().checkMultiCustomersValidation(request);
        co_return answer;
    });
}

void AddMultiCustomersTableViewWidget::startValidation(bool newServerCheck, bool scrollToError, bool notify)
{
    QPointer<AddMultiCustomersTableViewWidget> self(this);
    // Replaces the latest check. An older one is not stopped, but Submit and the indicator then go
    // by the new one. newServerCheck asks the server again instead of using its last answer; the
    // other two flags say whether errors are scrolled to and notified.
    m_validation = SharedResult<bool>::start([self, newServerCheck, scrollToError, notify]() -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        auto passed = co_await self->validate(newServerCheck, scrollToError, notify);
        co_return passed;
    });
    updateIndicator();
    // A copy, so the task below waits for this very check even when a newer one takes its place.
    const SharedResult<bool> run = *m_validation;
    QPointer<QObject> guard(this);
    // The lambda captures nothing and gets its values as parameters: a coroutine keeps its
    // parameters in its frame, while captures would vanish with the temporary lambda at the first
    // wait.
    launchDetached(
        [](SharedResult<bool> started, QPointer<AddMultiCustomersTableViewWidget> owner) -> QCoro::Task<void> {
            // This task just needs to know that the check is over. A failure is no concern here,
            // so it is swallowed and the steps below still run.
            try {
                (void)co_await started.wait();
            } catch (...) {
            }
            if (owner) {
                // Looks at the newest check, so the end of an older one does not hide the
                // indicator too early.
                owner->updateIndicator();
                emit owner->validationFinished();
            }
        }(run, self),
        QStringLiteral("bulk_customers"), QStringLiteral("check indicator"));
}

void AddMultiCustomersTableViewWidget::updateIndicator()
{
    // Has to be called when a check starts and when one ends, since nothing else follows the
    // state.
    m_indicator->setVisible(isValidating());
}

QCoro::Task<bool> AddMultiCustomersTableViewWidget::validate(bool newServerCheck, bool scrollToError, bool notify)
{
    QPointer<AddMultiCustomersTableViewWidget> self(this);
    try {
        // Started before the local checks, so the server is already at work while they run.
        if (newServerCheck)
            startServerCheck();
        // Serves just to decide whether the server must be asked; the entries that are shown are
        // computed further down.
        const QList<CustomerDataErrorEntry> local = AddMultiCustomersChecks::localEntries(
            m_controller ? m_controller->customers() : QList<CustomerInfoEntity>{});
        // Rows without local errors can pass only with the server's word, so it is asked if it was
        // not before. With local errors and no answer yet, the check goes on without one, as it
        // fails anyway.
        if (local.isEmpty() && !m_remoteValidation)
            startServerCheck();
        QList<QuoteToolSingleCustomerValidationRemoteModel> answer;
        if (m_remoteValidation) {
            // A copy, because m_remoteValidation may be replaced by a newer request during the
            // wait.
            const auto cached = *m_remoteValidation;
            answer = co_await cached.wait();
            if (!self)
                co_return false;
        }
        if (!m_controller)
            co_return false;
        // The rows are read again after the wait, so edits made meanwhile are judged too, together
        // with the answer that was waited for.
        const QList<CustomerDataErrorEntry> found = AddMultiCustomersChecks::entries(m_controller->customers(), answer);
        // Stored even when empty, which takes the marks of earlier errors off the cells.
        m_model->setEntries(found);
        if (found.isEmpty())
            co_return true;
        // The first entry decides where to scroll, so the order in which the entries come matters
        // here.
        if (scrollToError)
            autoScrollToTile(found.first().index, AddMultiCustomersChecks::columnOf(found.first().value));
        if (notify)
            CustomerFormParts::notify(NotificationType::error, Tr::constantKindlyProvideTheRequiredInformation());
        co_return false;
    } catch (...) {
        // A check that broke down counts as not passed, so Submit does not save. The notification
        // uses nothing of the widget, which may be gone by now.
        showFailureNotification(std::current_exception(), QStringLiteral("bulk_customers"), QStringLiteral("check"));
    }
    co_return false;
}

void AddMultiCustomersTableViewWidget::onEditorFocusChanged(int column, bool hasFocus)
{
    switch (AddMultiCustomersTableModel::columnAt(column)) {
    case CustomerColumnEnum::companyName:
    case CustomerColumnEnum::primaryEmail:
        // Entering one of these cells holds a waiting check back and leaving it starts the wait
        // anew, so going straight from company name to e-mail gives one check at the end.
        m_recheckTimer->stop();
        if (!hasFocus)
            m_recheckTimer->start();
        break;
    case CustomerColumnEnum::country:
        // Leaving the cell starts the wait; entering it does not hold back a check that is already
        // waiting.
        if (!hasFocus)
            m_recheckTimer->start();
        break;
    case CustomerColumnEnum::personName:
        if (!hasFocus) {
            // Goes by the server's last answer, if there is one, and neither scrolls nor notifies,
            // so the user is not disturbed while filling in names.
            QTimer::singleShot(100, this, [this] { startValidation(false, false, false); });
        }
        break;
    default: break;
    }
}

QCoro::Task<void> AddMultiCustomersTableViewWidget::onSubmitPressed()
{
    QPointer<AddMultiCustomersTableViewWidget> self(this);
    // Finish the cell being edited, so that its text is checked and sent.
    if (QWidget *editor = m_table->indexWidget(m_table->currentIndex()))
        emit m_delegate->commitData(editor);
    const QList<CustomerInfoEntity> rows = m_controller ? m_controller->customers() : QList<CustomerInfoEntity>{};
    // Lives in the coroutine's frame, so the dialog stays busy over the waits below and is
    // released on return and on an exception alike.
    BulkSubmitLoadingGuard loading(m_params.setLoading);
    try {
        // A waiting recheck means that edited cells have not been checked yet. It is run now
        // instead, this time with a notification, as the user asked to submit.
        if (m_recheckTimer->isActive()) {
            m_recheckTimer->stop();
            startValidation(true, true, true);
        }
        // Submit can come before the first check, which is queued, has begun; the wait below needs
        // one.
        if (!m_validation)
            startValidation(true, true, true);
        const SharedResult<bool> run = *m_validation;
        // Waits for a running check; one that is finished gives its result.
        const bool passed = co_await run.wait();
        // The check has marked the errors in the table already, so there is nothing more to tell.
        if (!self || !passed)
            co_return;
        // Read again after the wait; the rows from the start serve just when the controller is
        // gone.
        const QList<CustomerInfoEntity> checked = self->m_controller ? self->m_controller->customers() : rows;
        QuoteToolMultiCustomersParamsModel params;
        for (const CustomerInfoEntity &row : checked)
            params.customerList.append(AddMultiCustomersChecks::saveRow(row));
        // Read at the moment of saving, so the request carries the partner, user and role of the
        // present session.
        const Session session = Session::current();
        params.partnerId = session.partnerId;
        params.userId = session.userId;
        params.role = session.role;
        const QStringList ids = co_await QuoteToolManagerController::instance().saveMultiCustomers(params);
        if (!self)
            co_return;
        // A local copy, because the callback may close the dialog and destroy this widget with its
        // parameters while the callback still runs.
        const auto onSaved = self->m_params.onSaved;
        if (onSaved)
            onSaved(ids, checked);
    } catch (const AppException &failure) {
        // A status code of -1 is shown as the sentence that the company name exists; other
        // failures show their own message. Exceptions of other types pass on to whoever awaits
        // Submit.
        CustomerFormParts::notify(NotificationType::error, failure.statusCode() == -1 ? CustomerFormTexts::sentence(
                                                               Tr::constantCompanyNameAlreadyExists())
                                                                                      : failure.message());
    }
}

void AddMultiCustomersTableViewWidget::askRemoveRow(int row)
{
    // The row comes from a click on the row number and is tested against the list as it is now.
    if (!m_controller || row < 0 || row >= m_controller->customers().size())
        return;
    QPointer<AddMultiCustomersWidgetController> controller = m_controller;
    const QString title = Tr::constantRemoveRow() + QLatin1Char('?');
    // Rows count from 0 and the text from 1, so row 0 is asked about as the first.
    const QString message = Tr::constantAreYouSureYouWantToRemoveNthRow(AddMultiCustomersChecks::ordinal(row + 1))
                            + QStringLiteral("?<br>");
    ConfirmationDialogOptions options;
    options.confirmButtonTitle = Tr::constantRemove();
    launchDetached(showConfirmationDialog(
                       this, title, message, ConfirmationDialogTypeEnum::delete_,
                       [controller, row] {
                           if (controller)
                               controller->removeCustomer(row);
                       },
                       options),
                   QStringLiteral("bulk_customers"), QStringLiteral("remove row"));
}

void AddMultiCustomersTableViewWidget::onClearAllPressed()
{
    // The confirmed action needs the controller alone, so it still works if this widget is gone by
    // then.
    QPointer<AddMultiCustomersWidgetController> controller = m_controller;
    const QString title = Tr::constantAreYouSure() + QLatin1Char('?');
    const QString message = Tr::constantAreYouSureYouWantToClearAllTheCustomers() + QStringLiteral("?. ")
                            + Tr::constantAllTheChangesThatYouHaveDoneWillBeLost() + QStringLiteral(".<br>");
    ConfirmationDialogOptions options;
    options.confirmButtonTitle = Tr::buttonClearAll();
    launchDetached(showConfirmationDialog(
                       this, title, message, ConfirmationDialogTypeEnum::delete_,
                       [controller] {
                           if (!controller)
                               return;
                           // The rows go first, then the text they were read from; otherwise the
                           // old text would still stand in the box. The focus comes last, on an
                           // emptied box.
                           controller->setCustomers({});
                           controller->textController()->setText(QString());
                           controller->requestFocus();
                       },
                       options),
                   QStringLiteral("bulk_customers"), QStringLiteral("clear all"));
}

void AddMultiCustomersTableViewWidget::onAddMorePressed()
{
    auto *box = new QWidget;
    CardGround::apply(box, QStringLiteral("bulkAddMore"), AddMultiCustomersStyle::defaults().addMoreRadius);
    const QWidget *top = window();
    // A window 1600 wide gives 680; at 1200 the share would be 510, so the least width of 620
    // applies.
    box->setFixedSize(std::max(AddMultiCustomersStyle::defaults().addMoreMinWidth, qRound(top->width() * 0.425)),
                      qRound(top->height() * 0.9));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, AppSpacing::groupGap, 0, 0);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(AppSpacing::sectionGap, 0, AppSpacing::sectionGap, 0);
    head->addWidget(CustomerFormParts::title(Tr::constantAddMore(), "bulkAddMoreTitle", box), 1);
    // Created before the close button and the text box, because their callbacks copy this pointer;
    // a copy made earlier would stay null.
    QPointer<ShellModalDialog> dialog = new ShellModalDialog(box, this);
    // The dialog deletes itself on closing, which turns the guarded pointers in the callbacks
    // null; that is why they test it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    head->addWidget(new ProductActionIconButton(
        styles().icons().close.glyph(), styles().colors().textColor,
        Tr::buttonTooltipCloseWithEsc().section(QLatin1Char(' '), 0, 0),
        [dialog] {
            if (dialog)
                dialog->reject();
        },
        kBulkTitleSize + 6, box));
    column->addLayout(head);
    column->addWidget(new AddMultiCustomersTextfieldWidget(
                          [dialog] {
                              if (dialog)
                                  dialog->accept();
                          },
                          box),
                      1);
    // Returns at once and does not wait for the dialog, which is why the callbacks above close it.
    dialog->open();
}
