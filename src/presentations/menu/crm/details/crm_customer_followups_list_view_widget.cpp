/*
 * Shows one customer's follow-ups as a conversation and pages older ones in from the top. A load
 * goes through loadFollowups, which renders the loading state and starts a short timer; the timer
 * runs fetch, which awaits the controller's reply, stores it in m_state and renders again. Each
 * render works from m_state, m_loading and m_error, choosing a placeholder when m_state is empty
 * and the scrolling list otherwise. A load that should start over needs reset first, since that
 * empties m_state and advances m_generation, by which fetch recognises outdated replies.
 */
#include "crm_customer_followups_list_view_widget.h"

#include "widgets/base/bare_scroll_area.h"
#include "presentations/menu/crm/crm_reply_or_none.h"
#include "l10n/app_date_format.h"
#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/detached_task.h"
#include "core/coalesced_change_watch.h"
#include "data/models/remote/params/crm_params_models.h"
#include "functions/crm/crm_customer_detail_rules.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/crm_retry_page.h"
#include "presentations/menu/crm/details/crm_details_style.h"
#include "presentations/menu/crm/labels/crm_add_labels_button.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/base/vd_shimmer_box.h"
#include "presentations/menu/crm/crm_signed_in.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using CrmCustomerDetailRules::presentValue;

// Finds the id by which renderList tells the user's own follow-ups from the rest. An administrator
// goes by the first amDetails entry, anyone else by the user id taken from the profile. The result
// is empty without a login, without an entry for an administrator, or when the id itself is
// missing.
std::optional<QString> crmFollowupsOwnId()
{
    const std::optional<LoginLocalModel> login = AuthController::instance().loginModel();
    if (!login)
        return std::nullopt;
    if (AuthController::instance().accessLevel().isAdmin) {
        if (!login->amDetails || login->amDetails->isEmpty())
            return std::nullopt;
        return presentValue(login->amDetails->first().id);
    }
    const QString userId = CrmIdentityParams::fromProfile(login->profile).userId;
    return userId.isEmpty() ? std::nullopt : std::optional<QString>(userId);
}

QString crmFollowupTime(const QDateTime &at, const QString &format)
{
    return AppDateFormat::format(at, format);
}

QWidget *crmFollowupPill(const AppIcon &icon, const QString &text, const QColor &color, qreal tint, QWidget *parent)
{
    auto *pill = new QWidget(parent);
    pill->setObjectName(QStringLiteral("crmFollowupPill"));
    // A plain QWidget needs this attribute to paint the background and border of its style sheet.
    pill->setAttribute(Qt::WA_StyledBackground);
    // The object name in the selector keeps the border and background off the two labels inside.
    // The values fill the markers by number, not by position, so the border colour is passed
    // second although %3 stands before %2 in the text.
    pill->setStyleSheet(
        QStringLiteral("QWidget#crmFollowupPill { background: %1; border: %3px solid %2; border-radius: %4px; }")
            .arg(AppColors::toCss(AppColors::withOpacity(color, tint)),
                 AppColors::toCss(AppColors::withOpacity(color, 0.25)),
                 QString::number(CRMDetailsStyle::defaults().line),
                 QString::number(CRMDetailsStyle::defaults().chipRadius)));
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(AppSpacing::itemGap, AppSpacing::textGap, AppSpacing::itemGap, AppSpacing::textGap);
    row->setSpacing(AppSpacing::inlineGap);
    auto *glyph = PlainLabel::make(pill);
    glyph->setPixmap(icon.pixmap(AppTypeScale::bodyLarge, color, pill->devicePixelRatioF()));
    row->addWidget(glyph);
    auto *label = PlainLabel::make(text, pill);
    label->setObjectName(QStringLiteral("crmFollowupPillText"));
    label->setFont(AppTextStyle{color, 500, AppTypeScale::caption}.font());
    label->setStyleSheet(QStringLiteral("color: %1").arg(AppColors::toCss(color)));
    row->addWidget(label);
    return pill;
}

