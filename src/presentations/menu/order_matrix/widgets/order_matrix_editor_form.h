#pragma once

#include "data/models/entities/analysis/customer_analysis_params_entity.h"
#include "data/models/remote/params/order_matrix_params_models.h"
#include "functions/order_matrix/order_matrix_po_save_rules.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_style.h"
#include "widgets/base/form/vd_form_field.h"

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QIcon>
#include <QProperty>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class VDPrimaryTextButton;
class VDSuggestionTextField;
class VDTabController;
class VDTextController;
class VDFormView;
class WidgetGlow;
namespace OrderMatrixEditorFormParts {
class BusyGuard;
}

// The form core both order-matrix editors (the PO and the shipment) are built from: a title bar
// with the document's number, its date and the save and close buttons; a side column that opens
// with ex-works and currency and holds the AM; a main area of lines under their tools over the
// totals; red glows that mark the field a save check stopped at; the confirmation and the save
// step. An editor declares its sections and lines and its save check, and assembles the parts.
class OrderMatrixEditorForm : public QWidget {
    Q_OBJECT
public:
    ~OrderMatrixEditorForm() override;

    [[nodiscard]] QLabel *title() const { return m_title; }
    [[nodiscard]] VDPrimaryTextButton *saveButton() const { return m_save; }
    [[nodiscard]] QToolButton *closeButton() const { return m_close; }
    [[nodiscard]] QToolButton *dateButton() const { return m_dateButton; }
    [[nodiscard]] QToolButton *removalSwitch() const { return m_removalSwitch; }
    [[nodiscard]] QToolButton *removeButton() const { return m_remove; }
    [[nodiscard]] VDTabController *currencyTabs() const { return m_currencyTabs; }
    [[nodiscard]] VDTabController *exworksTabs() const { return m_exworksTabs; }
    [[nodiscard]] VDTextController *amText() const { return m_amText; }
    [[nodiscard]] const QStringList &deletedProducts() const { return m_deletedProducts; }
    [[nodiscard]] QToolButton *addLineButton() const { return m_addLine; }
    [[nodiscard]] std::optional<QString> selectedAmId() const { return m_selectedAmId; }
    void setAm(const std::optional<QString> &id);

signals:
    void saveFinished(bool saved);

protected:
    // The title bar: the form's title, the number's field, the date's caption and the save button.
    struct TitleBar {
        QString title;
        VDTextController *number = nullptr;
        QString numberLabel;
        std::function<QString()> emptyNumber;
        QString dateCaption;
        // The date button's tip while no date is chosen.
        QString dateHint;
        QString saveText;
        QIcon saveIcon;
        std::function<void()> onSave;
        // The save-check fields the number's glow marks.
        QList<int> numberFields;
        // The field of the date: a glow of its own around the date button, or one of the number's.
        int dateField = 0;
        bool dateGlow = false;
    };
    // The AM field of the side column.
    struct AmField {
        int glowField = 0;
        // The glow goes out when the field is tapped, else when an AM is chosen.
        bool clearOnTap = true;
        bool personPrefix = false;
    };
    // The tools over the lines: select for removal and remove, and add where `onAdd` is given.
    struct LineTools {
        QProperty<std::optional<QList<quint64>>> *selection = nullptr;
        std::function<void()> onRemove;
        std::function<void()> onAdd;
        bool removeFirst = false;
        bool gapAbove = true;
    };
    // What a confirmed save does, and what it tells.
    struct SaveStep {
        OrderMatrixValidateOrderAndShipmentNumberParamsModel number;
        std::function<QCoro::Task<void>()> save;
        int numberField = 0;
        QString numberTaken;
        QString what;
        QString savedText;
        CustomerAnalysisParamsEntity subject;
        // Runs once the server holds the document, before it is told.
        std::function<void()> onSaved;
    };

    OrderMatrixEditorForm(QProperty<bool> *isLoading, std::function<void(bool)> onDone, std::function<void()> onClose,
                          QWidget *parent, const OrderMatrixEditorStyle &style = OrderMatrixEditorStyle::defaults());

    [[nodiscard]] const OrderMatrixEditorStyle &style() const { return m_style; }
    [[nodiscard]] QProperty<bool> *loadingFlag() const { return m_isLoading; }
    [[nodiscard]] QStringList &deletedLines() { return m_deletedProducts; }
    [[nodiscard]] VDSuggestionTextField *amInput() const { return m_amField; }
    [[nodiscard]] std::optional<QDate> date() const { return m_date; }
    void setDate(std::optional<QDate> date);
    // The days the date picker offers.
    [[nodiscard]] virtual std::pair<QDate, QDate> dateRange() const = 0;
    // The name of the AM of that id, when the list knows one.
    [[nodiscard]] static std::optional<QString> amName(const QString &id);
    // Takes that AM as chosen, leaving the field's text as it is.
    void keepAm(const std::optional<QString> &id);

