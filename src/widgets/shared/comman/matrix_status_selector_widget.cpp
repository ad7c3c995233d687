/*
 * Shows one status on a drop-down button and carries a picked status to the owner and the
 * back-end. The constructor builds the button and menu once, and refresh() restyles the button and
 * rebuilds the entries from m_status and m_look. A menu tap starts pick(), which tells the owner
 * first, awaits the request and then reports the outcome. pick() never touches m_status: the
 * button changes only when the owner answers through setStatus().
 */
#include "matrix_status_selector_widget.h"

#include "constants/app_styles.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/request_failure.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/base/shared/vd_value.h"
#include "widgets/base/vd_disc.h"

#include <QHBoxLayout>
#include <QPointer>

// The colour is captured by value because the factory can run after the referenced argument is
// gone.
VDWidgetFactory MatrixStatusSelectorWidget::dotFactory(const QColor &colour)
{
    return [colour](QWidget *parent) { return new VDDisc(QSize(10, 10), colour, parent); };
}

MatrixStatusSelectorWidget::MatrixStatusSelectorWidget(std::optional<QString> status,
                                                       std::function<void(const QString &)> onChanged, Look look,
                                                       QWidget *parent)
    : QWidget(parent), m_status(std::move(status)), m_onChanged(std::move(onChanged)), m_look(std::move(look))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_button = new VDSecondaryTextButton(QString());
    m_button->setIconGlyph(styles().icons().chevronDown.glyph());
    m_button->setIconSize(16);
    // The menu opens on the click; the callback keeps the button enabled.
    m_button->setOnPressed([] {});
    m_menu = new VDDropdownWidget(m_button, this);
    row->addWidget(m_menu);
    // Must come last, since refresh() uses both m_button and m_menu.
    refresh();
}

void MatrixStatusSelectorWidget::setStatus(const std::optional<QString> &status)
{
    // An unchanged status ends here, which spares rebuilding the menu entries.
    if (!VDValue::replaced(m_status, status))
        return;
    refresh();
}

void MatrixStatusSelectorWidget::refresh()
{
    const AppColors &colors = styles().colors();
    m_button->setText(m_status.value_or(Tr::constantSelect()));
    const std::optional<QColor> colour = m_look.colourOf(m_status);
    // A status without a colour falls back to the muted text colour, with a 0.075 background and a
    // 0.10 overlay instead of the look's opacity and 0.15.
    const QColor base = colour.value_or(colors.mutedTextColor);
    VDSecondaryTextButtonStyle style = VDSecondaryTextButtonStyle::defaults();
    style.foreground = colors.textColor;
    style.background = AppColors::withOpacity(base, colour ? m_look.backgroundOpacity : 0.075);
    style.overlay = AppColors::withOpacity(base, colour ? 0.15 : 0.10);
    style.borderColor = base;
    style.borderWidth = 0.25;
    m_button->setStyle(style);
    VDDropDownEntries entries;
    QPointer<MatrixStatusSelectorWidget> self(this);
    const QString library = m_look.library;
    for (const QString &status : m_look.statuses) {
        VDDropDownTileDataEntity row;
        row.title = status;
        row.iconSize = 20;
        // With no status set, m_status equals no entry, so no row is ticked.
        if (status == m_status)
            row.iconGlyph = styles().icons().tickCircle.glyph();
        else
            row.iconWidget = [](QWidget *parent) { return new VDDisc(QSize(20, 20), std::nullopt, parent); };
        if (const std::optional<QColor> dot = m_look.colourOf(status))
            row.suffix.append(dotFactory(*dot));
        // The row callback holds a guarded pointer and its own copies, so a tap that arrives after
        // the selector is destroyed does nothing.
        row.onTap = [self, status, library](const QVariant &) {
            if (self)
                launchDetached(self->pick(status), library, QStringLiteral("pick"));
        };
        entries.append(row);
    }
    m_menu->setEntries(entries);
}

QCoro::Task<void> MatrixStatusSelectorWidget::pick(QString status)
{
    // Everything the outcome needs is taken now: the selector may be gone by then.
    const std::optional<QString> before = m_look.recordStatus();
    const auto onChanged = m_onChanged;
    const auto send = m_look.send;
    const QString library = m_look.library;
    const QString updated = m_look.updatedText();
    const QString failed = m_look.failedText();
    // The owner hears of the pick before the request is sent. The former status had to be read
    // above, as this call may change the record. From here on only locals are used.
    if (onChanged)
        onChanged(status);
    // Capturing by reference is fine here: the locals live in the coroutine's frame, which
    // outlasts the await below.
    const auto request = [&] { return send(status); };
    const std::exception_ptr error = co_await RequestFailure::of(request);
    if (!error) {
        showNotification(NotificationModel(NotificationType::success, {.body = updated}));
        co_return;
    }
    if (before && onChanged)
        onChanged(*before);
    if (isAppException(error))
        showNotification(NotificationModel(NotificationType::error, {.body = failed}));
    else
        reportUnexpectedError(error, library, QStringLiteral("pick"));
}