// Builds one follow-up from top to bottom: author name, remark with its time, then status and
// reminder pills. Parts without a value are left out. The own flag decides the side, the tint and
// the order within each row.
QWidget *crmFollowupBubble(const CrmFollowupRemoteModel &followup, bool own, QWidget *parent)
{
    const AppColors &colors = styles().colors();
    auto *bubble = new QWidget(parent);
    bubble->setObjectName(own ? QStringLiteral("crmFollowupOwn") : QStringLiteral("crmFollowupOther"));
    auto *column = new QVBoxLayout(bubble);
    column->setContentsMargins(AppSpacing::groupGap, 0, AppSpacing::groupGap, 0);
    column->setSpacing(AppSpacing::chipInset);
    // Leading and trailing follow the layout direction, so own notes sit on the right in a
    // left-to-right layout and on the left in a right-to-left one.
    const Qt::Alignment side = own ? Qt::AlignTrailing : Qt::AlignLeading;
    const QString time = crmFollowupTime(followup.followupDate, QStringLiteral("hh:mm AP"));
    if (const std::optional<QString> name = presentValue(followup.amName)) {
        auto *label = PlainLabel::make(*name, bubble);
        label->setFont(AppTextStyle{colors.mutedTextColor, 400, AppTypeScale::caption}.font());
        column->addWidget(label, 0, side);
    }
    const std::optional<QString> remark = presentValue(followup.remark);
    if (remark) {
        auto *line = new QHBoxLayout;
        line->setSpacing(AppSpacing::controlPadding);
        auto *text = PlainLabel::make(*remark, bubble);
        text->setObjectName(QStringLiteral("crmFollowupRemark"));
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setFont(AppTextStyle{colors.textColor, 500, AppTypeScale::body}.font());
        const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
        // Style sheet corners are physical and don't mirror with the layout, so the tail corner is
        // worked out by hand. Own notes in left-to-right give true != false, a tail at the bottom
        // right; own notes in right-to-left give true != true, a tail at the bottom left.
        const bool sharpRight = own != rtl;
        const CRMDetailsStyle &style = CRMDetailsStyle::defaults();
        // Each chained arg call fills the lowest marker still left, so the order of the calls must
        // match the numbering. The last one fills both %6 markers, the two top corners.
        text->setStyleSheet(QStringLiteral("QLabel#crmFollowupRemark { background: %1; padding: %4px %5px;"
                                           " border-top-left-radius: %6px; border-top-right-radius: %6px;"
                                           " border-bottom-left-radius: %2px; border-bottom-right-radius: %3px; }")
                                .arg(AppColors::toCss(own ? AppColors::withOpacity(colors.accentColor, 0.12)
                                                          : AppColors::withOpacity(colors.mutedTextColor, 0.12)))
                                .arg(QString::number(sharpRight ? style.bubbleRadius : style.bubbleTailRadius))
                                .arg(QString::number(sharpRight ? style.bubbleTailRadius : style.bubbleRadius))
                                .arg(QString::number(AppSpacing::gap))
                                .arg(QString::number(AppSpacing::groupGap))
                                .arg(QString::number(style.bubbleRadius)));
        auto *at = PlainLabel::make(time, bubble);
        at->setFont(AppTextStyle{colors.mutedTextColor, 400, AppTypeScale::caption}.font());
        // The stretch and the fixed spacing lie on the side away from the bubble's edge, so even a
        // long remark leaves a gap there. The time stands on the inner side of the text, level
        // with its bottom.
        if (own) {
            line->addSpacing(AppSpacing::sectionBreak);
            line->addStretch(1);
            line->addWidget(at, 0, Qt::AlignBottom);
            line->addWidget(text, 0);
        } else {
            line->addWidget(text, 0);
            line->addWidget(at, 0, Qt::AlignBottom);
            line->addStretch(1);
            line->addSpacing(AppSpacing::sectionBreak);
        }
        column->addLayout(line);
    }
    const std::optional<QString> status = presentValue(followup.followupStatus);
    if (status || followup.scheduleDate) {
        column->addSpacing(AppSpacing::chipInset);
        auto *row = new QHBoxLayout;
        row->setSpacing(AppSpacing::gap);
        // The stretch goes before the pills for own notes and after them for others, which pushes
        // the row to the same side as the bubble.
        if (own)
            row->addStretch(1);
        if (status) {
            const CrmFollowupStatusIcon icon = CRMController::getFollowupStatusIcon(status);
            row->addWidget(crmFollowupPill(icon.icon, *status, CRMController::getCustomerFollowupStatusColor(status),
                                           0.1, bubble));
        }
        if (followup.scheduleDate)
            row->addWidget(
                crmFollowupPill(styles().icons().reminder,
                                crmFollowupTime(*followup.scheduleDate, QStringLiteral("MMM dd, yyyy hh:mm AP")),
                                colors.accentColor, 0.05, bubble));
        // With no remark there is no text line to carry the time, so this row shows it instead.
        if (!remark) {
            auto *at = PlainLabel::make(time, bubble);
            at->setFont(AppTextStyle{colors.mutedTextColor, 400, AppTypeScale::caption}.font());
            row->addWidget(at);
        }
        if (!own)
            row->addStretch(1);
        column->addLayout(row);
    }
    return bubble;
}