    // The parts, in the order an editor lays them out.
    void assemble(QWidget *titleBar, QWidget *side, QWidget *main);
    [[nodiscard]] QWidget *titleBar(const TitleBar &bar);
    // A choice of the side column drawn as tabs, starting at `index`; `onChosen` is told of
    // each index the user picks.
    [[nodiscard]] VDFormField tabsField(const QString &key, const QString &label, const QStringList &titles, int index,
                                        std::function<void(int)> onChosen, std::optional<qreal> textSize = {});
    // Ex-works and currency, the fields each side column opens with, over the state's values.
    [[nodiscard]] QList<VDFormField> openingFields(QProperty<OrderMatrixPOExworkEnum> *exworks,
                                                   QProperty<OrderMatrixPOCurrencyEnum> *currency);
    // The AM field, a suggestion list of the AMs placed in the side column.
    [[nodiscard]] VDFormField amField(const AmField &field);
    // The side column: the kit's form over those fields and their starting values; `glows`
    // maps the save-check fields to the keys of the fields whose glows mark them.
    [[nodiscard]] QWidget *sideColumn(QList<VDFormField> fields, const QVariantMap &values,
                                      const QHash<int, QString> &glows = {});
    [[nodiscard]] VDFormView *side() const { return m_side; }
    // The text of a side column's text field.
    [[nodiscard]] VDTextController *sideText(const QString &key) const;
    [[nodiscard]] QVBoxLayout *mainColumn(QWidget *main);
    void addLineTools(QVBoxLayout *column, QWidget *main, const LineTools &tools);
    QScrollArea *addLines(QVBoxLayout *column, QWidget *main, QWidget *table, bool fitWidth);
    void addTotals(QVBoxLayout *column, QWidget *totals, const QList<int> &glowFields);
    // The tools' state for the selection; with no line the select switch hides.
    void refreshLineTools(const std::optional<QList<quint64>> &selection, bool anyLine);

    // A transparent glow around `child` that marks those fields.
    WidgetGlow *glow(QWidget *child, QWidget *parent, const QList<int> &fields, int count = 2);
    void setGlow(int field, bool on);
    [[nodiscard]] bool isGlowing(int field) const;
    // Marks the field a save check stopped at and tells why.
    void flag(int field, const QString &message);

    // One row of the confirmation's table, the label at the start; `value` is rich text.
    [[nodiscard]] static QString confirmRow(const QString &label, const QString &value, bool rtl);
    // Asks to confirm the rows (`tableStyle`: the table's own attributes); a confirmed save runs
    // `step` with the busy flag handed over.
    QCoro::Task<void> confirm(std::shared_ptr<OrderMatrixEditorFormParts::BusyGuard> busy, const QString &rows,
                              const QString &tableStyle, const QString &confirmTitle, std::function<SaveStep()> step,
                              QString library);
    QCoro::Task<void> runSave(SaveStep step);

private:
    void refreshDate();
    void openDatePicker();

    OrderMatrixEditorStyle m_style;
    QProperty<bool> *m_isLoading;
    std::function<void(bool)> m_onDone;
    std::function<void()> m_onClose;
    std::optional<QDate> m_date;
    std::optional<QString> m_selectedAmId;
    QStringList m_deletedProducts;
    QString m_dateCaptionText;
    QString m_dateHint;
    int m_dateField = 0;
    VDTextController *m_amText = nullptr;
    VDTabController *m_exworksTabs = nullptr;
    VDTabController *m_currencyTabs = nullptr;
    VDFormView *m_side = nullptr;
    QVariantMap m_sideValues;
    QHash<QString, std::function<void(int)>> m_onChosen;
    QHash<int, WidgetGlow *> m_glows;
    QLabel *m_title = nullptr;
    QToolButton *m_dateButton = nullptr;
    QLabel *m_dateCaption = nullptr;
    QLabel *m_dateText = nullptr;
    VDPrimaryTextButton *m_save = nullptr;
    QToolButton *m_close = nullptr;
    VDSuggestionTextField *m_amField = nullptr;
    QToolButton *m_addLine = nullptr;
    QToolButton *m_removalSwitch = nullptr;
    QToolButton *m_remove = nullptr;
    QWidget *m_picker = nullptr;
};
