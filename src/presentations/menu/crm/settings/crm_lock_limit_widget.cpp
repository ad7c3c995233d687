/*
 * Shows the CRM lock and relock limits as an editable table and sends the edited table back to the
 * server. Loading switches the widget between a shimmer page, a retry page and the table page, and
 * a reply fills m_table, from which buildTable() creates the cells. Edits in a cell go through the
 * setters into m_table, so the widgets are a view of it and can be thrown away and rebuilt. Saving
 * first takes over the field being edited, then sends m_table under an overlay. Both requests
 * finish asynchronously, so what runs after them must allow for the widget being gone.
 */
#include "crm_lock_limit_widget.h"

#include "core/request_failure.h"
#include "functions/failure_notification.h"
#include "presentations/menu/crm/crm_retry_page.h"
#include "presentations/menu/crm/home/crm_home_style.h"
#include "l10n/caption_word_order.h"
#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/params/crm_params_models.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "widgets/base/app_loading_screen.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/shared/dialog_actions.h"
#include "presentations/menu/crm/crm_signed_in.h"
#include "widgets/base/bare_scroll_area.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The columns follow this order. Each entry's position must equal its int(status): buildTable()
// reads relockLimit by position while lockCell() reads lockLimit and lockCount by int(status), so
// another order would show relock periods under the wrong status.
constexpr CrmLockStatus kCrmLockStatuses[] = {CrmLockStatus::po, CrmLockStatus::quoted, CrmLockStatus::prospect};

void crmLockReport(std::exception_ptr error, const QString &context)
{
    showFailureNotification(error, QStringLiteral("CRM"), context);
}

QLabel *crmLockHeading(const QString &text, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setFont(AppTextStyle{styles().colors().textColor, 600, AppTypeScale::body}.font());
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The lock limits; none when they failed to load (said in a notification).
QCoro::Task<std::optional<CrmLockLimitResponseModel>> crmLockLimitsRequest()
{
    // The request is wrapped in a lambda so that RequestFailure::of can start it and hand a
    // failure back as a value in `reply.error`.
    const auto load = [] { return CRMController::instance().getLockLimitData(CrmSignedIn::identity()); };
    RequestFailure::Caught<CrmLockLimitResponseModel> reply = co_await RequestFailure::of(load);
    // The failure is reported here, so the caller has nothing more to say about it and just
    // chooses the page to show.
    if (reply.error) {
        crmLockReport(reply.error, QStringLiteral("lock limits"));
        co_return std::nullopt;
    }
    co_return std::move(reply.value);
}

} // namespace

// The three pages are built once and kept in the stack. The table page gets its scroll area and
// button bar here, while m_grid stays empty until buildTable() runs on the first reply.
CrmLockLimitWidget::CrmLockLimitWidget(std::function<void()> onCancel, QWidget *parent)
    : QWidget(parent), m_onCancel(std::move(onCancel))
{
    setObjectName(QStringLiteral("CrmLockLimitWidget"));
    m_stack = crmStatesStack(this);

    m_loader = new QWidget(m_stack);
    auto *loader = new QVBoxLayout(m_loader);
    loader->setContentsMargins(AppSpacing::blockGap, AppSpacing::blockGap, AppSpacing::blockGap, AppSpacing::blockGap);
    loader->setSpacing(AppSpacing::controlPadding);
    for (int i = 0; i < 6; ++i) {
        auto *bar = new VDShimmerBox(AppSpacing::itemGap, m_loader);
        bar->setFixedHeight(AppSpacing::sectionBreak);
        loader->addWidget(bar);
    }
    loader->addStretch(1);
    m_stack->addWidget(m_loader);

    m_failure = crmRetryPage({QStringLiteral("crmLockFailure"), QStringLiteral("crmLockRetry"), 140,
                              Tr::constantFailedToLoadTheLockLimitData(), AppSpacing::blockGap, [this] { load(); }},
                             m_stack);
    m_stack->addWidget(m_failure);

    m_page = new QWidget(m_stack);
    auto *page = new QVBoxLayout(m_page);
    page->setContentsMargins(0, 0, 0, 0);
    auto *scroll = BareScrollArea::make(m_page);
    // Made without a parent because the scroll area takes ownership of it in setWidget().
    m_grid = new QWidget;
    m_grid->setObjectName(QStringLiteral("crmLockTable"));
    scroll->setWidget(m_grid);
    page->addWidget(scroll, 1);
    auto *bar = new QWidget(m_page);
    bar->setFixedHeight(CRMHomeStyle::defaults().settingsBarHeight);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(AppSpacing::blockGap, 0, AppSpacing::blockGap, 0);
    barRow->addStretch(1);
    // The cancel callback may be empty, in which case the button does nothing.
    DialogActions::addCancelAnd(barRow, bar,
                                [this] {
                                    if (m_onCancel)
                                        m_onCancel();
                                },
                                QStringLiteral("crmLockCancel"),
                                {Tr::constantUpdate(), [this] { save(); }, QStringLiteral("crmLockUpdate")});
    page->addWidget(bar);
    m_stack->addWidget(m_page);

    // The first load waits for the event loop, so the constructor has returned before a request
    // starts. With `this` as the timer's context, a widget destroyed before then starts none.
    QTimer::singleShot(0, this, [this] { load(); });
}

