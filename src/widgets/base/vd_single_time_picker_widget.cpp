/*
 * Shows a time field with Cancel and Apply on a card, and reports one result through finish. The
 * time in the field and the held time are separate: editing changes only the field, Apply reads
 * the field, and a tap outside reports the held time. Opened at 09:30 and edited to 10:15, the
 * picker gives 10:15 on Apply and 09:30 on a tap outside. Without a shown anchor no field is built
 * and the held time is reported from the event loop.
 */
#include "vd_single_time_picker_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "buttons/vd_buttons.h"
#include "l10n/text_accessors.h"
#include "shared/vd_kit_palette.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "widgets/base/vd_shadow_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

VDSingleTimePickerWidget::VDSingleTimePickerWidget(QTime initialTime, QWidget *anchor,
                                                   std::function<void(std::optional<QTime>)> onClosed, QWidget *window)
    : VDPickerOverlay(anchor, boxSize, window ? window : (anchor ? anchor->window() : nullptr)), m_initial(initialTime),
      m_time(initialTime), m_onClosed(std::move(onClosed))
{
    if (!anchorShown()) {
        hide();
        // Deferred so that the callback does not run inside the constructor. The time is read when
        // the timer fires, so a setInitialTime call made before then still counts.
        QTimer::singleShot(0, this, [this] { finish(m_time); });
        return;
    }
    QWidget *card = panel();
    card->setStyleSheet(QStringLiteral("#pickerPanel { background: %1; border-radius: 28px; }")
                            .arg(AppColors::toCss(styles().colors().backgroundColor)));
    VDShadowStyle{24, 6, 0.25}.apply(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(AppSpacing::panelPadding, AppSpacing::panelPadding, AppSpacing::panelPadding,
                               AppSpacing::sectionGap);
    auto *title = PlainLabel::make(Tr::constantSelectTime(), card);
    title->setFont(VDKitPalette::font(AppTypeScale::body, 500));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
    column->addWidget(title);
    column->addStretch();
    m_edit = new QTimeEdit(m_time, card);
    m_edit->setDisplayFormat(QStringLiteral("hh:mm AP"));
    // Fixes the AM and PM texts of the display format, whatever the system's language.
    m_edit->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_edit->setFont(VDKitPalette::font(AppTypeScale::display, 400));
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    m_edit->setStyleSheet(
        QStringLiteral("QTimeEdit { color: %1; background: %2; border: none; border-radius: 8px; padding: 8px; }")
            .arg(AppColors::toCss(styles().colors().textColor),
                 AppColors::toCss(AppColors::withOpacity(styles().colors().accentColor, 0.12))));
    column->addWidget(m_edit, 0, Qt::AlignCenter);
    column->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = new VDSecondaryTextButton(Tr::buttonCancel(), card);
    m_cancel->setOnPressed([this] { finish(std::nullopt); });
    m_apply = new VDPrimaryTextButton(Tr::constantApply(), card);
    m_apply->setOnPressed([this] { finish(m_edit->time()); });
    buttons->addWidget(m_cancel);
    buttons->addSpacing(AppSpacing::gap);
    buttons->addWidget(m_apply);
    column->addLayout(buttons);
    placePanel();
}

void VDSingleTimePickerWidget::setInitialTime(QTime time)
{
    // Seconds are ignored: 09:30:45 after 09:30:00 changes nothing. The early return also keeps
    // the user's edit when the owner passes the same time again, as setTime would overwrite it.
    if (time.hour() == m_initial.hour() && time.minute() == m_initial.minute())
        return;
    m_initial = time;
    m_time = time;
    if (m_edit)
        m_edit->setTime(time);
}

void VDSingleTimePickerWidget::tappedOutside()
{
    finish(m_time);
}

void VDSingleTimePickerWidget::finish(std::optional<QTime> result)
{
    if (m_closed)
        return;
    // Set before the callback, so a second exit during it or after it reports nothing. The flag is
    // not cleared again, so a picker gives one result in its life.
    m_closed = true;
    if (m_onClosed)
        m_onClosed(result);
}
