#include "qt_date_picker_icon_button.h"

#include "constants/app_styles.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "core/reactive.h"
#include "widgets/base/vd_single_date_picker_widget.h"

#include <QLocale>

QTDatePickerIconButton::QTDatePickerIconButton(QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("quoteDateButton"));
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIcon(styles().icons().reminder.icon(20, styles().colors().mutedTextColor));
    Reactive::watch<QDateTime>(
        this, [] { return QuoteToolController::instance().quoteDate(); },
        [this](const QDateTime &date) { setText(QLocale().toString(date.date(), QStringLiteral("MMM dd, yyyy"))); });
    connect(this, &QToolButton::clicked, this, &QTDatePickerIconButton::openPicker);
}

void QTDatePickerIconButton::openPicker()
{
    if (m_picker)
        return;
    QPointer<QuoteToolController> quote(&QuoteToolController::instance());
    VDSingleDatePickerParams params;
    params.initialDate = quote->quoteDate().date();
    params.anchor = this;
    params.firstDate = QDate(2000, 1, 1);
    params.lastDate = QDate::currentDate().addYears(5);
    QPointer<QTDatePickerIconButton> self(this);
    params.onChanged = [self, quote](std::optional<QDate> date) {
        if (quote && date) {
            QDateTime next = quote->quoteDate();
            next.setDate(*date);
            quote->setQuoteDate(next);
        }
        if (self && self->m_picker)
            self->m_picker->deleteLater();
    };
    m_picker = new VDSingleDatePickerWidget(params, window());
    m_picker->show();
}
