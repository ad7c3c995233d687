/*
 * Shows chips in wrapping rows and folds them to a fixed height when they need too much room. The
 * first show, and later each resize of the window, runs expandToMeasure, which lifts the height
 * limit and queues measure; that decides m_overflow and folds the viewer. The toggle flips
 * m_expanded. Both paths end in apply, which turns the two flags into the toggle's look and the
 * height limits.
 */
#include "crm_details_chips_viewer.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "functions/crm/crm_customer_detail_rules.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/details/crm_details_style.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/shared/centered_flow_layout.h"
#include "widgets/base/window_event_filter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

// Builds one chip. The presence of a dot selects the whole look: a muted border, its own radius
// and caption-sized text with a dot, the text colour and larger type without one.
QWidget *crmViewerChip(const CrmDetailsChipsViewer::Chip &chip, QWidget *parent)
{
    const AppColors &colors = styles().colors();
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("crmViewerChip"));
    box->setAttribute(Qt::WA_StyledBackground);
    const CRMDetailsStyle &style = CRMDetailsStyle::defaults();
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(AppSpacing::itemGap, AppSpacing::textGap, AppSpacing::gap, AppSpacing::textGap);
    row->setSpacing(AppSpacing::itemGap);
    if (chip.dot) {
        auto *dot = PlainLabel::make(box);
        dot->setObjectName(QStringLiteral("crmViewerDot"));
        dot->setFixedSize(style.viewerDot, style.viewerDot);
        // A radius of half the side turns the square label into a circle.
        dot->setStyleSheet(QStringLiteral("QLabel#crmViewerDot { background: %1; border-radius: %2px; }")
                               .arg(AppColors::toCss(*chip.dot), QString::number(style.viewerDot / 2)));
        row->addWidget(dot);
        box->setStyleSheet(QStringLiteral("QWidget#crmViewerChip { background: %1; border: %3px solid %2;"
                                          " border-radius: %4px; }")
                               .arg(AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.05)),
                                    AppColors::toCss(colors.mutedTextColor), QString::number(style.line),
                                    QString::number(style.dotChipRadius)));
    } else {
        box->setStyleSheet(QStringLiteral("QWidget#crmViewerChip { background: %1; border: %3px solid %2;"
                                          " border-radius: %4px; }")
                               .arg(AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.025)),
                                    AppColors::toCss(colors.textColor), QString::number(style.line),
                                    QString::number(style.chipRadius)));
    }
    auto *text = PlainLabel::make(chip.text, box);
    text->setFont(
        AppTextStyle{colors.textColor, 500, chip.dot ? qreal(AppTypeScale::caption) : AppTypeScale::bodyLarge}.font());
    row->addWidget(text);
    return box;
}

} // namespace

CrmDetailsChipsViewer::CrmDetailsChipsViewer(QList<Chip> chips, bool oddRow, QWidget *parent) : QWidget(parent)
{
    // Without this attribute a QWidget subclass doesn't paint the background given in its style
    // sheet.
    setAttribute(Qt::WA_StyledBackground);
    if (oddRow)
        setStyleSheet(QStringLiteral("CrmDetailsChipsViewer { background: %1; }")
                          .arg(AppColors::toCss(AppColors::withOpacity(styles().colors().textColor, 0.035))));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppSpacing::controlPadding, AppSpacing::itemGap, AppSpacing::controlPadding,
                            AppSpacing::itemGap);
    row->setSpacing(AppSpacing::itemGap);
    m_chips = new QWidget(this);
    m_chips->setObjectName(QStringLiteral("crmViewerChips"));
    auto *flow = new CenteredFlowLayout(AppSpacing::controlPadding, AppSpacing::controlPadding, m_chips);
    flow->setRowAlignment(Qt::AlignLeading);
    for (const Chip &chip : chips)
        flow->addWidget(crmViewerChip(chip, m_chips));
    // The chips take the spare width, and the top alignment keeps the toggle beside the first row
    // when the viewer is unfolded.
    row->addWidget(m_chips, 1, Qt::AlignTop);
    m_toggle = new VDTertiaryTextButton(QString(), this);
    m_toggle->setObjectName(QStringLiteral("crmViewerToggle"));
    m_toggle->setIconSize(AppTypeScale::sectionTitle);
    m_toggle->setColorProperty([](const VDButtonState &) { return styles().colors().mutedTextColor; });
    m_toggle->setFixedButtonHeight(CRMDetailsStyle::defaults().viewerToggleHeight);
    m_toggle->setOnPressed([this] { toggleExpanded(); });
    row->addWidget(m_toggle, 0, Qt::AlignTop);
    apply();
}

void CrmDetailsChipsViewer::toggleExpanded()
{
    m_expanded = !m_expanded;
    apply();
}

void CrmDetailsChipsViewer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Repeated on every show, since the widget may have moved to another window; eventFilter
    // compares against m_window.
    WindowEventFilter::follow(this, m_window);
    // Only the first show measures, so hiding and showing again keeps the user's choice to unfold.
    if (!m_measured) {
        m_measured = true;
        expandToMeasure();
    }
}

// A new window width can wrap the chips differently, so the overflow is worked out again. This
// also folds a viewer the user had unfolded. The event goes on to the base class and isn't
// consumed.
bool CrmDetailsChipsViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        expandToMeasure();
    return QWidget::eventFilter(watched, event);
}

void CrmDetailsChipsViewer::expandToMeasure()
{
    // Clearing the overflow hides the toggle and removes the height limit, so the chips are laid
    // out freely. The zero timer puts measure behind the current event, when that layout can take
    // effect.
    m_overflow = false;
    m_expanded = true;
    apply();
    QTimer::singleShot(0, this, &CrmDetailsChipsViewer::measure);
}

void CrmDetailsChipsViewer::measure()
{
    // Before the chips have been laid out their width may be 0, so the preferred width stands in.
    // The height comes from the layout's wrapping at that width, not from the widget's current
    // height.
    const int width = m_chips->width() > 0 ? m_chips->width() : m_chips->sizeHint().width();
    const int height = m_chips->layout()->hasHeightForWidth() ? m_chips->layout()->heightForWidth(width)
                                                              : m_chips->sizeHint().height();
    // A height equal to the limit already counts as overflow.
    m_overflow = height >= CrmCustomerDetailRules::viewerOverflowHeight;
    m_expanded = false;
    apply();
}

void CrmDetailsChipsViewer::apply()
{
    m_toggle->setVisible(m_overflow);
    m_toggle->setIconGlyph(m_expanded ? styles().icons().chevronUp.glyph() : styles().icons().chevronDown.glyph());
    m_toggle->setTooltipText(m_expanded ? Tr::constantShowLess() : Tr::constantShowMore());
    // setFixedHeight sets both the minimum and the maximum, so both have to be undone here.
    // Without overflow the height stays free, even though measure leaves m_expanded false.
    if (m_expanded || !m_overflow) {
        m_chips->setMinimumHeight(0);
        m_chips->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        m_chips->setFixedHeight(CrmCustomerDetailRules::viewerCollapsedHeight);
    }
}
