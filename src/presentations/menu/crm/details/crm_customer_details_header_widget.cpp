/*
 * Draws the head of a customer's details page: the name with a lock icon, then a line with flag,
 * country, expiry chip and the lock, unlock and release buttons. The body is built from m_record
 * and thrown away on each rebuild, which follows a new record, a change of access level or login,
 * and the arrival of the account managers. The buttons start detached tasks whose callbacks hold a
 * guarded pointer, since the header may be gone when the answer comes. A lock change returns
 * through onLockToggled, which informs the owner and then reloads the details or patches the
 * record.
 */
#include "crm_customer_details_header_widget.h"

#include "presentations/menu/crm/crm_fresh_body.h"
#include "l10n/app_date_format.h"
#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "data/models/remote/params/crm_params_models.h"
#include "functions/crm/crm_customer_detail_rules.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/crm_global_functions.h"
#include "presentations/menu/crm/details/crm_details_style.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/base/widget_glow.h"
#include "widgets/shared/crm_components_builder.h"
#include "presentations/menu/crm/crm_signed_in.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using CrmCustomerDetailRules::presentValue;

// One clock for all headers, not one for each. It is empty until setClock fills it, and
// crmHeaderNow then uses the system time.
CRMCustomerDetailsHeaderWidget::Clock &crmHeaderClock()
{
    static CRMCustomerDetailsHeaderWidget::Clock clock;
    return clock;
}

QDateTime crmHeaderNow()
{
    return crmHeaderClock() ? crmHeaderClock()() : QDateTime::currentDateTime();
}

QString crmHeaderDate(const QDateTime &date)
{
    return AppDateFormat::format(date, QStringLiteral("MMM dd, yyyy"));
}

// Starts from the default style and replaces only the background. The parent may be null, as it is
// for the button that the lock menu wraps.
VDPrimaryTextButton *crmHeaderButton(const QString &text, const QColor &color, const QString &name, QWidget *parent)
{
    auto *button = new VDPrimaryTextButton(text, parent);
    button->setObjectName(name);
    VDPrimaryTextButtonStyle style = VDPrimaryTextButtonStyle::defaults();
    style.background = color;
    button->setStyle(style);
    button->setFontSize(AppTypeScale::note);
    return button;
}

} // namespace

CRMCustomerDetailsHeaderWidget::CRMCustomerDetailsHeaderWidget(
    CrmLeadDetailRemoteModel record, QString fromTab, std::function<void(const CrmLeadRemoteModel &)> onLeadUpdated,
    std::function<void()> onChanged, QWidget *parent)
    : QWidget(parent), m_record(std::move(record)), m_fromTab(std::move(fromTab)),
      m_onLeadUpdated(std::move(onLeadUpdated)), m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("CRMCustomerDetailsHeader"));
    // The column and the menu controller must exist before rebuild: it adds the body to the one
    // and hands the other to the lock menu.
    m_column = new QVBoxLayout(this);
    VDLayoutItems::setTight(m_column);
    m_lockMenu = new VDDropDownController(this);
    rebuild();

    // buildButtons reads the access level and the signed-in user once, while building, so a change
    // of either needs a new body.
    AuthController &auth = AuthController::instance();
    auto *watch = new CoalescedChangeWatch(this, [this] { rebuild(); });
    watch->watch(auth.bindableAccessLevel());
    watch->watch(auth.bindableLoginModel());

    SettingsController &settings = SettingsController::instance();
    // The lock menu is filled from this list. It is fetched only when it is still empty and
    // someone is signed in; until it arrives an admin's menu has no entries.
    if (settings.vtxAmUsers().isEmpty() && auth.isLoggedIn()) {
        QPointer<CRMCustomerDetailsHeaderWidget> self(this);
        // The coroutine takes the pointer as a parameter and captures nothing. Parameters are
        // copied into the coroutine's frame, while captures would vanish with the temporary lambda
        // at the first suspension.
        launchDetached(
            [](QPointer<CRMCustomerDetailsHeaderWidget> header) -> QCoro::Task<void> {
                co_await CRMGlobalFunctions::loadAccountManagers();
                // The header can be destroyed while the request runs, so it is checked again after
                // the wait.
                if (!header)
                    co_return;
                // The rebuild runs from the event loop and not inside the resumed coroutine. With
                // the header as its context, the timer call is dropped if the header goes first.
                QTimer::singleShot(0, header, [header] {
                    if (!header)
                        return;
                    // An open menu hangs on a button that rebuild is about to replace, so it is
                    // closed first.
                    header->m_lockMenu->hide();
                    header->rebuild();
                });
            }(self),
            QStringLiteral("CRM"), QStringLiteral("account managers"));
    }
}

