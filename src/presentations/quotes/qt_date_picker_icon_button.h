#pragma once

#include "widgets/base/vd_single_date_picker_widget.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

// The quote date in the title bar: the "Quote Date" caption over the date, and beside them the
// round calendar button that opens the date picker. A picked date becomes the quote's date (its
// time of day kept); Reset and Cancel set it to the present moment.
class QTDatePickerIconButton final : public QWidget {
    Q_OBJECT
public:
    explicit QTDatePickerIconButton(QWidget *parent = nullptr);
    [[nodiscard]] VDSingleDatePickerWidget *picker() const { return m_picker; }
    [[nodiscard]] QToolButton *button() const { return m_button; }
    [[nodiscard]] QLabel *dateLabel() const { return m_date; }
    // The picker's bounds: 1 January 1800 to 1 January a thousand years after this one.
    [[nodiscard]] static QDate firstDate();
    [[nodiscard]] static QDate lastDate();
    void openPicker();

private:
    QToolButton *m_button = nullptr;
    QLabel *m_date = nullptr;
    QPointer<VDSingleDatePickerWidget> m_picker;
};