// Builds the loading bars. With headings it makes two day groups of three bars for an empty view;
// without, a single group of three to stand above follow-ups already listed.
QWidget *crmFollowupShimmers(QWidget *parent, bool withHeadings)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(AppSpacing::groupGap, AppSpacing::controlPadding, AppSpacing::groupGap,
                               AppSpacing::controlPadding);
    column->setSpacing(AppSpacing::blockGap);
    for (int group = 0; group < (withHeadings ? 2 : 1); ++group) {
        if (withHeadings) {
            auto *heading = new VDShimmerBox(AppSpacing::itemGap, box);
            heading->setFixedSize(CRMDetailsStyle::defaults().followupsLoaderHeading);
            column->addWidget(heading, 0, Qt::AlignHCenter);
        }
        // Pixels left free after each bar, uneven so that the bars look like messages of different
        // lengths.
        for (const int free : {130, 100, 150}) {
            auto *row = new QHBoxLayout;
            auto *bar = new VDShimmerBox(AppSpacing::sectionGap, box);
            bar->setFixedHeight(CRMDetailsStyle::defaults().followupsLoaderBubble);
            row->addWidget(bar, 1);
            row->addSpacing(free);
            column->addLayout(row);
        }
    }
    return box;
}

} // namespace

CRMCustomerFollowupsListViewWidget::CRMCustomerFollowupsListViewWidget(QString customerId, QString customerName,
                                                                       QString customerType, bool showAddLabel,
                                                                       QWidget *parent)
    : QWidget(parent), m_customerId(std::move(customerId)), m_customerName(std::move(customerName)),
      m_customerType(std::move(customerType)), m_showAddLabel(showAddLabel)
{
    setObjectName(QStringLiteral("CRMCustomerFollowupsListViewWidget"));
    m_column = new QVBoxLayout(this);
    VDLayoutItems::setTight(m_column);
    m_debounce = new QTimer(this);
    // Single shot, so each start leads to at most one fetch.
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(75);
    connect(m_debounce, &QTimer::timeout, this, [this] {
        // The flag is taken and cleared before the fetch begins, so a scroll request made while
        // the reply is awaited belongs to the next load.
        const bool toEnd = m_pendingScrollToEnd;
        m_pendingScrollToEnd = false;
        launchDetached(fetch(toEnd), QStringLiteral("CRM"), QStringLiteral("follow-ups"));
    });
    CRMController &crm = CRMController::instance();
    connect(&crm, &CRMController::newFollowupsStream, this, &CRMCustomerFollowupsListViewWidget::onNewFollowup);
    (new CoalescedChangeWatch(this, [this] {
        // A refresh of the details starts over from the first page, but m_selectedAmId stays, so
        // the chosen filter still applies.
        reset();
        loadFollowups(true);
    }))->watch(crm.bindableRefreshDetails());
    render();
    loadFollowups(true);
}

// Stores the filter before resetting, since fetch reads it only when the timer fires. The list of
// account managers is kept, so the selector stays usable while the new page loads.
void CRMCustomerFollowupsListViewWidget::selectAm(std::optional<QString> amId)
{
    m_selectedAmId = std::move(amId);
    reset();
    loadFollowups(true);
}

// Drops the stored pages and makes replies still under way obsolete. It draws nothing, so callers
// follow it with loadFollowups, which renders and starts the request.
void CRMCustomerFollowupsListViewWidget::reset()
{
    ++m_generation;
    m_loading = true;
    m_error = false;
    m_state.reset();
}

