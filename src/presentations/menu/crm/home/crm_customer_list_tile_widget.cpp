#include "crm_customer_list_tile_widget.h"

#include "constants/app_fonts.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/crm_global_functions.h"
#include "presentations/menu/crm/crm_routes.h"
#include "presentations/menu/crm/home/crm_lead_row_menu.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/shared/crm_components_builder.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

using Kind = CrmCustomerListColumns::Kind;

const QString crmTileDash = QStringLiteral("\u2013");

QString crmTileText(const std::optional<QString> &text)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() || trimmed == QLatin1String("null") ? crmTileDash : trimmed;
}

QString crmTileDate(const std::optional<QDateTime> &date, const QString &format)
{
    return date && date->isValid() ? QLocale(QLocale::English).toString(*date, format) : crmTileDash;
}

// The face the menu wraps: the tile paints it and reads its events.
class CrmTileFace final : public QWidget {
public:
    explicit CrmTileFace(std::function<void(QPainter &)> paint, QWidget *parent)
        : QWidget(parent), m_paint(std::move(paint))
    {
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_paint(painter);
    }

private:
    std::function<void(QPainter &)> m_paint;
};

CrmCustomerActionSubject crmTileSubject(const CrmLeadRemoteModel &lead)
{
    CrmCustomerActionSubject s;
    s.customerId = lead.customerId.value_or(QString());
    s.customerName = lead.customerName.value_or(QString());
    s.customerType = lead.customerType.value_or(QString());
    s.status = lead.cusStatus;
    s.amName = lead.amName;
    s.country = lead.country;
    s.countryIso2 = lead.countryIso2;
    s.locked = lead.isLocked;
    s.lockDate = lead.lockDate;
    s.releaseDate = lead.lockReleaseDate;
    return s;
}

std::optional<LoginProfileLocalModel> crmTileProfile()
{
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    return record ? record->profile : std::nullopt;
}

void crmTileBusy(bool busy)
{
    AppController::instance().setAppBusy(busy);
}

} // namespace

CrmCustomerListTileWidget::CrmCustomerListTileWidget(Config config, QWidget *parent)
    : QWidget(parent), m_config(std::move(config))
{
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    m_face = new CrmTileFace([this](QPainter &p) { paintRow(p); }, nullptr);
    m_face->installEventFilter(this);
    m_menu = new VDDropdownWidget(m_face, this);
    m_controller = new VDDropDownController(this);
    m_menu->setController(m_controller);
    box->addWidget(m_menu);
    connect(m_menu, &VDDropdownWidget::visibilityChanged, this, [this](bool shown, bool bySecondaryClick) {
        m_menuOpen = shown;
        if (!bySecondaryClick) {
            m_hovered = shown;
            m_keepButton = shown;
        }
        updateButton();
        update();
        m_face->update();
    });
    m_button = new VDTertiaryTextButton(QString(), m_face);
    m_button->setIconGlyph(styles().icons().moreMenu.glyph());
    m_button->setIconSize(22);
    m_button->setFixedSize(34, 34);
    m_button->setOnPressed([this] {
        refreshMenu();
        m_controller->show(m_button);
    });
    m_button->hide();
    setFixedHeight(CrmCustomerListColumns::rowHeight);
}

CrmCustomerListTileWidget::~CrmCustomerListTileWidget() = default;

QWidget *CrmCustomerListTileWidget::actionButton() const
{
    return m_button;
}

void CrmCustomerListTileWidget::bind(int index, const CrmLeadRemoteModel &lead)
{
    if (m_menuOpen && (index != m_index || !(lead == m_lead)))
        m_menu->close();
    m_index = index;
    m_lead = lead;
    refreshMenu();
    updateButton();
    m_face->update();
}

void CrmCustomerListTileWidget::copyLockAndStatus(const CrmLeadRemoteModel &lead)
{
    m_lead.isLocked = lead.isLocked;
    m_lead.lockDate = lead.lockDate;
    m_lead.lockedBy = lead.lockedBy;
    m_lead.unlockDate = lead.unlockDate;
    m_lead.lockReleaseDate = lead.lockReleaseDate;
    m_lead.amName = lead.amName;
    m_lead.cusStatus = lead.cusStatus;
    m_lead.lastStatus = lead.lastStatus;
    if (m_config.onLeadUpdated)
        m_config.onLeadUpdated(m_lead);
    refreshMenu();
    m_face->update();
}

