/*
 * Shows the bulk import in a dialog: a header with download and close buttons above a body that is
 * either the paste view or the table. Which of the two appears depends on whether the controller
 * has rows, and customersChanged drives the switch. After a save the table calls back, follow-up
 * work is started on its own and the dialog closes. The dialog registers its controller under its
 * own tag and removes that same tag when it is destroyed.
 */
#include "presentations/menu/quote_tool/widgets/add_multi_customers_widget_dialog.h"

#include "functions/failure_notification.h"
#include "widgets/shared/headed_column.h"
#include "l10n/text_accessors.h"
#include "constants/app_colors.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool/quote_tool_customer_application.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "functions/file_operations.h"
#include "functions/show_notification.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_files.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_style.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_view_widget.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_textfield_widget.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_widget_controller.h"
#include "presentations/menu/quote_tool/widgets/customer_form_parts.h"
#include "presentations/root/root_shell_style.h"
#include "widgets/base/app_loading_screen.h"
#include "controllers/settings/settings_controller.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/shared/card_ground.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QTimer>
#include <QHBoxLayout>

// The order matters: init() sets the tag, tag() reads it back and instance() creates the
// controller under it. The body views look the controller up by the current tag, so they have to
// be built after these steps.
AddMultiCustomersWidgetDialog::AddMultiCustomersWidgetDialog(Params params, QWidget *parent)
    : ShellFormCard(parent), m_params(std::move(params))
{
    CardGround::apply(this, QStringLiteral("addMultiCustomersDialog"), AddMultiCustomersStyle::defaults().dialogRadius);
    AddMultiCustomersWidgetController::init(m_params.tag);
    // Kept because the current tag moves on when another import dialog opens, and the destructor
    // must remove this dialog's controller, not the newer one.
    m_registeredTag = AddMultiCustomersWidgetController::tag();
    m_controller = &AddMultiCustomersWidgetController::instance();
    // Starts the country load early, so Add in the paste view has less to wait for.
    VDCountriesSource::shared().ensureLoaded();

    const auto [column, headHost, head] = HeadedColumn::on(this, {AppSpacing::blockGap, 0, AppSpacing::sectionGap, 0},
                                                           AddMultiCustomersStyle::defaults().headerHeight);
    head->addWidget(CustomerFormParts::title(Tr::constantAddCustomers(), "bulkDialogTitle", headHost), 1);
    QPointer<AddMultiCustomersWidgetDialog> self(this);
    auto *download = new ProductActionIconButton(
        styles().icons().download.glyph(), styles().colors().successColor, Tr::buttonDownload(),
        [self] {
            if (self)
                self->showDownloadOptions();
        },
        AddMultiCustomersStyle::defaults().downloadIconSize, headHost);
    download->setObjectName(QStringLiteral("bulkDownloadButton"));
    m_downloadButton = download;
    head->addWidget(download);
    // The tooltip takes the first word of the text: "Close (Esc)" becomes "Close".
    head->addWidget(new ProductActionIconButton(
        styles().icons().close.glyph(), AppColors::withOpacity(styles().colors().textColor, 0.75),
        Tr::buttonTooltipCloseWithEsc().section(QLatin1Char(' '), 0, 0),
        [self] {
            if (self)
                self->close();
        },
        AddMultiCustomersStyle::defaults().closeIconSize, headHost));
    m_bodyHost = new QVBoxLayout;
    m_bodyHost->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_bodyHost, 1);

    m_loading = new AppLoadingScreen(this);
    m_loading->hide();
    // Each change to the set of rows goes through showBody(), which decides whether to refresh or
    // replace the view.
    connect(m_controller, &AddMultiCustomersWidgetController::customersChanged, this,
            &AddMultiCustomersWidgetDialog::showBody);
    showBody();
}

AddMultiCustomersWidgetDialog::~AddMultiCustomersWidgetDialog()
{
    // The removal is queued, so the controller is still there while the base class destroys the
    // body views after this destructor.
    AddMultiCustomersWidgetController::deleteLater(m_registeredTag);
}

QCoro::Task<void> AddMultiCustomersWidgetDialog::open(QWidget *context, Params params)
{
    // Built without a parent, so the first showBody() skips the sizing, which needs the dialog
    // around it.
    auto *content = new AddMultiCustomersWidgetDialog(std::move(params));
    // close() emits finished, and this connection turns that into accepting the dialog.
    QObject::connect(content, &AddMultiCustomersWidgetDialog::finished, content,
                     &AddMultiCustomersWidgetDialog::acceptDialog);
    co_await showInDialog(content, context);
}

// Sizes the card from the window it belongs to. In a 1600 by 900 window it is 855 high, and 1480
// wide with rows or 680 without, unless dialogMinWidth is larger.
void AddMultiCustomersWidgetDialog::fitInDialog()
{
    const QWidget *top = parentWidget() ? parentWidget()->window() : nullptr;
    const QSize area = top ? top->size() : RootShellStyle::defaults().dialogFallbackWindow;
    const bool rows = m_controller && !m_controller->customers().isEmpty();
    const int width = rows ? qRound(area.width() * 0.925)
                           : std::max(AddMultiCustomersStyle::defaults().dialogMinWidth, qRound(area.width() * 0.425));
    setFixedSize(width, qRound(area.height() * 0.95));
}

