/*
 * Shows a short text in a frameless box above a point and hides it when a single-shot timer runs
 * out. One instance can be reused: showing a new text restarts the countdown.
 */
#include "analysis_chart_tooltip.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "widgets/base/shared/vd_kit_palette.h"

AnalysisChartTooltip::AnalysisChartTooltip(QWidget *owner) : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint)
{
    PlainLabel::keepPlain(this);
    setObjectName(QStringLiteral("analysisChartTooltip"));
    // The box takes neither focus nor mouse events, so the window below keeps working while it is
    // up.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    const AppColors &colors = styles().colors();
    QPalette shades = palette();
    shades.setColor(QPalette::Window, colors.textColor);
    shades.setColor(QPalette::WindowText, colors.backgroundColor);
    setPalette(shades);
    VDKitPalette::setPixelSize(this, AppTypeScale::lead);
    setContentsMargins(AppSpacing::gap, AppSpacing::inlineGap, AppSpacing::gap, AppSpacing::inlineGap);
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &AnalysisChartTooltip::dismiss);
}

// The size is settled before the move, which depends on it: a box of 120 by 30 with a gap of 10,
// shown at (500, 400), lands at (440, 360).
void AnalysisChartTooltip::showText(const QPoint &globalPos, const QString &text, int durationMs)
{
    setText(text);
    adjustSize();
    move(globalPos - QPoint(width() / 2, height() + AppSpacing::gap));
    show();
    raise();
    m_hideTimer.start(durationMs);
}

void AnalysisChartTooltip::dismiss()
{
    m_hideTimer.stop();
    hide();
}