// Serves both the first load and the retry button. A reply replaces m_table whole, so edits held
// there do not survive a reload.
void CrmLockLimitWidget::load()
{
    showView(View::loading);
    m_loads.start<CrmLockLimitResponseModel>(
        this, crmLockLimitsRequest(), QStringLiteral("lock limits"), [this] { showView(View::failed); },
        [this](const CrmLockLimitResponseModel &reply) {
            m_table = CrmLockLimitTable::fromResponse(reply);
            // m_sent is the copy of the rows as the server last had them: set here from the reply,
            // and in send() once a save went through.
            m_sent = m_table.rows();
            // The cells are built before the page is switched, so the table page never appears
            // with old or missing rows.
            buildTable();
            showView(View::table);
        });
}

// A press while a save is running is dropped, not queued; m_saving is cleared when that save ends,
// whether it succeeded or failed.
void CrmLockLimitWidget::save()
{
    if (!m_saving)
        launchDetached(send(), QStringLiteral("CRM"), QStringLiteral("lock limit save"));
}

QCoro::Task<void> CrmLockLimitWidget::send()
{
    // The widget can be destroyed while the request is awaited. After the co_await, members may be
    // touched only behind a check of this pointer.
    QPointer<CrmLockLimitWidget> self(this);
    // A field being edited hands its count over first.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    m_saving = true;
    // The overlay is a child outside any layout, so it is sized by hand to cover the widget and
    // raised above the stack, which keeps the table from being clicked during the save.
    m_overlay = new AppLoadingScreen(this);
    m_overlay->setGeometry(rect());
    m_overlay->show();
    m_overlay->raise();
    CrmSetLockLimitDataApiParamsModel params;
    params.identity = CrmSignedIn::identity();
    // Must come after clearFocus() above: losing focus makes the line edit emit editingFinished,
    // whose handler writes the typed count into m_table at once. Read earlier, the table would
    // lack the last edit.
    params.setdataParam = m_table.setdataParam();
    // A copy taken before the wait, so that m_sent later records what was really sent even if
    // m_table has changed in the meantime.
    const QList<CrmLockLimitSingleEntity> sending = m_table.rows();
    // Capturing `params` by reference is sound because it lives in the coroutine's frame, which
    // lasts across the co_await.
    const auto request = [&params] { return CRMController::instance().setLockLimitData(params); };
    const std::exception_ptr error = co_await RequestFailure::of(request);
    // Done for success and failure alike, so the user can go on editing or try again. If the
    // widget is gone, the overlay went with it as its child.
    if (self) {
        m_saving = false;
        delete m_overlay;
    }
    // After a failure m_table keeps the edits and m_sent keeps the earlier rows, so pressing the
    // button again sends the same edits.
    if (error) {
        crmLockReport(error, QStringLiteral("lock limit save"));
        co_return;
    }
    if (self)
        m_sent = sending;
    // Runs even when the widget was closed during the save: the limits are stored by then, so the
    // lists and the user should hear of it.
    CRMController::instance().toggleRefreshLists();
    showNotification(
        NotificationModel(NotificationType::success, {.body = Tr::constantLockLimitUpdatedSuccessfully()}));
}

void CrmLockLimitWidget::showView(View view)
{
    m_view = view;
    m_stack->setCurrentWidget(view == View::loading ? m_loader : view == View::failed ? m_failure : m_page);
}