// Keeps at most one of m_paste and m_table set. A view that already suits the rows stays;
// otherwise the old one goes and the other is built.
void AddMultiCustomersWidgetDialog::showBody()
{
    const bool rows = m_controller && !m_controller->customers().isEmpty();
    // The table is kept and told to refresh, so adding or removing a row does not rebuild the
    // whole widget.
    if (rows && m_table) {
        m_table->rowsChanged();
        return;
    }
    if (!rows && m_paste)
        return;
    if (m_paste) {
        // Deferred because this often runs inside the paste view's own Add, which still uses its
        // members after the append. The pointer is cleared at once so the next call sees no paste
        // view.
        m_paste->deleteLater();
        m_paste = nullptr;
    }
    if (m_table) {
        m_table->deleteLater();
        m_table = nullptr;
    }
    QPointer<AddMultiCustomersWidgetDialog> self(this);
    if (rows) {
        AddMultiCustomersTableViewWidget::Params params;
        params.setLoading = [self](bool on) {
            if (self)
                self->setLoading(on);
        };
        params.onSaved = [self](const QStringList &ids, const QList<CustomerInfoEntity> &saved) {
            if (!self)
                return;
            // applySaved() gets copies of all it needs and does not use the dialog, so it can go
            // on waiting after close() below.
            launchDetached(applySaved(ids, saved, self->m_params.forWorkingQuote, self->m_params.onSaved),
                           QStringLiteral("bulk_customers"), QStringLiteral("after saving"));
            // Saved: the rows are done with, so no retry can send them twice.
            self->close();
        };
        // Never negative, even when the dialog is still lower than its header.
        params.height = std::max(0, height() - AddMultiCustomersStyle::defaults().headerHeight);
        m_table = new AddMultiCustomersTableViewWidget(std::move(params), this);
        m_bodyHost->addWidget(m_table);
    } else {
        // No callback is needed here: the append emits customersChanged, and showBody() then swaps
        // in the table.
        m_paste = new AddMultiCustomersTextfieldWidget({}, this);
        m_bodyHost->addWidget(m_paste);
    }
    // The width depends on whether there are rows, so a switch of view needs a new size.
    if (parentWidget())
        fitInDialog();
}

// Reports the success, tells the caller the new ids and, for a working quote, makes the first
// saved customer the quote's customer. The arguments are taken by value so they live in the
// coroutine across its waits.
QCoro::Task<void> AddMultiCustomersWidgetDialog::applySaved(QStringList ids, QList<CustomerInfoEntity> rows,
                                                            bool forWorkingQuote,
                                                            std::function<void(const QStringList &ids)> onSaved)
{
    CustomerFormParts::notify(NotificationType::success, Tr::constantCustomersAddedSuccessfully());
    if (onSaved)
        onSaved(ids);
    // Both lists are read with first() below, so neither may be empty.
    if (!forWorkingQuote || ids.isEmpty() || rows.isEmpty())
        co_return;
    QList<CustomerRemoteModel> found;
    try {
        // The save yields ids, but the quote needs the full customer record, so it is looked up by
        // the first row's email.
        const std::optional<QString> search = rows.first().primaryEmail.trimmed();
        found = co_await QuoteToolManagerController::instance().loadCustomerAndPartners(search);
    } catch (...) {
        // The customers are saved by now; a failed look-up merely leaves the quote's customer as
        // it was.
        showFailureNotification(std::current_exception(), QStringLiteral("bulk_customers"),
                                QStringLiteral("customer look-up"));
        co_return;
    }
    // The search may return several customers, so the id decides. Entries without an id are passed
    // over.
    const auto match = std::find_if(found.cbegin(), found.cend(),
                                    [&ids](const CustomerRemoteModel &c) { return c.id && *c.id == ids.first(); });
    // Asked for after the wait, as the quote open then is the one to change. With none open,
    // nothing more happens.
    QPointer<QuoteToolController> quote = QuoteToolController::current();
    if (match == found.cend() || !quote)
        co_return;
    const CustomerRemoteModel customer = *match;
    quote->setCustomer(customer);
    co_await QuoteToolCustomerApplication::updateQuoteToolPropertyAsPerSelectedCustomer(customer, true, quote.data());
}

VDPopupBox *AddMultiCustomersWidgetDialog::downloadMenu() const
{
    return m_menu;
}