CRMCustomerDetailsHeaderWidget::~CRMCustomerDetailsHeaderWidget()
{
    // Runs while the menu controller still exists: as a child of the header it is deleted only
    // after this body has ended.
    m_lockMenu->dispose();
}

void CRMCustomerDetailsHeaderWidget::setRecord(CrmLeadDetailRemoteModel record)
{
    m_record = std::move(record);
    rebuild();
}

// Changes the time for every header, but redraws none: a header shows the new time at its next
// rebuild. An empty function brings back the system time.
void CRMCustomerDetailsHeaderWidget::setClock(Clock clock)
{
    crmHeaderClock() = std::move(clock);
}

// A missing or invalid date gives none, and buildExpiryChip then makes no chip at all. Day 0 still
// counts as to come, so it reads as expiring; from -1 on it reads as expired.
std::optional<QString> CRMCustomerDetailsHeaderWidget::expiryTooltip(const std::optional<QDateTime> &expiry,
                                                                     const QDateTime &now)
{
    if (!expiry || !expiry->isValid())
        return std::nullopt;
    const qint64 days = CrmCustomerDetailRules::expiryDays(*expiry, now);
    return (days >= 0 ? Tr::constantExpiresOn() : Tr::constantExpiredOn()) + QStringLiteral(": ")
           + crmHeaderDate(*expiry);
}

// The nearer the expiry, the more glows: 0 to 2 days give 2, 3 to 5 give 1, and 6 or more give 0.
// A date already past, such as -1, gives 0 as well.
int CRMCustomerDetailsHeaderWidget::expiryGlowCount(qint64 days)
{
    if (days < 0)
        return 0;
    if (days <= 2)
        return 2;
    return days <= 5 ? 1 : 0;
}

void CRMCustomerDetailsHeaderWidget::rebuild()
{
    auto *column = crmFreshBody<QVBoxLayout>(m_body, this, AppSpacing::itemGap);
    column->addWidget(buildNameLine());

    const std::optional<QString> country = presentValue(m_record.country);
    const std::optional<QString> iso2 = presentValue(m_record.countryIso2);
    // Either value is enough for the second line; with only the code, the flag stands without a
    // name. With neither, the line is left out, and the expiry chip and the buttons with it.
    if (country || iso2) {
        auto *line = new QWidget(m_body);
        line->setObjectName(QStringLiteral("crmHeaderSecondLine"));
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppSpacing::controlPadding);
        VDCountryFlagViewerParams flag;
        flag.countryIso2 = iso2.value_or(QString());
        flag.country = country.value_or(QString());
        row->addWidget(new VDCountryFlagViewerWidget(flag, line));
        if (country) {
            auto *name = PlainLabel::make(*country, line);
            name->setFont(AppTextStyle{styles().colors().textColor, 400, AppTypeScale::bodyLarge}.font());
            row->addWidget(name);
        }
        // The chip is made without a parent, so the line adopts it here. Null means that there is
        // no expiry date to show.
        if (QWidget *chip = buildExpiryChip()) {
            chip->setParent(line);
            row->addWidget(chip);
        }
        // The stretch comes before the buttons and so pushes them to the right end of the line.
        row->addStretch(1);
        buildButtons(row);
        column->addWidget(line);
    }
    m_column->addWidget(m_body);
}