QList<QColor> CrmCustomerListTileWidget::labelDotColors(const QList<CrmLabelRemoteModel> &labels)
{
    QList<QColor> colors;
    for (const CrmLabelRemoteModel &label : labels) {
        const QColor color = QColor::fromRgbF(float(label.labelRed), float(label.labelGreen), float(label.labelBlue),
                                              float(label.labelAlpha));
        if (!colors.contains(color))
            colors.append(color);
    }
    return colors;
}

qreal CrmCustomerListTileWidget::labelStripWidth(int dots)
{
    return qMin(135.0, dots * 8.5 + 4.25);
}

QRect CrmCustomerListTileWidget::cellRect(Kind kind) const
{
    const int pad = CrmCustomerListColumns::sidePadding;
    const int width = m_face->width() - 2 * pad;
    for (const CrmCustomerListColumns::Cell &cell : m_config.columns.cells(width)) {
        if (cell.kind != kind)
            continue;
        QRect r(pad + cell.x, 0, cell.width, height());
        if (layoutDirection() == Qt::RightToLeft)
            r.moveLeft(m_face->width() - r.right() - 1);
        return r;
    }
    return {};
}

QString CrmCustomerListTileWidget::tooltipAt(const QPoint &pos) const
{
    if (cellRect(Kind::lock).contains(pos) && m_lead.isLocked) {
        const std::optional<QString> title =
            m_lead.cusStatus ? std::optional<QString>(*m_lead.cusStatus + QLatin1Char(' ') + Tr::constantLock())
                             : std::nullopt;
        return CrmComponentsBuilder::lockDataLines(title, m_lead.lockDate, m_lead.lockReleaseDate)
            .join(QLatin1Char('\n'));
    }
    const QRect company = cellRect(Kind::company);
    if (company.contains(pos) && !m_lead.labels.isEmpty() && m_config.columns.crmEdit && !m_config.labelSelection
        && pos.y() > company.center().y() + 2) {
        QStringList names;
        for (const CrmLabelRemoteModel &label : m_lead.labels)
            names.append(crmTileText(label.labelName));
        return names.join(QLatin1Char('\n'));
    }
    if (cellRect(Kind::followUp).contains(pos) && m_lead.lastFollowup) {
        QStringList lines;
        if (m_lead.lastFollowup->scheduleDate)
            lines.append(crmTileDate(m_lead.lastFollowup->scheduleDate, QStringLiteral("MMM dd, yyyy hh:mm AP")));
        if (m_lead.lastFollowup->remark)
            lines.append(*m_lead.lastFollowup->remark);
        return lines.join(QLatin1Char('\n'));
    }
    if (cellRect(Kind::country).contains(pos) && !m_config.columns.wide)
        return crmTileText(m_lead.country);
    return {};
}

void CrmCustomerListTileWidget::activate()
{
    if (m_config.labelSelection) {
        if (m_config.onToggled)
            m_config.onToggled(m_lead);
        m_face->update();
        return;
    }
    CRMController &crm = CRMController::instance();
    if (crm.multiLeadsAction()) {
        const CRMSelectedLeadEntity picked{m_lead.customerId.value_or(QString()),
                                           m_lead.customerType.value_or(QString())};
        if (crm.selectedLeads().contains(picked))
            crm.removeSelectedLead(picked);
        else
            crm.addSelectedLead(picked);
        m_face->update();
        return;
    }
    if (!m_lead.customerId) {
        const QString report = QStringLiteral("Customer Id is null.\nCustomer Name: ")
                               + m_lead.customerName.value_or(QStringLiteral("null"))
                               + QStringLiteral("\nCustomer Type: ")
                               + m_lead.customerType.value_or(QStringLiteral("null"));
        const auto send = [report] {
            reportUnexpectedError(std::make_exception_ptr(AppUnknownException(report, 404, report)),
                                  QStringLiteral("CRM"), QStringLiteral("customer list row"));
        };
        NotificationOptions options;
        options.body = Tr::crmCustomerIdDoesNotExist();
        options.buttons =
            QList<NotificationButtonModel>{{Tr::constantReport(), [send](const NotificationModel &) { send(); }}};
        options.onAutoDismissed = send;
        showNotification(NotificationModel(NotificationType::error, options));
        return;
    }
    CrmCustomerDetailPageArgumentsEntity arguments;
    arguments.customerId = *m_lead.customerId;
    arguments.customerName = m_lead.customerName.value_or(crmTileDash);
    arguments.customerType = m_lead.customerType.value_or(QString());
    arguments.country = m_lead.country;
    arguments.fromTab = m_config.tabValue;
    QPointer<CrmCustomerListTileWidget> self(this);
    const CrmLeadRemoteModel lead = m_lead;
    const auto removed = m_config.onLeadRemoved;
    CrmRoutes::openCustomerDetails(arguments, [self, lead, removed](const CrmDetailPageResponseEntity &response) {
        if (response.changed) {
            if (removed)
                removed(lead);
        } else if (response.lead && self) {
            self->copyLockAndStatus(*response.lead);
        }
    });
}

