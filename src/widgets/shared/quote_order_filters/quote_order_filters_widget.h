#pragma once

#include "data/models/entities/filters/quote_order_matrix_filters_params_entity.h"

#include <QBindable>
#include <QPointer>
#include <QPropertyNotifier>
#include <QWidget>

#include <functional>

class QuoteOrderFiltersPill;
class QuoteOrderMatrixDatePickerWidget;
class QuoteOrderMatrixFiltersHolder;
class QVBoxLayout;
class VDPrimaryTextButton;
class VDTertiaryTextButton;

// The content of the matrix filter panel: the "Filters" header with Reset and close, the
// grouping row and account managers (first tab only) and the date section. It edits the filter
// record of the matrix it is given; every change replaces the record in that matrix and
// publishes it, so the matrix drops its date-grouped lists and rebuilds.
class QuoteOrderFiltersWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int minPanelWidth = 650;
    static constexpr int maxPanelWidth = 1000;
    static constexpr qreal panelWidthFactor = 0.55;

    // `matrixKey` names the matrix for the date section's remembered expansion; `today` feeds the
    // date picker (tests give a fixed day).
    QuoteOrderFiltersWidget(QuoteOrderMatrixFiltersHolder &matrix, QString matrixKey, QBindable<int> tabIndex,
                            std::function<void()> onHide, std::function<void()> onReset,
                            std::function<QDate()> today = {}, QWidget *parent = nullptr);

    [[nodiscard]] const QuoteOrderMatrixFiltersParamsEntity &filters() const { return m_filters; }
    [[nodiscard]] QuoteOrderMatrixDatePickerWidget *datePicker() const { return m_datePicker; }
    [[nodiscard]] QWidget *groupingRow() const { return m_groupingRow; }
    [[nodiscard]] QWidget *amSection() const { return m_amSection; }
    [[nodiscard]] QWidget *dateSection() const { return m_dateSection; }
    [[nodiscard]] QuoteOrderFiltersPill *groupingPill(QuoteOrderViewPickerEnum value) const;
    [[nodiscard]] QuoteOrderFiltersPill *amPill(const QString &id) const;
    [[nodiscard]] QWidget *resetButton() const;
    [[nodiscard]] QWidget *customDateButton() const;

    void chooseGrouping(QuoteOrderViewPickerEnum value);
    void toggleAm(const QString &id);
    void clearAms();
    void setDateSectionExpanded(bool expanded);
    void reset();

private:
    void publish(QuoteOrderMatrixFiltersParamsEntity record);
    void onDatePicked(QuoteOrderMatrixSelectionMode mode);
    void rebuild();

    QuoteOrderMatrixFiltersHolder &m_matrix;
    QString m_matrixKey;
    QBindable<int> m_tabIndex;
    QPropertyNotifier m_tabNotifier;
    std::function<void()> m_onHide;
    std::function<void()> m_onReset;
    std::function<QDate()> m_today;
    QuoteOrderMatrixFiltersParamsEntity m_filters;
    QVBoxLayout *m_content = nullptr;
    QWidget *m_groupingRow = nullptr;
    QWidget *m_amSection = nullptr;
    QWidget *m_dateSection = nullptr;
    QuoteOrderMatrixDatePickerWidget *m_datePicker = nullptr;
    VDTertiaryTextButton *m_reset = nullptr;
    VDPrimaryTextButton *m_customDate = nullptr;
    QList<QPair<QuoteOrderViewPickerEnum, QuoteOrderFiltersPill *>> m_groupingPills;
    QList<QPair<QString, QuoteOrderFiltersPill *>> m_amPills;
};
