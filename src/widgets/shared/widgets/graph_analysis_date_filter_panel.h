#pragma once

#include "constants/app_enumerations.h"
#include "data/models/entities/filters/graph_analysis_filters_params_entity.h"

#include <QFrame>
#include <QPointer>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;
class VDDateRangePickerController;

// The filters panel under the Filters button: preset chips by month, quarter and year, a custom
// range picked in a calendar beside it, Reset and Apply. Every way of closing it (Apply, the
// cross, a click outside) hands back the edited value.
class GraphAnalysisDateFilterPanel final : public QFrame {
    Q_OBJECT
public:
    GraphAnalysisDateFilterPanel(QWidget *anchor, GraphAnalysisFiltersParamsEntity filters, bool isQuoteTool,
                                 std::function<void(GraphAnalysisFiltersParamsEntity)> onClose, QWidget *window);
    ~GraphAnalysisDateFilterPanel() override;

    [[nodiscard]] std::optional<GraphAnalysisTimelineFilterEnum> selectedTimeline() const { return m_selectedTimeline; }
    [[nodiscard]] GraphAnalysisDateRange selectedRange() const { return m_selectedRange; }
    // The range as the panel shows it ("MMM dd, yyyy", " - " between).
    [[nodiscard]] QString rangeText() const;
    [[nodiscard]] bool isPickerShown() const { return m_picker != nullptr; }
    [[nodiscard]] QFrame *picker() const { return m_picker; }
    [[nodiscard]] VDDateRangePickerController *pickerController() const { return m_pickerController; }

    void chooseTimeline(GraphAnalysisTimelineFilterEnum timeline);
    void reset();
    void apply();
    void showDatePicker();
    // Closes the picker, handing its current selection (a range, a start alone, or none) to the panel.
    void closeDatePicker();
    void clearPickerSelection();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void place();

    QPointer<QWidget> m_anchor;
    bool m_isQuoteTool;
    std::function<void(GraphAnalysisFiltersParamsEntity)> m_onClose;
    std::optional<GraphAnalysisTimelineFilterEnum> m_selectedTimeline;
    GraphAnalysisDateRange m_selectedRange;
    QWidget *m_content = nullptr;
    QPointer<QFrame> m_picker;
    VDDateRangePickerController *m_pickerController = nullptr;
    bool m_closing = false;
};
