#pragma once

#include "vd_picker_overlay.h"

#include <QTime>

#include <functional>
#include <optional>

class QTimeEdit;
class VDPrimaryTextButton;
class VDSecondaryTextButton;

// The time-picking panel beside its anchor, over the blurred window. Every exit closes it with
// a result: Apply the picked hour and minute, Cancel none, a tap outside or a missing anchor
// the held time.
class VDSingleTimePickerWidget final : public VDPickerOverlay {
    Q_OBJECT
public:
    static constexpr QSize boxSize{640, 400};

    VDSingleTimePickerWidget(QTime initialTime, QWidget *anchor, std::function<void(std::optional<QTime>)> onClosed,
                             QWidget *window = nullptr);

    // The owner's rebuild: a time of another hour or minute replaces the held one.
    void setInitialTime(QTime time);
    [[nodiscard]] QTime heldTime() const { return m_time; }
    [[nodiscard]] QTimeEdit *timeEdit() const { return m_edit; }
    [[nodiscard]] VDSecondaryTextButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] VDPrimaryTextButton *applyButton() const { return m_apply; }

protected:
    void tappedOutside() override;
    [[nodiscard]] QMargins edgeShift() const override { return {16, 24, 16, 24}; }

private:
    void finish(std::optional<QTime> result);

    QTime m_initial;
    QTime m_time;
    std::function<void(std::optional<QTime>)> m_onClosed;
    bool m_closed = false;
    QTimeEdit *m_edit = nullptr;
    VDSecondaryTextButton *m_cancel = nullptr;
    VDPrimaryTextButton *m_apply = nullptr;
};
