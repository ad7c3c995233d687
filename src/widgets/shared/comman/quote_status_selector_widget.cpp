#include "quote_status_selector_widget.h"

#include "constants/app_styles.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/params/quote_matrix_params_models.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_status_enum.h"
#include "functions/show_notification.h"
#include "functions/utils_texts.h"
#include "l10n/app_localizations.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"

#include <QHBoxLayout>
#include <QPointer>

QuoteStatusSelectorWidget::QuoteStatusSelectorWidget(std::optional<QString> status, QuoteMatrixQuoteRef quote,
                                                     std::function<void(const QString &)> onChanged, QWidget *parent)
    : QWidget(parent), m_status(std::move(status)), m_quote(std::move(quote)), m_onChanged(std::move(onChanged))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_button = new VDSecondaryTextButton(QString());
    m_button->setIconGlyph(styles().icons().chevronDown.glyph());
    m_menu = new VDDropdownWidget(m_button, this);
    row->addWidget(m_menu);
    refresh();
}

void QuoteStatusSelectorWidget::setStatus(const std::optional<QString> &status)
{
    if (status == m_status)
        return;
    m_status = status;
    refresh();
}

void QuoteStatusSelectorWidget::refresh()
{
    const AppColors &colors = styles().colors();
    const AppLocalizations *l10n = AppLocalizations::current();
    m_button->setText(m_status.value_or(VTX_L10N(l10n, constantSelect, "Select")));
    const std::optional<QColor> colour = QuoteMatrixController::getQuoteStatusColor(m_status);
    const QColor base = colour.value_or(colors.mutedTextColor);
    m_button->setStyleSheet(QStringLiteral("background:%1;border:0.25px solid %2;color:%3;border-radius:6px;")
                                .arg(AppColors::toCss(AppColors::withOpacity(base, colour ? 0.15 : 0.075)),
                                     AppColors::toCss(base), AppColors::toCss(colors.textColor)));
    VDDropDownEntries entries;
    QPointer<QuoteStatusSelectorWidget> self(this);
    for (const QString &status : QuoteMatrixQuoteStatusEnum::values()) {
        VDDropDownTileDataEntity row;
        row.title = status == m_status ? status + QStringLiteral("  \u2713") : status;
        row.onTap = [self, status](const QVariant &) {
            if (self)
                launchDetached(self->pick(status), QStringLiteral("QuoteStatusSelectorWidget"), QStringLiteral("pick"));
        };
        entries.append(row);
    }
    m_menu->setEntries(entries);
}

QCoro::Task<void> QuoteStatusSelectorWidget::pick(QString status)
{
    const std::optional<QString> before = m_quote->status;
    const auto onChanged = m_onChanged;
    if (onChanged)
        onChanged(status);
    std::exception_ptr error;
    try {
        const QuoteMatrixUpdateQuoteStatusParamsModel params{m_quote->quoteId, status};
        co_await QuoteMatrixController::instance().updateQuoteStatus(params);
    } catch (...) {
        error = std::current_exception();
    }
    const AppLocalizations *l10n = AppLocalizations::current();
    if (!error) {
        showNotification(NotificationModel(NotificationType::success,
                                           {.body = VTX_L10N(l10n, constantQuoteStatusUpdated, "Quote status updated")}));
        co_return;
    }
    if (before && onChanged)
        onChanged(*before);
    if (isAppException(error))
        showNotification(NotificationModel(
            NotificationType::error,
            {.body = VTX_L10N(l10n, constantFailedToUpdateTheQuoteStatus, "Failed to update the quote status")}));
    else
        reportUnexpectedError(error, QStringLiteral("QuoteStatusSelectorWidget"), QStringLiteral("pick"));
}
