#pragma once

#include "widgets/base/vd_single_date_picker_widget.h"

#include <QPointer>
#include <QToolButton>

// The quote date in the title bar; pressing it opens the date picker. A picked date becomes
// the quote's date (its time of day kept); Reset and Cancel keep the date.
class QTDatePickerIconButton final : public QToolButton {
    Q_OBJECT
public:
    explicit QTDatePickerIconButton(QWidget *parent = nullptr);
    [[nodiscard]] VDSingleDatePickerWidget *picker() const { return m_picker; }
    void openPicker();

private:
    QPointer<VDSingleDatePickerWidget> m_picker;
};