QWidget *CRMCustomerDetailsHeaderWidget::buildNameLine()
{
    const AppColors &colors = styles().colors();
    auto *line = new QWidget(m_body);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppSpacing::itemGap);
    auto *name = PlainLabel::make(presentValue(m_record.customerName).value_or(QStringLiteral("N/A")), line);
    name->setObjectName(QStringLiteral("crmHeaderName"));
    QFont font = AppTextStyle{colors.textColor, 500, AppTypeScale::panelTitle}.font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, CRMDetailsStyle::defaults().nameLetterSpacing);
    name->setFont(font);
    name->setWordWrap(true);
    row->addWidget(name);
    if (m_record.isLocked) {
        const std::optional<QString> status = presentValue(m_record.customerStatus);
        // A status without a colour of its own, or no status, falls back to the accent colour.
        const QColor color = CRMController::getCustomerStatusColor(status).value_or(colors.accentColor);
        auto *icon = PlainLabel::make(line);
        icon->setObjectName(QStringLiteral("crmHeaderLockIcon"));
        icon->setPixmap(styles().icons().lock.pixmap(AppTypeScale::sectionTitle, color, devicePixelRatioF()));
        // The tooltip's title is the status, a space and the word for lock; without a status it
        // has no title.
        const std::optional<QString> title =
            status ? std::optional<QString>(*status + QLatin1Char(' ') + Tr::constantLock()) : std::nullopt;
        row->addWidget(
            CrmComponentsBuilder::buildLockDataTooltip(icon, title, m_record.lockedDate, m_record.releaseDate, line), 0,
            Qt::AlignBottom);
    }
    row->addStretch(1);
    return line;
}

QWidget *CRMCustomerDetailsHeaderWidget::buildExpiryChip()
{
    // The time is read once and used for both the tooltip and the glow, so the two cannot disagree
    // when midnight passes in between.
    const QDateTime now = crmHeaderNow();
    const std::optional<QString> tooltip = expiryTooltip(m_record.expiredDate, now);
    if (!tooltip)
        return nullptr;
    const AppColors &colors = styles().colors();
    // expiredDate can be dereferenced here, because a tooltip exists only for a date that is
    // present and valid.
    const qint64 days = CrmCustomerDetailRules::expiryDays(*m_record.expiredDate, now);
    auto *chip = PlainLabel::make(); // rich below, with every value escaped
    chip->setObjectName(QStringLiteral("crmHeaderExpiry"));
    chip->setTextFormat(Qt::RichText);
    // The three values go in through one arg call, which replaces all places in a single pass; a
    // percent sign inside a value is not taken for a place to fill.
    chip->setText(QStringLiteral("<span style=\"color:%1\">%2</span>&nbsp;%3")
                      .arg(AppColors::toCss(colors.errorColor), styles().icons().warning.glyph().toHtmlEscaped(),
                           crmHeaderDate(*m_record.expiredDate).toHtmlEscaped()));
    chip->setFont(AppTextStyle{colors.textColor, 400, AppTypeScale::caption}.font());
    chip->setToolTip(PlainLabel::toolTip(*tooltip));
    const CRMDetailsStyle &style = CRMDetailsStyle::defaults();
    // The places are numbered by argument and not by position: %3, the line width, stands before
    // %2, its colour. The rule matches by the object name set above, so the two must change
    // together.
    chip->setStyleSheet(QStringLiteral("QLabel#crmHeaderExpiry { background: %1; border: %3px solid %2; "
                                       "border-radius: %4px; padding: %5px %6px; }")
                            .arg(AppColors::toCss(AppColors::withOpacity(colors.errorColor, 0.075)),
                                 AppColors::toCss(colors.errorColor), QString::number(style.expiryLine),
                                 QString::number(style.chipRadius), QString::number(AppSpacing::textGap),
                                 QString::number(AppSpacing::itemGap)));
    // With 1 day left the chip glows twice at 1000 ms, with 4 days once at 2000 ms, and with 10
    // days it does not animate. A past date takes the background colour and does not animate
    // either.
    WidgetGlowParams glow;
    glow.glowCount = expiryGlowCount(days);
    glow.glowColor = days >= 0 ? colors.errorColor : colors.backgroundColor;
    glow.animate = days >= 0 && glow.glowCount > 0;
    glow.durationMs = days <= 2 ? 1000 : 2000;
    glow.curve = QEasingCurve(QEasingCurve::InOutQuad);
    glow.glowBorderRadius = CRMDetailsStyle::defaults().expiryGlowRadius;
    return new WidgetGlow(chip, glow);
}

