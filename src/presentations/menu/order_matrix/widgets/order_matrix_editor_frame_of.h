#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_editor_frame.h"

#include <QPointer>

// The editors' frame for one editor's form and placeholder: the placeholder it shows while the
// order loads, the form it shows then, and the form's unsaved changes.
template<typename Form, typename Loader>
class OrderMatrixEditorFrameOf : public OrderMatrixEditorFrame {
public:
    [[nodiscard]] Form *form() const { return m_form; }
    [[nodiscard]] Loader *loader() const { return static_cast<Loader *>(loaderWidget()); }

protected:
    using OrderMatrixEditorFrame::OrderMatrixEditorFrame;

    [[nodiscard]] QWidget *makeLoader(QWidget *panel) override { return new Loader(panel); }
    [[nodiscard]] bool formHasChanges() const override { return m_form && m_form->hasChanges(); }
    // Shows the form in the panel in place of the placeholder.
    void showFormWidget(Form *form)
    {
        m_form = form;
        showContent(form);
    }

private:
    QPointer<Form> m_form;
};