// Requests a page without fetching at once. On an empty list, repeated calls restart the timer:
// calls at 0 and 50 ms give a single fetch at about 125 ms.
void CRMCustomerFollowupsListViewWidget::loadFollowups(bool scrollToEnd)
{
    // With follow-ups on screen, a second request during a load is ignored, which keeps scrolling
    // from asking for several pages at once. An empty list passes, because reset sets m_loading
    // before its caller gets here.
    if (!m_state.isEmpty() && m_loading)
        return;
    // Once asked for, the jump to the end holds until the timer fires, even if a later call passes
    // false.
    m_pendingScrollToEnd = m_pendingScrollToEnd || scrollToEnd;
    m_loading = true;
    // m_error is left alone here, as fetch still has to read it to learn whether the previous load
    // failed.
    render();
    m_debounce->start();
}

// Loads one page and shows the result. Everything taken from the widget for the request is read
// before the await, because the widget may be gone or reset when the coroutine resumes.
QCoro::Task<void> CRMCustomerFollowupsListViewWidget::fetch(bool toEnd)
{
    QPointer<CRMCustomerFollowupsListViewWidget> self(this);
    // Read before it is cleared: takeNextPage needs to know whether the previous attempt failed
    // when it picks the page.
    const bool lastFailed = m_error;
    m_error = false;
    const quint64 generation = m_generation;
    CrmFollowupListApiParamsModel params;
    params.identity = CrmSignedIn::identity();
    params.page = m_state.takeNextPage(lastFailed);
    params.customerId = m_customerId;
    params.custType = m_customerType;
    params.amId = m_selectedAmId;
    const std::optional<CrmFollowupListResult> reply =
        co_await crmReplyOrNone(CRMController::instance().getCustomerFollowups(params), QStringLiteral("follow-ups"));
    // The pointer is tested first, since comparing m_generation reads a member of the widget. A
    // reply from before a reset leaves m_loading untouched, because that flag now belongs to the
    // newer load.
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    if (!reply) {
        // Stored follow-ups are kept on failure, so render shows either the full retry page or,
        // with a list present, a Retry button at its top.
        m_error = true;
        render();
        co_return;
    }
    m_amList = reply->followupAmList;
    m_state.appendReply(reply->followups, reply->total);
    // Older follow-ups are added above, so the distance from the bottom is what stays meaningful.
    // It must be measured before render swaps the content. With a maximum of 1000 and a value of
    // 80 it is 920; if the maximum grows to 1800, the value becomes 880 and the same notes stay in
    // view.
    const int fromBottom =
        m_scroll ? m_scroll->verticalScrollBar()->maximum() - m_scroll->verticalScrollBar()->value() : 0;
    render();
    // The delay gives the new content time to be laid out, as the scroll bar's maximum is out of
    // date until then. With this as context, the timer does nothing once the widget is destroyed.
    QTimer::singleShot(50, this, [this, toEnd, fromBottom] {
        // A reset and reload within those 50 ms replaces the list with a placeholder and clears
        // m_scroll.
        if (!m_scroll)
            return;
        QScrollBar *bar = m_scroll->verticalScrollBar();
        if (toEnd)
            scrollToEnd();
        else
            bar->setValue(bar->maximum() - fromBottom);
    });
}

// Asks for the next page when the view comes near the top. After a failure it stays idle, so that
// scrolling doesn't repeat the request by itself and the Retry button decides.
void CRMCustomerFollowupsListViewWidget::onScrolled()
{
    if (m_loading || m_error || !m_state.total() || m_state.allLoaded() || !m_scroll)
        return;
    // Older pages belong above, so it is the distance from the top that counts: a value of 100 or
    // less starts the load.
    if (m_scroll->verticalScrollBar()->value() <= 100)
        loadFollowups(false);
}

void CRMCustomerFollowupsListViewWidget::scrollToEnd()
{
    if (m_scroll)
        m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
}

// Adds a follow-up announced by the controller without a reload. merge gets the customer's id and
// type and returns false when there is nothing to show, in which case the view and its scroll
// position stay as they are.
void CRMCustomerFollowupsListViewWidget::onNewFollowup(const CrmFollowupRemoteModel &followup)
{
    if (!m_state.merge(followup, m_customerId, m_customerType))
        return;
    // An author new to the list is added, which can bring up the selector if this makes a second
    // account manager.
    if (followup.amId && !m_amList.contains(*followup.amId))
        m_amList.insert(*followup.amId, followup.amName.value_or(QString()));
    render();
    QTimer::singleShot(50, this, &CRMCustomerFollowupsListViewWidget::scrollToEnd);
}