CrmLeadRowMenuActions CrmCustomerListTileWidget::menuActions()
{
    CrmLeadRowMenuActions a;
    QPointer<CrmCustomerListTileWidget> self(this);
    const CrmLeadRemoteModel lead = m_lead;
    const QString id = lead.customerId.value_or(QString());
    const QString name = lead.customerName.value_or(QString());
    const QString type = lead.customerType.value_or(QString());
    const bool wasLocked = lead.isLocked;
    const bool wasOpen = lead.cusStatus == QLatin1String("Open");
    const bool lockedTab = m_config.tabValue == QLatin1String("Locked");
    const auto removed = m_config.onLeadRemoved;
    const auto toggled = [self, lead, wasLocked, wasOpen, lockedTab, removed](const CrmLeadRemoteModel &updated) {
        if ((!wasLocked && wasOpen) || (wasLocked && lockedTab)) {
            if (removed)
                removed(lead);
        } else if (self) {
            self->copyLockAndStatus(updated);
        }
    };
    const auto assigned = [self, lead, wasOpen, removed](const CrmLeadRemoteModel &updated) {
        if (wasOpen) {
            if (removed)
                removed(lead);
        } else if (self) {
            self->copyLockAndStatus(updated);
        }
    };
    const QString lib = QStringLiteral("CRM");
    a.edit = [self, id, lib] {
        launchDetached(CRMGlobalFunctions::onEditCustomerPressed(self, id), lib, QStringLiteral("edit"));
    };
    a.unlock = [self, lead, toggled, lib] {
        launchDetached(CRMGlobalFunctions::onLockUnlockTogglePressed(self, crmTileSubject(lead), lead.lockedBy,
                                                                     crmTileBusy, toggled, crmTileProfile(), false),
                       lib, QStringLiteral("unlock"));
    };
    a.lockFor = [self, lead, assigned, lib](const QString &amId) {
        launchDetached(CRMGlobalFunctions::onLockUnlockTogglePressed(self, crmTileSubject(lead), amId, crmTileBusy,
                                                                     assigned, crmTileProfile(), true),
                       lib, QStringLiteral("lock"));
    };
    a.toggle = [self, lead, toggled, lib] {
        launchDetached(CRMGlobalFunctions::onLockUnlockTogglePressed(self, crmTileSubject(lead), std::nullopt,
                                                                     crmTileBusy, toggled, crmTileProfile(),
                                                                     !lead.isLocked),
                       lib, QStringLiteral("lock toggle"));
    };
    a.release = [self, lead, removed, lib] {
        launchDetached(CRMGlobalFunctions::releaseCustomer(
                           self, crmTileSubject(lead),
                           [lead, removed] {
                               if (removed)
                                   removed(lead);
                           },
                           crmTileBusy, crmTileProfile()),
                       lib, QStringLiteral("release"));
    };
    const CustomerAnalysisParamsEntity subject{lead.customerId, lead.customerName, lead.customerType, lead.country};
    a.quotes = [subject] { CustomerAnalysisPanelsHost::openCustomer(subject, CustomerAnalysisTypeEnum::quote); };
    a.orders = [subject] { CustomerAnalysisPanelsHost::openCustomer(subject, CustomerAnalysisTypeEnum::order); };
    a.newQuote = [self, id, name, type] {
        CRMGlobalFunctions::onCreateNewQuotePressed(self, id, name, type, crmTileBusy);
    };
    a.createPo = [self, id, name, type, lib] {
        launchDetached(CRMGlobalFunctions::onCreatePOPressed(self, id, name, type), lib, QStringLiteral("create PO"));
    };
    a.addLabel = [id, type] { CRMGlobalFunctions::onAddLabelPressed(id, type); };
    const QString tab = m_config.tabValue;
    a.addFollowUp = [self, id, name, type, tab, lib] {
        launchDetached(CRMGlobalFunctions::onAddFollowupPressed(self, id, name, type, tab), lib,
                       QStringLiteral("follow-up"));
    };
    return a;
}

