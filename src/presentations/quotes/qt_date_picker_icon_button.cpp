/*
 * Shows the quote's date as text beside a calendar button and lets the user change it through a
 * picker. A choice in the picker goes to the quote controller and not to the label; the watch set
 * up in the constructor then brings the new date back as text. One picker at a time is tracked in
 * a guarded pointer, which turns null when the picker is destroyed and so lets a later click open
 * another.
 */
#include "qt_date_picker_icon_button.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "core/reactive.h"
#include "l10n/app_date_format.h"
#include "l10n/text_accessors.h"
#include "presentations/quotes/quote_tool_style.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

QTDatePickerIconButton::QTDatePickerIconButton(QWidget *parent) : QWidget(parent)
{
    const AppColors &colors = styles().colors();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const QuoteToolStyle &style = QuoteToolStyle::defaults();
    row->setSpacing(style.dateTextGap);
    auto *texts = new QVBoxLayout;
    VDLayoutItems::setTight(texts);
    auto *caption = PlainLabel::make(Tr::constantQuoteDate(), this);
    caption->setObjectName(QStringLiteral("quoteDateCaption"));
    QFont captionFont = caption->font();
    // The scale value is multiplied by 0.75 before it serves as a point size, so a value of 12
    // would give 9 points.
    captionFont.setPointSizeF(AppTypeScale::iconCaption * 0.75);
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, QuoteToolStyle::defaults().dateCaptionLetterSpacing);
    caption->setFont(captionFont);
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.mutedTextColor)));
    texts->addWidget(caption);
    m_date = PlainLabel::make(this);
    m_date->setObjectName(QStringLiteral("quoteDateText"));
    QFont dateFont = m_date->font();
    dateFont.setPointSizeF(AppTypeScale::note * 0.75);
    dateFont.setWeight(QFont::Medium);
    m_date->setFont(dateFont);
    m_date->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.textColor)));
    texts->addWidget(m_date);
    row->addLayout(texts);

    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("quoteDateButton"));
    m_button->setToolTip(Tr::constantPickDate());
    m_button->setIcon(styles().icons().reminder.icon(style.dateIcon, AppColors::withOpacity(colors.textColor, 0.75)));
    m_button->setIconSize(QSize(style.dateIcon, style.dateIcon));
    m_button->setFixedSize(style.dateButton, style.dateButton);
    m_button->setCursor(Qt::PointingHandCursor);
    // The radius is half the fixed side, which makes the square button round: a side of 32 would
    // give a radius of 16.
    m_button->setStyleSheet(
        QStringLiteral("QToolButton { border: %3px solid %1; border-radius: %4px; background: transparent; }"
                       " QToolButton:hover { background: %2; }")
            .arg(AppColors::toCss(colors.mutedTextColor),
                 AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.1)),
                 QString::number(style.dateBorder), QString::number(style.dateButton / 2)));
    row->addWidget(m_button);

    // This is the one place that gives the label its text, so a date set elsewhere shows up here
    // as well.
    Reactive::watch<QDateTime>(
        this, [] { return QuoteToolController::instance().quoteDate(); },
        [this](const QDateTime &date) {
            m_date->setText(AppDateFormat::format(date.date(), QStringLiteral("MMM dd, yyyy")));
        });
    connect(m_button, &QToolButton::clicked, this, &QTDatePickerIconButton::openPicker);
}

QDate QTDatePickerIconButton::firstDate()
{
    return QDate(1800, 1, 1);
}

QDate QTDatePickerIconButton::lastDate()
{
    return QDate(QDate::currentDate().year() + 1000, 1, 1);
}

void QTDatePickerIconButton::openPicker()
{
    // The pointer stays set until the picker is really destroyed, so clicks between deleteLater
    // and that moment are ignored too.
    if (m_picker)
        return;
    QPointer<QuoteToolController> quote(&QuoteToolController::instance());
    VDSingleDatePickerParams params;
    params.initialDate = quote->quoteDate().date();
    params.anchor = m_button;
    params.firstDate = firstDate();
    params.lastDate = lastDate();
    // The picker's parent is the window, not this widget, so its callback can run after this
    // widget is gone; the quote is guarded for the same reason.
    QPointer<QTDatePickerIconButton> self(this);
    params.onChanged = [self, quote](std::optional<QDate> date) {
        if (quote) {
            if (date) {
                // Starts from the controller's value at the moment of the choice, so a quote
                // standing at 14:30 stays at 14:30 on the new day.
                QDateTime next = quote->quoteDate();
                next.setDate(*date);
                quote->setQuoteDate(next);
            } else {
                quote->setQuoteDate(QDateTime::currentDateTime());
            }
        }
        // The picker holds the callback that is running here, so its deletion is left to the event
        // loop.
        if (self && self->m_picker)
            self->m_picker->deleteLater();
    };
    m_picker = new VDSingleDatePickerWidget(params, window());
    m_picker->show();
}
