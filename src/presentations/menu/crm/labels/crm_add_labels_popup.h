#pragma once

#include "presentations/menu/crm/labels/crm_labels_style.h"

#include <QCoroTask>
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class CrmColorPickerWidget;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class VDSuggestionTextField;
class VDTextController;

// The add-label popup: a name typed or chosen from the stored labels, a colour, for
// administrators the global choice, and "Add", which gives the label to the selected leads.
// A failed add keeps the popup and its inputs.
class CrmAddLabelsPopup final : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = CRMLabelsStyle{}.popupWidth;

    // `onClose` removes the popup; `forSingleCustomer` hides "Clear All".
    CrmAddLabelsPopup(bool forSingleCustomer, std::function<void()> onClose, QWidget *parent);

    [[nodiscard]] QString name() const;
    void setName(const QString &name);
    [[nodiscard]] std::optional<QString> error() const { return m_error; }
    [[nodiscard]] QColor color() const { return m_color; }
    [[nodiscard]] bool isGlobal() const { return m_global; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    // Takes the stored label at `index` as the suggestions list it.
    void chooseSuggestion(int index);
    void setGlobal(bool global);
    void add();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    [[nodiscard]] QHBoxLayout *buildCountRow(bool forSingleCustomer);
    [[nodiscard]] QStackedWidget *buildActions(const QList<QColor> &palette);
    QCoro::Task<void> send();
    void refreshSuggestions();
    void refreshCount();
    void setError(std::optional<QString> error);
    void setBusy(bool busy);

    std::function<void()> m_onClose;
    std::optional<QString> m_error;
    QColor m_color;
    bool m_global = false;
    bool m_busy = false;
    VDTextController *m_text = nullptr;
    VDSuggestionTextField *m_field = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_errorLine = nullptr;
    QCheckBox *m_globalBox = nullptr;
    CrmColorPickerWidget *m_picker = nullptr;
    QStackedWidget *m_actions = nullptr;
};