// Builds the menu under the download button, sizes it to its entries and then shows it. While a
// menu is open, another press does nothing.
void AddMultiCustomersWidgetDialog::showDownloadOptions()
{
    if (m_menu || !m_downloadButton || !m_downloadButton->window())
        return;
    const bool rtl = SettingsController::instance().isRtl() || isRightToLeft();
    // 2 under the button, its right edge on the button's right edge (left on left right to left).
    auto placement = [rtl](const QRect &anchor, const QSize &window, const QSize &box) {
        // QRect::right() is the last column inside the rectangle, hence the + 1. A button at 500
        // that is 40 wide and a box of 180 give x = 360, or 500 right to left.
        const int x = rtl ? anchor.left() : anchor.right() + 1 - box.width();
        // Keeps the box inside the window: at 600 wide, the 500 above becomes 420. The inner max
        // stops the upper bound falling below 0, which std::clamp does not allow.
        return QPoint(std::clamp(x, 0, std::max(0, window.width() - box.width())),
                      anchor.bottom() + 1 + AddMultiCustomersStyle::defaults().menuGap);
    };
    auto *menu = new VDPopupBox(m_downloadButton, VDPopupBox::Look(), placement);
    menu->setObjectName(QStringLiteral("bulkDownloadMenu"));
    m_menu = menu;
    QPointer<AddMultiCustomersWidgetDialog> self(this);
    connect(menu, &VDPopupBox::outsidePressed, this, [this](const QPoint &) { hideDownloadOptions(); });
    const auto entry = [self](const QIcon &icon, const QString &title, const QString &kind) {
        VDDropDownTileDataEntity data;
        data.icon = icon;
        data.iconSize = AddMultiCustomersStyle::defaults().menuIconSize;
        data.title = title;
        data.foregroundColor = styles().colors().textColor;
        data.value = kind;
        // Closes the menu first and queues the download, so the tile's own handler returns before
        // files are written or messages shown. The dialog is the timer's context, so the raw
        // pointer is not used once the dialog is gone.
        data.onTap = [self](const QVariant &value) {
            if (!self)
                return;
            self->hideDownloadOptions();
            const QString chosen = value.toString();
            QTimer::singleShot(0, self.data(), [dialog = self.data(), chosen] { dialog->downloadFile(chosen); });
        };
        auto *tile = new VDDropDownTile(data);
        tile->setObjectName(QStringLiteral("bulkDownload_") + kind);
        return tile;
    };
    // The third argument is both the kind passed to writeTemplate() and the end of the tile's
    // object name, as in "bulkDownload_txt".
    QList<QWidget *> tiles{entry(styles().icons().document.icon(AddMultiCustomersStyle::defaults().menuIconSize,
                                                                styles().colors().textColor),
                                 Tr::constantTextFile(), QStringLiteral("txt")),
                           entry(styles().icons().excel.icon(AddMultiCustomersStyle::defaults().menuIconSize, QColor()),
                                 Tr::constantExcelFile(), QStringLiteral("xlsx"))};
    // As wide as its widest entry.
    int widest = 0;
    // Entries 120 and 140 wide give 140, to which the inset is added on both sides.
    for (const QWidget *tile : std::as_const(tiles))
        widest = std::max(widest, tile->sizeHint().width());
    menu->setRows(tiles);
    menu->setBoxWidth(widest + 2 * AddMultiCustomersStyle::defaults().menuInset);
    // The placement depends on the box's width, so it is worked out again after the rows and width
    // are set.
    menu->reposition();
    menu->show();
    menu->raise();
}

void AddMultiCustomersWidgetDialog::hideDownloadOptions()
{
    VDPopupBox::dismiss(m_menu);
}

// The table calls this through Params::setLoading; raising the screen covers the header as well as
// the body.
void AddMultiCustomersWidgetDialog::setLoading(bool loading)
{
    m_isLoading = loading;
    m_loading->setVisible(loading);
    if (loading)
        m_loading->raise();
}

// Writes the chosen template into the downloads folder and offers to open it. Any failure on the
// way ends in the one handler below.
void AddMultiCustomersWidgetDialog::downloadFile(const QString &kind)
{
    try {
        const std::optional<QString> folder = FileOperations::getFileDownloadsDirectory();
        // A missing folder is thrown rather than shown here, so it takes the same route as a
        // failed write.
        if (!folder || folder->isEmpty())
            throw AppUnknownException(Tr::constantUnableToFindTheDownloadsFolder(), 404, QString());
        const QString path = AddMultiCustomersFiles::writeTemplate(*folder, kind);
        showDownloadComplete(
            [path] {
                // Opening happens later, when the outer try has been left, so the callback needs a
                // handler of its own. It holds a copy of the path and does not need the dialog.
                try {
                    FileOperations::open({path});
                } catch (...) {
                    showFailureNotification(std::current_exception(), QStringLiteral("bulk_customers"),
                                            QStringLiteral("open template"));
                }
            },
            {}, false);
    } catch (...) {
        showFailureNotification(std::current_exception(), QStringLiteral("bulk_customers"), QStringLiteral("template"));
    }
}

// Hides QWidget::close() and does not call it; the dialog ends through whoever listens to
// finished, which open() connects.
void AddMultiCustomersWidgetDialog::close()
{
    emit finished();
}
