#pragma once

#include "data/models/entities/crm/crm_tab_entities.h"
#include "data/models/local/crm/crm_label_local_model.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

class VDDropDownController;

// The label chooser of the CRM sub-tab bar: "Labels", or the chosen label's title with a
// "Clear" button; its menu lists the stored global and personal labels, each with its colour,
// a tick on the chosen one and, for administrators or a personal label, a delete button.
// Choosing a label makes it the lists' sub-tab. Shown to those who may edit the CRM.
class CrmLabelSelectorWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CrmLabelSelectorWidget(QList<CRMLabelLocalModel> labels, QWidget *parent = nullptr);
    ~CrmLabelSelectorWidget() override;

    // The sub-tab of a label: its title as title and value, a label.
    static void chooseLabel(const CRMLabelLocalModel &label);
    // Asks, then deletes the label on the server and from the stored record; a deleted label that
    // was the sub-tab gives way to "All".
    static QCoro::Task<void> deleteLabel(QWidget *context, CRMLabelLocalModel label);
    [[nodiscard]] static bool mayDelete(const CRMLabelLocalModel &label, bool isAdmin);
    // The label manager in a dialog over the window.
    static void openManager(QWidget *window);

private:
    void rebuild();
    [[nodiscard]] VDDropDownEntries menuEntries(const CRMSubTabLabelEntity &subTab);
    [[nodiscard]] VDDropDownTileDataEntity labelEntry(const CRMLabelLocalModel &label,
                                                      const CRMSubTabLabelEntity &subTab, bool admin);

    QList<CRMLabelLocalModel> m_labels;
    VDDropDownController *m_menu = nullptr;
    QWidget *m_body = nullptr;
};
