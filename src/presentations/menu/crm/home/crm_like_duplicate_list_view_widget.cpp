/*
 * Shows the like-duplicate leads of an import in pages of 200, where each row can be added as a
 * lead or removed. The list owns the paging state, and each row reports back through two
 * callbacks: one says it is busy, the other that its lead has left the list. Every full reload
 * raises m_generation, and timers and replies that carry an older number are dropped. Because the
 * server pages by offset, rows that have left are deducted from the next offset. showState redraws
 * the rows from m_leads and must follow each change of the state.
 */
#include "crm_like_duplicate_list_view_widget.h"

#include "widgets/base/bare_scroll_area.h"
#include "functions/failure_notification.h"
#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/crm/crm_controller.h"
#include "controllers/root_controller.h"
#include "core/app_exception.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "functions/failure_reason.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/home/crm_home_style.h"
#include "widgets/shared/headed_column.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/highlighted_text_painter.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/shared/close_glyph_button.h"
#include "presentations/menu/crm/crm_signed_in.h"
#include "presentations/menu/crm/crm_global_functions.h"
#include "presentations/menu/crm/crm_retry_page.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

namespace {

// Missing text and text of blanks only both become an en dash, so a cell is never empty.
QString crmDupText(const std::optional<QString> &text)
{
    const QString t = text.value_or(QString()).trimmed();
    return t.isEmpty() ? QStringLiteral("\u2013") : t;
}

// Used for the header and for every row, so the columns line up only as long as both pass the same
// seven cells in the same order. The first and last are fixed; the other five share the rest in 28
// parts. With 560 px to share, the company name gets 7/28 = 140 px and the AM 4/28 = 80 px. More
// than seven cells would read past the array.
void crmDupColumns(QHBoxLayout *row, const QList<QWidget *> &cells)
{
    const int stretch[] = {0, 7, 5, 6, 4, 6, 0};
    for (int i = 0; i < cells.size(); ++i) {
        if (i == 0)
            cells[i]->setFixedWidth(CRMHomeStyle::defaults().duplicateIndexWidth);
        if (i == 6)
            cells[i]->setFixedWidth(CRMHomeStyle::defaults().duplicateActionsWidth);
        row->addWidget(cells[i], stretch[i]);
    }
}

// A searched cell: one line, every occurrence of the search text marked; the full text as
// tooltip when it does not fit.
class CrmDupSearchedCell final : public QWidget {
public:
    CrmDupSearchedCell(QString text, QString query, QWidget *parent)
        : QWidget(parent), m_text(std::move(text)), m_query(std::move(query))
    {
        setObjectName(QStringLiteral("crmDupSearchedCell"));
        // A fixed minimum lets the cell become narrower than its text; otherwise a long name could
        // push its column out of line with the header.
        setMinimumWidth(CRMHomeStyle::defaults().duplicateCellMinWidth);
        // The font is also set on the widget, because sizeHint measures with fontMetrics() and has
        // to use the font that is painted.
        setFont(m_style.font());
    }
    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(m_text), fontMetrics().height()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintHighlightedText(&p, QRectF(rect()), m_text, m_query, m_style, Qt::AlignLeading | Qt::AlignVCenter,
                             HighlightedTextDirection::painter);
    }

private:
    QString m_text;
    QString m_query;
    AppTextStyle m_style{styles().colors().textColor, 400, AppTypeScale::body};
};

QLabel *crmDupLabel(const QString &text, QWidget *parent, bool muted = false)
{
    auto *label = PlainLabel::make(text, parent);
    const AppColors &colors = styles().colors();
    label->setFont(AppTextStyle{muted ? colors.mutedTextColor : colors.textColor, 400,
                                muted ? qreal(AppTypeScale::bodyLarge) : qreal(AppTypeScale::body)}
                       .font());
    if (muted)
        label->setStyleSheet(QStringLiteral("color: %1").arg(AppColors::toCss(colors.mutedTextColor)));
    // Replaces the minimum a label takes from its own text, so that long texts do not disturb the
    // shared column widths.
    label->setMinimumWidth(CRMHomeStyle::defaults().duplicateCellMinWidth);
    return label;
}

} // namespace

