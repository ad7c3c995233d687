/*
 * Shows a modal dialog over a blurred picture of its window, where the stock and price of the
 * selected products are edited and sent. The constructor copies the controller's selection into
 * m_rows, and each field writes its plain text back into its row, so the rows and not the fields
 * are what gets compared and sent. Every edit refreshes the Update button. The update runs as a
 * coroutine during which m_updating blocks a second update and any cancelling. Cancel, Escape and
 * a click beside the panel share one path, which asks before it drops changes.
 */
#include "my_prict_list_edit_products_widget.h"

#include "presentations/my_price_list/my_price_list_style.h"
#include "presentations/root/root_shell_style.h"

#include "constants/app_spacing.h"
#include "l10n/caption_word_order.h"
#include "widgets/base/plain_label.h"
#include "l10n/text_accessors.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/my_price_list_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "functions/formatters/line_edit_formatter.h"
#include "functions/formatters/thousands_formatter.h"
#include "functions/show_notification.h"
#include "widgets/base/app_loading_screen.h"
#include "widgets/base/backdrop_blur.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/show_confirmation_dialog.h"
#include "widgets/base/textfields/auto_select_text_field.h"
#include "widgets/base/vd_backdrop_dialog.h"
#include "widgets/shared/card_ground.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Holds the replacement for the discard question, shared by all dialogs and created empty on first
// use. While it is empty the standard confirmation dialog is shown.
std::function<void(QWidget *, std::function<void()>)> &myPriceListDiscardQuestion()
{
    static std::function<void(QWidget *, std::function<void()>)> ask;
    return ask;
}

} // namespace

// The order matters: the rows must be filled before the table is built from them, and the header
// creates the Update button that the final refresh uses. Without a context the dialog has no
// parent, no backdrop picture and a fallback size.
MyPrictListEditProductsWidget::MyPrictListEditProductsWidget(QWidget *context, std::function<void()> onUpdated)
    : QDialog(context ? context->window() : nullptr), m_onUpdated(std::move(onUpdated))
{
    setObjectName(QStringLiteral("myPriceListEditDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    if (QWidget *top = parentWidget()) {
        setGeometry(top->geometry());
        m_backdrop = BackdropBlur::snapshot(top, 1.0);
    } else
        resize(RootShellStyle::defaults().dialogFallbackWindow);
    m_rows = MyPriceListEditUpdate::rowsOf(MyPriceListController::instance().selectedProducts());
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    // Bars only a partner's user who holds neither the stock nor the price right. This governs the
    // Update button, while the two flags below govern the fields.
    m_mayEdit = !(access.isPartnerUser && !access.myStockEdit && !access.myPriceEdit);
    const bool stockEditable = access.myProductMatrixEdit || access.myStockEdit;
    const bool priceEditable = access.myProductMatrixEdit || access.myPriceEdit;

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("myPriceListEditPanel"));
    CardGround::fill(m_panel, styles().colors().backgroundColor);
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(AppSpacing::panelPadding, AppSpacing::blockGap, AppSpacing::panelPadding,
                               AppSpacing::blockGap);
    column->addLayout(buildHeader());
    column->addWidget(buildTable(stockEditable, priceEditable), 1);
    m_loading = new AppLoadingScreen(m_panel);
    m_loading->hide();
    refreshUpdateButton();
}

QLayout *MyPrictListEditProductsWidget::buildHeader()
{
    auto *header = new QHBoxLayout;
    auto *title = PlainLabel::make(Tr::constantUpdateProductsData(), m_panel);
    title->setFont(AppTextStyle{styles().colors().textColor, 600, AppTypeScale::panelTitle}.font());
    header->addWidget(title, 1);
    auto *cancel = new VDSecondaryTextButton(Tr::buttonCancel(), m_panel);
    cancel->setObjectName(QStringLiteral("myPriceListEditCancel"));
    cancel->setOnPressed([this] { onCancelPressed(); });
    header->addWidget(cancel);
    m_update = new VDPrimaryTextButton(Tr::constantUpdate(), m_panel);
    m_update->setObjectName(QStringLiteral("myPriceListEditUpdate"));
    m_update->setOnPressed([this] { onUpdatePressed(); });
    header->addWidget(m_update);
    return header;
}