// Two checks come first: the right to edit, then canAct for this customer and user. If either
// fails, nothing is added to the line.
void CRMCustomerDetailsHeaderWidget::buildButtons(QHBoxLayout *line)
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    if (!access.crmEdit)
        return;
    const AppColors &colors = styles().colors();
    const std::optional<QString> status = presentValue(m_record.customerStatus);
    // A missing status compares unequal to the text, so such a customer does not count as open and
    // gets a release button.
    const bool wasOpen = status == QLatin1String("Open");
    const bool wasLocked = m_record.isLocked;
    const bool fromLockedTab = m_fromTab == QLatin1String("Locked");
    const QString userId = CrmSignedIn::identity().userId;
    const bool mayAct = CrmCustomerDetailRules::canAct(access.isAdmin, wasLocked, userId, m_record.lockedBy,
                                                       m_record.am ? m_record.am->id : std::nullopt);
    if (!mayAct)
        return;
    // For an open customer the check is given the last status in place of the current one. Its
    // answer enables or disables the lock and unlock buttons, and its message becomes their
    // tooltip; release does not depend on it.
    const auto [allowed, message] = CRMGlobalFunctions::checkLockButtonStatus(
        wasOpen ? presentValue(m_record.lastStatus) : status, m_record.unlockDate, crmHeaderNow().date());

    // The press handlers keep their own copy of this, so they act on the customer as it was shown
    // when the buttons were built.
    const CrmCustomerActionSubject subject = actionSubject(status);

    auto *buttons = new QWidget(m_body);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppSpacing::gap);
    QPointer<CRMCustomerDetailsHeaderWidget> self(this);
    QWidget *context = window();

    // Asks and sends the lock change (for `lockFor` when given); the header, while it is still
    // there, takes the updated row. `what` names it in a failure report.
    const auto sendLockChange = [self, context, subject, wasOpen, wasLocked](bool lock,
                                                                             const std::optional<QString> &lockFor,
                                                                             bool fromLocked, const QString &what) {
        // wasOpen and wasLocked are the state before the change. They are captured because
        // m_record may already hold another state when the answer arrives.
        const auto done = [self, wasOpen, wasLocked, fromLocked](const CrmLeadRemoteModel &row) {
            if (self)
                self->onLockToggled(row, wasOpen, wasLocked, fromLocked);
        };
        launchDetached(CRMGlobalFunctions::onLockUnlockTogglePressed(
                           context, subject, lockFor, CRMGlobalFunctions::appBusy, done, CrmSignedIn::profile(), lock),
                       QStringLiteral("CRM"), what);
    };
    // Captures by reference, so it may be called only inside this method. The press handler it
    // sets outlives the method and therefore copies what it needs.
    const auto lockButton = [&](bool lock, std::optional<QString> lockFor, const QString &name) {
        auto *button = crmHeaderButton(lock ? Tr::constantLock() : Tr::constantUnlock(),
                                       lock ? colors.successColor : colors.errorColor, name, buttons);
        button->setEnabled(allowed);
        button->setTooltipText(message);
        button->setOnPressed([sendLockChange, lock, lockFor, fromLockedTab] {
            sendLockChange(lock, lockFor, fromLockedTab, QStringLiteral("lock toggle"));
        });
        return button;
    };

    // Anyone but an admin gets a single button that reverses the current state, with no lockFor.
    if (!access.isAdmin) {
        row->addWidget(lockButton(!wasLocked, std::nullopt, QStringLiteral("crmHeaderLockToggle")));
    } else {
        // An admin's unlock names the holder of the lock. The menu beside it is built for locked
        // customers too, so a lock can be given to another account manager directly.
        if (wasLocked)
            row->addWidget(lockButton(false, presentValue(m_record.lockedBy), QStringLiteral("crmHeaderUnlock")));
        auto *lock =
            crmHeaderButton(Tr::constantLock(), colors.successColor, QStringLiteral("crmHeaderLockMenu"), nullptr);
        lock->setIconGlyph(styles().icons().arrowDown.glyph());
        lock->setEnabled(allowed);
        lock->setTooltipText(message);
        VDDropDownEntries entries;
        for (const auto &[amId, amName] : SettingsController::instance().vtxAmUsers()) {
            VDDropDownTileDataEntity entry;
            entry.title = amName;
            // When the lock is not allowed the names are still listed, but without an action.
            if (allowed) {
                const QString id = amId;
                entry.onTap = [sendLockChange, id](const QVariant &) {
                    // Passes false even on the Locked tab: a customer locked for someone else is
                    // still locked, so onLockToggled does not call m_onChanged for it.
                    sendLockChange(true, id, false, QStringLiteral("lock for"));
                };
            }
            entries.append(entry);
        }
        auto *menu = new VDDropdownWidget(lock, buttons);
        menu->setController(m_lockMenu);
        menu->setEntries(entries);
        // The controller belongs to the header and is used again by each rebuild, while the button
        // and menu are new each time.
        VDDropDownController *controller = m_lockMenu;
        lock->setOnPressed([controller, lock] { controller->show(lock); });
        row->addWidget(menu);
    }
    // An open customer is already in the pool, so there is nothing to release.
    if (!wasOpen)
        row->addWidget(releaseButton(subject, buttons));
    line->addWidget(buttons);
}

