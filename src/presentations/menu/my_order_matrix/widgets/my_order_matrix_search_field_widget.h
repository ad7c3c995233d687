#pragma once

#include <QBindable>
#include <QPropertyNotifier>
#include <QWidget>

class MyOrderMatrixFiltersButton;
namespace textfields {
class VDTextField;
}

// The search field of My Order Matrix, 320 × 48: every edit sets the section's search text to the
// input trimmed, the clear button sets it to none; the filter button sits at its trailing end.
// It takes the focus when the page's focus signal toggles, and when the app-wide search brought
// the user here; losing the focus hands it back to the page so its keys keep working.
class MyOrderMatrixSearchFieldWidget final : public QWidget {
    Q_OBJECT
public:
    MyOrderMatrixSearchFieldWidget(QWidget *focusScope, QBindable<bool> focusSignal, QWidget *parent = nullptr);

    [[nodiscard]] textfields::VDTextField *field() const { return m_field; }
    [[nodiscard]] MyOrderMatrixFiltersButton *filtersButton() const { return m_filters; }

private:
    QWidget *m_focusScope;
    textfields::VDTextField *m_field = nullptr;
    MyOrderMatrixFiltersButton *m_filters = nullptr;
    QPropertyNotifier m_focusNotifier;
};