// Grid row 0 holds the captions, so product i sits in grid row i + 1. The fields are appended in
// the same order, which keeps index i the same in m_rows, m_stockFields and m_priceFields.
QWidget *MyPrictListEditProductsWidget::buildTable(bool stockEditable, bool priceEditable)
{
    auto *scroll = new QScrollArea(m_panel);
    scroll->setWidgetResizable(true);
    auto *table = new QWidget(scroll);
    auto *grid = new QGridLayout(table);
    grid->setHorizontalSpacing(MyPriceListStyle::defaults().editColumnGap);
    const AppTextStyle headerStyle = MyPriceListController::tableHeaderStyle();
    const AppTextStyle valueStyle = MyPriceListController::tableValueStyle();
    const QStringList heads{QStringLiteral("#"), Tr::constantProductCode(), Tr::constantStock(), Tr::constantPrice()};
    for (int c = 0; c < heads.size(); ++c) {
        auto *label = PlainLabel::make(heads.at(c), table);
        label->setFont(headerStyle.font());
        grid->addWidget(label, 0, c);
    }
    grid->setColumnMinimumWidth(0, MyPriceListStyle::defaults().editNumberWidth);
    for (int c = 1; c < heads.size(); ++c)
        grid->setColumnStretch(c, 1);
    for (int i = 0; i < m_rows.size(); ++i) {
        auto *number = PlainLabel::make(CaptionWordOrder::rowNumber(i + 1), table);
        number->setFont(valueStyle.font());
        grid->addWidget(number, i + 1, 0, Qt::AlignCenter);
        auto *code = PlainLabel::make(m_rows.at(i).partcode, table);
        code->setFont(valueStyle.font());
        // Under its caption, at the reading start of the dialog, although a code is Latin text.
        code->setAlignment(Qt::AlignAbsolute
                           | (table->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft)
                           | Qt::AlignVCenter);
        grid->addWidget(code, i + 1, 1);
        QLineEdit *stock = cellField(i, false, stockEditable, table);
        QLineEdit *price = cellField(i, true, priceEditable, table);
        m_stockFields.append(stock);
        m_priceFields.append(price);
        grid->addWidget(stock, i + 1, 2);
        grid->addWidget(price, i + 1, 3);
    }
    // An empty last row takes the spare height and keeps the products together at the top. With
    // three products in rows 1 to 3, that is row 4.
    grid->setRowStretch(int(m_rows.size()) + 1, 1);
    scroll->setWidget(table);
    return scroll;
}

// Creates one stock or price field and ties it to row i. The handlers capture the index, so m_rows
// must not be reordered or shortened while the dialog lives. They are connected after the first
// text is set, so filling the field neither writes to the row nor touches the Update button.
QLineEdit *MyPrictListEditProductsWidget::cellField(int i, bool isPrice, bool editable, QWidget *table)
{
    auto *field = new QLineEdit(table);
    field->setAlignment(Qt::AlignRight);
    field->setFont(MyPriceListController::tableValueStyle().font());
    field->setPlaceholderText(QStringLiteral("0"));
    field->setText((isPrice ? m_rows.at(i).price : m_rows.at(i).stock).value_or(QString()));
    field->setEnabled(editable);
    field->setReadOnly(!editable);
    // Prices keep one decimal separator ("12.50" stays 12.50); stock is whole.
    LineEditFormatter::attach(field, std::make_unique<ThousandsFormatter>(isPrice, false));
    AutoSelectTextField::withAutoSelect(field);
    connect(field, &QLineEdit::textChanged, this, [this, i, isPrice](const QString &text) {
        // The rows keep the number without its group separators: "1,234.50" in the field is stored
        // as "1234.50".
        const QString plain = QString(text).remove(QLatin1Char(','));
        (isPrice ? m_rows[i].price : m_rows[i].stock) = plain;
        refreshUpdateButton();
    });
    // Leaving the field stores the value once more, this time without surrounding spaces.
    connect(field, &QLineEdit::editingFinished, this, [this, i, isPrice, field] {
        const QString trimmed = field->text().trimmed();
        (isPrice ? m_rows[i].price : m_rows[i].stock) = QString(trimmed).remove(QLatin1Char(','));
        refreshUpdateButton();
    });
    return field;
}

MyPrictListEditProductsWidget::~MyPrictListEditProductsWidget() = default;

// The dialog deletes itself once closed, so a caller that keeps the returned pointer should guard
// it, for example with QPointer.
MyPrictListEditProductsWidget *MyPrictListEditProductsWidget::open(QWidget *context, std::function<void()> onUpdated)
{
    auto *dialog = new MyPrictListEditProductsWidget(context, std::move(onUpdated));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

// The given function receives the dialog and a callback that closes it; not calling the callback
// leaves the dialog open. Passing an empty function brings the standard question back.
void MyPrictListEditProductsWidget::setDiscardQuestion(std::function<void(QWidget *, std::function<void()>)> ask)
{
    myPriceListDiscardQuestion() = std::move(ask);
}

bool MyPrictListEditProductsWidget::hasChanges() const
{
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [](const auto &r) { return r.stockChanged() || r.priceChanged(); });
}

// Only changed cells are tested: a stock changed from 5 to blank blocks the update, while a cell
// that was blank from the start does not.
bool MyPrictListEditProductsWidget::canUpdate() const
{
    if (!m_mayEdit || m_updating)
        return false;
    // A cell the user emptied would send an empty value: that is no update.
    return std::none_of(m_rows.begin(), m_rows.end(), [](const auto &r) {
        return (r.stockChanged() && r.stock.value_or(QString()).trimmed().isEmpty())
               || (r.priceChanged() && r.price.value_or(QString()).trimmed().isEmpty());
    });
}

void MyPrictListEditProductsWidget::refreshUpdateButton()
{
    m_update->setEnabled(canUpdate());
}

void MyPrictListEditProductsWidget::onUpdatePressed()
{
    // Tested again at the press, so that a second update can't start while one is running.
    if (!canUpdate())
        return;
    launchDetached(update(), QStringLiteral("my price list"), QStringLiteral("edit update"));
}

