#pragma once

#include "data/models/entities/filters/quote_order_matrix_date_selection.h"
#include "data/models/entities/filters/quote_order_matrix_filters_params_entity.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QFrame;
class QHBoxLayout;
class QuoteOrderFiltersPill;
class VDDateRangePicker;
class VDDateRangePickerController;
class VDPopupBox;
class VDPrimaryTextButton;

// The date section of the matrix filter panel: the selection method, two months of calendar, the
// Today button with its shortcut menu, Reset and Apply. It works on a copy of the record's
// selection; Apply, Today, Reset, a shortcut or a new method hand the copy on.
class QuoteOrderMatrixDatePickerWidget final : public QWidget {
    Q_OBJECT
public:
    using OnChanged = std::function<void(QuoteOrderMatrixSelectionMode, const QuoteOrderMatrixDateSelection::Values &)>;

    // `today` is asked whenever a date is needed (tests give a fixed day).
    QuoteOrderMatrixDatePickerWidget(const QuoteOrderMatrixDateSelection *shared, QuoteOrderMatrixSelectionMode mode,
                                     OnChanged onChanged, std::function<QDate()> today = {}, QWidget *parent = nullptr);
    ~QuoteOrderMatrixDatePickerWidget() override;

    [[nodiscard]] QuoteOrderMatrixSelectionMode selectionMode() const { return m_mode; }
    [[nodiscard]] QuoteOrderMatrixDateSelection::Values working() const;
    [[nodiscard]] VDDateRangePickerController *controller() const { return m_controller; }
    [[nodiscard]] VDDateRangePicker *picker() const { return m_picker; }
    [[nodiscard]] VDPrimaryTextButton *applyButton() const { return m_apply; }
    [[nodiscard]] VDPrimaryTextButton *resetButton() const { return m_reset; }
    [[nodiscard]] VDPrimaryTextButton *todayButton() const { return m_today; }
    [[nodiscard]] VDPrimaryTextButton *shortcutButton() const { return m_shortcutButton; }
    [[nodiscard]] VDPopupBox *shortcutMenu() const;
    [[nodiscard]] QuoteOrderFiltersPill *methodPill(int index) const { return m_methods.value(index); }

    void setMethod(QuoteOrderMatrixSelectionMode mode);
    void applySelection();
    void resetSelection();
    void pickToday();
    void pickShortcut(int index);
    // The panel's Reset: the working copy is emptied, nothing is handed on.
    void clearWorking();
    void showShortcutMenu();
    void hideShortcutMenu();

private:
    void buildController(const QuoteOrderMatrixDateSelection *shared);
    [[nodiscard]] QHBoxLayout *buildMethods(QFrame *card);
    [[nodiscard]] QHBoxLayout *buildActions(QFrame *card);
    void handOn();
    void refreshButtons();

    OnChanged m_onChanged;
    std::function<QDate()> m_todayFn;
    QuoteOrderMatrixSelectionMode m_mode;
    VDDateRangePickerController *m_controller = nullptr;
    VDDateRangePicker *m_picker = nullptr;
    QList<QuoteOrderFiltersPill *> m_methods;
    VDPrimaryTextButton *m_previous = nullptr;
    VDPrimaryTextButton *m_next = nullptr;
    VDPrimaryTextButton *m_today = nullptr;
    VDPrimaryTextButton *m_shortcutButton = nullptr;
    VDPrimaryTextButton *m_reset = nullptr;
    VDPrimaryTextButton *m_apply = nullptr;
    QPointer<VDPopupBox> m_menu;
};
