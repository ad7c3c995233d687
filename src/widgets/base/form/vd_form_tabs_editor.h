#pragma once

#include "widgets/base/form/vd_form_editor.h"

class VDPrimaryTabbarWidget;
class VDTabController;
struct VDFormStyle;

// A choice among a few options drawn as a pill of tabs, one per option; the value is the
// chosen option's value. The tabs are pointed at, not visited by the keyboard.
class VDFormTabsEditor final : public VDFormEditor {
    Q_OBJECT
public:
    VDFormTabsEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent, const VDFormStyle &style);

    [[nodiscard]] QWidget *widget() const override;
    [[nodiscard]] QList<QWidget *> focusWidgets() const override { return {}; }
    [[nodiscard]] VDTabController *controller() const { return m_controller; }

protected:
    void paint() override;

private:
    VDTabController *m_controller = nullptr;
    VDPrimaryTabbarWidget *m_bar = nullptr;
};