void CrmCustomerListTileWidget::refreshMenu()
{
    const bool enabled = !m_config.labelSelection && AuthController::instance().accessLevel().crmEdit;
    m_menu->setMenuEnabled(enabled);
    if (!enabled)
        return;
    CrmLeadRowMenuContext context;
    context.access = AuthController::instance().accessLevel();
    context.userId = CrmIdentityParams::fromProfile(crmTileProfile()).userId;
    context.accountManagers = SettingsController::instance().vtxAmUsers;
    m_menu->setEntries(buildCrmLeadRowMenu(m_lead, context, menuActions()));
}

void CrmCustomerListTileWidget::updateButton()
{
    const bool show =
        !m_config.labelSelection && m_config.columns.crmEdit && (m_hovered || (m_keepButton && m_menuOpen));
    const QRect last = cellRect(Kind::lastContact);
    const int x = layoutDirection() == Qt::RightToLeft ? last.left() : last.right() - m_button->width();
    m_button->move(x, (height() - m_button->height()) / 2);
    m_button->setVisible(show);
}

void CrmCustomerListTileWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateButton();
}

bool CrmCustomerListTileWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::HoverEnter:
        m_hovered = true;
        refreshMenu();
        updateButton();
        m_face->update();
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        if (!(m_keepButton && m_menuOpen))
            m_hovered = false;
        updateButton();
        m_face->update();
        break;
    default: break;
    }
    return QWidget::event(event);
}

bool CrmCustomerListTileWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_face) {
        if (event->type() == QEvent::ToolTip) {
            auto *help = static_cast<QHelpEvent *>(event);
            const QString text = tooltipAt(help->pos());
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), text, m_face);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && m_face->rect().contains(mouse->position().toPoint()))
                activate();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CrmCustomerListTileWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}

