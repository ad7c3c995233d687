#pragma once

#include "vd_picker_overlay.h"

#include <QDate>

#include <functional>
#include <optional>

class VDDateRangePicker;
class VDDateRangePickerController;
class VDPrimaryTextButton;
class VDSecondaryTextButton;

struct VDSingleDatePickerParams {
    std::optional<QDate> initialDate;
    QWidget *anchor = nullptr; // the panel opens beside it
    QDate firstDate;
    QDate lastDate;
    // Apply and a tap outside report the date picked in the calendar; Reset and Cancel none.
    // The owner removes the picker in it.
    std::function<void(std::optional<QDate>)> onChanged;
    // Reset clears the selection and keeps the picker open; one button reads Reset while a date
    // is picked and Cancel while none is.
    bool resetKeepsOpen = false;
    // The month the calendar opens on (brought within the bounds); the initial date's otherwise.
    std::optional<QDate> openOn;
    // How far Previous and Next may move the view; firstDate and lastDate otherwise.
    std::optional<QDate> moveFirst;
    std::optional<QDate> moveLast;
    // The disabled Apply button's tooltip; "Pick Date" otherwise.
    std::optional<QString> applyHint;
};

// A 340 × 420 panel with a month calendar for picking one date, beside its anchor, over the
// blurred window. It never closes itself: every exit goes through onChanged.
class VDSingleDatePickerWidget final : public VDPickerOverlay {
    Q_OBJECT
public:
    static constexpr QSize boxSize{340, 420};

    // `window`: the window the picker covers (the anchor's when none).
    explicit VDSingleDatePickerWidget(VDSingleDatePickerParams params, QWidget *window = nullptr);

    [[nodiscard]] VDDateRangePickerController *controller() const { return m_controller; }
    [[nodiscard]] VDDateRangePicker *calendar() const { return m_calendar; }
    [[nodiscard]] VDPrimaryTextButton *previousButton() const { return m_previous; }
    [[nodiscard]] VDPrimaryTextButton *nextButton() const { return m_next; }
    [[nodiscard]] VDSecondaryTextButton *resetButton() const { return m_reset; }
    [[nodiscard]] VDSecondaryTextButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] VDPrimaryTextButton *applyButton() const { return m_apply; }
    [[nodiscard]] QString applyTooltip() const;

protected:
    void tappedOutside() override;

private:
    void report(std::optional<QDate> date);
    void followSelection();
    void followView(const QDate &firstVisible, const QDate &lastVisible);

    VDSingleDatePickerParams m_params;
    VDDateRangePickerController *m_controller;
    VDDateRangePicker *m_calendar = nullptr;
    VDPrimaryTextButton *m_previous = nullptr;
    VDPrimaryTextButton *m_next = nullptr;
    VDSecondaryTextButton *m_reset = nullptr;
    VDSecondaryTextButton *m_cancel = nullptr;
    VDPrimaryTextButton *m_apply = nullptr;
};