// The customer the lock, unlock and release actions act on, as the header shows it.
CrmCustomerActionSubject CRMCustomerDetailsHeaderWidget::actionSubject(const std::optional<QString> &status) const
{
    CrmCustomerActionSubject subject;
    subject.customerId = m_record.customerId;
    subject.customerName = presentValue(m_record.customerName).value_or(QString());
    subject.customerType = presentValue(m_record.type).value_or(QString());
    subject.status = status;
    // The record's own manager name comes first; the name in the am entry is used only when that
    // one is absent.
    subject.amName = presentValue(m_record.amName) ? presentValue(m_record.amName)
                                                   : (m_record.am ? presentValue(m_record.am->name) : std::nullopt);
    subject.country = presentValue(m_record.country);
    subject.countryIso2 = presentValue(m_record.countryIso2);
    subject.locked = m_record.isLocked;
    subject.lockDate = m_record.lockedDate;
    subject.releaseDate = m_record.releaseDate;
    return subject;
}

// Release: the customer goes back to the open pool, and the details load again.
QWidget *CRMCustomerDetailsHeaderWidget::releaseButton(const CrmCustomerActionSubject &subject, QWidget *buttons)
{
    QPointer<CRMCustomerDetailsHeaderWidget> self(this);
    QWidget *context = window();
    auto *release = crmHeaderButton(Tr::constantRelease(), styles().colors().accentColor,
                                    QStringLiteral("crmHeaderRelease"), buttons);
    release->setOnPressed([self, context, subject] {
        const auto done = [self] {
            // If the header is gone, neither the owner's callback nor the refresh runs.
            if (!self)
                return;
            if (self->m_onChanged)
                self->m_onChanged();
            // Goes through the controller and does not touch the header, so it still works if
            // m_onChanged has removed it.
            CRMController::instance().toggleRefreshDetails();
        };
        launchDetached(CRMGlobalFunctions::releaseCustomer(context, subject, done, CRMGlobalFunctions::appBusy,
                                                           CrmSignedIn::profile()),
                       QStringLiteral("CRM"), QStringLiteral("release"));
    });
    return release;
}

void CRMCustomerDetailsHeaderWidget::onLockToggled(const CrmLeadRemoteModel &row, bool wasOpen, bool wasLocked,
                                                   bool fromLockedTab)
{
    const bool admin = AuthController::instance().accessLevel().isAdmin;
    // Without a reload the header must take over the lock fields itself, so that the rebuild below
    // shows the new state and the right button. An admin's header skips this, as the details are
    // loaded again. Some names differ between the two models: lockDate goes to lockedDate and
    // lockReleaseDate to releaseDate.
    if (!admin) {
        m_record.isLocked = row.isLocked;
        m_record.lockedDate = row.lockDate;
        m_record.unlockDate = row.unlockDate;
        m_record.releaseDate = row.lockReleaseDate;
        m_record.lockedBy = row.lockedBy;
    }
    if (m_onLeadUpdated)
        m_onLeadUpdated(row);
    // Called when an open, unlocked customer was acted on, or a locked one through the toggle or
    // unlock button on the Locked tab. Unlocking from another tab, with wasLocked true and
    // fromLockedTab false, does not call it.
    if (m_onChanged && ((wasOpen && !wasLocked) || (wasLocked && fromLockedTab)))
        m_onChanged();
    if (admin)
        CRMController::instance().toggleRefreshDetails();
    else
        rebuild();
}