void CrmCustomerListTileWidget::paintRow(QPainter &p)
{
    const AppColors &colors = styles().colors();
    p.setRenderHint(QPainter::Antialiasing);
    if (m_menuOpen)
        p.fillRect(m_face->rect(), AppColors::withOpacity(colors.mutedTextColor, 0.15));
    else if (m_hovered)
        p.fillRect(m_face->rect(), AppColors::withOpacity(colors.mutedTextColor, 0.06));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const Qt::Alignment start = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    const QFont body = AppTextStyle{colors.textColor, 400, AppTypeScale::body}.font();
    p.setFont(body);
    p.setPen(colors.textColor);
    const auto text = [&](const QRect &r, const QString &s, Qt::Alignment align) {
        p.drawText(r.adjusted(2, 0, -2, 0), int(align),
                   p.fontMetrics().elidedText(s, Qt::ElideRight, qMax(0, r.width() - 4)));
    };

    // Number, or the pick box during a multi-lead action.
    const QRect number = cellRect(Kind::number);
    CRMController *crm = ControllerRegistry::find<CRMController>();
    if (m_config.labelSelection) {
        // The round mark of a label's customer, filled while the row carries the label.
        const bool ticked = m_config.isChecked && m_config.isChecked(m_lead);
        const QRectF mark(number.left() + (rtl ? number.width() - 24 : 6), number.center().y() - 8, 16, 16);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ticked ? colors.accentColor : colors.mutedTextColor, 1.5));
        p.setBrush(ticked ? colors.accentColor : Qt::transparent);
        p.drawEllipse(mark.adjusted(0.75, 0.75, -0.75, -0.75));
        p.restore();
    } else if (crm && crm->multiLeadsAction()) {
        const bool ticked = crm->selectedLeads().contains(
            CRMSelectedLeadEntity{m_lead.customerId.value_or(QString()), m_lead.customerType.value_or(QString())});
        const QRect box(number.left() + (rtl ? number.width() - 24 : 6), number.center().y() - 8, 16, 16);
        p.setPen(QPen(ticked ? colors.accentColor : colors.mutedTextColor, 1.5));
        p.setBrush(ticked ? colors.accentColor : Qt::transparent);
        p.drawRoundedRect(box, 3, 3);
        p.setPen(colors.textColor);
        p.setBrush(Qt::NoBrush);
    } else {
        text(number, QString::number(m_index + 1) + QLatin1Char('.'), start);
    }

    // Company name, with the label dots under it.
    const QRect company = cellRect(Kind::company);
    const bool dots = m_config.columns.crmEdit && !m_config.labelSelection && !m_lead.labels.isEmpty();
    p.setFont(AppTextStyle{colors.textColor, 500, AppTypeScale::body}.font());
    text(dots ? company.adjusted(0, 0, 0, -12) : company, crmTileText(m_lead.customerName), start);
    if (dots) {
        const QList<QColor> dotColors = labelDotColors(m_lead.labels);
        const qreal stripWidth = labelStripWidth(int(dotColors.size()));
        const qreal y = company.center().y() + 8;
        p.save();
        p.setClipRect(QRectF(rtl ? company.right() - stripWidth - 2 : company.left() + 2, y - 1, stripWidth, 10.5));
        for (int i = 0; i < dotColors.size(); ++i) {
            const qreal x = rtl ? company.right() - 2 - 6.25 * i - 8.5 : company.left() + 2 + 6.25 * i;
            p.setPen(QPen(colors.backgroundColor, 1));
            p.setBrush(dotColors[i]);
            p.drawEllipse(QRectF(x, y, 8.5, 8.5));
        }
        p.restore();
    }
    p.setFont(body);
    p.setPen(colors.textColor);

    // Country: the name on wide windows, the code otherwise (the name as tooltip).
    const QRect country = cellRect(Kind::country);
    if (m_config.columns.wide)
        text(country, crmTileText(m_lead.country), start);
    else
        text(country, m_lead.countryIso2 ? m_lead.countryIso2->toUpper() : crmTileDash, Qt::AlignCenter);

    // Lock, in the status's colour.
    if (m_lead.isLocked) {
        const QRect lock = cellRect(Kind::lock);
        const QColor color = CRMController::getCustomerStatusColor(m_lead.cusStatus).value_or(colors.accentColor);
        const QFont glyph = AppFonts::iconFont(18);
        p.setFont(glyph);
        p.setPen(color);
        p.drawText(lock, Qt::AlignCenter, styles().icons().lock.glyph());
        p.setFont(body);
        p.setPen(colors.textColor);
    }
    if (m_config.columns.showAccountManager)
        text(cellRect(Kind::accountManager), crmTileText(m_lead.amName), start);

    // Status chip.
    const auto chip = [&](const QRect &cell, const std::optional<QString> &status) {
        const std::optional<QColor> color = CRMController::getCustomerStatusColor(status);
        if (!status || !color) {
            text(cell, crmTileText(status), start);
            return;
        }
        QFont f = AppTextStyle{colors.textColor, 500, AppTypeScale::chipCount}.font();
        p.setFont(f);
        const int w = qMin(cell.width() - 4, p.fontMetrics().horizontalAdvance(*status) + 12);
        const QRect r(rtl ? cell.right() - w - 2 : cell.left() + 2, cell.center().y() - 11, w, 22);
        p.setPen(QPen(*color, 0.55));
        p.setBrush(AppColors::withOpacity(*color, 0.2));
        p.drawRoundedRect(r, 8, 8);
        p.setPen(colors.textColor);
        p.drawText(r, Qt::AlignCenter, *status);
        p.setBrush(Qt::NoBrush);
        p.setFont(body);
    };
    if (m_config.columns.showStatus)
        chip(cellRect(Kind::status), m_lead.cusStatus);
    else if (m_config.columns.showLastStatus)
        chip(cellRect(Kind::lastStatus), m_lead.lastStatus);

    // Follow-up: its status, else its remark.
    if (m_config.columns.crmEdit) {
        const QRect followUp = cellRect(Kind::followUp);
        if (m_lead.lastFollowup && m_lead.lastFollowup->followupStatus) {
            const QColor color = CRMController::getCustomerFollowupStatusColor(m_lead.lastFollowup->followupStatus);
            p.setPen(color);
            text(followUp, *m_lead.lastFollowup->followupStatus, start);
            p.setPen(colors.textColor);
        } else {
            text(followUp, m_lead.lastFollowup ? crmTileText(m_lead.lastFollowup->remark) : crmTileDash, start);
        }
        if (m_config.columns.reminderTab && m_lead.lastFollowup && m_lead.lastFollowup->scheduleDate) {
            const auto remark = CRMController::getCRMReminderStatusAndRemark(m_lead.lastFollowup->scheduleDate);
            if (remark) {
                const QRect reminder = cellRect(Kind::reminder);
                p.setPen(Qt::NoPen);
                p.setBrush(remark->color);
                p.drawEllipse(QRectF(reminder.center().x() - 5, reminder.center().y() - 5, 10, 10));
                p.setBrush(Qt::NoBrush);
                p.setPen(colors.textColor);
            }
        }
    }
    text(cellRect(Kind::lastContact), crmTileDate(m_lead.lastInteractedDate, QStringLiteral("MMM dd, yyyy")), start);
}
