#pragma once

#include "data/models/entities/filters/my_order_matrix_filters_params_entity.h"

#include "widgets/base/vd_backdrop_dialog.h"

#include <QPointer>

#include <optional>

class QFrame;
class QScrollArea;
class QuoteOrderFiltersPill;

// The time-view panel of My Order Matrix, anchored under its filter button over a light veil:
// "Filters" with Reset and close, then the four time views as chips. The chosen view is a
// working copy: a tap outside the panel closes it with the copy as its result, the close button
// and Escape close it without one. Without the button on screen it closes at once with the copy
// unchanged.
class MyOrderMatrixFiltersWidget final : public VDBackdropDialog {
    Q_OBJECT
public:
    MyOrderMatrixFiltersWidget(QWidget *anchor, MyOrderMatrixFiltersParamsEntity filters);

    // "Default", "By Dates", "By Weeks", "By Months".
    [[nodiscard]] static QString sortingOption(MyOrderMatrixOrderTimeViewEnum view);

    [[nodiscard]] const MyOrderMatrixFiltersParamsEntity &workingCopy() const { return m_filters; }
    [[nodiscard]] const std::optional<MyOrderMatrixFiltersParamsEntity> &result() const { return m_result; }
    [[nodiscard]] QFrame *panel() const { return m_panel; }
    [[nodiscard]] QuoteOrderFiltersPill *chip(MyOrderMatrixOrderTimeViewEnum view) const;
    [[nodiscard]] QWidget *resetButton() const { return m_reset; }
    [[nodiscard]] QWidget *closeButton() const { return m_close; }

    void choose(MyOrderMatrixOrderTimeViewEnum view);
    void reset();
    // Closes with the working copy as the result (a tap outside does it).
    void closeWithResult();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void place();
    void updateChips();

    QPointer<QWidget> m_anchor;
    MyOrderMatrixFiltersParamsEntity m_filters;
    std::optional<MyOrderMatrixFiltersParamsEntity> m_result;
    QFrame *m_panel = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_reset = nullptr;
    QWidget *m_close = nullptr;
    QList<QPair<MyOrderMatrixOrderTimeViewEnum, QuoteOrderFiltersPill *>> m_chips;
};
