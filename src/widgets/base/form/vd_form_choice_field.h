#pragma once

#include "widgets/base/form/vd_form_field.h"

#include <QWidget>

#include <functional>
#include <optional>

class VDSuggestionTextField;
class VDTextController;

// A choice among options, offered as suggestions under a text field. Choosing one puts its text
// in the field and reports it; leaving the field without a choice puts back the last chosen text,
// so a choice can be changed but not cleared.
class VDFormChoiceField final : public QWidget {
    Q_OBJECT
public:
    VDFormChoiceField(VDTextController *controller, QList<VDFormOption> options, std::optional<VDFormOption> initial,
                      std::function<void(const VDFormOption &)> onChosen, QWidget *parent = nullptr);
    ~VDFormChoiceField() override;

    void setHintText(const QString &hint);
    void setEnabledField(bool enabled);
    [[nodiscard]] VDSuggestionTextField *suggestions() const { return m_field; }
    [[nodiscard]] const QList<VDFormOption> &options() const { return m_options; }
    [[nodiscard]] std::optional<VDFormOption> confirmed() const { return m_confirmed; }
    // The option of that value, if any.
    [[nodiscard]] std::optional<VDFormOption> option(const QString &value) const;
    // What a choice in the list does.
    void choose(const VDFormOption &option);
    // Shows the option of that value (the empty text for none) as the chosen one, telling no one.
    void showValue(const QString &value);
    // A typed text stays when the focus leaves, and a value no option has is shown as it is.
    void setKeepsTyped(bool keeps) { m_keepsTyped = keeps; }

private:
    void restore();

    VDSuggestionTextField *m_field = nullptr;
    VDTextController *m_controller = nullptr;
    QList<VDFormOption> m_options;
    std::optional<VDFormOption> m_confirmed;
    std::function<void(const VDFormOption &)> m_onChosen;
    bool m_keepsTyped = false;
};