// Row 0 is the one row whose change redraws the whole table from m_table; for the others the
// picker already shows its new text. The rebuild is posted to the event loop because it discards
// the cells, among them the one the change came from.
void CrmLockLimitWidget::setLockLimit(int row, CrmLockStatus status, std::optional<QString> period)
{
    m_table.setLockLimit(row, status, std::move(period));
    if (row == 0)
        QTimer::singleShot(0, this, [this] { buildTable(); });
}

void CrmLockLimitWidget::setRelockLimit(int row, CrmLockStatus status, std::optional<QString> period)
{
    m_table.setRelockLimit(row, status, std::move(period));
    if (row == 0)
        QTimer::singleShot(0, this, [this] { buildTable(); });
}

// The count is compared before and after because editingFinished can arrive with nothing new, for
// instance when Enter is pressed twice. A first row whose stored count stays the same then causes
// no rebuild.
void CrmLockLimitWidget::setLockCount(int row, CrmLockStatus status, const QString &typed)
{
    const QString before = m_table.rows().value(row).lockCount[int(status)];
    m_table.setLockCount(row, status, typed);
    if (row == 0 && m_table.rows().value(0).lockCount[int(status)] != before)
        QTimer::singleShot(0, this, [this] { buildTable(); });
}

void CrmLockLimitWidget::buildTable()
{
    const AppColors &colors = styles().colors();
    // The old layout has to go first, since a widget holds one layout and would not accept the new
    // grid otherwise. Deleting a layout leaves its widgets alive, so the direct children are
    // removed separately and take their own children along.
    delete m_grid->layout();
    for (QWidget *child : m_grid->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->deleteLater();
    auto *grid = new QGridLayout(m_grid);
    grid->setContentsMargins(AppSpacing::blockGap, AppSpacing::controlPadding, AppSpacing::blockGap,
                             AppSpacing::controlPadding);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    grid->setColumnMinimumWidth(0, CRMHomeStyle::defaults().lockLimitsFirstColumn);
    // Column 0 holds the number, 1 the name, 2 to 4 the lock cells and 5 to 7 the relock pickers.
    // The stretches add up to 4 + 3×5 + 3×2 = 25, so each lock column, which holds a count, a
    // field and a picker, gets about a fifth of the width shared out.
    grid->setColumnStretch(1, 4);
    for (int c = 2; c <= 4; ++c)
        grid->setColumnStretch(c, 5);
    for (int c = 5; c <= 7; ++c)
        grid->setColumnStretch(c, 2);

    grid->addWidget(crmLockHeading(QStringLiteral("#"), m_grid), 0, 0, 2, 1);
    grid->addWidget(crmLockHeading(Tr::constantName(), m_grid), 0, 1, 2, 1);
    grid->addWidget(crmLockHeading(Tr::constantLock(), m_grid), 0, 2, 1, 3);
    grid->addWidget(crmLockHeading(Tr::constantRelock(), m_grid), 0, 5, 1, 3);
    for (int s = 0; s < 3; ++s) {
        grid->addWidget(crmLockHeading(CrmLockLimitTable::statusName(kCrmLockStatuses[s]), m_grid), 1, 2 + s);
        grid->addWidget(crmLockHeading(CrmLockLimitTable::statusName(kCrmLockStatuses[s]), m_grid), 1, 5 + s);
    }
    const QList<CrmLockLimitSingleEntity> &rows = m_table.rows();
    for (int r = 0; r < rows.size(); ++r) {
        const CrmLockLimitSingleEntity &row = rows.at(r);
        const int line = r + 2;
        if (r % 2 == 1) {
            // Created before the row's other widgets and therefore stacked beneath them; it spans
            // all eight columns.
            auto *stripe = new QWidget(m_grid);
            stripe->setAttribute(Qt::WA_StyledBackground);
            stripe->setStyleSheet(QStringLiteral("background: %1;")
                                      .arg(AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.035))));
            grid->addWidget(stripe, line, 0, 1, 8);
        }
        // Rows with isAm set show their index; the others show the people icon and a bolder name,
        // and lockCell() gives them neither a current count nor a warning.
        auto *number = PlainLabel::make(m_grid);
        if (row.isAm)
            number->setText(CaptionWordOrder::rowNumber(row.index));
        else
            number->setPixmap(
                styles().icons().people.pixmap(AppTypeScale::subtitle, colors.textColor, devicePixelRatioF()));
        number->setAlignment(Qt::AlignCenter);
        grid->addWidget(number, line, 0);
        auto *name = PlainLabel::make(row.name, m_grid);
        name->setObjectName(QStringLiteral("crmLockRowName"));
        name->setFont(AppTextStyle{colors.textColor, row.isAm ? 400 : 600, AppTypeScale::body}.font());
        name->setContentsMargins(AppSpacing::gap, AppSpacing::controlPadding, AppSpacing::gap,
                                 AppSpacing::controlPadding);
        grid->addWidget(name, line, 1);
        // Each status fills two columns: s = 1, for example, puts the quoted lock cell in column 3
        // and its relock picker in column 6.
        for (int s = 0; s < 3; ++s) {
            const CrmLockStatus status = kCrmLockStatuses[s];
            grid->addWidget(lockCell(r, status, m_grid), line, 2 + s);
            // periodPicker() calls back from a timer that is not tied to this widget, so the
            // callback has to check that the widget still exists.
            QPointer<CrmLockLimitWidget> self(this);
            grid->addWidget(periodPicker(
                                row.relockLimit[s],
                                [self, r, status](std::optional<QString> period) {
                                    if (self)
                                        self->setRelockLimit(r, status, std::move(period));
                                },
                                m_grid),
                            line, 5 + s, Qt::AlignCenter);
        }
    }
    grid->setRowStretch(int(rows.size()) + 2, 1);
}