// Ignored during an update, so the dialog stays until the outcome is known. Without changes it
// closes at once; otherwise closing is left to the discard callback.
void MyPrictListEditProductsWidget::onCancelPressed()
{
    if (m_updating)
        return;
    if (!hasChanges()) {
        closeIfShown();
        return;
    }
    // The answer may arrive after the dialog has been deleted, so the callback holds a guarded
    // pointer instead of `this`.
    QPointer<MyPrictListEditProductsWidget> self(this);
    const auto discard = [self] {
        if (self)
            self->closeIfShown();
    };
    if (myPriceListDiscardQuestion()) {
        myPriceListDiscardQuestion()(this, discard);
        return;
    }
    launchDetached(showConfirmationDialog(this, Tr::constantDiscardChanges() + QLatin1Char('?'),
                                          Tr::constantAreYouSureWantToDiscardTheChanges() + QStringLiteral("?. ")
                                              + Tr::constantAllTheChangesThatYouHaveDoneWillBeLost() + QLatin1Char('.'),
                                          ConfirmationDialogTypeEnum::cancel, discard,
                                          ConfirmationDialogOptions{Tr::constantDiscard(), Tr::constantGoBack(), {}}),
                   QStringLiteral("my price list"), QStringLiteral("discard question"));
}

// QDialog calls this for Escape and when the window is asked to close, so those ways out also ask
// about unsaved changes.
void MyPrictListEditProductsWidget::reject()
{
    onCancelPressed();
}

void MyPrictListEditProductsWidget::closeIfShown()
{
    // Calls done() directly because reject() is overridden to ask first and would lead back here
    // without end. A dialog already hidden is left alone, so a repeated discard does nothing.
    if (isVisible())
        done(QDialog::Rejected);
}

void MyPrictListEditProductsWidget::mousePressEvent(QMouseEvent *event)
{
    // The panel's geometry is in the dialog's coordinates, like the event's position. A press that
    // the panel's own widgets pass on still falls inside it and doesn't cancel.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        onCancelPressed();
    QDialog::mousePressEvent(event);
}

void MyPrictListEditProductsWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    VDBackdropDialog::Style backdrop;
    backdrop.dimOpacity = 0.4;
    VDBackdropDialog::paintBackdrop(painter, rect(), m_backdrop, backdrop);
}

void MyPrictListEditProductsWidget::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A resize can come before the constructor has built both widgets, and there is nothing to
    // place yet.
    if (!m_panel || !m_loading)
        return;
    // The panel takes 80% of each side, with its width capped at 1200. A 1920 by 1080 dialog gives
    // a panel of 1200 by 864 at (360, 108).
    const int width = std::min(int(this->width() * 0.8), 1200);
    const int height = int(this->height() * 0.8);
    m_panel->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
    m_loading->setGeometry(m_panel->rect());
}

// Sends the rows and reports the outcome. Success clears the selection and closes the dialog, even
// if some products failed, as those are listed in the report. An exception leaves the dialog open
// with the entered values, ready for another try.
QCoro::Task<void> MyPrictListEditProductsWidget::update()
{
    QPointer<MyPrictListEditProductsWidget> self(this);
    m_updating = true;
    m_loading->show();
    m_loading->raise();
    // Must follow the change of m_updating, which canUpdate() reads; the handlers below repeat the
    // pair to enable the button again.
    refreshUpdateButton();
    try {
        const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
        const QString partnerId = LoginLocalModel::generalText(record, &LoginProfileGeneralLocalModel::partnerId);
        const QString countryIso = LoginLocalModel::generalText(record, &LoginProfileGeneralLocalModel::countryIso);
        const MyPriceListEditOutcomes outcomes = co_await MyPriceListEditUpdate::run(m_rows, partnerId, countryIso);
        // The dialog may have been deleted during the wait. Nothing after this point runs then,
        // including the callback, the notification and the clearing of the selection.
        if (!self)
            co_return;
        if (m_onUpdated)
            m_onUpdated();
        m_updating = false;
        m_loading->hide();
        if (outcomes.allSucceeded())
            showNotification(NotificationModel(NotificationType::success, {.body = outcomes.report()}));
        else
            showNotification(
                NotificationModel(NotificationType::info, {.body = outcomes.report(), .showFullMessage = true}));
        MyPriceListController::instance().setSelectedProducts(QList<PartnerProductLocalModel>());
        closeIfShown();
    } catch (const AppException &error) {
        // The guard covers only the dialog's own members. The notification is shown even when the
        // dialog is gone.
        if (self) {
            m_updating = false;
            m_loading->hide();
            refreshUpdateButton();
        }
        showNotification(NotificationModel(NotificationType::error, {.body = error.message()}));
    } catch (...) {
        if (self) {
            m_updating = false;
            m_loading->hide();
            refreshUpdateButton();
        }
        // std::current_exception() gives the caught exception only inside the handler, so the
        // report has to be made here.
        reportUnexpectedError(std::current_exception(), QStringLiteral("my_price_list_edit"));
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::messageBannerSomethingWentWrong()}));
    }
}
