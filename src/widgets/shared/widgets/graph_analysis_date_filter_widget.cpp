/*
 * Draws the Filters button and owns the panel it opens. A change of value or of compact state goes
 * through rebuild(), which replaces the button and its glow instead of altering them. A press
 * opens the panel with a copy of the current filters; the panel's close callback reaches
 * hideFiltersDialog(), which drops the panel and tells the host through onChanged. That path
 * leaves m_inputs.filters as it was, so the button shows a new period only once setFilters() is
 * called.
 */
#include "graph_analysis_date_filter_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/root_controller.h"
#include "l10n/app_date_format.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/widget_glow.h"
#include "widgets/shared/widgets/graph_analysis_date_filter_panel.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QStringList>
#include <QTimer>

namespace {
QString filterButtonDate(const QDateTime &date)
{
    return AppDateFormat::format(date.date(), QStringLiteral("MMM dd, yyyy"));
}
} // namespace

GraphAnalysisDateFilterWidget::GraphAnalysisDateFilterWidget(Inputs inputs, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
    // The section is read once, here; rebuild() and updateForm() rely on the two flags being set
    // before the first build.
    const SideBarEnum section = RootController::instance().sideBarEnum();
    m_isQuoteTool = section == SideBarEnum::quoteTool;
    m_isCrm = section == SideBarEnum::crm;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

GraphAnalysisDateFilterWidget::~GraphAnalysisDateFilterWidget()
{
    // Gone without telling the host anything.
    if (m_panel)
        m_panel->deleteLater();
    if (window())
        window()->removeEventFilter(this);
}

QString GraphAnalysisDateFilterWidget::tooltipText(const GraphAnalysisFiltersParamsEntity &filters)
{
    // Indexed by the enum's integer value, so the order must match
    // GraphAnalysisTimelineFilterEnum: value 5 gives "Timeline: Q2". A value outside the list
    // gives an empty caption.
    static const QStringList captions{"YTD", "M1", "M3", "M6", "Q1", "Q2", "Q3", "Q4", "Y1", "Y3", "Y5"};
    QStringList lines;
    if (filters.timeline)
        lines.append(QStringLiteral("Timeline: ") + captions.value(static_cast<int>(*filters.timeline)));
    if (filters.dateRange) {
        const auto &start = filters.dateRange->start;
        const auto &end = filters.dateRange->end;
        // An end alone keeps the leading dash, which tells it apart from a start alone.
        if (start && end)
            lines.append(filterButtonDate(*start) + QStringLiteral(" - ") + filterButtonDate(*end));
        else if (end)
            lines.append(QStringLiteral(" - ") + filterButtonDate(*end));
        else if (start)
            lines.append(filterButtonDate(*start));
    }
    return lines.join(QLatin1Char('\n'));
}

bool GraphAnalysisDateFilterWidget::isGlowing() const
{
    return m_glow && m_glow->params().animate;
}

void GraphAnalysisDateFilterWidget::setFilters(GraphAnalysisFiltersParamsEntity filters)
{
    m_inputs.filters = std::move(filters);
    rebuild();
}

void GraphAnalysisDateFilterWidget::updateForm()
{
    // A width equal to the limit is compact: with a limit of 600, 600 is compact and 601 is not.
    // Rebuilding only when the answer changes keeps the same button through ordinary resizing.
    const bool compact = (m_isQuoteTool || m_isCrm) && m_inputs.width && m_inputs.compactWidth
                         && m_inputs.width() <= *m_inputs.compactWidth;
    if (compact != m_compact)
        rebuild();
}

void GraphAnalysisDateFilterWidget::rebuild()
{
    const AppColors &colors = styles().colors();
    // The old button leaves the layout at once (a handler of it may still be running), so the new
    // one stands alone and shows now, not with the layout's queued show.
    QWidget *old = m_glow ? static_cast<QWidget *>(m_glow.data()) : m_button;
    if (old) {
        layout()->removeWidget(old);
        VDLayoutItems::hideThenDeleteLater(old);
    }
    m_button = nullptr;
    const bool filtering = m_inputs.filters.isFiltering();
    // Worked out again because the constructor and setFilters() come here without passing through
    // updateForm().
    m_compact = (m_isQuoteTool || m_isCrm) && m_inputs.width && m_inputs.compactWidth
                && m_inputs.width() <= *m_inputs.compactWidth;
    const QString caption = Tr::constantFilters();
    auto *button = new VDPrimaryTextButton(m_compact ? QString() : caption);
    button->setObjectName(QStringLiteral("filtersButton"));
    button->setIconGlyph(styles().icons().filter.glyph());
    button->setIconSize(m_compact ? 18 : 16);
    button->setFontSize(AppTypeScale::body);
    VDPrimaryTextButtonStyle style = VDPrimaryTextButtonStyle::defaults();
    style.background = filtering ? colors.errorColor : colors.accentColor;
    style.foreground = colors.backgroundColor;
    button->setStyle(style);
    const QString tooltip = tooltipText(m_inputs.filters);
    // Without its caption the compact button would be unnamed, so the caption stands in when there
    // is no period to show.
    button->setToolTip(PlainLabel::toolTip(m_compact && tooltip.isEmpty() ? caption : tooltip));
    button->setOnPressed([this] { showFiltersDialog(); });
    m_button = button;
    WidgetGlowParams params;
    params.glowCount = 1;
    params.glowColor = colors.errorColor;
    params.glowBorderRadius = 100;
    params.durationMs = 1000;
    params.animate = filtering;
    params.glowRadiusFactor = 0.6;
    auto *glow = new WidgetGlow(button, params, this);
    m_glow = glow;
    layout()->addWidget(glow);
    glow->show();
}

void GraphAnalysisDateFilterWidget::showFiltersDialog()
{
    if (m_panel || !window())
        return;
    // The panel holds the callback and is deleted later than this widget may be, so the pointer is
    // guarded.
    QPointer<GraphAnalysisDateFilterWidget> self(this);
    m_panel = new GraphAnalysisDateFilterPanel(
        m_button, m_inputs.filters, m_isQuoteTool,
        [self](GraphAnalysisFiltersParamsEntity value) {
            if (self)
                self->hideFiltersDialog(std::move(value));
        },
        window());
    window()->installEventFilter(this);
}

void GraphAnalysisDateFilterWidget::hideFiltersDialog(std::optional<GraphAnalysisFiltersParamsEntity> value)
{
    if (!m_panel)
        return;
    // Deletion is deferred because this call can come from the panel's own callback. Clearing
    // m_panel before onChanged lets the host open a panel again from there, and makes a second
    // close return early.
    m_panel->deleteLater();
    m_panel = nullptr;
    if (window())
        window()->removeEventFilter(this);
    if (value && m_inputs.onChanged)
        m_inputs.onChanged(*value);
}

bool GraphAnalysisDateFilterWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A new window size drops the edited value: the host gets its own back.
    if (watched == window() && event->type() == QEvent::Resize && m_panel) {
        // Closing waits for the event loop, so the event filter is not removed during delivery of
        // this event. Several resizes can queue several calls; after the first has closed the
        // panel, the others find none and return.
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                hideFiltersDialog(m_inputs.filters);
        });
    }
    return QWidget::eventFilter(watched, event);
}