// Builds one lock cell, from left to right: the current count and the warning icon (isAm rows
// only), the editable limit and the period picker. `r` must be a valid row, as at() does not check
// for a missing one in release builds.
QWidget *CrmLockLimitWidget::lockCell(int r, CrmLockStatus status, QWidget *parent)
{
    const AppColors &colors = styles().colors();
    const CrmLockLimitSingleEntity &row = m_table.rows().at(r);
    const int s = int(status);
    auto *cell = new QWidget(parent);
    cell->setObjectName(QStringLiteral("crmLockCell"));
    auto *line = new QHBoxLayout(cell);
    line->setContentsMargins(AppSpacing::inlineGap, AppSpacing::inlineGap, AppSpacing::inlineGap,
                             AppSpacing::inlineGap);
    line->setSpacing(AppSpacing::itemGap);
    // Both stay null for rows without isAm; refreshWarning tests `warning` alone because the two
    // are created together.
    QLabel *warning = nullptr;
    QLabel *current = nullptr;
    if (row.isAm) {
        current = PlainLabel::make(row.currentCount[s].value_or(QStringLiteral("\u2013")), cell);
        current->setObjectName(QStringLiteral("crmLockCurrent"));
        current->setFont(AppTextStyle{colors.mutedTextColor, 500, AppTypeScale::body}.font());
        current->setStyleSheet(QStringLiteral("color: %1").arg(AppColors::toCss(colors.mutedTextColor)));
        line->addWidget(current);
        warning = PlainLabel::make(cell);
        warning->setObjectName(QStringLiteral("crmLockWarning"));
        warning->setPixmap(
            styles().icons().warning.pixmap(AppTypeScale::control, colors.errorColor, devicePixelRatioF()));
        line->addWidget(warning);
    }
    auto *field = new QLineEdit(row.lockCount[s], cell);
    field->setObjectName(QStringLiteral("crmLockCount_%1_%2").arg(row.id, CrmLockLimitTable::statusName(status)));
    field->setAlignment(Qt::AlignCenter);
    // The pattern also matches an empty field. That matters because QLineEdit holds back
    // editingFinished while its text does not satisfy the validator, and a cleared limit must be
    // able to reach the handler below.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), field));
    field->setMinimumWidth(CRMHomeStyle::defaults().lockCountMinWidth);
    field->setStyleSheet(
        QStringLiteral("QLineEdit { border: none; border-radius: %2px; background: %1; padding: %3px; }")
            .arg(AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.035)),
                 QString::number(CRMHomeStyle::defaults().lockCountRadius), QString::number(AppSpacing::inlineGap)));
    line->addWidget(field, 1);
    // These are copies because the lambda outlives this call, while `row` is a reference into
    // m_table, whose rows may change.
    const QString rowName = row.name.trimmed();
    const std::optional<QString> held = row.currentCount[s];
    const QString statusName = CrmLockLimitTable::statusName(status);
    // Compares the held count with the text in the field, not with the stored limit, so the
    // warning follows the typing. For a row "A", status text "S" and held count "12", the tip is
    // "A (S) ", the lock count caption and " (12)"; when the limit is exceeded it gains a leading
    // bullet and a second line with the explanation.
    const auto refreshWarning = [warning, current, field, held, rowName, statusName] {
        if (!warning)
            return;
        const bool exceeded = CrmLockLimitTable::countExceeded(held, field->text());
        warning->setVisible(exceeded);
        QString tip = (exceeded ? QStringLiteral("\u2022 ") : QString()) + rowName + QStringLiteral(" (") + statusName
                      + QStringLiteral(") ") + Tr::constantLockCount();
        if (held)
            tip += QStringLiteral(" (") + *held + QLatin1Char(')');
        if (exceeded)
            tip += QStringLiteral("\n\u2022 ") + Tr::constantLockedCustomersCountIsMoreThenTheLockLimitForThisAM();
        current->setToolTip(PlainLabel::toolTip(tip)); // the row's name is the back-end's
        warning->setToolTip(PlainLabel::toolTip(tip));
    };
    refreshWarning();
    QPointer<CrmLockLimitWidget> self(this);
    // `cell` is the context of both connections, so they end with it; the labels and the field
    // captured as plain pointers are its children and live as long.
    connect(field, &QLineEdit::textEdited, cell, [refreshWarning] { refreshWarning(); });
    connect(field, &QLineEdit::editingFinished, cell, [self, r, status, field, refreshWarning] {
        if (!self)
            return;
        // The table decides what is stored, so the result is read back from it. The field returns
        // to the stored count only if cleanCount() leaves nothing of the typed text; otherwise the
        // text stays as typed, even where the table holds it in another form.
        self->setLockCount(r, status, field->text());
        const QString kept = self->m_table.rows().value(r).lockCount[int(status)];
        if (field->text() != kept && CrmLockLimitTable::cleanCount(field->text()).isEmpty())
            field->setText(kept);
        // Needed here because setText() does not emit textEdited, so a restored count would
        // otherwise leave the old warning showing.
        refreshWarning();
    });
    line->addWidget(periodPicker(
        row.lockLimit[s],
        [self, r, status](std::optional<QString> period) {
            if (self)
                self->setLockLimit(r, status, std::move(period));
        },
        cell));
    return cell;
}