CrmLikeDuplicateCustomerTileWidget::CrmLikeDuplicateCustomerTileWidget(int index, CrmLikeDuplicateLeadRemoteModel lead,
                                                                       std::function<void(QString)> onRemoved,
                                                                       std::function<void(bool)> onLoading,
                                                                       const QString &search, QWidget *parent)
    : QWidget(parent), m_lead(std::move(lead)), m_onRemoved(std::move(onRemoved)), m_onLoading(std::move(onLoading))
{
    const AppColors &colors = styles().colors();
    setFixedHeight(CRMHomeStyle::defaults().duplicateRowHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppSpacing::sectionGap, 0, AppSpacing::sectionGap, 0);
    row->setSpacing(AppSpacing::controlPadding);
    auto *actions = new QWidget(this);
    auto *actionsRow = new QHBoxLayout(actions);
    actionsRow->setContentsMargins(0, 0, 0, 0);
    const int actionIcon = CRMHomeStyle::defaults().duplicateActionIcon;
    VDTertiaryTextButton *add =
        CloseGlyphButton::withGlyph(actions, styles().icons().addSquare, actionIcon, Tr::constantAdd(), [this] {
            launchDetached(act(true), QStringLiteral("CRM"), QStringLiteral("like duplicate"));
        });
    add->setColor(colors.successColor);
    VDTertiaryTextButton *remove =
        CloseGlyphButton::withGlyph(actions, styles().icons().deleteIcon, actionIcon, Tr::constantRemove(), [this] {
            launchDetached(act(false), QStringLiteral("CRM"), QStringLiteral("like duplicate"));
        });
    remove->setColor(colors.errorColor);
    // The "…" takes the place of the two buttons while a request runs, so the same row cannot be
    // sent twice from here.
    m_busy = crmDupLabel(QStringLiteral("…"), actions);
    m_busy->hide();
    actionsRow->addWidget(add);
    actionsRow->addWidget(remove);
    actionsRow->addWidget(m_busy);
    m_add = add;
    m_remove = remove;
    QLabel *remark = crmDupLabel(crmDupText(m_lead.remark), this);
    remark->setToolTip(PlainLabel::toolTip(m_lead.remark.value_or(QString())));
    // Trimmed like the text that loadPage sends, so the marks show what was searched for.
    const QString query = search.trimmed();
    // The query is captured by reference, which holds because the function is used only inside
    // this constructor.
    const auto searched = [this, &query](const std::optional<QString> &text) {
        return new CrmDupSearchedCell(crmDupText(text), query, this);
    };
    crmDupColumns(row, {crmDupLabel(CaptionWordOrder::rowNumber(index + 1), this), searched(m_lead.companyName),
                        searched(m_lead.country), searched(m_lead.email), searched(m_lead.amName), remark, actions});
}