// Brings the whole view in line with the current state. The placeholder is rebuilt each time,
// while the header and the scroll area are kept where possible.
void CRMCustomerFollowupsListViewWidget::render()
{
    renderHeader();
    delete m_placeholder;
    m_placeholder = nullptr;
    if (m_state.isEmpty())
        renderPlaceholder();
    else
        renderList();
}

// The header over the list, while it has something to offer: the account manager selector when
// more than one wrote, and Add Label.
void CRMCustomerFollowupsListViewWidget::renderHeader()
{
    const bool manyAms = m_amList.size() > 1;
    // The header is built on first need and afterwards only shown or hidden. Index 0 keeps it
    // above the list or placeholder, whichever was added earlier.
    if ((manyAms || m_showAddLabel) && !m_header) {
        m_header = new QWidget(this);
        m_header->setObjectName(QStringLiteral("crmFollowupsHeader"));
        auto *row = new QHBoxLayout(m_header);
        row->setContentsMargins(AppSpacing::groupGap, AppSpacing::gap, AppSpacing::groupGap, AppSpacing::gap);
        m_amBox = new QWidget(m_header);
        auto *amRow = new QHBoxLayout(m_amBox);
        amRow->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_amBox);
        row->addStretch(1);
        if (m_showAddLabel) {
            const QString title = Tr::constantAddLabel() + QStringLiteral(" to \"") + m_customerName + QLatin1Char('"');
            row->addWidget(new CRMAddLabelsButton(true, title, m_customerId, m_customerType, m_header));
        }
        m_column->insertWidget(0, m_header);
    }
    if (m_header)
        m_header->setVisible(manyAms || m_showAddLabel);
    if (m_amBox) {
        // The selector is rebuilt on each render, so its caption and entries follow m_amList. Only
        // direct children are collected, as deeper ones go with their parents, and this runs
        // before the new selector is added.
        for (QWidget *old : m_amBox->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            old->deleteLater();
    }
    if (manyAms && m_amBox)
        m_amBox->layout()->addWidget(amSelector());
}

// The account manager selector: everyone, then each account manager who wrote.
QWidget *CRMCustomerFollowupsListViewWidget::amSelector()
{
    // A selected id that the current list doesn't contain falls back to the caption for everyone.
    const QString caption = m_selectedAmId && m_amList.contains(*m_selectedAmId)
                                ? m_amList.value(*m_selectedAmId).toString()
                                : Tr::constantEveryone();
    auto *button = new VDSecondaryTextButton(caption, nullptr);
    button->setObjectName(QStringLiteral("crmFollowupsAmSelector"));
    button->setIconGlyph(styles().icons().arrowDown.glyph());
    auto *menu = new VDDropdownWidget(button, m_amBox);
    auto *controller = new VDDropDownController(menu);
    menu->setController(controller);
    VDDropDownEntries entries;
    QPointer<CRMCustomerFollowupsListViewWidget> self(this);
    VDDropDownTileDataEntity everyone;
    everyone.title = Tr::constantEveryone();
    // The choice is applied from the event loop, after the tap handler has returned, because
    // selectAm renders and thereby discards the menu the tap came from. The guarded pointer covers
    // a tap that arrives after the widget is gone.
    everyone.onTap = [self](const QVariant &) {
        if (self)
            QTimer::singleShot(0, self, [self] { self->selectAm(std::nullopt); });
    };
    entries.append(everyone);
    for (auto it = m_amList.begin(); it != m_amList.end(); ++it) {
        VDDropDownTileDataEntity entry;
        entry.title = it.value().toString();
        const QString id = it.key();
        entry.onTap = [self, id](const QVariant &) {
            if (self)
                QTimer::singleShot(0, self, [self, id] { self->selectAm(id); });
        };
        entries.append(entry);
    }
    menu->setEntries(entries);
    button->setOnPressed([controller, button] { controller->show(button); });
    return menu;
}