// Knows nothing of the table: it shows `period`, or a dash when there is none, and reports a
// choice through `onChanged`, which lets lock and relock cells share it. The returned menu widget
// wraps the button that opens it.
QWidget *CrmLockLimitWidget::periodPicker(const std::optional<QString> &period,
                                          std::function<void(std::optional<QString>)> onChanged, QWidget *parent)
{
    auto *anchor = new VDTertiaryTextButton(period ? period->toUpper() : QStringLiteral("\u2013"), nullptr);
    anchor->setObjectName(QStringLiteral("crmLockPeriod"));
    anchor->setIconGlyph(styles().icons().arrowDown.glyph());
    anchor->setIconSize(AppTypeScale::control);
    anchor->setColorProperty([](const VDButtonState &) { return styles().colors().textColor; });
    auto *menu = new VDDropdownWidget(anchor, parent);
    auto *controller = new VDDropDownController(menu);
    menu->setController(controller);
    VDDropDownEntries entries;
    // The empty string put in front stands for no period: it is listed as "None", shown on the
    // button as a dash and passed on as nullopt.
    QStringList choices{QString()};
    choices.append(CrmLockLimitTable::periods());
    for (const QString &choice : choices) {
        VDDropDownTileDataEntity entry;
        entry.title = choice.isEmpty() ? Tr::constantNone() : choice;
        QPointer<VDTertiaryTextButton> shown(anchor);
        entry.onTap = [onChanged, choice, shown](const QVariant &) {
            if (shown)
                shown->setText(choice.isEmpty() ? QStringLiteral("\u2013") : choice);
            const std::optional<QString> value = choice.isEmpty() ? std::nullopt : std::optional<QString>(choice);
            // Posted so that the tap is fully handled before the change is applied, which for row
            // 0 leads to a rebuild that discards this menu. The timer has no context object and
            // fires even if the menu is gone, so `onChanged` must guard whatever it touches.
            QTimer::singleShot(0, [onChanged, value] { onChanged(value); });
        };
        entries.append(entry);
    }
    menu->setEntries(entries);
    anchor->setOnPressed([controller, anchor] { controller->show(anchor); });
    return menu;
}