// Adds or removes the lead of this row. The tile can be deleted during either co_await, for
// instance when the list redraws, so members are touched afterwards only while self is set.
QCoro::Task<void> CrmLikeDuplicateCustomerTileWidget::act(bool add)
{
    QPointer<CrmLikeDuplicateCustomerTileWidget> self(this);
    if (!add) {
        const QString title = Tr::crmRemoveLikeDuplicateTitle() + QLatin1Char('?');
        // The message contains markup, so the company name is escaped: a name such as "A<B" would
        // otherwise be read as a tag.
        const QString message = Tr::crmRemoveLikeDuplicateQuestion() + QStringLiteral("?<br><br><b>")
                                + crmDupText(m_lead.companyName).toHtmlEscaped() + QStringLiteral("</b>");
        const bool confirmed = co_await CRMGlobalFunctions::confirmedDelete(this, title, message, Tr::constantRemove());
        if (!self || !confirmed)
            co_return;
    }
    // Copied into the coroutine because they are needed after the request, when the tile and its
    // members may be gone. The list still has to hear that the row is no longer busy.
    const auto onLoading = m_onLoading;
    const auto onRemoved = m_onRemoved;
    const QString id = m_lead.id;
    m_add->hide();
    m_remove->hide();
    m_busy->show();
    // Raises the list's count of busy rows, which holds back further pages while the server's list
    // is changing.
    if (onLoading)
        onLoading(true);
    CrmLikeDuplicateUpdateLeadApiParamsModel params;
    params.identity = CrmSignedIn::identity();
    params.ids = {id};
    params.action = add ? CrmLikeDuplicateUpdateLeadActionEnum::add : CrmLikeDuplicateUpdateLeadActionEnum::remove;
    // Remembers the outcome past the catch block: the buttons and the busy count are restored in
    // both cases, the row leaves only after success.
    bool ok = false;
    try {
        if (add)
            co_await CRMController::instance().addLikeDuplicateLead(params);
        else
            co_await CRMController::instance().deleteLikeDuplicateLead(params);
        ok = true;
    } catch (...) {
        showFailureNotification(std::current_exception(), QStringLiteral("CRM"), QStringLiteral("like duplicate"));
    }
    if (self) {
        m_busy->hide();
        m_add->show();
        m_remove->show();
    }
    // Reported before the removal below. This may ask for the next page, but loadLeads waits 100
    // ms, so onRemoved has counted the row by the time the offset is worked out.
    if (onLoading)
        onLoading(false);
    if (ok) {
        // Only adding toggles the refresh of the tab counts. The controller is looked up with find
        // and tested, as it may no longer exist when the reply arrives.
        if (add)
            if (CRMController *crm = ControllerRegistry::find<CRMController>())
                crm->toggleRefreshTabCounts();
        // Adding and removing both take the lead out of this list. This comes last, because it
        // makes the list redraw and schedules this tile for deletion.
        if (onRemoved)
            onRemoved(id);
    }
}

CrmLikeDuplicateListViewWidget::CrmLikeDuplicateListViewWidget(std::function<void(double)> onTotal, QWidget *parent)
    : QWidget(parent), m_onTotal(std::move(onTotal))
{
    const auto [column, header, headerRow] = HeadedColumn::on(
        this, {AppSpacing::sectionGap, 0, AppSpacing::sectionGap, 0}, CRMHomeStyle::defaults().duplicateHeaderHeight);
    headerRow->setSpacing(AppSpacing::controlPadding);
    crmDupColumns(headerRow,
                  {crmDupLabel(QStringLiteral("#"), header, true), crmDupLabel(Tr::constantCompanyName(), header, true),
                   crmDupLabel(Tr::constantCountry(), header, true), crmDupLabel(Tr::constantEmail(), header, true),
                   crmDupLabel(Tr::crmAmColumn(), header, true), crmDupLabel(Tr::constantRemarks(), header, true),
                   crmDupLabel(Tr::crmActionsColumn(), header, true)});
    column->addWidget(new VDHorizontalDividerWidget(this));
    m_stack = new QStackedWidget(this);
    m_scroll = BareScrollArea::make(m_stack);
    auto *rows = new QWidget(m_scroll);
    m_rows = new QVBoxLayout(rows);
    VDLayoutItems::setTight(m_rows);
    // The stretch stays the last item and keeps a short list at the top. New rows are inserted at
    // count() - 1, just before it.
    m_rows->addStretch(1);
    m_scroll->setWidget(rows);
    m_stack->addWidget(m_scroll);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int offset) {
        QScrollBar *bar = m_scroll->verticalScrollBar();
        // Asks for the next page within 150 px of the end: with a maximum of 1000, from 850 on.
        // After an error scrolling does nothing, so a failing request is repeated only through the
        // retry button.
        if (!m_isLoading && !m_hasError && m_total && *m_total > m_leads.size() && offset >= bar->maximum() - 150)
            loadLeads();
    });
    CrmRetryPageOptions failed;
    failed.message = Tr::messageBannerSomethingWentWrong();
    // Retry on the full page starts again from the first page; the retry button under loaded rows
    // calls loadLeads and keeps them.
    failed.onRetry = [this] { rebuild(); };
    m_error = crmRetryPage(failed, m_stack);
    // The message widget is looked up inside the page so that loadPage can put in the reason of
    // the failure at hand.
    m_errorMessage = m_error->findChild<NoResultFoundWidget *>();
    m_stack->addWidget(m_error);
    NoResultFoundWidget::Options empty;
    empty.message = Tr::noResultFoundNoDataAvailable();
    m_empty = new NoResultFoundWidget(empty, m_stack);
    m_stack->addWidget(m_empty);
    column->addWidget(m_stack, 1);

    CRMController &crm = CRMController::instance();
    FiltersController &filters = FiltersController::instance(SideBarSections::name(SideBarEnum::crm));
    (new CoalescedChangeWatch(this, [this] { rebuild(); }))
        ->watch(crm.bindableRefreshLists())
        .watch(crm.bindableRefreshLikeDuplicates())
        .watch(filters.bindableSearchText());
    rebuild();
}

