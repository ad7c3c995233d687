#pragma once

#include "edit_vtx_products_widget.h"

#include <QCoroTask>
#include <QDialog>
#include <QPixmap>

// The modal dialog of the product editor over the whole window (barrier of the text colour at
// 40 %). Escape asks like the editor's Close; the dialog closes when the editor is done.
class EditVTXProductsDialog final : public QDialog {
    Q_OBJECT
public:
    EditVTXProductsDialog(QWidget *context, EditVTXProductsWidget::OnDone onDone = {},
                          std::optional<EditProductViewTabEnum> initialTab = {});

    [[nodiscard]] EditVTXProductsWidget *editor() const { return m_editor; }

    // The openers' call: the products to edit are already in the selection; completes when the
    // dialog has closed.
    static QCoro::Task<void> show(QWidget *context, EditVTXProductsWidget::OnDone onDone = {},
                                  std::optional<EditProductViewTabEnum> initialTab = {});

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    EditVTXProductsWidget *m_editor;
    QPixmap m_backdrop;
};
