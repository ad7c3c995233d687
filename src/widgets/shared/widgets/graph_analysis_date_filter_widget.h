#pragma once

#include "data/models/entities/filters/graph_analysis_filters_params_entity.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class GraphAnalysisDateFilterPanel;
class VDPrimaryTextButton;
class WidgetGlow;

// The "Filters" button of the analyses: shows the host's period (red and glowing while one is
// chosen, with the period in its tooltip) and opens the filters panel; the panel hands the
// edited value back through onChanged when it closes.
class GraphAnalysisDateFilterWidget final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        // The hosting panel's width, or none (always the captioned button).
        std::function<int()> width;
        std::optional<int> compactWidth;
        GraphAnalysisFiltersParamsEntity filters;
        std::function<void(const GraphAnalysisFiltersParamsEntity &)> onChanged;
    };

    explicit GraphAnalysisDateFilterWidget(Inputs inputs, QWidget *parent = nullptr);
    ~GraphAnalysisDateFilterWidget() override;

    void setFilters(GraphAnalysisFiltersParamsEntity filters);
    [[nodiscard]] const GraphAnalysisFiltersParamsEntity &filters() const { return m_inputs.filters; }
    // Follows the host's width again (the panels call it when they resize).
    void updateForm();

    [[nodiscard]] bool isCompact() const { return m_compact; }
    [[nodiscard]] bool isGlowing() const;
    [[nodiscard]] VDPrimaryTextButton *button() const { return m_button; }
    [[nodiscard]] GraphAnalysisDateFilterPanel *panel() const { return m_panel; }

    // The button's tooltip for a value: "Timeline: Q2" and/or the range as "MMM dd, yyyy";
    // empty without a period.
    [[nodiscard]] static QString tooltipText(const GraphAnalysisFiltersParamsEntity &filters);

    void showFiltersDialog();
    // Closes an open panel; with a value the host is told it.
    void hideFiltersDialog(std::optional<GraphAnalysisFiltersParamsEntity> value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();

    Inputs m_inputs;
    bool m_isQuoteTool = false;
    bool m_isCrm = false;
    bool m_compact = false;
    VDPrimaryTextButton *m_button = nullptr;
    QPointer<WidgetGlow> m_glow;
    QPointer<GraphAnalysisDateFilterPanel> m_panel;
};