QList<CrmLikeDuplicateCustomerTileWidget *> CrmLikeDuplicateListViewWidget::tiles() const
{
    // Only direct children of the rows widget count. A tile passed to deleteLater stays a child
    // until the event loop deletes it, so it can still be listed right after a redraw.
    return m_scroll->widget()->findChildren<CrmLikeDuplicateCustomerTileWidget *>(Qt::FindDirectChildrenOnly);
}

void CrmLikeDuplicateListViewWidget::rebuild()
{
    // Makes every timer and reply still under way outdated; they compare this number before they
    // touch the list.
    ++m_generation;
    m_leads.clear();
    m_skip = 0;
    m_removedCount = 0;
    m_busyRows = 0;
    m_total.reset();
    // Set before the scroll bar is moved below: setValue can fire valueChanged, whose handler
    // would otherwise be free to ask for a page.
    m_isLoading = true;
    m_hasError = false;
    m_search = FiltersController::instance(SideBarSections::name(SideBarEnum::crm)).searchText();
    m_scroll->verticalScrollBar()->setValue(0);
    showState();
    loadLeads();
}

void CrmLikeDuplicateListViewWidget::loadLeads()
{
    const int generation = m_generation;
    // The short wait lets a removal that is just being reported finish first. The conditions are
    // tested after it, since the state can change meanwhile: a reload makes the request outdated,
    // and a busy row would shift the offsets.
    QTimer::singleShot(100, this, [this, generation] {
        if (m_generation != generation || m_busyRows > 0)
            return;
        // Goes on if the list is empty or nothing is loading. The empty case has to pass because
        // rebuild sets m_isLoading before it calls this; with rows present, the flag stops a
        // second request for the same page.
        if (!(m_leads.isEmpty() || !m_isLoading))
            return;
        if (m_total && m_leads.size() >= *m_total)
            return;
        // Read before the flag is cleared, because loadPage must know whether it repeats a failed
        // request.
        const bool afterFailure = m_hasError;
        m_isLoading = true;
        m_hasError = false;
        showState();
        launchDetached(loadPage(afterFailure, generation), QStringLiteral("CRM"), QStringLiteral("like duplicates"));
    });
}

QCoro::Task<void> CrmLikeDuplicateListViewWidget::loadPage(bool afterFailure, int generation)
{
    // Rows that left the list moved the rest of the server's list up. With an offset of 200 and 3
    // rows gone, the next page starts at 197; asking for 200 would skip three leads. A retry
    // leaves the offset alone, as m_removedCount is cleared only after success and would be
    // deducted twice, giving 194.
    if (!afterFailure)
        m_skip = qMax(0, m_skip - m_removedCount);
    if (!AuthController::instance().isLoggedIn())
        co_return;
    CrmLikeDuplicatesListApiParamsModel params;
    params.identity = CrmSignedIn::identity();
    params.skip = m_skip;
    params.limit = 200;
    if (m_search)
        params.search = m_search->trimmed();
    QPointer<CrmLikeDuplicateListViewWidget> self(this);
    CrmLikeDuplicateListResult result;
    try {
        result = co_await CRMController::instance().getLikeDuplicateList(params);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // An outdated failure leaves the display alone but is still reported below.
        if (self && m_generation == generation) {
            m_isLoading = false;
            m_hasError = true;
            // A refusal in the back-end's own words; anything else is "Something went wrong".
            m_errorMessage->setMessage(FailureReason::textFor(error, Tr::messageBannerSomethingWentWrong()));
            showState();
        }
        reportUnexpectedError(error, QStringLiteral("CRM"), QStringLiteral("like duplicates page"));
        co_return;
    }
    // The reply belongs to a closed list or to an earlier search, so its rows must not be mixed
    // in.
    if (!self || m_generation != generation)
        co_return;
    // The removals are now part of m_skip. The offset moves on only after success and by the same
    // 200 as the limit: after a request at 197 the next one starts at 397.
    m_removedCount = 0;
    m_skip += 200;
    m_total = result.total;
    if (m_onTotal)
        m_onTotal(result.total);
    m_leads.append(result.leads);
    m_isLoading = false;
    showState();
    // Sent last, so a receiver finds the rows and the total already up to date.
    emit pageLoaded();
}