// No follow-ups to list: the shimmers while they load, the failure with Retry, or the empty note.
void CRMCustomerFollowupsListViewWidget::renderPlaceholder()
{
    // Clearing the pointer makes renderList build and connect a new scroll area later, and tells
    // delayed scroll calls that there is nothing to move.
    delete m_scroll;
    m_scroll = nullptr;
    // Loading is tested before the error, because m_error can still be set from the last attempt
    // until fetch clears it.
    if (m_loading) {
        m_placeholder = crmFollowupShimmers(this, true);
    } else if (m_error) {
        m_placeholder = crmRetryPage({QString(), QStringLiteral("crmFollowupsRetry"),
                                      CRMDetailsStyle::defaults().followupsStateImage,
                                      Tr::messageBannerSomethingWentWrong(), AppSpacing::pageBreak,
                                      [this] {
                                          reset();
                                          loadFollowups(true);
                                      }},
                                     this);
    } else {
        NoResultFoundWidget::Options options;
        options.imageSize = CRMDetailsStyle::defaults().followupsStateImage;
        options.message = Tr::constantNoFollowUpsFound();
        m_placeholder = new NoResultFoundWidget(options, this);
        m_placeholder->setObjectName(QStringLiteral("crmFollowupsEmpty"));
    }
    m_column->addWidget(m_placeholder, 1);
}

// The follow-ups, a heading a day, newest last.
void CRMCustomerFollowupsListViewWidget::renderList()
{
    const AppColors &colors = styles().colors();
    // The scroll area is reused across renders and only its content is replaced, so the scroll
    // signal is connected once per area.
    if (!m_scroll) {
        m_scroll = BareScrollArea::make(this, BareScrollArea::Trait::noSideways);
        m_scroll->setObjectName(QStringLiteral("crmFollowupsScroll"));
        connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });
        m_column->addWidget(m_scroll, 1);
    }
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("crmFollowupsContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, AppSpacing::controlPadding, 0, AppSpacing::controlPadding);
    column->setSpacing(AppSpacing::blockGap);
    // Takes up spare height above the follow-ups, so that a short conversation rests at the
    // bottom.
    column->addStretch(1);
    // The loading bars and the Retry button come before the days, at the top, where the older page
    // will appear.
    if (m_loading)
        column->addWidget(crmFollowupShimmers(content, false));
    if (m_error) {
        auto *retry = new VDPrimaryTextButton(Tr::constantRetry(), content);
        retry->setObjectName(QStringLiteral("crmFollowupsMoreRetry"));
        // Unlike Retry on the full page, this doesn't reset: the loaded pages stay, and m_error
        // tells fetch that the last attempt failed.
        retry->setOnPressed([this] { loadFollowups(false); });
        column->addWidget(retry, 0, Qt::AlignHCenter);
    }
    const bool admin = AuthController::instance().accessLevel().isAdmin;
    const std::optional<QString> ownId = crmFollowupsOwnId();
    const QDate today = QDate::currentDate();
    const QList<CrmFollowupsListState::Day> &days = m_state.days();
    // m_state holds the newest day first and the newest follow-up first within a day, so both
    // loops run backwards to put the oldest on top.
    for (auto day = days.crbegin(); day != days.crend(); ++day) {
        auto *heading = PlainLabel::make(CrmFollowupsListState::dayHeading(day->day, today), content);
        heading->setObjectName(QStringLiteral("crmFollowupDay"));
        heading->setFont(AppTextStyle{colors.textColor, 500, AppTypeScale::caption}.font());
        heading->setStyleSheet(
            QStringLiteral("QLabel#crmFollowupDay { background: %1; border-radius: %2px; padding: %3px %4px; }")
                .arg(AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.12)),
                     QString::number(CRMDetailsStyle::defaults().dayRadius), QString::number(AppSpacing::itemGap),
                     QString::number(AppSpacing::groupGap)));
        column->addWidget(heading, 0, Qt::AlignHCenter);
        for (auto f = day->followups.crbegin(); f != day->followups.crend(); ++f)
            column->addWidget(crmFollowupBubble(*f, CrmFollowupsListState::isOwn(*f, admin, ownId), content));
    }
    // setWidget deletes the widget it replaces at once, so the old content is taken out first. It
    // may hold the Retry button whose press led to this render, hence the deferred deletion.
    QWidget *old = m_scroll->takeWidget();
    m_scroll->setWidget(content);
    if (old)
        old->deleteLater();
}