void CrmLikeDuplicateListViewWidget::onRemoved(const QString &id)
{
    for (qsizetype i = 0; i < m_leads.size(); ++i) {
        if (m_leads[i].id == id) {
            m_leads.removeAt(i);
            ++m_removedCount;
            // The total goes down with the rows so that the test for more pages stays right: 200
            // of 250 becomes 199 of 249, still 50 to load.
            if (m_total)
                *m_total -= 1;
            break;
        }
    }
    showState();
}

void CrmLikeDuplicateListViewWidget::showState()
{
    // Deleted later, not at once, because this can run from a callback of one of these tiles,
    // whose act is still executing.
    for (CrmLikeDuplicateCustomerTileWidget *tile : tiles())
        tile->deleteLater();
    // Can be deleted directly: its retry button gets here only through the timer in loadLeads,
    // never within its own press.
    delete m_trailer;
    m_trailer = nullptr;
    QWidget *rows = m_scroll->widget();
    // The callbacks can arrive after the list has been closed, so they hold a guarded pointer
    // instead of this.
    QPointer<CrmLikeDuplicateListViewWidget> self(this);
    for (int i = 0; i < m_leads.size(); ++i) {
        auto *tile = new CrmLikeDuplicateCustomerTileWidget(
            i, m_leads[i],
            [self](const QString &id) {
                if (self)
                    self->onRemoved(id);
            },
            [self](bool busy) {
                if (!self)
                    return;
                self->m_busyRows += busy ? 1 : -1;
                QScrollBar *bar = self->m_scroll->verticalScrollBar();
                // When the last busy row is done, a page held back meanwhile is asked for again,
                // if at least one full page is loaded and the view is within 200 px of the end.
                // The finished row is still in m_leads here, so exactly 200 rows are enough.
                if (!busy && self->m_busyRows == 0 && self->m_leads.size() >= 200
                    && bar->value() >= bar->maximum() - 200)
                    self->loadLeads();
            },
            m_search.value_or(QString()), rows);
        m_rows->insertWidget(m_rows->count() - 1, tile);
    }
    // The trailer stands only under loaded rows: "…" while the next page loads, a retry button
    // after it failed. With no rows, the page chosen below says what is going on.
    if (!m_leads.isEmpty() && (m_isLoading || m_hasError)) {
        m_trailer = new QWidget(rows);
        auto *box = new QHBoxLayout(m_trailer);
        if (m_hasError) {
            auto *retry = new VDPrimaryTextButton(Tr::constantRetry(), m_trailer);
            retry->setOnPressed([this] { loadLeads(); });
            box->addWidget(retry, 0, Qt::AlignCenter);
        } else {
            box->addWidget(crmDupLabel(QStringLiteral("…"), m_trailer), 0, Qt::AlignCenter);
        }
        m_rows->insertWidget(m_rows->count() - 1, m_trailer);
    }
    // Loaded rows always keep the list in view, even after an error. During the first load the
    // list page is shown without rows; the error or the empty page follows only when nothing is
    // loaded and nothing is loading.
    if (!m_leads.isEmpty() || m_isLoading)
        m_stack->setCurrentWidget(m_scroll);
    else
        m_stack->setCurrentWidget(m_hasError ? m_error : m_empty);
}
